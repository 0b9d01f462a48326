// kite's parse beyond matching, for kite-gen's documents and its tool server: the record the
// conversion builds from the matches, named as they show it ("Send", "Live::Start").
#pragma once

#include <span>
#include <string>

#include "cmdline/error.hpp"
#include "cmdline/expected.hpp"
#include "cmdline/matches.hpp"

namespace kite::tools {

// The name of the record kite's conversion makes of `matches` (matched against
// kite::cli::root_command() from `words`), empty when the line gives no command; or the
// conversion's failure.
cmdline::Expected<std::string, cmdline::Error> kite_record(const cmdline::Matches& matches,
                                                           std::span<const std::string> words);

}  // namespace kite::tools
