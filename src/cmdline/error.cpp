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
  return error_code_of(reason).name;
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
