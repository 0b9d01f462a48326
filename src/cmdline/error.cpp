#include "cmdline/error.hpp"

#include <ostream>

#include "cmdline/text.hpp"

namespace cmdline {

std::string_view name_of(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::RequiredArgumentMissing:
      return "RequiredArgumentMissing";
    case ErrorKind::SubcommandMissing:
      return "SubcommandMissing";
    case ErrorKind::SubcommandUnrecognized:
      return "SubcommandUnrecognized";
    case ErrorKind::UnexpectedArgument:
      return "UnexpectedArgument";
    case ErrorKind::ValueRejected:
      return "ValueRejected";
    case ErrorKind::ArgumentsConflict:
      return "ArgumentsConflict";
    case ErrorKind::HelpRequested:
      return "HelpRequested";
    case ErrorKind::HelpOnEmpty:
      return "HelpOnEmpty";
    case ErrorKind::VersionRequested:
      return "VersionRequested";
    case ErrorKind::InvalidUtf8:
      return "InvalidUtf8";
  }
  return "Unknown";
}

std::ostream& operator<<(std::ostream& out, ErrorKind kind) {
  return out << name_of(kind);
}

std::string render(const Error& error) {
  if (error.is_request()) return error.message;
  std::string out = "error: " + error.message + "\n";
  if (!error.suggestion.empty()) {
    const char* what = error.kind == ErrorKind::SubcommandUnrecognized ? "subcommand" : "argument";
    out += "\n  tip: a similar ";
    out += what;
    out += " exists: " + quoted(error.suggestion) + "\n";
  }
  if (!error.usage.empty()) out += "\nUsage: " + error.usage + "\n";
  const std::string help = error.command_path.empty() ? "--help" : error.command_path + " --help";
  out += "\nFor more information, try " + quoted(help) + ".\n";
  return out;
}

std::ostream& operator<<(std::ostream& out, const Error& error) {
  std::string text = "Error { kind: ";
  text += name_of(error.kind);
  text += ", message: \"";
  append_escaped(text, error.message, true);
  text += "\" }";
  return out << text;
}

}  // namespace cmdline
