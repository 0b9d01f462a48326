# What `cmake --install` puts under the prefix: the libraries, their headers under include/kite,
# a CMake package (find_package(kite_cli)) and a pkg-config file (kite-cli), and the programs.
include(CMakePackageConfigHelpers)

set(kite_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/kite_cli")

install(TARGETS kite_cmdline kite_cli EXPORT kite_cli_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(DIRECTORY src/cmdline src/cli DESTINATION ${kite_header_dir} COMPONENT dev
        FILES_MATCHING PATTERN "*.hpp")
install(EXPORT kite_cli_targets NAMESPACE kite:: DESTINATION ${kite_package_dir}
        FILE kite_cli-targets.cmake COMPONENT dev)

configure_package_config_file(cmake/kite_cli-config.cmake.in
  "${PROJECT_BINARY_DIR}/kite_cli-config.cmake" INSTALL_DESTINATION ${kite_package_dir})
write_basic_package_version_file("${PROJECT_BINARY_DIR}/kite_cli-config-version.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/kite_cli-config.cmake"
              "${PROJECT_BINARY_DIR}/kite_cli-config-version.cmake"
        DESTINATION ${kite_package_dir} COMPONENT dev)

configure_file(cmake/kite-cli.pc.in "${PROJECT_BINARY_DIR}/kite-cli.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/kite-cli.pc"
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

if(KITE_TOOLS)
  install(TARGETS kite_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endif()
