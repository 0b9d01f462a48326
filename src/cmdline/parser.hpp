// Matching an argument vector against a declared command tree.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "cmdline/account.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"

namespace cmdline {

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
//   - a single-value argument given twice is rejected as ArgumentsConflict;
//   - -h/--help on any command, and a "help" command where a command has subcommands
//     ("help live start"), answer with HelpRequested; -V/--version where a version is declared;
//   - a mistyped command word or long option is answered with the one declared word it must
//     mean, if any: the same word in another case, the only word it begins, or the nearest by
//     edit distance; hidden commands and unshown aliases are never suggested.
//
// With an `account`, matching also tells how it read each word (one reading per word); without
// one it costs nothing more and allocates nothing.
std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out,
                           WordAccount* account = nullptr);

// An Error that arose outside matching (in a caller's own checks), given as its reason and
// facts, completed with what render() needs: its kind and message (a reason of Other keeps the
// caller's own), the root's usage line and the program name taken from `words`.
Error error_at_root(const Command& root, std::span<const std::string> words, Error error);

}  // namespace cmdline
