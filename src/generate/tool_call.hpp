// A call to a tool (tool_schema.hpp) made into the command line it stands for, and that line
// parsed as the program parses its own: the call is checked by the same rules as a line.
#pragma once

#include <cstddef>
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
#include "cmdline/parser.hpp"
#include "generate/json.hpp"
#include "generate/tool_schema.hpp"

namespace cmdline::generate {

// Why a call is refused before it becomes a line: what the schema refuses and the parse would
// not see as the call meant it.
enum class CallFault : unsigned char {
  NotAnObject,      // the arguments are not a JSON object
  UnknownProperty,  // `property` is none of the tool's (`suggestion` the one it must mean)
  WrongType,        // `property` holds a JSON value of another type than its argument takes
  CountTooLarge,    // `property`, a counted flag, is given more than kMostCounted times
  PositionalGap,    // `property` is given without `other_property`, a positional before it
  Unplaceable,      // the value of `property` would be read as an option, a command word or a
                    // request where the line must put it
  TooManyValues,    // the call gives more than kMostCallValues values
  AnswerTooLong,    // the answer would be longer than kLongestAnswer bytes
};

// A fault's stable code, the kind of error it is told as and what it means: listed beside the
// engine's codes in docs/errors.md, and never the same as one of them.
struct CallCode {
  CallFault fault;
  std::string_view code;
  ErrorKind kind;
  std::string_view meaning;
};

inline constexpr CallCode kCallCodes[] = {
    {CallFault::NotAnObject, "arguments-not-object", ErrorKind::UnexpectedArgument,
     "the arguments of a tool call are not a JSON object"},
    {CallFault::UnknownProperty, "unknown-property", ErrorKind::UnexpectedArgument,
     "a tool call gives a property its tool does not declare; the nearest is suggested"},
    {CallFault::WrongType, "wrong-type", ErrorKind::ValueRejected,
     "a property of a tool call holds a JSON value of another type than its argument takes"},
    {CallFault::CountTooLarge, "count-too-large", ErrorKind::ValueRejected,
     "a tool call gives a counted flag more times than a call may (255)"},
    {CallFault::PositionalGap, "positional-gap", ErrorKind::RequiredArgumentMissing,
     "a tool call gives a positional without an optional one before it: positions are filled "
     "in order"},
    {CallFault::Unplaceable, "unplaceable-value", ErrorKind::ValueRejected,
     "a value of a tool call that would be read as an option, a command word or a request "
     "where its line must put it (a positional of a command above the tool's)"},
    {CallFault::TooManyValues, "call-too-large", ErrorKind::UnexpectedArgument,
     "a tool call gives more values than one call may (65,536)"},
    {CallFault::AnswerTooLong, "answer-too-long", ErrorKind::UnexpectedArgument,
     "the answer to a tool call would be longer than one answer may be (16 MiB)"},
};

static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kCallCodes); ++i) {
        if (static_cast<std::size_t>(kCallCodes[i].fault) != i) return false;
        for (const ErrorCode& engine : kErrorCodes) {
          if (engine.code == kCallCodes[i].code) return false;
        }
      }
      return true;
    }(),
    "kCallCodes: list every CallFault once, in the order the enumeration declares them, each "
    "with a code no engine error has");

constexpr const CallCode& call_code_of(CallFault fault) noexcept {
  return kCallCodes[static_cast<std::size_t>(fault)];
}

// The most values one call may give (each becomes a word of its line), and the longest answer:
// a call's answer stays within a bound whatever a request of kLongestMessage bytes holds.
inline constexpr std::size_t kMostCallValues = 65536;
inline constexpr std::size_t kLongestAnswer = std::size_t{16} << 20;

static_assert(kMostCounted == 255 && kMostCallValues == 65536 && kLongestAnswer == (16u << 20),
              "kCallCodes states the caps in its meanings: update them");

// A call refused, with the facts a model needs to correct it.
struct CallRefusal {
  CallFault fault = CallFault::NotAnObject;
  std::string message;                     // one sentence, naming the property
  std::string property;                    // the property concerned, as the call gave it
  std::string other_property;              // for a positional gap, the one missing before it
  std::string suggestion;                  // for an unknown property, the property it must mean
  std::string value;                       // the offending value, as JSON, cut short when long
  const ToolArgument* argument = nullptr;  // the argument concerned, if the tool has one

  std::string_view code() const noexcept { return call_code_of(fault).code; }
};

// The words of the command line that a call of `tool` with `arguments` (a JSON object) stands
// for: the program's name (the root's word), the command words, each named argument as
// "--name=value" (so a value that begins with '-' stays a value) or "--flag", the positionals of
// the commands above the tool's own before the next command word, then "--" and the tool's own
// positionals in order. Refused when the arguments are no call of the tool: not an object, a
// property it does not declare, a value of the wrong JSON type, a count past kMostCounted, a
// positional given without one before it, or a value that would be read as something else
// where it must stand. What the grammar rules on (a value out of range, a required argument
// missing, two that exclude each other) is left to the parse.
Expected<std::vector<std::string>, CallRefusal> call_words(const Tool& tool,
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

// `words` parsed by `parse` (or, without one, matched against the tree under `root`, an
// argument not given taking its environment variable's value from `environment`: the process's
// for kite-gen explain, none for a tool call, whose values are the call's alone).
struct ParsedCall {
  std::string document;  // the parse as JSON (parse_document.hpp), without its final line feed
  bool failed = false;   // it ended in an error or a request instead of a record
  // For a failure, one sentence for a model: the message, with the properties concerned.
  std::string summary;
};
ParsedCall parse_call(const Command& root, std::span<const std::string> words,
                      const ProgramParse& parse, const Environment& environment = {});

// The document of a refused call of `tool` (outcome "refused"), without its final line feed.
std::string refusal_document(const Tool& tool, std::string_view program,
                             const CallRefusal& refusal);

}  // namespace cmdline::generate
