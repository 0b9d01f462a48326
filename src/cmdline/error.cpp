#include "cmdline/error.hpp"

#include "cmdline/account.hpp"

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
    case ErrorReason::OverCapacity:
      return "OverCapacity";
    case ErrorReason::HelpRequested:
      return "HelpRequested";
    case ErrorReason::HelpOnEmpty:
      return "HelpOnEmpty";
    case ErrorReason::VersionRequested:
      return "VersionRequested";
    case ErrorReason::FieldMissing:
      return "FieldMissing";
    case ErrorReason::UnknownRecord:
      return "UnknownRecord";
    case ErrorReason::OutOfMemory:
      return "OutOfMemory";
  }
  return "Unknown";
}

std::string_view name_of(WordRole role) noexcept {
  switch (role) {
    case WordRole::Program:
      return "program";
    case WordRole::Command:
      return "command";
    case WordRole::HelpCommand:
      return "help-command";
    case WordRole::Option:
      return "option";
    case WordRole::Value:
      return "value";
    case WordRole::Positional:
      return "positional";
    case WordRole::ListItem:
      return "list-item";
    case WordRole::Separator:
      return "separator";
    case WordRole::HelpRequest:
      return "help-request";
    case WordRole::VersionRequest:
      return "version-request";
    case WordRole::Stopped:
      return "stopped";
    case WordRole::Unread:
      return "unread";
  }
  return "unread";
}

}  // namespace cmdline
