// Turning matches into the command model.
#pragma once

#include <span>
#include <string>

#include "cli/model.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"

namespace kite::cli {

// Builds the Cli that `matches` describe; they must come from matching against the kite tree
// (root_command()), whose tables the conversion reads fields by. A failure is completed against
// `root` and the program name in `words`, so it renders like the engine's own failures. No
// partial record survives.
ParseResult convert(const cmdline::Matches& matches, const cmdline::Command& root,
                    std::span<const std::string> words);

}  // namespace kite::cli
