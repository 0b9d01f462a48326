// A call to a tool (tool_schema.hpp) made into the command line it stands for, and that line
// parsed as the program parses its own: the call is checked by the same rules as a line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/account.hpp"
#include "cmdline/error.hpp"
#include "cmdline/expected.hpp"
#include "cmdline/matches.hpp"
#include "generate/json.hpp"
#include "generate/tool_schema.hpp"

namespace cmdline::generate {

// The words of the command line that a call of `tool` with `arguments` (a JSON object) stands
// for: the program's name (the root's word), the command words, each named argument as
// "--name=value" (so a value that begins with '-' stays a value) or "--flag", then "--" and the
// positional values in order. Refused, with a sentence saying why, when the arguments are no
// call of the tool: not an object, a property it does not declare, a value of the wrong JSON
// type, or a positional given without one before it. What the grammar rules on (a value out of
// range, a required argument missing, two that exclude each other) is left to the parse.
Expected<std::vector<std::string>, std::string> call_words(const Tool& tool,
                                                           const JsonValue& arguments);

// The decimal word for a JSON number that is a whole number, written however JSON allows
// ("1e3" is "1000", "-0" is "0"); a negative one keeps its '-' and one too large for any
// argument keeps its own text, for the parse to refuse. None for a number with a fraction.
std::optional<std::string> whole_number_word(std::string_view json_number);

// A program's own parse of `words` (its name first): matching against its tree, filling
// `matches` and `account`, then what it builds from the matches. Returns the name of the record
// built ("Live::Start", empty for none) or the failure. Empty for a program whose parse is
// matching alone; its documents name no record.
using ProgramParse = std::function<Expected<std::string, Error>(
    std::span<const std::string> words, Matches& matches, WordAccount* account)>;

// `words` parsed by `parse` (or, without one, matched against the tree under `root`).
struct ParsedCall {
  std::string document;  // the parse as JSON (parse_document.hpp), without its final line feed
  bool failed = false;   // it ended in an error or a request instead of a record
};
ParsedCall parse_call(const Command& root, std::span<const std::string> words,
                      const ProgramParse& parse);

}  // namespace cmdline::generate
