// Faults of a declared command tree that would make matching misbehave, found the same way at
// compile time for a constant tree and at run time for one built while the program runs.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/constant_text.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"

namespace cmdline {

enum class DeclarationFault : unsigned char {
  DuplicateCommandWord,   // two subcommands (or aliases) share `subject`
  DuplicateId,            // two arguments share the id `subject`
  DuplicateLongName,      // two options or flags share the long name of `subject`
  DuplicateShortName,     // two options or flags share the short name of `subject`
  RequiredAfterOptional,  // the required positional `subject` follows an optional one
  RestNotPositional,      // `subject` takes the rest of the line but is an option or flag
  PositionalAfterRest,    // the positional `subject` follows one that takes the rest
  FlagWithValueSetting,   // the flag `subject` has a default or a required mark
  InvalidDefault,         // the default of `subject` is refused by its kind
  UnknownConflictId,      // `subject` names an argument the command does not declare
  TooDeep,                // the command nests deeper than kMaxDepth levels
  TooManyArguments,       // the command declares more than kMaxArgsPerCommand arguments
  TooManyWords,           // its subcommands have more than kMaxSubcommandWords words and aliases
  ReservedName,           // `subject` takes -h/--help, or -V/--version where a version is declared
};

static_assert(kMaxDepth == 4 && kMaxArgsPerCommand == 16 && kMaxSubcommandWords == 48,
              "the descriptions of the capacity faults state the capacities: update them");

constexpr std::string_view describe(DeclarationFault fault) noexcept {
  switch (fault) {
    case DeclarationFault::DuplicateCommandWord:
      return "duplicate command word";
    case DeclarationFault::DuplicateId:
      return "duplicate id";
    case DeclarationFault::DuplicateLongName:
      return "duplicate long name";
    case DeclarationFault::DuplicateShortName:
      return "duplicate short name for";
    case DeclarationFault::RequiredAfterOptional:
      return "a required positional after an optional one:";
    case DeclarationFault::RestNotPositional:
      return "takes the rest of the line but is not a positional:";
    case DeclarationFault::PositionalAfterRest:
      return "a positional after one that takes the rest of the line:";
    case DeclarationFault::FlagWithValueSetting:
      return "a flag with a default or a required mark:";
    case DeclarationFault::InvalidDefault:
      return "a default its kind refuses:";
    case DeclarationFault::UnknownConflictId:
      return "conflicts with an id the command does not declare:";
    case DeclarationFault::TooDeep:
      return "nested deeper than the 4 supported levels";
    case DeclarationFault::TooManyArguments:
      return "more than the 16 supported arguments";
    case DeclarationFault::TooManyWords:
      return "more than the 48 supported subcommand words and aliases";
    case DeclarationFault::ReservedName:
      return "takes a name the engine gives help or the version (-h, --help, -V, --version):";
  }
  return "fault";
}

// One fault: what it is, the command it is in (its words from the root), and the word, id or
// name it concerns.
struct FoundFault {
  DeclarationFault fault{};
  std::array<std::string_view, kMaxDepth + 1> path{};
  std::size_t path_size = 0;
  std::string_view subject;
};

namespace detail {

struct FaultSearch {
  std::array<std::string_view, kMaxDepth + 1> path{};
  std::size_t depth = 0;  // words in `path`
};

template <class OnFault>
constexpr void check_args(const Command& command, const FaultSearch& at, OnFault& on_fault) {
  const auto fault = [&](DeclarationFault what, std::string_view subject) {
    on_fault(FoundFault{what, at.path, at.depth, subject});
  };
  const auto& args = command.arg_list;
  const auto declares = [&](std::string_view id) {
    for (const Arg& arg : args) {
      if (arg.id == id) return true;
    }
    return false;
  };
  bool optional_positional_seen = false;
  bool rest_seen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& arg = args[i];
    for (std::size_t j = 0; j < i; ++j) {
      const Arg& earlier = args[j];
      if (earlier.id == arg.id) fault(DeclarationFault::DuplicateId, arg.id);
      bool same_long = arg.is_named() && earlier.is_named() && arg.id.size() == earlier.id.size();
      for (std::size_t k = 0; same_long && k < arg.id.size(); ++k) {
        same_long = long_name_char(arg.id[k]) == long_name_char(earlier.id[k]);
      }
      if (same_long && earlier.id != arg.id) fault(DeclarationFault::DuplicateLongName, arg.id);
      if (arg.short_name != '\0' && earlier.short_name == arg.short_name) {
        fault(DeclarationFault::DuplicateShortName, arg.id);
      }
    }
    if (!arg.is_named()) {
      if (rest_seen) fault(DeclarationFault::PositionalAfterRest, arg.id);
      if (arg.is_required && optional_positional_seen) {
        fault(DeclarationFault::RequiredAfterOptional, arg.id);
      }
      optional_positional_seen = optional_positional_seen || !arg.is_required;
    }
    if (arg.takes_rest) {
      if (arg.is_named()) fault(DeclarationFault::RestNotPositional, arg.id);
      rest_seen = true;
    }
    if (arg.form == ArgForm::Flag && (arg.default_text || arg.is_required)) {
      fault(DeclarationFault::FlagWithValueSetting, arg.id);
    } else if (arg.default_text && !checked_value(arg, *arg.default_text)) {
      fault(DeclarationFault::InvalidDefault, arg.id);
    }
    for (const std::string_view other : arg.conflicting_ids) {
      if (!declares(other)) fault(DeclarationFault::UnknownConflictId, other);
    }
    // Every command answers -h and --help, and one with a version -V and --version; an
    // argument of those names would be listed beside them and shadow one of them.
    const bool versioned = !command.version_text.empty();
    if (arg.is_named() && (arg.id == "help" || arg.short_name == 'h' ||
                           (versioned && (arg.id == "version" || arg.short_name == 'V')))) {
      fault(DeclarationFault::ReservedName, arg.id);
    }
  }
}

template <class OnFault>
constexpr void check_command(const Command& command, FaultSearch at, OnFault& on_fault) {
  if (at.depth > kMaxDepth) {
    on_fault(FoundFault{DeclarationFault::TooDeep, at.path, at.depth, {}});
    return;  // nothing below can be matched anyway
  }
  if (command.arg_list.size() > kMaxArgsPerCommand) {
    on_fault(FoundFault{DeclarationFault::TooManyArguments, at.path, at.depth, {}});
  }
  if (!command.words_filed) {
    on_fault(FoundFault{DeclarationFault::TooManyWords, at.path, at.depth, {}});
  }
  check_args(command, at, on_fault);
  // Every word and alias of the subcommands against every later one.
  const auto& subs = command.subcommand_list;
  const auto words_of = [&](std::size_t index, auto&& visit) {
    visit(subs[index].word);
    for (const Alias& alias : subs[index].alias_list) visit(alias.word);
  };
  for (std::size_t i = 0; i < subs.size(); ++i) {
    words_of(i, [&](std::string_view word) {
      bool seen_in_same = false;
      words_of(i, [&](std::string_view other) {
        if (other == word) {
          if (seen_in_same) {
            on_fault(FoundFault{DeclarationFault::DuplicateCommandWord, at.path, at.depth, word});
          }
          seen_in_same = true;
        }
      });
      for (std::size_t j = i + 1; j < subs.size(); ++j) {
        words_of(j, [&](std::string_view other) {
          if (other == word) {
            on_fault(FoundFault{DeclarationFault::DuplicateCommandWord, at.path, at.depth, word});
          }
        });
      }
    });
  }
  for (const Command& sub : subs) {
    FaultSearch below = at;
    if (below.depth < below.path.size()) below.path[below.depth] = sub.word;
    ++below.depth;
    check_command(sub, below, on_fault);
  }
}

}  // namespace detail

// Calls `on_fault(FoundFault)` for each fault of the tree under `root`.
template <class OnFault>
constexpr void for_each_declaration_fault(const Command& root, OnFault&& on_fault) {
  detail::FaultSearch at;
  at.path[0] = root.word;
  at.depth = 1;
  detail::check_command(root, at, on_fault);
}

// Each fault as one line, "kite live start: duplicate id id"; empty for a sound tree.
std::vector<std::string> check_declaration(const Command& root);

// The first fault as one line, for a compile-time message; empty for a sound tree.
constexpr ConstantText first_declaration_fault(const Command& root) {
  ConstantText out;
  bool found = false;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    if (found) return;
    found = true;
    for (std::size_t i = 0; i < f.path_size && i < f.path.size(); ++i) {
      if (i > 0) out.append(" ");
      out.append(f.path[i]);
    }
    out.append(": ");
    out.append(describe(f.fault));
    if (!f.subject.empty()) {
      out.append(" ");
      out.append(f.subject);
    }
  });
  return out;
}

namespace detail {

// Instantiated only for a faulty tree; the compiler shows the fault as the template argument.
template <FixedText Fault>
struct DeclaredTreeHasFault {
  static_assert(sizeof(Fault) == 0,
                "the declared command tree has the fault shown in this template's argument "
                "(command path: fault and the id or word concerned); fix that declaration");
  static constexpr bool value = false;
};

}  // namespace detail

// True for a sound tree; for a faulty one, fails to compile with the fault in the message.
// Use as static_assert(cmdline::sound_declaration<kRoot>()).
template <const Command& root>
constexpr bool sound_declaration() {
  constexpr ConstantText fault = first_declaration_fault(root);
  if constexpr (fault.size == 0) {
    return true;
  } else {
    return detail::DeclaredTreeHasFault<FixedText<fault.size + 1>{fault.view()}>::value;
  }
}

}  // namespace cmdline
