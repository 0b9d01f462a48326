// The grammar's version: what `kite --version` answers, and the version the build and its
// packages carry (the build reads it from here).
#pragma once

#include <string_view>

namespace kite::cli {

inline constexpr std::string_view kVersion = "1.11.14";

}  // namespace kite::cli
