// Matching an argument vector against a declared command tree.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cmdline/account.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/tree.hpp"

namespace cmdline {

// Where matching finds the value of an environment variable that an argument falls back on
// (Arg::env): a lookup the program hands it, since the engine reads no environment of its own.
// `find(context, name)` answers the variable's value, or nothing when it is not set; the text
// must outlive the matches, as the words do. cmdline::terminal::process_environment() looks in
// the process's own.
struct Environment {
  std::optional<std::string_view> (*find)(const void* context, std::string_view name) = nullptr;
  const void* context = nullptr;

  std::optional<std::string_view> operator()(std::string_view name) const {
    return find == nullptr ? std::nullopt : find(context, name);
  }
};

// Matches `words` against the tree under `root` and fills `out`. The first word is the program
// name: it is not matched, and its last path component names the program in help and usage.
// Returns the first failure, or a help or version request, as an Error; never throws.
//
// Rules beyond the declarations themselves:
//   - options and flags may stand before, between or after positionals; "--" ends options, so
//     every later word is a positional value; a lone "-" is an ordinary value;
//   - an option's value is the rest of its word after '=', or else the next word unless that
//     word looks like an option ('-' and more);
//   - short flags may be clustered ("-ab"); a short option ends a cluster and takes the rest of
//     the word, or the next word, as its value;
//   - a single-value argument given twice is rejected as ArgumentsConflict; one declared many()
//     collects each value, a counted() flag counts the times;
//   - a global() option or flag of a command is read among the words of any command below it
//     too, and kept with the command that declares it;
//   - -h/--help on any command, and a "help" command where a command has subcommands
//     ("help live start"), answer with HelpRequested; -V/--version where a version is declared;
//   - a mistyped command word or long option is answered with the one declared word it must
//     mean, if any: the same word in another case, the only word it begins, or the nearest by
//     edit distance; hidden commands and unshown aliases are never suggested.
//
// Matching allocates nothing when `out` has room for the tree (MatchesFor<root> for a
// constant one) and no account is kept.
std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out);
// The same, keeping an account of how each word was read (one reading per word).
std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out,
                           WordAccount& account);
// For a tree built while the program runs: indexes it first (see Tree), which every call pays
// for; a program that matches one tree many times keeps a Tree and passes its view().
std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out,
                           WordAccount* account = nullptr);
// The same, an argument not given taking the value of its environment variable from
// `environment` (checked as a word of the line is: UTF-8, kind, bounds, choices), and keeping
// an account when `account` is given.
std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out,
                           const Environment& environment, WordAccount* account = nullptr);
std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out,
                           const Environment& environment, WordAccount* account = nullptr);

// Matches with room for any line of the constant tree `root`, allocating nothing.
template <const Command& root>
using MatchesFor =
    FixedMatches<ConstantTree<root>::size.room.depth, ConstantTree<root>::size.room.slots,
                 ConstantTree<root>::size.room.bit_words>;

// Where matching stands after the words before the one being completed: what may come next
// follows from it (see complete.hpp).
struct LineEnd {
  bool matched = false;              // the words match so far (no failure, no request)
  const Command* command = nullptr;  // the command they reach
  std::vector<std::uint64_t> given;  // bit i: its argument i was given
  // Its positional to be filled next, if one is still open.
  std::optional<std::size_t> next_positional;
  bool options_ended = false;      // "--" came: every later word is a positional value
  bool positional_given = false;   // a positional of the command was given
  const Arg* value_due = nullptr;  // an option whose value the next word must be, or
  std::size_t value_typed_at = 0;  // where in the last word its value begins, being typed
                                   // there ("--file=no": 7); 0 when the next word is it
  bool in_list = false;            // a list that takes the rest of the line has begun
  bool after_help = false;         // the "help" command: command words follow
  // The global options and flags of the commands above, which it accepts too.
  std::vector<const Arg*> inherited;

  bool was_given(std::size_t index) const {
    return index / 64 < given.size() && ((given[index / 64] >> (index % 64)) & 1u) != 0;
  }
};

// Matches `words` (the program's name first) as the beginning of a line that goes on: an option
// waiting for its value, a list begun or "help" is where the line stands, and nothing is
// missing yet. With `last_word_typing`, the last word is being typed: a value it holds after
// its option ("--file=no") is not checked, only noted (value_typed_at). Never throws.
// With `out`, the values of the words are kept there too, for a source of values to read.
LineEnd match_beginning(const TreeView& tree, std::span<const std::string> words,
                        bool last_word_typing = false, Matches* out = nullptr);

// The choice of `arg` a mistyped `word` must mean (the same word in another case, the only
// choice it begins, or the nearest by edit distance), or empty.
std::string suggested_choice(const Arg& arg, std::string_view word);

// The name help and usage show for the program: the last path component of the first word, or
// the root's word when there is none or it is not UTF-8.
std::string_view program_name_of(const Command& root, std::span<const std::string> words);

// A failure of the program's own checks, found once the line matched (a value out of the range
// the program takes, two arguments it cannot act on together), given as its reason and facts:
// completed with what render() needs, as matching's own failures are. Its kind and message (a
// reason of Other keeps the caller's own), and the usage line and pointer to help of the command
// it concerns: the one matched at `level` (1 the first below the root), or the last one matched.
// The program name is taken from the line, as matching takes it.
Error error_at(const Matches& matches, Error error);
Error error_at(const Matches& matches, std::size_t level, Error error);
// The same at the root, for a failure that concerns no one command; `words` the line.
Error error_at_root(const Command& root, std::span<const std::string> words, Error error);
// What the external command `matches` holds (Matches::external) is told when the program finds
// none of that name to run, as git tells a word that is no command: the failure matching gives
// an unknown subcommand word, the commands it must mean among them.
Error unknown_external(const Matches& matches);

}  // namespace cmdline
