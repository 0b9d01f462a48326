# What `cmake --install` puts under the prefix: the libraries, their headers under include/kite,
# a CMake package (find_package(kite_cli)) and pkg-config files (kite-cmdline, kite-generate,
# kite-cli), and the programs.
include(CMakePackageConfigHelpers)

set(kite_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/kite_cli")

install(TARGETS kite_cmdline kite_terminal kite_generate kite_cli EXPORT kite_cli_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(DIRECTORY src/cmdline src/terminal src/generate src/cli DESTINATION ${kite_header_dir} COMPONENT dev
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

# The pkg-config file finds the prefix from where it lies, so it holds for any install prefix.
file(RELATIVE_PATH kite_pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" kite_pc_to_prefix "${kite_pc_to_prefix}")
# kite-cmdline is the engine (and its terminal layer), kite-generate the generators above it,
# kite-cli kite's grammar; each of the last two requires the engine.
foreach(pc IN ITEMS kite-cmdline kite-generate kite-cli)
  configure_file(cmake/${pc}.pc.in "${PROJECT_BINARY_DIR}/${pc}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/${pc}.pc" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev)
endforeach()

if(KITE_TOOLS)
  # kite-gen beside kite: the MCP server, the compatibility guard for any two grammars, and what
  # else it makes from the tables.
  install(TARGETS kite_tool kite_gen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  # Completion adapters where each shell looks for them (cmake/shells.cmake). Some folders
  # depend on the prefix: Debian's zsh reads packages' functions from
  # /usr/share/zsh/vendor-completions, and every other prefix's from share/zsh/site-functions,
  # as upstream zsh does; elvish loads modules named by `use` from XDG_DATA_DIRS/elvish/lib. The
  # prefix is known only when installing (cpack installs under a staging folder that ends in
  # /usr).
  foreach(shell IN LISTS kite_shells)
    set(script ${kite_completions_dir}/${kite_shell_${shell}_file})
    set(folder ${kite_shell_${shell}_folder})
    set(debian_folder ${kite_shell_${shell}_debian_folder})
    set(name ${kite_shell_${shell}_installed})
    if(folder STREQUAL debian_folder)
      install(FILES ${script} RENAME ${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/${folder}
              COMPONENT program)
    else()
      install(CODE "
        if(CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr/?$\")
          set(kite_folder ${debian_folder})
        else()
          set(kite_folder ${folder})
        endif()
        file(INSTALL \"${script}\" RENAME \"${name}\"
             DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/\${kite_folder}\")
        " COMPONENT program)
    endif()
  endforeach()
  install(DIRECTORY ${kite_man_dir}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program
          FILES_MATCHING PATTERN "*.1.gz")
endif()

# The copyright and changelog each Debian package carries in its own doc folder.
set(kite_changelog ${PROJECT_BINARY_DIR}/changelog)
string(TIMESTAMP kite_changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(cmake/changelog.in ${kite_changelog} @ONLY)
add_custom_command(OUTPUT ${kite_changelog}.gz
                   COMMAND sh -c "gzip -9nc '${kite_changelog}' > '${kite_changelog}.gz'"
                   DEPENDS ${kite_changelog} VERBATIM)
add_custom_target(kite_changelog ALL DEPENDS ${kite_changelog}.gz)
foreach(component_and_package IN ITEMS program:kite dev:kite-dev)
  string(REPLACE ":" ";" parts ${component_and_package})
  list(GET parts 0 component)
  list(GET parts 1 package)
  if(component STREQUAL "program" AND NOT KITE_TOOLS)
    continue()
  endif()
  install(FILES cmake/copyright ${kite_changelog}.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
