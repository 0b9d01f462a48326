// What a failed parse is: its kind and the facts it carries. How it is shown to a person is
// render(); its one-line debug form is operator<<.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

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

// Why exactly, finer than the kind; says which of the facts in Error are set.
enum class ErrorReason : unsigned char {
  Other,              // help and version requests, and failures raised outside matching
  TooManyWords,       // more words than matching can count
  InvalidUtf8,        // `word` is not valid UTF-8
  UnknownSubcommand,  // `word` stands where a subcommand must and names none
  UnknownOption,      // `word` is an option, as typed, that the command does not declare
  DashPositional,     // `word` begins with '-' and names no option, where a positional could stand
  ValueForFlag,       // `argument`, a flag, was given the value `word`
  MissingValue,       // `argument` got no value
  DashValue,          // `argument` was followed by `word`, not taken as its value for its '-'
  InvalidValue,       // `argument` got `word`, which its kind refuses
  InvalidDefault,     // the default `word` of `argument` is refused by its kind
  GivenTwice,         // `argument` was given a second time
  Conflict,           // `argument` was given together with `other_argument`
  UnexpectedWord,     // `word` is a positional value that nothing takes
  RequiredMissing,    // `argument` (the first of those missing) was not given
  SubcommandMissing,  // the command needs a subcommand and got none
};

std::string_view name_of(ErrorKind kind) noexcept;
std::string_view name_of(ErrorReason reason) noexcept;
std::ostream& operator<<(std::ostream& out, ErrorKind kind);

struct Error {
  ErrorKind kind = ErrorKind::UnexpectedArgument;
  // One line naming the offending word; for help and version requests, the text to show.
  std::string message;
  // The usage line of the command the failure arose in, e.g. "kite live start [OPTIONS] <ID>".
  std::string usage;
  // That command's path as typed at a shell, e.g. "kite live start", for the pointer to help.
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
  // The offending word or value exactly as given.
  std::string word;
  // A declared word close to the offending one, or empty.
  std::string suggestion;

  // Help and version requests are answers, not mistakes.
  bool is_request() const noexcept {
    return kind == ErrorKind::HelpRequested || kind == ErrorKind::HelpOnEmpty ||
           kind == ErrorKind::VersionRequested;
  }

  friend bool operator==(const Error&, const Error&) = default;
};

// What a person at a shell sees: the text itself for help and version requests; otherwise the
// message, a tip (a near miss, or how to pass a value that begins with '-'), the usage line and
// a pointer to --help.
std::string render(const Error& error, const Style& style = {});

// One line: Error { kind: ValueRejected, message: "..." }, the message escaped.
std::ostream& operator<<(std::ostream& out, const Error& error);

}  // namespace cmdline
