// The kite grammar's one entry: Cli::try_parse_args, declared with the model.
//
//   const kite::cli::ParseResult parsed = kite::cli::Cli::try_parse_args(argc, argv);
//   if (parsed) {
//     // parsed->command holds a Commands; std::visit or get_if picks the record.
//   } else if (parsed.error().is_request()) {
//     // --help, --version, or nothing given: parsed.error().message is the text to show.
//   } else {
//     // A mistake: cmdline::render(parsed.error()) is what to tell the person; kind, reason,
//     // argument and word say what went wrong for a program to act on.
//   }
#pragma once

#include "cli/model.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/declare.hpp"

namespace kite::cli {

// The root command `kite` with its whole declared tree.
const cmdline::Command& root_command() noexcept;

}  // namespace kite::cli
