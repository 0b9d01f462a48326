// Declarations of a command tree: plain constant data that a parse reads and never changes.
//
// Naming conventions the engine applies to every argument, so a table only states its id:
//   - an option's or flag's long name is "--" and the id with every '_' written '-';
//   - its value name (shown as <NAME> in usage and messages) is the id in upper case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cmdline {

// Builders shared by the declarations: each returns a copy with one more setting, so a table row
// reads as one expression.
template <class Declaration>
struct Builder {
 protected:
  template <class T, class V>
  constexpr Declaration with(T Declaration::*field, V value) const {
    Declaration copy = static_cast<const Declaration&>(*this);
    copy.*field = value;
    return copy;
  }
};

// What a value word must look like.
enum class ValueKind : unsigned char {
  Text,  // any word, kept unchanged (the empty word included)
  Path,  // any non-empty word, kept unchanged
  U64,   // decimal digits with at most one leading '+', 0 to 18446744073709551615
  U32,   // the same, 0 to 4294967295
};

enum class ArgForm : unsigned char {
  Positional,  // filled by position, in declaration order
  Option,      // --long-name VALUE, --long-name=VALUE, or -s VALUE with a short form
  Flag,        // present or absent; takes no value
};

struct Arg : Builder<Arg> {
  std::string_view id;
  ArgForm form = ArgForm::Positional;
  ValueKind kind = ValueKind::Text;
  char short_name = '\0';
  bool is_required = false;
  // An open list that, once its first word is taken, takes every remaining word of the line
  // as one more value. Only the last positional of a command may be one.
  bool takes_rest = false;
  std::optional<std::string_view> default_text;
  std::string_view help_text;
  // Ids of arguments that may not be given together with this one (binds both ways).
  std::span<const std::string_view> conflicting_ids;

  constexpr Arg required() const { return with(&Arg::is_required, true); }
  constexpr Arg rest() const { return with(&Arg::takes_rest, true); }
  constexpr Arg short_form(char c) const { return with(&Arg::short_name, c); }
  constexpr Arg help(std::string_view text) const { return with(&Arg::help_text, text); }
  constexpr Arg defaults_to(std::string_view text) const {
    return with(&Arg::default_text, std::optional<std::string_view>(text));
  }
  constexpr Arg conflicts_with(std::span<const std::string_view> ids) const {
    return with(&Arg::conflicting_ids, ids);
  }

  constexpr bool takes_value() const { return form != ArgForm::Flag; }
  constexpr bool is_named() const { return form != ArgForm::Positional; }
};

// Whether `a` and `b` may not be given together: either names the other among its conflicts.
constexpr bool excludes_each_other(const Arg& a, const Arg& b) noexcept {
  const auto names = [](const Arg& arg, std::string_view id) {
    for (const std::string_view other : arg.conflicting_ids) {
      if (other == id) return true;
    }
    return false;
  };
  return names(a, b.id) || names(b, a.id);
}

// The character of an argument's long name that stands for `id_char` of its id.
constexpr char long_name_char(char id_char) noexcept {
  return id_char == '_' ? '-' : id_char;
}

constexpr Arg make_arg(std::string_view id, ArgForm form, ValueKind kind) {
  Arg arg{};
  arg.id = id;
  arg.form = form;
  arg.kind = kind;
  return arg;
}
constexpr Arg positional(std::string_view id, ValueKind kind = ValueKind::Text) {
  return make_arg(id, ArgForm::Positional, kind);
}
constexpr Arg option(std::string_view id, ValueKind kind = ValueKind::Text) {
  return make_arg(id, ArgForm::Option, kind);
}
constexpr Arg flag(std::string_view id) {
  return make_arg(id, ArgForm::Flag, ValueKind::Text);
}

struct Alias {
  std::string_view word;
  bool shown = false;  // listed in help beside the command word
};

// Fixed capacities keep matching free of heap allocation: the matches hold a level per command
// on the path and a slot per declared argument. A constant tree over them fails to compile
// (see declaration_check.hpp); a tree built at run time fails its check_declaration().
inline constexpr std::size_t kMaxArgsPerCommand = 16;
inline constexpr std::size_t kMaxDepth = 4;  // the root and three levels of subcommands

// A command's subcommand words are filed in a small open-addressed table when they are
// declared, so finding one costs the same for the first and the last of them: about a quarter
// of a parse, measured against a scan of the words in order (see bench/).
inline constexpr unsigned kWordSlotBits = 6;
inline constexpr std::size_t kWordSlots = std::size_t{1} << kWordSlotBits;
inline constexpr std::size_t kMaxSubcommandWords = 48;  // words and aliases; keeps probes short

// Where a word is filed first: its length and three of its letters, mixed, then the top bits.
constexpr std::size_t word_slot(std::string_view word) noexcept {
  std::uint32_t h = static_cast<std::uint32_t>(word.size());
  if (!word.empty()) {
    h = h * 31 + static_cast<unsigned char>(word.front());
    h = h * 31 + static_cast<unsigned char>(word[word.size() / 2]);
    h = h * 31 + static_cast<unsigned char>(word.back());
  }
  return (h * 0x9E3779B1u) >> (32 - kWordSlotBits);
}

// Slot i holds 1 + the index in the subcommand list of a command whose word or alias files at
// i (after probing past taken slots); 0 marks a free slot, which ends a search.
using WordSlots = std::array<std::uint8_t, kWordSlots>;

struct Command : Builder<Command> {
  std::string_view word;
  std::string_view about_text;
  std::string_view version_text;  // non-empty on a root that answers -V/--version
  std::span<const Alias> alias_list;
  bool is_hidden = false;
  bool requires_subcommand = false;
  // With no word after its own, the command answers with its help instead of running.
  bool shows_help_when_empty = false;
  std::span<const Arg> arg_list;
  // Filled by args() from arg_list; bit i stands for argument i.
  std::uint32_t positional_mask = 0;  // positionals, in the order they are filled
  std::uint32_t required_mask = 0;    // required and without a default: missing if not given
  std::uint32_t defaulted_mask = 0;   // options and positionals with a default
  std::span<const Command> subcommand_list;
  WordSlots word_slots{};   // filled by subcommands()
  bool words_filed = true;  // false when the subcommands have more words than fit

  constexpr Command about(std::string_view text) const { return with(&Command::about_text, text); }
  constexpr Command version(std::string_view text) const {
    return with(&Command::version_text, text);
  }
  constexpr Command aliases(std::span<const Alias> list) const {
    return with(&Command::alias_list, list);
  }
  constexpr Command hidden() const { return with(&Command::is_hidden, true); }
  constexpr Command subcommand_required() const {
    return with(&Command::requires_subcommand, true);
  }
  constexpr Command help_when_empty() const { return with(&Command::shows_help_when_empty, true); }
  constexpr Command args(std::span<const Arg> list) const;
  constexpr Command subcommands(std::span<const Command> list) const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Where the argument `id` is declared in arg_list, or npos.
  constexpr std::size_t index_of(std::string_view id) const noexcept {
    for (std::size_t index = 0; index < arg_list.size(); ++index) {
      if (arg_list[index].id == id) return index;
    }
    return npos;
  }
};

constexpr Command Command::args(std::span<const Arg> list) const {
  Command copy = with(&Command::arg_list, list);
  copy.positional_mask = copy.required_mask = copy.defaulted_mask = 0;
  for (std::size_t i = 0; i < list.size() && i < 32; ++i) {
    const Arg& arg = list[i];
    const std::uint32_t bit = std::uint32_t{1} << i;
    if (!arg.is_named()) copy.positional_mask |= bit;
    if (arg.form == ArgForm::Flag) continue;
    if (arg.default_text) {
      copy.defaulted_mask |= bit;
    } else if (arg.is_required) {
      copy.required_mask |= bit;
    }
  }
  return copy;
}

constexpr Command Command::subcommands(std::span<const Command> list) const {
  Command copy = with(&Command::subcommand_list, list);
  copy.word_slots = {};
  std::size_t words = 0;
  for (const Command& sub : list) words += 1 + sub.alias_list.size();
  copy.words_filed = words <= kMaxSubcommandWords;
  if (!copy.words_filed) return copy;
  const auto file = [&](std::string_view filed_word, std::size_t index) {
    std::size_t slot = word_slot(filed_word);
    while (copy.word_slots[slot] != 0) slot = (slot + 1) % kWordSlots;
    copy.word_slots[slot] = static_cast<std::uint8_t>(index + 1);
  };
  for (std::size_t index = 0; index < list.size(); ++index) {
    file(list[index].word, index);
    for (const Alias& alias : list[index].alias_list) file(alias.word, index);
  }
  return copy;
}

constexpr Command command(std::string_view word) {
  Command declared{};
  declared.word = word;
  return declared;
}

}  // namespace cmdline
