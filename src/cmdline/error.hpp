// What a failed parse is: its kind and the facts it carries. How it is shown to a person is
// render(); its one-line debug form is operator<<.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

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

std::string_view name_of(ErrorKind kind) noexcept;
std::ostream& operator<<(std::ostream& out, ErrorKind kind);

struct Error {
  ErrorKind kind = ErrorKind::UnexpectedArgument;
  // One line naming the offending word; for help and version requests, the text to show.
  std::string message;
  // The usage line of the command the failure arose in, e.g. "kite live start [OPTIONS] <ID>".
  std::string usage;
  // That command's path as typed at a shell, e.g. "kite live start", for the pointer to help.
  std::string command_path;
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
// message, a suggestion for a near miss, the usage line and a pointer to --help.
std::string render(const Error& error);

// One line: Error { kind: ValueRejected, message: "..." }, the message escaped.
std::ostream& operator<<(std::ostream& out, const Error& error);

}  // namespace cmdline
