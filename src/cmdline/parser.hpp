// Matching an argument vector against a declared command tree.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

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
//   - a single-value argument given twice is rejected as ArgumentsConflict;
//   - -h/--help on any command, and a "help" command where a command has subcommands
//     ("help live start"), answer with HelpRequested; -V/--version where a version is declared.
std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out);

// An Error that arose outside matching (in a caller's own checks), completed with what render()
// needs: the root's usage line and the program name taken from `words`.
Error error_at_root(const Command& root, std::span<const std::string> words, ErrorKind kind,
                    std::string message);

// Faults of a declaration tree that would make matching misbehave: duplicate words, ids or
// names, a list that is not the last positional, a required positional after an optional one,
// an unknown conflict id, an invalid default, or more than the fixed capacities allow.
// Empty for a sound tree. Meant for tests of the tables, not for every parse.
std::vector<std::string> check_declaration(const Command& root);

}  // namespace cmdline
