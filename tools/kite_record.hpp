// kite's own parse as kite-gen's documents and its tool server run it, naming the record it
// builds as they show it ("Send", "Live::Start").
#pragma once

#include <span>
#include <string>

#include "cmdline/account.hpp"
#include "cmdline/error.hpp"
#include "cmdline/expected.hpp"
#include "cmdline/matches.hpp"

namespace kite::tools {

// kite's parse of `words` (kite::cli::match_and_convert, keeping `matches` and `account`): the
// name of the record it makes, empty when the line gives no command, or its failure.
cmdline::Expected<std::string, cmdline::Error> kite_parse(std::span<const std::string> words,
                                                          cmdline::Matches& matches,
                                                          cmdline::WordAccount* account);

}  // namespace kite::tools
