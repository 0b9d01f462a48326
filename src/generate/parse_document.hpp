// A parsed command line as JSON, for scripts and agents: how each word was read and what came
// of it (the command and every value with where it came from, the error with its code and
// facts, or the help or version asked for). docs/parse.schema.json describes the layout.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/account.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"

namespace cmdline::generate {

// The version of the layout written below; raised whenever a reader would need to change.
// 2: arguments are named by their tool property too (fields, errors), and a tool call refused
// before it became a line is a document of its own (outcome "refused").
inline constexpr int kParseSchemaVersion = 2;

// The tool properties (tool_schema.hpp) of the arguments an error concerns; empty where it
// names none.
struct ErrorProperties {
  std::string property;              // of the argument
  std::string other_property;        // of the one it clashes with
  std::vector<std::string> missing;  // of each one missing
};

// The properties the facts of `error` name, along the commands from `root` down to the one it
// arose in: an argument is found by its id or as shown, nearest command first.
ErrorProperties properties_of(const Command& root, const Error& error);

// One sentence for a model about a failure: its message, then the properties concerned.
std::string summary_of(const Error& error, const ErrorProperties& properties);

// The document for `words` as matching read them (`account`, one reading per word) in the tree
// under `root`, from the `error` it returned or, when it returned none, the `matches` it
// filled. `record` names what a program builds for the matched command (empty for none);
// `error` may also be one raised after matching, by a program's own conversion.
std::string parse_document(const Command& root, std::span<const std::string> words,
                           const WordAccount& account, const Matches& matches, const Error* error,
                           std::string_view record);

// Matches `words` against `root` and writes the document, with no record name.
std::string parse_document(const Command& root, std::span<const std::string> words);

// The document of what was refused before it became a line (outcome "refused", no words):
// `facts` as an error's are, told with `code` and `kind` of its own.
std::string refused_document(const Error& facts, std::string_view code, ErrorKind kind,
                             const ErrorProperties& properties);

}  // namespace cmdline::generate
