# kite's version for the test scripts, read from its one place (src/cli/version.hpp, which the
# build reads too): source this file, then call kite_version SOURCE_DIR.
kite_version() {
  sed -n 's/^inline constexpr std::string_view kVersion = "\([0-9.]*\)";$/\1/p' "$1/src/cli/version.hpp"
}
