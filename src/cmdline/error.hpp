// What a failed parse is: its kind and the facts it carries. How it is shown to a person is
// render(); its one-line debug form is operator<<.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/style.hpp"

namespace cmdline {

enum class ErrorKind : unsigned char {
  RequiredArgumentMissing,  // a required argument was not given
  SubcommandMissing,        // a command that needs a subcommand got none
  SubcommandUnrecognized,   // a word in command position names no command or alias
  UnexpectedArgument,       // a word or option the command does not declare
  ValueRejected,            // a value is missing, malformed or out of range
  ArgumentsConflict,        // arguments that exclude each other, or one given twice
  HelpRequested,            // -h, --help or the help command; the message is the help
  HelpOnEmpty,              // a command that shows help when given nothing got nothing
  VersionRequested,         // -V or --version; the message is the version line
  InvalidUtf8,              // a word is not valid UTF-8
};

// Why exactly, finer than the kind; says which of the facts in Error are set. Each reason has
// a stable code (code_of), listed in kErrorCodes; new reasons are only ever appended.
enum class ErrorReason : unsigned char {
  Other,              // a failure built by a caller's own checks, never by the parse
  TooManyWords,       // more words than matching can count
  InvalidUtf8,        // `word` is not valid UTF-8 (a word of the line, or the value of
                      // `environment_variable` for `argument`)
  UnknownSubcommand,  // `word` stands where a subcommand must and names none
  UnknownOption,      // `word` is an option, as typed, that the command does not declare
  DashPositional,     // `word` begins with '-' and names no option, where a positional could stand
  ValueForFlag,       // `argument`, a flag, was given the value `word`
  MissingValue,       // `argument` got no value
  DashValue,          // `argument` was followed by `word`, not taken as its value for its '-'
  InvalidValue,       // `argument` got `word`, which its kind (`value_kind`) refuses
  InvalidDefault,     // the default `word` of `argument` is refused by its kind
  GivenTwice,         // `argument` was given a second time
  Conflict,           // `argument` was given together with `other_argument`
  UnexpectedWord,     // `word` is a positional value that nothing takes
  RequiredMissing,    // `missing` (`argument` the first of them) were not given
  SubcommandMissing,  // the command needs a subcommand and got none
  OverCapacity,       // the command `word` nests or declares more than matching holds
  HelpRequested,      // -h, --help or the help command
  HelpOnEmpty,        // a command that shows help when given nothing got nothing
  VersionRequested,   // -V or --version
  FieldMissing,       // conversion: the record field `argument_id` has no value
  UnknownRecord,      // conversion: the matched command `word` has no record
  OutOfMemory,        // an allocation failed
  InvalidChoice,      // `argument` got `word`, which is none of its `choices`
  FaultyDeclaration,  // the tree built at run time has the declaration fault `word`
  ValueNotAttached,   // `argument`, whose value is given attached only, was given none so
  TooFewValues,       // `argument` got `count` values where it takes at least `limit`
  GivenTooOften,      // `argument` was given more than `limit` times
};

// A reason's code, the kind of error it always comes with, and what it means: the list that
// scripts read and docs/errors.md documents.
struct ErrorCode {
  ErrorReason reason;
  std::string_view name;  // the reason's own name, for debug forms and tests
  std::string_view code;  // kebab case, stable: never renamed or reused
  ErrorKind kind;
  std::string_view meaning;
};

inline constexpr ErrorCode kErrorCodes[] = {
    {ErrorReason::Other, "Other", "other", ErrorKind::UnexpectedArgument,
     "a failure raised by a program's own checks, never by the parse"},
    {ErrorReason::TooManyWords, "TooManyWords", "too-many-words", ErrorKind::UnexpectedArgument,
     "the line has more words than matching can count (2^32)"},
    {ErrorReason::InvalidUtf8, "InvalidUtf8", "invalid-utf8", ErrorKind::InvalidUtf8,
     "a word is not valid UTF-8; its bytes are shown escaped"},
    {ErrorReason::UnknownSubcommand, "UnknownSubcommand", "unknown-subcommand",
     ErrorKind::SubcommandUnrecognized,
     "a word where a command word must stand names no command or alias"},
    {ErrorReason::UnknownOption, "UnknownOption", "unknown-option", ErrorKind::UnexpectedArgument,
     "an option the command does not declare"},
    {ErrorReason::DashPositional, "DashPositional", "dash-positional",
     ErrorKind::UnexpectedArgument,
     "a word beginning with '-' that names no option, where a positional value could stand"},
    {ErrorReason::ValueForFlag, "ValueForFlag", "value-for-flag", ErrorKind::UnexpectedArgument,
     "a flag was given a value"},
    {ErrorReason::MissingValue, "MissingValue", "missing-value", ErrorKind::ValueRejected,
     "an option got no value: it is the last word, or an option follows it"},
    {ErrorReason::DashValue, "DashValue", "dash-value", ErrorKind::ValueRejected,
     "the word after an option begins with '-', so it is not taken as its value"},
    {ErrorReason::InvalidValue, "InvalidValue", "invalid-value", ErrorKind::ValueRejected,
     "a value its argument's kind refuses"},
    {ErrorReason::InvalidDefault, "InvalidDefault", "invalid-default", ErrorKind::ValueRejected,
     "a declared default its argument's kind refuses (a fault of the declarations)"},
    {ErrorReason::GivenTwice, "GivenTwice", "given-twice", ErrorKind::ArgumentsConflict,
     "an argument that takes one value was given twice"},
    {ErrorReason::Conflict, "Conflict", "conflict", ErrorKind::ArgumentsConflict,
     "two arguments that exclude each other were given together"},
    {ErrorReason::UnexpectedWord, "UnexpectedWord", "unexpected-word",
     ErrorKind::UnexpectedArgument, "a positional value that no argument takes"},
    {ErrorReason::RequiredMissing, "RequiredMissing", "required-missing",
     ErrorKind::RequiredArgumentMissing, "required arguments were not given"},
    {ErrorReason::SubcommandMissing, "SubcommandMissing", "subcommand-missing",
     ErrorKind::SubcommandMissing, "a command that needs a subcommand got none"},
    {ErrorReason::OverCapacity, "OverCapacity", "over-capacity", ErrorKind::UnexpectedArgument,
     "a command nests or declares more than matching holds (a fault of the declarations)"},
    {ErrorReason::HelpRequested, "HelpRequested", "help-requested", ErrorKind::HelpRequested,
     "-h, --help or the help command: the message is the help"},
    {ErrorReason::HelpOnEmpty, "HelpOnEmpty", "help-on-empty", ErrorKind::HelpOnEmpty,
     "a command that shows its help when given nothing got nothing: the message is the help"},
    {ErrorReason::VersionRequested, "VersionRequested", "version-requested",
     ErrorKind::VersionRequested, "-V or --version: the message is the version line"},
    {ErrorReason::FieldMissing, "FieldMissing", "field-missing", ErrorKind::RequiredArgumentMissing,
     "the conversion found no value for a record's field (the model and tables disagree)"},
    {ErrorReason::UnknownRecord, "UnknownRecord", "unknown-record",
     ErrorKind::SubcommandUnrecognized,
     "the conversion found no record for a matched command (the model and tables disagree)"},
    {ErrorReason::OutOfMemory, "OutOfMemory", "out-of-memory", ErrorKind::ValueRejected,
     "memory ran out while parsing"},
    {ErrorReason::InvalidChoice, "InvalidChoice", "invalid-choice", ErrorKind::ValueRejected,
     "a value that is none of its argument's declared choices; the nearest is suggested"},
    {ErrorReason::FaultyDeclaration, "FaultyDeclaration", "faulty-declaration",
     ErrorKind::UnexpectedArgument,
     "a tree built while the program runs has a fault that leaves every line in doubt, named in "
     "the message (a fault of the declarations)"},
    {ErrorReason::ValueNotAttached, "ValueNotAttached", "value-not-attached",
     ErrorKind::ValueRejected,
     "an option whose value is given only attached (--name=VALUE) was given none so"},
    {ErrorReason::TooFewValues, "TooFewValues", "too-few-values", ErrorKind::ValueRejected,
     "an option that takes several values each time got fewer than it takes"},
    {ErrorReason::GivenTooOften, "GivenTooOften", "given-too-often", ErrorKind::ArgumentsConflict,
     "an argument was given more times than it may be"},
};

// The entry of kErrorCodes for `reason`.
constexpr const ErrorCode& error_code_of(ErrorReason reason) noexcept {
  for (const ErrorCode& entry : kErrorCodes) {
    if (entry.reason == reason) return entry;
  }
  return kErrorCodes[0];
}
constexpr std::string_view code_of(ErrorReason reason) noexcept {
  return error_code_of(reason).code;
}
constexpr ErrorKind kind_of(ErrorReason reason) noexcept {
  return error_code_of(reason).kind;
}

// The list is indexed by reason, so each reason has exactly one entry.
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kErrorCodes); ++i) {
        if (static_cast<std::size_t>(kErrorCodes[i].reason) != i) return false;
      }
      return true;
    }(),
    "kErrorCodes: list every ErrorReason once, in the order the enumeration declares them");

// Help and version requests are answers, not mistakes.
constexpr bool is_request_kind(ErrorKind kind) noexcept {
  return kind == ErrorKind::HelpRequested || kind == ErrorKind::HelpOnEmpty ||
         kind == ErrorKind::VersionRequested;
}

std::string_view name_of(ErrorKind kind) noexcept;
std::string_view name_of(ErrorReason reason) noexcept;
std::ostream& operator<<(std::ostream& out, ErrorKind kind);

struct Error {
  ErrorKind kind = ErrorKind::UnexpectedArgument;
  // One line naming the offending word; for help and version requests, the text to show.
  std::string message;
  // The usage line of the command the failure arose in, e.g. "kite live start [OPTIONS] <ID>".
  std::string usage;
  // That command's path as typed at a shell, e.g. "kite live start", for the pointer to help;
  // the program name in it is escaped (see path_text), the declared words stand as they are.
  std::string command_path;
  // The same path as facts: the program name and the declared words below the root.
  std::string program;
  std::vector<std::string> command_words;

  ErrorReason reason = ErrorReason::Other;
  // The argument concerned, by id ("reply_to") and as shown ("--reply-to <REPLY_TO>").
  std::string argument_id;
  std::string argument;
  // For a conflict, the argument it clashes with, as shown.
  std::string other_argument;
  // For a value taken from the environment (InvalidUtf8, InvalidValue, InvalidChoice), the
  // variable it came from; empty for a word of the line.
  std::string environment_variable;
  // The offending word or value exactly as given.
  std::string word;
  // A declared word close to the offending one, or empty.
  std::string suggestion;
  // What values `argument` takes, for failures about a value.
  ValueKind value_kind = ValueKind::Text;
  // For a value of a kind of the program's own that it refused, why, as its function says.
  std::string refusal;
  // For a number kind, the least and most a value may be: the argument's declared bounds, else
  // its kind's limits (number_text writes them).
  Bound least;
  Bound most;
  // For RequiredMissing, every argument missing, as shown, in declaration order.
  std::vector<std::string> missing;
  // For InvalidChoice, the choices `argument` takes, as declared.
  std::vector<std::string> choices;
  // For TooFewValues, the least `argument` takes and the values it got; for GivenTooOften, the
  // most times it may be given and the times it was.
  std::size_t limit = 0;
  std::size_t count = 0;
  // The command words the failure points to: for UnknownSubcommand with no one suggestion, the
  // visible words and shown aliases that begin with `word` (several do); for SubcommandMissing,
  // the command's visible words. In declaration order.
  std::vector<std::string> subcommands;

  // The stable name of what went wrong ("missing-value"); see kErrorCodes.
  std::string_view code() const noexcept { return code_of(reason); }

  // Help and version requests are answers, not mistakes.
  bool is_request() const noexcept { return is_request_kind(kind); }

  friend bool operator==(const Error&, const Error&) = default;
};

// The one-line message for a failure, written from its facts. Requests carry their text in
// `message` already, written by help.hpp.
std::string message_of(const Error& error);

// What a person at a shell sees: the text itself for help and version requests; otherwise the
// message, a tip (a near miss, or how to pass a value that begins with '-'), the usage line and
// a pointer to --help. With a Style of a width each part is wrapped to it, its continuation
// lines indented under its text; without one it is written whole.
std::string render(const Error& error, const Style& style = {});

// One line: Error { kind: ValueRejected, message: "..." }, the message escaped.
std::ostream& operator<<(std::ostream& out, const Error& error);

}  // namespace cmdline
