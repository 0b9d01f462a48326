// Shell completion scripts for any declared command tree: what each command level offers (its
// visible command words, its options, files where a value is a path), worked out from the
// declarations and handed to a small walker written for each shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline {

enum class Shell : unsigned char { Bash, Zsh, Fish };

// "bash", "zsh", "fish".
std::string_view name_of(Shell shell) noexcept;
std::optional<Shell> shell_named(std::string_view name) noexcept;
inline constexpr std::string_view kSupportedShells = "bash, zsh, fish";

// The script that completes `program`'s command line, declared by `root`, in `shell`:
//   - at each level its visible command words (hidden commands and unshown aliases never),
//     and after "help" the words of the command path it asks about;
//   - a command's options and flags, long and short, -h/--help, and -V/--version where
//     declared; none already given, none excluded by one given;
//   - file names for a value of the path kind, nothing for other values, nothing after "--"
//     but files for a path, and nothing inside a list that takes the rest of the line;
//   - in zsh and fish, each word's about or help text, on one line, as its description.
std::string completion_script(const Command& root, std::string_view program, Shell shell);

}  // namespace cmdline
