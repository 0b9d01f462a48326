// How a failure of matching is told: the facts matching stopped with, and the Error written from
// them (where it arose, what was meant, what is missing, and its message). Apart from matching,
// which never builds text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "cmdline/declare.hpp"
#include "cmdline/error.hpp"
#include "cmdline/help.hpp"

namespace cmdline {

// Why matching stopped before the end of the line, as facts. The message is written from them
// once matching has stopped, so matching itself never builds text.
struct Stopped {
  ErrorReason why = ErrorReason::Other;
  std::string_view word{};
  bool cluster_letter = false;    // `word` is a letter of a cluster, shown as "-" and the letter
  bool from_environment = false;  // `word` is the value of the environment variable of `arg`
  std::string_view spelled{};     // "--help" or "--version" given a value: no Arg stands for them
  ValueKind kind = ValueKind::Text;  // for DashPositional: what the positional it could be takes
  const Arg* arg = nullptr;
  const Arg* other = nullptr;
  std::size_t depth = 0;  // the levels the failure's usage shows; 0 for every matched one
  std::size_t limit = 0;  // for TooFewValues and GivenTooOften, as Error has them
  std::size_t count = 0;
  bool of_help_command = false;  // the help asked for is the help command's, below the path
};

namespace detail {

// Writes into `error` why matching stopped: the facts of `stopped`, the place `where` (the path
// its usage shows), the suggestion a slip calls for (`current` is the command matching was in),
// the required arguments of where.last() not given (`missing`) and the words written from them
// (a request's text is the help or version it asks for). `offending_word` is the word at fault
// as a person reads it.
void describe_failure(Error& error, const Stopped& stopped, const CommandPath& where,
                      const Command& current, std::string_view offending_word,
                      std::span<const Arg* const> missing);

}  // namespace detail
}  // namespace cmdline
