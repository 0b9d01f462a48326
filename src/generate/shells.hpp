// The shells a program's completion adapters serve, one row each. Everything that lists the
// shells reads this table: the enumeration's names, the list in messages, and the build, which
// generates, installs and packages one adapter a row (cmake/shells.cmake reads the rows from
// this file, so each row stays on one line as written).
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "cmdline/constant_text.hpp"

namespace cmdline::generate {

enum class Shell : unsigned char { Bash, Zsh, Fish, Elvish };

struct ShellRow {
  Shell shell;
  std::string_view name;
  // The adapter's file as the build writes it, and the folder under share/ and the name it is
  // installed as; @PROGRAM@ stands for the program's name.
  std::string_view adapter_file;
  std::string_view install_folder;
  std::string_view installed_name;
  // The folder under share/ when installing under the prefix /usr, where Debian's shells look.
  std::string_view debian_folder;
};

// clang-format off
inline constexpr ShellRow kShells[] = {
    {Shell::Bash, "bash", "@PROGRAM@.bash", "bash-completion/completions", "@PROGRAM@", "bash-completion/completions"},
    {Shell::Zsh, "zsh", "_@PROGRAM@", "zsh/site-functions", "_@PROGRAM@", "zsh/vendor-completions"},
    {Shell::Fish, "fish", "@PROGRAM@.fish", "fish/vendor_completions.d", "@PROGRAM@.fish", "fish/vendor_completions.d"},
    {Shell::Elvish, "elvish", "@PROGRAM@.elv", "elvish/lib", "@PROGRAM@.elv", "elvish/lib"},
};
// clang-format on

static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kShells); ++i) {
        if (static_cast<std::size_t>(kShells[i].shell) != i) return false;
      }
      return true;
    }(),
    "kShells: list every Shell once, in the order the enumeration declares them");

// "bash", "zsh", "fish", "elvish".
constexpr std::string_view name_of(Shell shell) noexcept {
  return kShells[static_cast<std::size_t>(shell)].name;
}

constexpr std::optional<Shell> shell_named(std::string_view name) noexcept {
  for (const ShellRow& row : kShells) {
    if (row.name == name) return row.shell;
  }
  return std::nullopt;
}

// The shells' names joined: "bash, zsh, fish" with `last` before the last name.
constexpr ConstantText shell_names(std::string_view between, std::string_view last) {
  ConstantText text;
  for (std::size_t i = 0; i < std::size(kShells); ++i) {
    if (i > 0) text.append(i + 1 == std::size(kShells) ? last : between);
    text.append(kShells[i].name);
  }
  return text;
}

// The shells' names in the table's order, as a list of choices.
inline constexpr auto kShellNames = [] {
  std::array<std::string_view, std::size(kShells)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kShells[i].name;
  return names;
}();

inline constexpr ConstantText kSupportedShellsText = shell_names(", ", ", ");
// "bash, zsh, fish, elvish", as messages list them.
inline constexpr std::string_view kSupportedShells = kSupportedShellsText.view();

}  // namespace cmdline::generate
