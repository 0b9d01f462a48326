/*
 * Gives error kinds and reasons their printable names, and checks at compile time that the help
 * and version meanings in kErrorCodes agree with the built-in options. A new kind needs a case in
 * the switch here, while a reason's name comes from its kErrorCodes entry.
 */
#include "cmdline/error.hpp"

#include "cmdline/builtins.hpp"

namespace cmdline {

// The meanings of the request codes state the built-in names: each names what builtins.hpp
// gives for its request, the help command too.
static_assert(
    [] {
      for (const BuiltinOption& option : kBuiltinOptions) {
        // Any request other than Help is checked against the version entry, so a further request
        // would need its own branch.
        const ErrorReason reason = option.request == Request::Help ? ErrorReason::HelpRequested
                                                                   : ErrorReason::VersionRequested;
        if (!names_builtin(error_code_of(reason).meaning, option)) return false;
      }
      return error_code_of(ErrorReason::HelpRequested).meaning.find(kHelpCommandWord) !=
             std::string_view::npos;
    }(),
    "kErrorCodes: the meanings of help-requested and version-requested name the built-in "
    "options (short and long) and the help command, as kBuiltinOptions has them");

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
  // Reached only by a value outside the enumerators, such as static_cast<ErrorKind>(200); without
  // a default label, compilers can warn of a kind left out.
  return "Unknown";
}

std::string_view name_of(ErrorReason reason) noexcept {
  // A value with no entry gets the first one's name, "Other".
  return error_code_of(reason).name;
}

}  // namespace cmdline
