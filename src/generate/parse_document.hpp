// A parsed command line as JSON, for scripts and agents: how each word was read and what came
// of it (the command and every value with where it came from, the error with its code and
// facts, or the help or version asked for). docs/parse.schema.json describes the layout.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cmdline/account.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"

namespace cmdline::generate {

// The version of the layout written below; raised whenever a reader would need to change.
inline constexpr int kParseSchemaVersion = 1;

// The document for `words` as matching read them (`account`, one reading per word), from the
// `error` it returned or, when it returned none, the `matches` it filled. `record` names what a
// program builds for the matched command (empty for none); `error` may also be one raised after
// matching, by a program's own conversion.
std::string parse_document(std::span<const std::string> words, const WordAccount& account,
                           const Matches& matches, const Error* error, std::string_view record);

// Matches `words` against `root` and writes the document, with no record name.
std::string parse_document(const Command& root, std::span<const std::string> words);

}  // namespace cmdline::generate
