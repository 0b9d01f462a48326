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

#include <span>
#include <string>

#include "cli/model.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/account.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"

namespace kite::cli {

// The root command `kite` with its whole declared tree.
const cmdline::Command& root_command() noexcept;

// The parse, composed here once: `words` (the program's name first) matched against the kite
// tree, then the matches converted into the model. `matches` keeps what matching found and
// `account`, when given, how each word was read, for a caller that shows them (kite-gen
// explain); Cli::try_parse_args is this with neither kept. A failed allocation propagates.
ParseResult match_and_convert(std::span<const std::string> words, cmdline::Matches& matches,
                              cmdline::WordAccount* account = nullptr);

}  // namespace kite::cli
