# Debian packages, made by `cpack -G DEB` from a release build: `kite` (the program, its manual
# pages, completions and copyright) and `kite-dev` (the libraries, headers, CMake package and
# pkg-config files).
set(CPACK_PACKAGE_NAME kite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The kite authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command-line grammar of the kite messaging tool")
set(CPACK_PACKAGE_CONTACT "kite maintainers <kite-maintainers@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kite)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "The kite program parses a kite command line against the tool's whole
grammar and shows the command it names. It comes with manual pages and
${kite_shells_text} completions.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME kite-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The headers need a C++20 standard library; the libraries are static, so nothing else.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libstdc++-12-dev | libstdc++-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Development files: static libraries and headers of the kite
command-line grammar, its engine's core and the generators above it, with a
CMake package (kite_cli) and pkg-config files (kite-cmdline, kite-generate,
kite-cli).")
include(CPack)
