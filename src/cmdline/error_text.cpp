// The words of every failure: its message, its tip and how the whole is shown at a shell, all
// written from the facts an Error carries. Matching and conversion record facts only.
#include <string>

#include "cmdline/error.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {
namespace {

// The numbers a value may be ("a whole number from 1 to 5"); empty for other kinds. A floating
// kind's own limits (1.7976931348623157e+308) tell a person nothing about what to type, so a
// side left at them is not named: what is refused there is a word that is no finite number.
std::string number_range_of(const Error& error) {
  const ValueKindRule& rule = rule_of(error.value_kind);
  if (rule.number == NumberForm::None) return {};
  if (rule.number == NumberForm::Real) {
    const bool low_open = error.least == rule.least;
    const bool high_open = error.most == rule.most;
    if (low_open && high_open) return "a finite decimal number";
    if (high_open) return std::string{rule.what} + " of at least " + number_text(error.least);
    if (low_open) return std::string{rule.what} + " of at most " + number_text(error.most);
  }
  return std::string{rule.what} + " from " + number_text(error.least) + " to " +
         number_text(error.most);
}

// "'json', 'text'": declared words, quoted as words are.
std::string choice_list(const std::vector<std::string>& choices) {
  std::string out;
  for (const std::string& choice : choices) {
    if (!out.empty()) out += ", ";
    out += quoted(choice);
  }
  return out;
}

// What a value of the error's argument must be, when it is narrower than a word.
std::string what_it_takes(const Error& error) {
  if (!error.choices.empty()) return "one of " + choice_list(error.choices);
  return number_range_of(error);
}

// Why a value was refused.
std::string expectation_of(const Error& error) {
  const ValueKindRule& rule = rule_of(error.value_kind);
  if (!error.refusal.empty()) return error.refusal;
  if (rule.number != NumberForm::None) return "expected " + number_range_of(error);
  if (!rule.may_be_empty) return "a " + std::string{rule.name} + " may not be empty";
  return {};
}

// Whether a value of `kind` may begin with '-', so that "--name=-x" passes one.
bool may_begin_with_dash(ValueKind kind) {
  return rule_of(kind).may_begin_with_dash;
}

std::string missing_message(const Error& error) {
  std::string names;
  for (const std::string& name : error.missing) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  if (names.empty()) names = error.argument;
  return std::string{error.missing.size() > 1
                         ? "the following required arguments were not provided: "
                         : "the following required argument was not provided: "} +
         names;
}

// A word quoted for a person, 'like this', escaped as quoted() does and painted inside.
std::string quoted_painted(std::string_view word, Paint paint, bool colour) {
  std::string inner;
  append_escaped(inner, word, false);
  std::string out(1, '\'');
  append_painted(out, inner, paint, colour);
  out.push_back('\'');
  return out;
}

// The tip below the message, if the facts call for one: the word meant, how to pass a value
// that begins with '-' (only where the argument can take one), or what a missing choice may be.
std::string tip_of(const Error& error, bool colour) {
  const auto good = [&](std::string_view text) {
    return quoted_painted(text, Paint::Good, colour);
  };
  if (!error.suggestion.empty()) {
    const char* what = error.kind == ErrorKind::SubcommandUnrecognized ? "subcommand"
                       : error.reason == ErrorReason::InvalidChoice    ? "value"
                                                                       : "argument";
    return std::string{"a similar "} + what + " exists: " + good(error.suggestion);
  }
  if (!error.subcommands.empty()) {
    std::string words;
    for (const std::string& word : error.subcommands) {
      if (!words.empty()) words += ", ";
      words += good(word);
    }
    return error.reason == ErrorReason::SubcommandMissing
               ? "give one of its subcommands: " + words
               : "some similar subcommands exist: " + words;
  }
  if (error.reason == ErrorReason::DashValue && may_begin_with_dash(error.value_kind)) {
    // The option as shown begins with its long name ("--reply-to <REPLY_TO>").
    std::string spelled = error.argument.substr(0, error.argument.find(' '));
    spelled.append("=").append(error.word);
    return "to pass " + quoted(error.word) + " as a value, use " + good(spelled);
  }
  if (error.reason == ErrorReason::DashPositional && may_begin_with_dash(error.value_kind)) {
    return "to pass " + quoted(error.word) + " as a value, put " + good("--") + " before it";
  }
  // A choice not given: what it may be, which its usage does not show.
  if (error.reason == ErrorReason::RequiredMissing && !error.choices.empty()) {
    return error.argument + " takes " + what_it_takes(error);
  }
  return {};
}

}  // namespace

std::string message_of(const Error& error) {
  const std::string argument = quoted(error.argument);
  switch (error.reason) {
    case ErrorReason::Other:
    case ErrorReason::HelpRequested:
    case ErrorReason::HelpOnEmpty:
    case ErrorReason::VersionRequested:
      return error.message;
    case ErrorReason::TooManyWords:
      return "more arguments than can be matched";
    case ErrorReason::OverCapacity:
      return "the command " + quoted(error.word) + " nests or declares more than supported";
    case ErrorReason::FaultyDeclaration: {
      // Unquoted: the fault's own text quotes what it names.
      std::string out = "the command line is declared with a fault: ";
      append_escaped(out, error.word, false);
      return out;
    }
    case ErrorReason::InvalidUtf8:
      if (!error.environment_variable.empty()) {
        return "invalid UTF-8 in the environment variable " + error.environment_variable + " for " +
               argument + ": " + quoted(error.word);
      }
      return "invalid UTF-8 in argument " + quoted(error.word);
    case ErrorReason::UnknownSubcommand:
      return "unrecognized subcommand " + quoted(error.word);
    case ErrorReason::UnknownOption:
    case ErrorReason::DashPositional:
    case ErrorReason::UnexpectedWord:
      return "unexpected argument " + quoted(error.word) + " found";
    case ErrorReason::ValueForFlag:
      return "unexpected value " + quoted(error.word) + " for " + argument + ": it takes no value";
    case ErrorReason::MissingValue:
      return "a value is required for " + argument + " but none was supplied";
    case ErrorReason::DashValue:
      if (!may_begin_with_dash(error.value_kind)) {
        // No word that begins with '-' is a value of this kind: say what would be.
        return "a value is required for " + argument + ", and " + quoted(error.word) +
               " is not one: it takes " + what_it_takes(error);
      }
      return "the word " + quoted(error.word) + " after " + argument +
             " begins with '-', so it is not taken as its value";
    case ErrorReason::InvalidValue:
    case ErrorReason::InvalidDefault:
    case ErrorReason::InvalidChoice:
      if (!error.environment_variable.empty()) {
        // The variable stands where the word of the line would.
        return "invalid value " + quoted(error.word) + " for " + argument +
               " from the environment variable " + error.environment_variable + ": " +
               (error.choices.empty() ? expectation_of(error) : "expected " + what_it_takes(error));
      }
      if (!error.choices.empty()) {
        return "invalid value " + quoted(error.word) + " for " + argument + ": expected " +
               what_it_takes(error);
      }
      return "invalid value " + quoted(error.word) + " for " + argument + ": " +
             expectation_of(error);
    case ErrorReason::GivenTwice:
      return "the argument " + argument + " cannot be used multiple times";
    case ErrorReason::Conflict:
      return "the argument " + argument + " cannot be used with " + quoted(error.other_argument);
    case ErrorReason::RequiredMissing:
      return missing_message(error);
    case ErrorReason::SubcommandMissing:
      return "a subcommand is required but one was not provided";
    case ErrorReason::FieldMissing:
      return "the following required argument was not provided: " + error.argument_id;
    case ErrorReason::UnknownRecord:
      return "the subcommand '" + error.word + "' wasn't recognized";
    case ErrorReason::OutOfMemory:
      return "out of memory";
    case ErrorReason::ValueNotAttached:
      return "a value is required for " + argument +
             ", attached to it: the next word is not taken as its value";
    case ErrorReason::TooFewValues:
      return argument + " takes " + std::to_string(error.limit) + " values but " +
             std::to_string(error.count) + (error.count == 1 ? " was" : " were") + " supplied";
    case ErrorReason::GivenTooOften:
      return "the argument " + argument + " cannot be used more than " +
             std::to_string(error.limit) + (error.limit == 1 ? " time" : " times");
  }
  return error.message;
}

std::string render(const Error& error, const Style& style) {
  if (error.is_request()) return error.message;
  // At a terminal each part is wrapped to its width, continuation lines under the part's text.
  constexpr std::size_t kUnderText = 7;  // "error: ", "  tip: " and "Usage: " alike
  // Room for the parts as they stand, the tip and the pointer to help, taken once: each part is
  // appended in place rather than joined from pieces first.
  std::string out;
  out.reserve(error.message.size() + error.usage.size() + 2 * error.command_path.size() + 160);
  append_painted(out, "error:", Paint::Error, style.colour);
  out += ' ';
  append_wrapped(out, error.message, kUnderText, kUnderText, style.width);
  out += "\n";
  // The program's own fault: no line the user types fares better, help included.
  if (error.reason == ErrorReason::FaultyDeclaration) return out;
  if (const std::string tip = tip_of(error, style.colour); !tip.empty()) {
    out += "\n  ";
    append_painted(out, "tip:", Paint::Good, style.colour);
    out += ' ';
    append_wrapped(out, tip, kUnderText, kUnderText, style.width);
    out += "\n";
  }
  if (!error.usage.empty()) {
    out += '\n';
    append_painted(out, "Usage:", Paint::Heading, style.colour);
    out += ' ';
    append_wrapped(out, error.usage, kUnderText, kUnderText, style.width);
    out += '\n';
  }
  // The command path is shown already escaped (see path_text), so it is quoted as it stands.
  const std::string help = error.command_path.empty() ? "--help" : error.command_path + " --help";
  std::string pointer{"For more information, try '"};
  append_painted(pointer, help, Paint::Literal, style.colour);
  pointer += "'.";
  out += '\n';
  append_wrapped(out, pointer, 0, 0, style.width);
  out += '\n';
  return out;
}

}  // namespace cmdline
