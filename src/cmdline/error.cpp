#include "cmdline/error.hpp"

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

std::string_view name_of(ErrorReason reason) noexcept {
  switch (reason) {
    case ErrorReason::Other:
      return "Other";
    case ErrorReason::TooManyWords:
      return "TooManyWords";
    case ErrorReason::InvalidUtf8:
      return "InvalidUtf8";
    case ErrorReason::UnknownSubcommand:
      return "UnknownSubcommand";
    case ErrorReason::UnknownOption:
      return "UnknownOption";
    case ErrorReason::DashPositional:
      return "DashPositional";
    case ErrorReason::ValueForFlag:
      return "ValueForFlag";
    case ErrorReason::MissingValue:
      return "MissingValue";
    case ErrorReason::DashValue:
      return "DashValue";
    case ErrorReason::InvalidValue:
      return "InvalidValue";
    case ErrorReason::InvalidDefault:
      return "InvalidDefault";
    case ErrorReason::GivenTwice:
      return "GivenTwice";
    case ErrorReason::Conflict:
      return "Conflict";
    case ErrorReason::UnexpectedWord:
      return "UnexpectedWord";
    case ErrorReason::RequiredMissing:
      return "RequiredMissing";
    case ErrorReason::SubcommandMissing:
      return "SubcommandMissing";
  }
  return "Unknown";
}

namespace {

// A word quoted for a person, 'like this', escaped as quoted() does and painted inside.
std::string quoted_painted(std::string_view word, Paint paint, bool colour) {
  std::string inner;
  append_escaped(inner, word, false);
  std::string out(1, '\'');
  append_painted(out, inner, paint, colour);
  out.push_back('\'');
  return out;
}

// The tip below the message, if the facts call for one: the word meant, or how to pass a value
// that begins with '-'.
std::string tip_of(const Error& error, bool colour) {
  const auto good = [&](std::string_view text) {
    return quoted_painted(text, Paint::Good, colour);
  };
  if (!error.suggestion.empty()) {
    const char* what = error.kind == ErrorKind::SubcommandUnrecognized ? "subcommand" : "argument";
    return std::string{"a similar "} + what + " exists: " + good(error.suggestion);
  }
  if (error.reason == ErrorReason::DashValue) {
    std::string spelled = "--";
    for (const char c : error.argument_id) spelled += c == '_' ? '-' : c;
    spelled += "=";
    spelled += error.word;
    return "to pass " + quoted(error.word) + " as a value, use " + good(spelled);
  }
  if (error.reason == ErrorReason::DashPositional) {
    return "to pass " + quoted(error.word) + " as a value, put " + good("--") + " before it";
  }
  return {};
}

}  // namespace

std::string render(const Error& error, const Style& style) {
  if (error.is_request()) return error.message;
  std::string out = painted("error:", Paint::Error, style.colour) + " " + error.message + "\n";
  if (const std::string tip = tip_of(error, style.colour); !tip.empty()) {
    out += "\n  " + painted("tip:", Paint::Good, style.colour) + " " + tip + "\n";
  }
  if (!error.usage.empty()) {
    out += '\n';
    append_painted(out, "Usage:", Paint::Heading, style.colour);
    out.append(" ").append(error.usage).push_back('\n');
  }
  const std::string help = error.command_path.empty() ? "--help" : error.command_path + " --help";
  out +=
      "\nFor more information, try " + quoted_painted(help, Paint::Literal, style.colour) + ".\n";
  return out;
}

}  // namespace cmdline
