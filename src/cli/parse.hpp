// The single entry into the kite grammar: Cli::try_parse_args (declared with the model).
#pragma once

#include "cli/model.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/declare.hpp"

namespace kite::cli {

// The root command `kite` with its whole declared tree.
const cmdline::Command& root_command() noexcept;

}  // namespace kite::cli
