// Trees generated at compile time at sizes no one writes by hand: a command with N options, a
// command with N subcommand words, and a chain of N levels. Names are a letter and a number
// ("o0" to "o9999"); the last name of a list may be planted as a fault.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cmdline/declare.hpp"

namespace generated {

// N names: `letter` and the number; the last one is `last` when given.
template <std::size_t N>
struct Names {
  std::array<std::array<char, 8>, N> text{};
  std::array<std::size_t, N> size{};

  constexpr std::string_view operator[](std::size_t i) const { return {text[i].data(), size[i]}; }
};

template <std::size_t N>
constexpr Names<N> names(char letter, std::string_view last = {}) {
  Names<N> out;
  for (std::size_t i = 0; i < N; ++i) {
    auto& text = out.text[i];
    std::size_t n = 0;
    if (i + 1 == N && !last.empty()) {
      for (const char c : last) text[n++] = c;
    } else {
      text[n++] = letter;
      char digits[8] = {};
      std::size_t d = 0;
      std::size_t number = i;
      do {
        digits[d++] = static_cast<char>('0' + number % 10);
        number /= 10;
      } while (number != 0);
      while (d > 0) text[n++] = digits[--d];
    }
    out.size[i] = n;
  }
  return out;
}

// An option per name, each taking text.
template <std::size_t N>
constexpr std::array<cmdline::Arg, N> options(const Names<N>& ids) {
  std::array<cmdline::Arg, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = cmdline::option(ids[i]);
  return out;
}

inline constexpr std::string_view kChoices[] = {"a", "b"};

// An argument per id, of each kind in turn: an option with choices, an option given many times,
// a counted flag and a global flag, each with the long name of the same place in `long_names`.
// Settings are written to the members, as choices(), many(), counted(), global() and long_name()
// would: a copy of the argument a setting costs more steps than the generation's budget holds.
template <std::size_t N>
constexpr std::array<cmdline::Arg, N> kinds_of_options(const Names<N>& ids,
                                                       const Names<N>& long_names) {
  std::array<cmdline::Arg, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    cmdline::Arg& arg = out[i];
    arg.id = ids[i];
    arg.long_text = long_names[i];
    arg.form = i % 4 < 2 ? cmdline::ArgForm::Option : cmdline::ArgForm::Flag;
    arg.kind = i % 4 == 0 ? cmdline::ValueKind::Choice : cmdline::ValueKind::Text;
    if (i % 4 == 0) arg.choice_list = kChoices;
    arg.takes_many = i % 4 == 1;
    arg.is_counted = i % 4 == 2;
    arg.is_global = i % 4 == 3;
  }
  return out;
}

// A subcommand per name.
template <std::size_t N>
constexpr std::array<cmdline::Command, N> commands(const Names<N>& words) {
  std::array<cmdline::Command, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = cmdline::command(words[i]);
  return out;
}

// A chain of commands "l1" below "l0" and so on: level `Level` of a chain `Depth` deep.
inline constexpr Names<66> level_words = names<66>('l');
template <std::size_t Level, std::size_t Depth>
struct Chain {
  static constexpr cmdline::Command below[] = {Chain<Level + 1, Depth>::command};
  static constexpr cmdline::Command command =
      cmdline::command(level_words[Level]).subcommands(below);
};
template <std::size_t Depth>
struct Chain<Depth, Depth> {
  static constexpr cmdline::Command command = cmdline::command(level_words[Depth]);
};

}  // namespace generated
