/*
 * Gives error kinds and reasons their printable names, kinds through a switch and reasons through
 * the kErrorCodes table, where a reason that is not listed falls back to the first entry, "Other".
 */
#include "cmdline/error.hpp"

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
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "Unknown";
}

std::string_view name_of(ErrorReason reason) noexcept {
  return error_code_of(reason).name;
}

}  // namespace cmdline
