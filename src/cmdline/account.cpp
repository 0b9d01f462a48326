/*
 * Turns a word's role into fixed text through a switch over the roles, with no allocation and no
 * state.
 */
#include "cmdline/account.hpp"

namespace cmdline {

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
    case WordRole::External:
      return "external";
  }
  // Reached only when the value matches no case above; with no default label, a compiler can still
  // warn about a role left out.
  return "unread";
}

}  // namespace cmdline
