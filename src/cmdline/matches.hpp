// The result of matching a command line: the matched command path and, per declared argument,
// what it received. Values are views into the argument vector; nothing is copied or allocated,
// so the vector must outlive the matches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "cmdline/declare.hpp"

namespace cmdline {

// Fixed capacities keep matching free of heap allocation (and the given arguments one bit
// each); check_declaration() reports a tree
// that exceeds them.
inline constexpr std::size_t kMaxArgsPerCommand = 16;
inline constexpr std::size_t kMaxDepth = 4;  // the root and three levels of subcommands

enum class ValueSource : unsigned char { Absent, Given, Default };

// Plain data, so a parse need not clear the slots it never uses.
struct ArgMatch {
  ValueSource source;
  std::uint32_t first_word;  // position in the argument vector of a list's first value
  std::uint32_t count;       // values given (a flag counts as one)
  const char* text_data;     // the value as given, or the default text
  std::size_t text_size;
  std::uint64_t number;  // the value of an integer kind; 1 or 0 for a flag

  std::string_view text() const noexcept { return {text_data, text_size}; }
};

class CommandMatch {
 public:
  const Command& command() const { return *command_; }

  // Where the command stands in its parent's subcommand list (0 for the root).
  std::size_t index_in_parent() const { return index_in_parent_; }

  // Queries by argument id. Each answers nothing when the command declares no such argument
  // of that form, or when the argument was neither given nor defaulted. `position` is where the
  // argument is likely declared: a caller that reads arguments in declaration order finds each
  // at once; any position still finds it.
  std::optional<std::string_view> text(std::string_view id, std::size_t position = 0) const;
  std::optional<std::uint64_t> number(std::string_view id, std::size_t position = 0) const;
  std::optional<bool> flag(std::string_view id, std::size_t position = 0) const;
  // Every value of a list in the order given; empty when it was not given.
  std::span<const std::string> list(std::string_view id, std::size_t position = 0) const;

  // What the argument at `index` of command().arg_list received.
  const ArgMatch& at(std::size_t index) const { return args_[index]; }

 private:
  friend class Matcher;
  // The match of the argument `id` if it is declared in the wanted form, and its declaration.
  std::pair<const ArgMatch*, const Arg*> find(std::string_view id, bool want_flag,
                                              std::size_t position) const;

  const Command* command_ = nullptr;
  std::size_t index_in_parent_ = 0;
  std::uint32_t given_ = 0;  // bit i: argument i was given on the command line
  std::span<const std::string> words_;
  std::array<ArgMatch, kMaxArgsPerCommand> args_;
};

class Matches {
 public:
  // The matched commands from the root (level 0) down; at least the root.
  std::size_t depth() const { return depth_; }
  const CommandMatch& level(std::size_t i) const { return path_[i]; }
  // The command matched below level i, if any.
  const CommandMatch* subcommand_of(std::size_t i) const {
    return i + 1 < depth_ ? &path_[i + 1] : nullptr;
  }
  std::string_view program_name() const { return program_name_; }

 private:
  friend class Matcher;
  std::string_view program_name_;
  std::size_t depth_ = 0;
  std::array<CommandMatch, kMaxDepth> path_;
};

}  // namespace cmdline
