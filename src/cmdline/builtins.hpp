// What the engine gives every command of a tree without its table saying so, stated once:
// -h/--help on each command, -V/--version on a command that declares a version, and the command
// word "help" on each command that has subcommands ("help live start"). Matching, help,
// completion, manual pages and the reference read them from here, so a row changed here changes
// every one of them; a tree that declares one of these names itself is a declaration fault.
#pragma once

#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline {

// What giving a built-in option asks for.
enum class Request : unsigned char { Help, Version };

struct BuiltinOption {
  Arg arg;                     // a flag, with its long name, short form and help text
  Request request;             // what giving it asks for
  bool needs_version = false;  // only a command that declares a version has it
};

inline constexpr BuiltinOption kBuiltinOptions[] = {
    {flag("help").short_form('h').help("Print help"), Request::Help},
    {flag("version").short_form('V').help("Print version"), Request::Version, true},
};

// The command word, on a command with subcommands, that asks for the help of the command the
// words after it lead to.
inline constexpr std::string_view kHelpCommandWord = "help";

// The help command as help shows it, asked for as any other command's ("help help", "live help
// help"): listed nowhere, since every command with subcommands has it.
inline constexpr Arg kHelpCommandArgs[] = {
    positional("command").many().help("The words of the command to show the help of"),
};
inline constexpr Command kHelpCommand =
    command(kHelpCommandWord)
        .about("Print the help of the command the words after it lead to")
        .args(kHelpCommandArgs);

// Whether `command` has the built-in `option`.
constexpr bool has_builtin(const Command& command, const BuiltinOption& option) noexcept {
  return !option.needs_version || !command.version_text.empty();
}

// The built-in option of `command` whose long name is `name` (given without its dashes), or
// null.
constexpr const BuiltinOption* builtin_named(const Command& command,
                                             std::string_view name) noexcept {
  for (const BuiltinOption& option : kBuiltinOptions) {
    if (option.arg.id == name && has_builtin(command, option)) return &option;
  }
  return nullptr;
}

// The built-in option of `command` whose short form is `letter`, or null.
constexpr const BuiltinOption* builtin_lettered(const Command& command, char letter) noexcept {
  for (const BuiltinOption& option : kBuiltinOptions) {
    if (option.arg.short_name == letter && has_builtin(command, option)) return &option;
  }
  return nullptr;
}

// Whether `text` names the built-in `option` by both its names ("-h" and "--help"): the texts
// that state the built-in names outside this file (a fault's description, the error codes'
// meanings) are held to the rows above by it at compile time.
constexpr bool names_builtin(std::string_view text, const BuiltinOption& option) noexcept {
  const auto spelled = [&](std::string_view dashes, std::string_view name) {
    for (std::size_t at = text.find(dashes); at != std::string_view::npos;
         at = text.find(dashes, at + 1)) {
      const std::string_view after = text.substr(at + dashes.size());
      if (after.starts_with(name) &&
          (after.size() == name.size() || after[name.size()] == ',' || after[name.size()] == ' ' ||
           after[name.size()] == ')' || after[name.size()] == ':')) {
        return true;
      }
    }
    return false;
  };
  return spelled("--", option.arg.id) && spelled("-", std::string_view{&option.arg.short_name, 1});
}

// Whether `command` has the built-in command word "help".
constexpr bool has_help_command(const Command& command) noexcept {
  return !command.subcommand_list.empty();
}

}  // namespace cmdline
