// Faults of a declared command tree that would make matching misbehave, found the same way at
// compile time for a constant tree and at run time for one built while the program runs.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/constant_text.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/name_table.hpp"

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
  TooManyWords,           // its subcommands have more than kMaxWordsPerCommand words and aliases
  ReservedName,           // `subject` takes -h/--help, or -V/--version where a version is declared
  ChoicesMisdeclared,     // `subject` has no choices, or one empty, beginning with '-' or twice
  CountedNotFlag,         // `subject` is counted but is not a flag
  ManyMisplaced,          // `subject` takes many but is a flag, takes the rest of the line too,
                          // or is a positional with another after it
  GlobalPositional,       // `subject` is global but is a positional
  GlobalShadowed,         // `subject` takes a name of a global option of a command above
};

static_assert(kMaxDepth == 64 && kMaxArgsPerCommand == 65535 && kMaxWordsPerCommand == 65535,
              "the descriptions of the limit faults state the limits: update them");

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
      return "nested deeper than the 64 supported levels";
    case DeclarationFault::TooManyArguments:
      return "more than the 65535 supported arguments";
    case DeclarationFault::TooManyWords:
      return "more than the 65535 supported subcommand words and aliases";
    case DeclarationFault::ReservedName:
      return "takes a name the engine gives help or the version (-h, --help, -V, --version):";
    case DeclarationFault::ChoicesMisdeclared:
      return "choices that are none, empty, begin with '-' or repeat one:";
    case DeclarationFault::CountedNotFlag:
      return "counted but not a flag:";
    case DeclarationFault::ManyMisplaced:
      return "takes many values but is a flag, takes the rest too, or is not the last positional:";
    case DeclarationFault::GlobalPositional:
      return "global but a positional:";
    case DeclarationFault::GlobalShadowed:
      return "takes the name of a global option of a command above:";
  }
  return "fault";
}

namespace detail {

// Where the search stands: the command's word and the search of its parent, up to the root.
struct FaultSearch {
  const FaultSearch* parent = nullptr;
  std::string_view word;
  std::size_t depth = 1;  // commands from the root to this one
};

}  // namespace detail

// One fault: what it is, the command it is in, and the word, id or name it concerns.
struct FoundFault {
  DeclarationFault fault{};
  const detail::FaultSearch* at = nullptr;
  std::string_view subject;

  constexpr std::string_view command_word() const { return at->word; }
  // Calls `visit(word)` for the words of the command's path, from the root.
  template <class Visit>
  constexpr void for_each_path_word(Visit&& visit) const {
    for_each_above(at, visit);
  }

 private:
  template <class Visit>
  static constexpr void for_each_above(const detail::FaultSearch* at, Visit& visit) {
    if (at == nullptr) return;
    for_each_above(at->parent, visit);
    visit(at->word);
  }
};

namespace detail {

// The first index filed under each name: an open-addressed table that lives while a command
// is checked, so finding duplicates costs a probe per name rather than a comparison per pair.
// `same(k)` tells whether the name filed with index k is the one sought.
class FirstSeen {
 public:
  // `by_long_name`: names are ids, filed by the long names they give.
  constexpr explicit FirstSeen(std::size_t names, bool by_long_name = false)
      : slots_(table_size(names), 0), by_long_name_(by_long_name) {}

  // The index `name` was first filed with; files it with `index` if it is new.
  template <class Same>
  constexpr std::size_t file(std::string_view name, std::size_t index, Same same) {
    std::size_t slot = probe(name, same);
    if (slots_[slot] != 0) return slots_[slot] - 1;
    slots_[slot] = index + 1;
    return index;
  }
  template <class Same>
  constexpr bool holds(std::string_view name, Same same) const {
    return slots_[probe(name, same)] != 0;
  }

 private:
  // The slot that holds `name`, or the free one where it would be filed.
  template <class Same>
  constexpr std::size_t probe(std::string_view name, Same same) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = (by_long_name_ ? long_name_hash(name) : name_hash(name)) & mask;
    while (slots_[slot] != 0 && !same(slots_[slot] - 1)) slot = (slot + 1) & mask;
    return slot;
  }

  std::vector<std::size_t> slots_;
  bool by_long_name_;
};

constexpr bool choices_sound(const Arg& arg) {
  if (arg.kind != ValueKind::Choice) return arg.choice_list.empty();
  if (arg.form == ArgForm::Flag || arg.choice_list.empty()) return false;
  for (std::size_t k = 0; k < arg.choice_list.size(); ++k) {
    const std::string_view choice = arg.choice_list[k];
    if (choice.empty() || choice.front() == '-') return false;
    for (std::size_t j = 0; j < k; ++j) {
      if (arg.choice_list[j] == choice) return false;
    }
  }
  return true;
}

// Faults of what the argument at `i` is declared to take beyond its form: choices, a count,
// many values, a global reach. `fault(what, subject)` returns whether the search goes on.
template <class Fault>
constexpr bool check_kind_settings(std::span<const Arg> args, std::size_t i, Fault& fault) {
  const Arg& arg = args[i];
  if (!choices_sound(arg) && !fault(DeclarationFault::ChoicesMisdeclared, arg.id)) return false;
  if (arg.is_counted && arg.form != ArgForm::Flag &&
      !fault(DeclarationFault::CountedNotFlag, arg.id)) {
    return false;
  }
  if (arg.takes_many) {
    bool positional_after = false;
    for (std::size_t k = i + 1; k < args.size(); ++k) {
      positional_after = positional_after || !args[k].is_named();
    }
    const bool misplaced =
        arg.form == ArgForm::Flag || arg.takes_rest || (!arg.is_named() && positional_after);
    if (misplaced && !fault(DeclarationFault::ManyMisplaced, arg.id)) return false;
  }
  if (arg.is_global && !arg.is_named() && !fault(DeclarationFault::GlobalPositional, arg.id)) {
    return false;
  }
  return true;
}

// Whether `a` and `b` have a long or short name in common.
constexpr bool share_a_name(const Arg& a, const Arg& b) {
  return ids_share_long_name(a.long_source(), b.long_source()) ||
         (a.short_name != '\0' && a.short_name == b.short_name);
}

// Every option or flag of `command` and the commands below it against the global ones of the
// commands above (`globals`): a name taken again would hide the global one there.
template <class OnFault>
constexpr bool check_global_names(const Command& command, const FaultSearch& at,
                                  std::vector<const Arg*>& globals, OnFault& on_fault) {
  if (at.depth > kMaxDepth) return true;
  for (const Arg& arg : command.arg_list) {
    if (!arg.is_named()) continue;
    for (const Arg* global : globals) {
      if (share_a_name(arg, *global) &&
          !on_fault(FoundFault{DeclarationFault::GlobalShadowed, &at, arg.id})) {
        return false;
      }
    }
  }
  const std::size_t inherited = globals.size();
  for (const Arg& arg : command.arg_list) {
    if (arg.is_global && arg.is_named()) globals.push_back(&arg);
  }
  for (const Command& sub : command.subcommand_list) {
    const FaultSearch below{&at, sub.word, at.depth + 1};
    if (!check_global_names(sub, below, globals, on_fault)) return false;
  }
  globals.resize(inherited);
  return true;
}

// Each check returns whether the search goes on: on_fault() says so for each fault found.
template <class OnFault>
constexpr bool check_args(const Command& command, const FaultSearch& at, OnFault& on_fault) {
  const auto fault = [&](DeclarationFault what, std::string_view subject) {
    return on_fault(FoundFault{what, &at, subject});
  };
  const auto& args = command.arg_list;
  if (args.empty()) return true;
  // Ids, long names and short names, each filed with the first argument that has it.
  FirstSeen ids(args.size());
  const auto id_is = [&](std::string_view id) {
    return [&args, id](std::size_t k) { return args[k].id == id; };
  };
  for (std::size_t i = 0; i < args.size(); ++i) ids.file(args[i].id, i, id_is(args[i].id));
  FirstSeen long_names(args.size(), true);
  FirstSeen short_names(args.size());
  bool optional_positional_seen = false;
  bool rest_seen = false;
  const bool versioned = !command.version_text.empty();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& arg = args[i];
    if (ids.file(arg.id, i, id_is(arg.id)) != i && !fault(DeclarationFault::DuplicateId, arg.id)) {
      return false;
    }
    if (arg.is_named()) {
      // Filed by what the long name is written from, compared by long name: sources that
      // differ only in '_' and '-' collide.
      const std::size_t first = long_names.file(arg.long_source(), i, [&](std::size_t k) {
        return ids_share_long_name(arg.long_source(), args[k].long_source());
      });
      if (first != i && args[first].id != arg.id &&
          !fault(DeclarationFault::DuplicateLongName, arg.id)) {
        return false;
      }
      const char letter = arg.short_name;
      if (letter != '\0' &&
          short_names.file(std::string_view{&arg.short_name, 1}, i,
                           [&](std::size_t k) { return args[k].short_name == letter; }) != i &&
          !fault(DeclarationFault::DuplicateShortName, arg.id)) {
        return false;
      }
    }
    if (!arg.is_named()) {
      if (rest_seen && !fault(DeclarationFault::PositionalAfterRest, arg.id)) return false;
      if (arg.is_required && optional_positional_seen &&
          !fault(DeclarationFault::RequiredAfterOptional, arg.id)) {
        return false;
      }
      optional_positional_seen = optional_positional_seen || !arg.is_required;
    }
    if (arg.takes_rest) {
      if (arg.is_named() && !fault(DeclarationFault::RestNotPositional, arg.id)) return false;
      rest_seen = true;
    }
    if (arg.form == ArgForm::Flag && (arg.default_text || arg.is_required)) {
      if (!fault(DeclarationFault::FlagWithValueSetting, arg.id)) return false;
    } else if (arg.default_text && !checked_value(arg, *arg.default_text)) {
      if (!fault(DeclarationFault::InvalidDefault, arg.id)) return false;
    }
    for (const std::string_view other : arg.conflicting_ids) {
      if (!ids.holds(other, id_is(other)) && !fault(DeclarationFault::UnknownConflictId, other))
        return false;
    }
    // Every command answers -h and --help, and one with a version -V and --version; an
    // argument of those names would be listed beside them and shadow one of them.
    if (arg.is_named() &&
        (arg.long_source() == "help" || arg.short_name == 'h' ||
         (versioned && (arg.long_source() == "version" || arg.short_name == 'V'))) &&
        !fault(DeclarationFault::ReservedName, arg.id)) {
      return false;
    }
    if (!check_kind_settings(args, i, fault)) return false;
  }
  return true;
}

template <class OnFault>
constexpr bool check_command(const Command& command, const FaultSearch& at, OnFault& on_fault) {
  if (at.depth > kMaxDepth) {
    // Nothing below can be matched anyway.
    return on_fault(FoundFault{DeclarationFault::TooDeep, &at, {}});
  }
  if (command.arg_list.size() > kMaxArgsPerCommand &&
      !on_fault(FoundFault{DeclarationFault::TooManyArguments, &at, {}})) {
    return false;
  }
  const auto& subs = command.subcommand_list;
  std::size_t word_count = 0;
  for (const Command& sub : subs) word_count += 1 + sub.alias_list.size();
  if (word_count > kMaxWordsPerCommand &&
      !on_fault(FoundFault{DeclarationFault::TooManyWords, &at, {}})) {
    return false;
  }
  if (!check_args(command, at, on_fault)) return false;
  // Every word and alias of the subcommands, in order, against those before it.
  if (!subs.empty()) {
    std::vector<std::string_view> words;
    words.reserve(word_count);
    FirstSeen seen(word_count);
    for (const Command& sub : subs) {
      for (std::size_t a = 0; a <= sub.alias_list.size(); ++a) {
        const std::string_view word = a == 0 ? sub.word : sub.alias_list[a - 1].word;
        words.push_back(word);
        const auto same = [&](std::size_t k) { return words[k] == word; };
        if (seen.file(word, words.size() - 1, same) != words.size() - 1 &&
            !on_fault(FoundFault{DeclarationFault::DuplicateCommandWord, &at, word})) {
          return false;
        }
      }
    }
  }
  for (const Command& sub : subs) {
    const FaultSearch below{&at, sub.word, at.depth + 1};
    if (!check_command(sub, below, on_fault)) return false;
  }
  return true;
}

}  // namespace detail

// Calls `on_fault(FoundFault)` for each fault of the tree under `root` while it returns true.
template <class OnFault>
constexpr void for_each_declaration_fault(const Command& root, OnFault&& on_fault) {
  const detail::FaultSearch at{nullptr, root.word, 1};
  if (!detail::check_command(root, at, on_fault)) return;
  std::vector<const Arg*> globals;
  detail::check_global_names(root, at, globals, on_fault);
}

// Each fault as one line, "kite live start: duplicate id id"; empty for a sound tree.
std::vector<std::string> check_declaration(const Command& root);

// The first fault as one line, for a compile-time message; empty for a sound tree.
constexpr ConstantText first_declaration_fault(const Command& root) {
  ConstantText out;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    bool first = true;
    f.for_each_path_word([&](std::string_view word) {
      if (!first) out.append(" ");
      first = false;
      out.append(word);
    });
    out.append(": ");
    out.append(describe(f.fault));
    if (!f.subject.empty()) {
      out.append(" ");
      out.append(f.subject);
    }
    return false;
  });
  return out;
}

namespace detail {

// Instantiated only for a faulty tree; g++ shows the fault as the template argument.
template <FixedText Fault>
struct DeclaredTreeHasFault {
  static_assert(sizeof(Fault) == 0,
                "the declared command tree has the fault shown in this template's argument "
                "(command path: fault and the id or word concerned); fix that declaration");
  static constexpr bool value = false;
};

// Reached only for a faulty tree, and not a constant expression: clang shows a template's
// text argument as character codes, but the arguments of this call as text.
constexpr void the_declared_tree_has_this_fault(const char* command, const char* fault,
                                                const char* concerning) {
  if (command != nullptr || fault != nullptr || concerning != nullptr) {
    throw "fix that declaration";
  }
}

constexpr bool stop_at_first_fault(const Command& root) {
  bool sound = true;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    sound = false;
    the_declared_tree_has_this_fault(f.command_word().data(), describe(f.fault).data(),
                                     f.subject.empty() ? "" : f.subject.data());
    return false;
  });
  return sound;
}

}  // namespace detail

// True for a sound tree; for a faulty one, fails to compile with the first fault in the
// message. Matching a constant tree (constant_tree<root>) checks it so; this is for a tree that
// is only shown or generated from.
template <const Command& root>
constexpr bool sound_declaration() {
#if defined(__clang__)
  constexpr bool sound = detail::stop_at_first_fault(root);
  return sound;
#else
  constexpr ConstantText fault = first_declaration_fault(root);
  if constexpr (fault.size == 0) {
    return true;
  } else {
    return detail::DeclaredTreeHasFault<FixedText<fault.size + 1>{fault.view()}>::value;
  }
#endif
}

}  // namespace cmdline
