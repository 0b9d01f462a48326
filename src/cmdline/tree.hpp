// What matching needs to find its way through a declared tree, worked out once from the
// declarations: for each command its long and short option names and its subcommand words
// filed in hash tables (so finding one costs the same among 5 or 10,000), its positionals in
// order, its required and defaulted arguments, and the room its matches take. A constant tree
// is indexed at compile time (constant_tree<root>), after its declaration check; one built
// while the program runs is indexed and checked once, by a Tree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/name_table.hpp"

namespace cmdline {

// A stretch of one of a tree's shared arrays.
struct Range {
  std::uint32_t begin = 0;
  std::uint32_t size = 0;
};

// A name filed for lookup (a long name as its id, a short name as its one letter, a subcommand
// word or alias) and the index it stands for in the argument or subcommand list.
struct FiledName {
  std::string_view name;
  std::uint32_t index = 0;
};

// One command of the tree. Tables are stretches of TreeView::numbers: a hash table's slot holds
// 0 when free, else 1 + the place of a FiledName in TreeView::names.
struct CommandNode {
  const Command* command = nullptr;
  Range long_names;
  Range short_names;
  Range words;
  // Positionals are marked with kShaped on a command whose first one ends option reading, or
  // that declares names after '+', which a word where a positional stands may be.
  Range positionals;  // argument indexes, in the order positionals are filled
  Range required;     // required and without a default: missing if not given
  // Options and positionals whose default their kind refuses, reported when the default would
  // be used. The declaration check names them too, so only a tree built at run time has any.
  Range refused_defaults;
  Range children;  // the node of each subcommand, by its index
  // Empty when no argument of the command conflicts with another; else two numbers per
  // argument (where its list begins in `numbers`, how long it is), then the lists: the
  // arguments each one may not be given with.
  Range exclusions;
  // Empty when no argument of the command has more than kScannedChoices choices; else a number
  // per argument: 0 for one whose choices are scanned, else where its table of them begins in
  // `numbers` (its slot count, then the slots, each 0 when free, else 1 + a choice's place).
  Range choices;
  std::uint32_t bit_words = 0;  // 64-bit words that hold a bit per argument
  // Where the command's given-mask words and argument slots begin in the room of a match: past
  // those of the commands above it, so that the commands of one path never share any.
  std::uint32_t first_bit_word = 0;
  std::uint32_t first_slot = 0;
  // A bit per level of the path from the root to this command, its own included: set where the
  // command has something to check once the words are read (a required argument or a refused
  // default), so that matching visits only those.
  std::uint64_t levels_to_check = 0;
  // Matching stops on entering it: it is past a limit matching holds, or it is the root of a
  // tree whose fault leaves every line in doubt (only a tree built at run time has either).
  bool refused = false;
  // Names given after one dash ("-name") and after '+' ("+vb"): empty unless declared.
  Range dash_names;
  Range plus_names;
};

static_assert(kMaxDepth <= 64, "CommandNode::levels_to_check holds a bit per level of a path");

// The room matching a tree takes, on the longest path from the root.
struct MatchRoom {
  std::size_t depth = 1;      // commands on the path
  std::size_t slots = 0;      // their arguments together
  std::size_t bit_words = 0;  // their given-masks together
};

struct TreeView {
  std::span<const CommandNode> nodes;  // the root first, then each command before those below
  std::span<const FiledName> names;
  std::span<const std::uint32_t> numbers;
  MatchRoom room;
  // The declaration fault of a tree built at run time that matching answers every line with
  // (see Tree); empty for a sound tree.
  std::string_view fault;
  // The key its tables are hashed under, for a tree built at run time (see keyed_hash); none
  // for a constant tree, hashed while compiling by the public hash.
  const detail::HashKey* key = nullptr;

  static constexpr std::uint32_t npos = static_cast<std::uint32_t>(-1);
  // Set in what find_long and find_short give for an option whose value is shaped beyond one
  // word (Arg::value_shaped): the comparison that tells a name found from npos sends it to
  // the path that reads such values, so a tree without them pays nothing for them. The index
  // is what remains without it (unmarked).
  static constexpr std::uint32_t kShaped = std::uint32_t{1} << 31;
  static constexpr std::uint32_t unmarked(std::uint32_t index) { return index & ~kShaped; }

  const CommandNode& root() const { return nodes[0]; }
  const CommandNode& child(const CommandNode& node, std::size_t index) const {
    return nodes[numbers[node.children.begin + index]];
  }
  std::span<const std::uint32_t> list(Range range) const {
    return numbers.subspan(range.begin, range.size);
  }
  // The argument declared with the long name `name` (given without its dashes), or npos; marked
  // with kShaped for an option whose value is shaped.
  constexpr std::uint32_t find_long(const CommandNode& node, std::string_view name) const;
  constexpr std::uint32_t find_short(const CommandNode& node, char letter) const;
  // The argument a name given after one dash, or after '+', names (without that), or npos;
  // marked as find_long's.
  constexpr std::uint32_t find_dash(const CommandNode& node, std::string_view name) const;
  constexpr std::uint32_t find_plus(const CommandNode& node, std::string_view name) const;
  // The subcommand whose word or alias is `word`, or npos; marked with kShaped on a command
  // that takes its positionals or a subcommand.
  constexpr std::uint32_t find_word(const CommandNode& node, std::string_view word) const;
  // Where `value` stands among the choices of the argument `index`, if it is one: looked up in
  // the argument's table where it has one, else found by a scan.
  std::optional<std::uint64_t> choice_of(const CommandNode& node, std::size_t index,
                                         std::string_view value) const;
  // The table of choices of the argument `index` (Range::size its slots), or an empty one.
  Range choice_table(const CommandNode& node, std::size_t index) const {
    if (node.choices.size == 0 || numbers[node.choices.begin + index] == 0) return {};
    const std::uint32_t at = numbers[node.choices.begin + index];
    return {at + 1, numbers[at]};
  }
  // The arguments the argument `index` may not be given with.
  std::span<const std::uint32_t> exclusions_of(const CommandNode& node, std::size_t index) const {
    if (node.exclusions.size == 0) return {};
    const std::uint32_t at = node.exclusions.begin + 2 * static_cast<std::uint32_t>(index);
    return numbers.subspan(numbers[at], numbers[at + 1]);
  }
};

namespace detail {

// A hash table's size with this bit set: its names are filed under the tree's key (a tree
// built at run time, see TreeView::key). A lookup tells such a table from an empty one, and
// both from one filed by the public hash, with the one comparison it makes anyway, so a
// constant tree's lookups pay nothing for it.
inline constexpr std::uint32_t kKeyedTable = 0x80000000u;

// The slots of a hash table.
constexpr std::uint32_t slots_of(Range table) {
  return table.size & ~kKeyedTable;
}

// Inlined into each lookup, so that its comparison is one the compiler sees, not a pointer.
template <class Same>
[[gnu::always_inline]] constexpr std::uint32_t find_in(const TreeView& tree, Range table,
                                                       std::string_view key, Same same) {
  std::uint32_t mask = table.size - 1;
  std::uint32_t hash = 0;
  // All ones for an empty table; kKeyedTable and past for one filed under the key.
  if (mask >= kKeyedTable - 1) [[unlikely]] {
    if (table.size == 0) return TreeView::npos;
    mask &= ~kKeyedTable;
    hash = keyed_hash(key, false, *tree.key);
  } else {
    hash = name_hash(key);
  }
  for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t filed = tree.numbers[table.begin + slot];
    if (filed == 0) return TreeView::npos;
    const FiledName& name = tree.names[filed - 1];
    if (same(key, name.name)) return name.index;
  }
}

constexpr bool is_required_without_default(const Arg& arg) {
  return arg.must_be_given();
}
constexpr bool refuses_its_default(const Arg& arg) {
  return default_in_doubt(arg);
}

static_assert(kMaxArgsPerCommand < TreeView::kShaped, "an argument's index leaves kShaped free");

// What an argument is filed under in the name tables: its index, marked for a shaped value.
constexpr std::uint32_t filed_index(const Arg& arg, std::uint32_t index) {
  return arg.form == ArgForm::Option && arg.value_shaped() ? index | TreeView::kShaped : index;
}

// Choices up to this many are found by a scan, as fast as a hash; more are looked up in a
// table, so that a list of many choices given many times is not read through for each.
inline constexpr std::size_t kScannedChoices = 16;

// The numbers the table of choices of `arg` takes: its slot count and its slots; none for
// choices found by a scan.
constexpr std::size_t choice_table_numbers(const Arg& arg) {
  return arg.choice_list.size() > kScannedChoices ? 1 + table_size(arg.choice_list.size()) : 0;
}

// Read as fields, not through calls: constant evaluation counts each call against its budget.
constexpr bool takes_long_name(const Arg& arg) {
  return arg.form != ArgForm::Positional && arg.long_style == LongStyle::DoubleDash;
}
constexpr bool takes_short_name(const Arg& arg) {
  return arg.is_named() && arg.short_name != '\0';
}

// Whether `arg` is an option or flag indexed by its id alone: the long name after "--" it takes
// from its id, and nothing the index keeps beyond it (no other name, no mark of required, no
// default, no conflicts, no choices). Most are: the loops of the index every argument passes
// read this one test, written as fields where they can, and skip the rest.
constexpr bool filed_by_id_alone(const Arg& arg) {
  return arg.form != ArgForm::Positional && arg.short_name == '\0' &&
         arg.long_style == LongStyle::DoubleDash && arg.other_names_count == 0 &&
         !arg.is_required && arg.kind != ValueKind::Choice && arg.long_text.data() == nullptr &&
         KITE_DECLARED_EMPTY(arg.conflicting_ids) && !arg.default_text.has_value();
}

// How many names of each table an argument declares beyond its plain ones.
struct NamesBeyond {
  std::size_t longs = 0;
  std::size_t shorts = 0;
  std::size_t dashes = 0;
  std::size_t pluses = 0;

  constexpr void count(NameKind kind) {
    switch (kind) {
      case NameKind::Long:
        ++longs;
        break;
      case NameKind::Short:
        ++shorts;
        break;
      case NameKind::SingleDash:
        ++dashes;
        break;
      case NameKind::Plus:
        ++pluses;
        break;
    }
  }
  constexpr void count(const Arg& arg) {
    if (!arg.is_named()) return;
    if (arg.long_style == LongStyle::SingleDash) ++dashes;
    if (arg.long_style == LongStyle::Plus) ++pluses;
    for (const OtherName& name : arg.other_names()) count(kind_of(name));
  }
};

// What one command takes of each shared array.
struct NodeSize {
  std::size_t names = 0;
  std::size_t numbers = 0;
};

// Loops below read through pointers, not a span's checked access, and call little: constant
// evaluation counts each statement and call against the compiler's budget, and a constant tree
// of 10,000 options or subcommand words is indexed within the default one.
constexpr std::size_t count_words(const Command& command) {
  const Command* const subs = command.subcommand_list.data();
  const std::size_t count = command.subcommand_list.size();
  std::size_t words = count;
  for (std::size_t i = 0; i < count; ++i) words += subs[i].alias_list.size();
  return words;
}

constexpr bool over_limit(const Command& command, std::size_t depth) {
  return depth > kMaxDepth || command.arg_list.size() > kMaxArgsPerCommand ||
         count_words(command) > kMaxWordsPerCommand;
}

constexpr NodeSize node_size(const Command& command) {
  NodeSize size;
  std::size_t longs = 0;
  std::size_t shorts = 0;
  std::size_t conflicts = 0;
  NamesBeyond beyond;
  std::size_t choices = 0;
  const Arg* const args = command.arg_list.data();
  const std::size_t count = command.arg_list.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Arg& arg = args[i];
    longs += takes_long_name(arg) ? 1u : 0u;
    shorts += takes_short_name(arg) ? 1u : 0u;
    size.numbers += arg.form == ArgForm::Positional ? 1u : 0u;
    size.numbers += is_required_without_default(arg) || refuses_its_default(arg) ? 1u : 0u;
    // One statement with the one before, and the kind read before any call: constant
    // evaluation counts statements and calls, and a constant tree of 10,000 options is measured
    // within its budget.
    conflicts += arg.conflicting_ids.size(),
        choices += arg.kind == ValueKind::Choice ? choice_table_numbers(arg) : 0;
    if (arg.long_style != LongStyle::DoubleDash || arg.other_names_count != 0) {
      beyond.count(arg);
    }
  }
  longs += beyond.longs;
  shorts += beyond.shorts;
  if (choices != 0) size.numbers += count + choices;
  const std::size_t words = count_words(command);
  size.names = longs + shorts + beyond.dashes + beyond.pluses + words;
  size.numbers += table_size(longs) + table_size(shorts) + table_size(words) +
                  table_size(beyond.dashes) + table_size(beyond.pluses);
  size.numbers += command.subcommand_list.size();
  if (conflicts != 0) size.numbers += 2 * count + 2 * conflicts;
  return size;
}

}  // namespace detail

// How large a tree's index and its matches are.
struct TreeSize {
  std::size_t nodes = 0;
  std::size_t names = 0;
  std::size_t numbers = 0;
  MatchRoom room;
};

namespace detail {

constexpr void measure(const Command& command, std::size_t depth, TreeSize& size, MatchRoom path) {
  ++size.nodes;
  if (command.arg_list.size() == 0 && command.subcommand_list.size() == 0) {
    // A command without arguments or subcommands takes nothing of the shared arrays.
    if (depth <= kMaxDepth && depth > size.room.depth) size.room.depth = depth;
    return;
  }
  if (over_limit(command, depth)) return;
  const NodeSize own = node_size(command);
  size.names += own.names;
  size.numbers += own.numbers;
  path.depth = depth;
  path.slots += command.arg_list.size();
  path.bit_words += (command.arg_list.size() + 63) / 64;
  if (path.depth > size.room.depth) size.room.depth = path.depth;
  if (path.slots > size.room.slots) size.room.slots = path.slots;
  if (path.bit_words > size.room.bit_words) size.room.bit_words = path.bit_words;
  const Command* const subs = command.subcommand_list.data();
  const std::size_t count = command.subcommand_list.size();
  for (std::size_t i = 0; i < count; ++i) measure(subs[i], depth + 1, size, path);
}

// What the commands above one on its path take of a match's room, and which of them have
// something to check once the words are read.
struct PathAbove {
  std::uint32_t bit_words = 0;
  std::uint32_t slots = 0;
  std::uint64_t levels_to_check = 0;
};

// Fills the index of a tree into storage of the sizes measure() found.
class TreeBuilder {
 public:
  // `key` is the key of a tree built at run time, none for a constant one (see TreeView::key).
  constexpr TreeBuilder(std::span<CommandNode> nodes, std::span<FiledName> names,
                        std::span<std::uint32_t> numbers, const HashKey* key = nullptr)
      : nodes_(nodes.data()), names_(names.data()), numbers_(numbers.data()), key_(key) {}

 private:
  // The hash a lookup of `name` starts from, every '_' read as '-' when `long_form`.
  // One statement, and the public hash called directly: constant evaluation counts statements
  // and calls against its budget.
  constexpr std::uint32_t hash_of(std::string_view name, bool long_form) const {
    return key_ != nullptr ? keyed_hash(name, long_form, *key_) : portable_hash(name, long_form);
  }

  constexpr Range take(std::size_t count) {
    const Range range{next_number_, static_cast<std::uint32_t>(count)};
    next_number_ += range.size;
    return range;
  }
  constexpr Range table(std::size_t names) {
    Range range = take(table_size(names));
    if (key_ != nullptr && range.size != 0) range.size |= kKeyedTable;
    return range;
  }

  // Files `name` in the first free slot of its probe. A tree holds no name twice once its check
  // has passed; one that fails it files a repeated name after the first, where no lookup reaches.
  // Few statements, slots_of() written out: constant evaluation counts each statement and call.
  constexpr void file(Range table, std::string_view name, std::uint32_t hash, std::uint32_t index) {
    std::uint32_t mask = (table.size & ~kKeyedTable) - 1, slot = hash & mask;
    std::uint32_t* const slots = numbers_ + table.begin;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    names_[next_name_] = FiledName{name, index}, slots[slot] = ++next_name_;
  }

  // Where the argument `id` of `command` is declared: found through the long-name table, which
  // files an option or flag by the long name it is written from, else (a positional, or one
  // that declares a long name of its own) by a scan; npos for an unknown id, which the check
  // reports. The table is probed from the id's long name and each name found compared by id,
  // since a declared long name may be another argument's id.
  constexpr std::uint32_t arg_index(const Command& command, const CommandNode& node,
                                    std::string_view id) const {
    if (node.long_names.size != 0) {
      const Arg* const args = command.arg_list.data();
      const std::uint32_t mask = slots_of(node.long_names) - 1;
      const std::uint32_t* const slots = numbers_ + node.long_names.begin;
      for (std::uint32_t slot = hash_of(id, true) & mask; slots[slot] != 0;
           slot = (slot + 1) & mask) {
        const std::uint32_t index = TreeView::unmarked(names_[slots[slot] - 1].index);
        if (same_text(args[index].id, id)) return index;
      }
    }
    const std::size_t at = command.index_of(id);
    return at == Command::npos ? TreeView::npos : static_cast<std::uint32_t>(at);
  }

  // A number per argument of `command`, and the tables of choices they lead to (see
  // CommandNode::choices). The storage starts zeroed.
  constexpr Range choice_tables(const Command& command) {
    const Arg* const args = command.arg_list.data();
    const std::uint32_t count = static_cast<std::uint32_t>(command.arg_list.size());
    const Range heads = take(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t numbers = choice_table_numbers(args[i]);
      if (numbers == 0) continue;
      const Range table = take(numbers);
      const std::uint32_t slots = table.size - 1;
      numbers_[heads.begin + i] = table.begin;
      numbers_[table.begin] = slots;
      std::uint32_t* const filed = numbers_ + table.begin + 1;
      const std::string_view* const choices = args[i].choice_list.data();
      for (std::uint32_t k = 0; k < args[i].choice_list.size(); ++k) {
        std::uint32_t slot = hash_of(choices[k], false) & (slots - 1);
        while (filed[slot] != 0) slot = (slot + 1) & (slots - 1);
        filed[slot] = k + 1;
      }
    }
    return heads;
  }

  // For each argument, the arguments it may not be given with, either naming the other: two
  // numbers an argument (where its list begins, how long it is), then the lists. `conflicts`
  // counts the ids the arguments name; the storage starts zeroed.
  // Only the arguments from `from` to `to` name conflicts.
  constexpr Range exclusions(const Command& command, const CommandNode& node, std::size_t conflicts,
                             std::uint32_t from, std::uint32_t to) {
    const Arg* const args = command.arg_list.data();
    const std::uint32_t count = static_cast<std::uint32_t>(command.arg_list.size());
    const Range heads = take(2 * count);
    const Range lists = take(2 * conflicts);
    std::uint32_t* const head = numbers_ + heads.begin;
    // The pairs that exclude each other, and how long each argument's list is.
    std::uint32_t* const pairs = new std::uint32_t[2 * conflicts];
    std::size_t pair_count = 0;
    for (std::uint32_t i = from; i < to; ++i) {
      const std::string_view* const ids = args[i].conflicting_ids.data();
      for (std::size_t k = 0; k < args[i].conflicting_ids.size(); ++k) {
        const std::uint32_t other = arg_index(command, node, ids[k]);
        if (other == TreeView::npos) continue;
        pairs[2 * pair_count] = i;
        pairs[2 * pair_count + 1] = other;
        ++pair_count;
        ++head[2 * i + 1];
        ++head[2 * other + 1];
      }
    }
    std::uint32_t next = lists.begin;
    for (std::uint32_t i = 0; i < count; ++i) {
      head[2 * i] = next;
      next += head[2 * i + 1];
      head[2 * i + 1] = 0;
    }
    for (std::size_t p = 0; p < pair_count; ++p) {
      const std::uint32_t a = pairs[2 * p];
      const std::uint32_t b = pairs[2 * p + 1];
      numbers_[head[2 * a] + head[2 * a + 1]++] = b;
      numbers_[head[2 * b] + head[2 * b + 1]++] = a;
    }
    delete[] pairs;
    return Range{heads.begin, heads.size + lists.size};
  }

  // Files the names of `arg`, at `index`, beyond its plain long and short ones.
  constexpr void file_names_beyond(const CommandNode& node, const Arg& arg, std::uint32_t index) {
    if (!arg.is_named()) return;  // a fault the check names
    const std::uint32_t filed = filed_index(arg, index);
    const auto file_long = [&](Range table, std::string_view name) {
      file(table, name, hash_of(name, true), filed);
    };
    if (arg.long_style == LongStyle::SingleDash) file_long(node.dash_names, arg.long_source());
    if (arg.long_style == LongStyle::Plus) file_long(node.plus_names, arg.long_source());
    for (const OtherName& other : arg.other_names()) {
      const std::string_view name = bare_name(other);
      switch (kind_of(other)) {
        case NameKind::Long:
          file_long(node.long_names, name);
          break;
        case NameKind::Short:
          file(node.short_names, name, hash_of(name, false), filed);
          break;
        case NameKind::SingleDash:
          file_long(node.dash_names, name);
          break;
        case NameKind::Plus:
          file_long(node.plus_names, name);
          break;
      }
    }
  }

 public:
  // Files `command`, at `depth` on the path `above`, and those below it; returns its node.
  // Helpers stand above so that clang knows their definitions when a constant tree is built.
  constexpr std::uint32_t add(const Command& command, std::size_t depth, PathAbove above = {}) {
    const std::uint32_t at = next_node_++;
    // A command without arguments or subcommands (told by the lists' addresses: an empty list
    // with one takes the way below, to the same node) has empty tables and lists: its node,
    // zeroed as the storage starts, is given only where it stands, in one statement, since
    // constant evaluation counts each and a tree of 10,000 subcommand words is built within its
    // budget.
    if (KITE_DECLARED_EMPTY(command.arg_list) && KITE_DECLARED_EMPTY(command.subcommand_list) &&
        depth <= kMaxDepth) {
      CommandNode& leaf = nodes_[at];
      leaf.command = &command, leaf.first_bit_word = above.bit_words, leaf.first_slot = above.slots,
      leaf.levels_to_check = above.levels_to_check;
      return at;
    }
    CommandNode node;
    node.command = &command;
    node.first_bit_word = above.bit_words;
    node.first_slot = above.slots;
    node.levels_to_check = above.levels_to_check;
    if (over_limit(command, depth)) {
      node.refused = true;
      nodes_[at] = node;
      return at;
    }
    const Arg* const args = command.arg_list.data();
    const std::uint32_t count = static_cast<std::uint32_t>(command.arg_list.size());
    node.bit_words = (count + 63) / 64;
    std::size_t longs = 0;
    std::size_t shorts = 0;
    std::size_t positionals = 0;
    std::size_t required = 0;
    std::size_t refused_defaults = 0;
    std::size_t conflicts = 0;
    std::size_t choices = 0;
    std::uint32_t conflicts_from = count;
    std::uint32_t conflicts_to = 0;
    NamesBeyond beyond;
    for (std::uint32_t i = 0; i < count; ++i) {
      const Arg& arg = args[i];
      if (filed_by_id_alone(arg)) {
        ++longs;
        continue;
      }
      if (arg.long_style != LongStyle::DoubleDash || arg.other_names_count != 0) {
        beyond.count(arg);
      }
      const std::size_t named = arg.conflicting_ids.size();
      conflicts += named;
      if (named != 0) {
        conflicts_from = conflicts_from < i ? conflicts_from : i;
        conflicts_to = i + 1;
      }
      // One statement: constant evaluation counts each.
      longs += takes_long_name(arg) ? 1u : 0u, shorts += takes_short_name(arg) ? 1u : 0u,
          positionals += arg.form == ArgForm::Positional ? 1u : 0u,
          required += is_required_without_default(arg) ? 1u : 0u,
          refused_defaults += refuses_its_default(arg) ? 1u : 0u,
          choices += arg.kind == ValueKind::Choice ? choice_table_numbers(arg) : 0;
    }
    node.long_names = table(longs + beyond.longs);
    node.short_names = table(shorts + beyond.shorts);
    node.dash_names = table(beyond.dashes);
    node.plus_names = table(beyond.pluses);
    node.words = table(count_words(command));
    node.positionals = take(positionals);
    node.required = take(required);
    node.refused_defaults = take(refused_defaults);
    if (required + refused_defaults != 0) node.levels_to_check |= std::uint64_t{1} << (depth - 1);
    std::uint32_t* next_positional = numbers_ + node.positionals.begin;
    std::uint32_t* next_required = numbers_ + node.required.begin;
    std::uint32_t* next_refused = numbers_ + node.refused_defaults.begin;
    for (std::uint32_t i = 0; i < count; ++i) {
      const Arg& arg = args[i];
      if (filed_by_id_alone(arg)) {
        // hash_of() written out where every argument and word passes: constant evaluation
        // counts each call, and a constant tree of 10,000 options is built within its budget.
        file(node.long_names, arg.id,
             key_ != nullptr ? keyed_hash(arg.id, true, *key_) : portable_hash(arg.id, true),
             filed_index(arg, i));
        continue;
      }
      if (arg.form == ArgForm::Positional) {
        // Marked where the first positional ends the reading of options, or where a word
        // there may be a name after '+', which matching reads apart from the common path.
        *next_positional++ =
            command.options_before_positionals || command.old_style_letters || beyond.pluses != 0
                ? i | TreeView::kShaped
                : i;
      }
      if (is_required_without_default(arg)) *next_required++ = i;
      if (refuses_its_default(arg)) *next_refused++ = i;
      if (takes_long_name(arg)) {
        const std::string_view long_name = arg.long_source();
        // hash_of() written out where every argument and word passes: constant evaluation
        // counts each call, and a constant tree of 10,000 options is built within its budget.
        file(node.long_names, long_name,
             key_ != nullptr ? keyed_hash(long_name, true, *key_) : portable_hash(long_name, true),
             filed_index(arg, i));
      }
      if (takes_short_name(arg)) {
        const std::string_view letter{&arg.short_name, 1};
        file(node.short_names, letter, hash_of(letter, false), filed_index(arg, i));
      }
      if (arg.long_style != LongStyle::DoubleDash || arg.other_names_count != 0) {
        file_names_beyond(node, arg, i);
      }
    }
    const Command* const subs = command.subcommand_list.data();
    const std::uint32_t sub_count = static_cast<std::uint32_t>(command.subcommand_list.size());
    // Marked where a subcommand is taken only before any positional, which matching reads
    // apart from the common path.
    const std::uint32_t word_mark = command.positionals_or_subcommand ? TreeView::kShaped : 0;
    for (std::uint32_t i = 0; i < sub_count; ++i) {
      file(node.words, subs[i].word,
           key_ != nullptr ? keyed_hash(subs[i].word, false, *key_)
                           : portable_hash(subs[i].word, false),
           i | word_mark);
      if (!KITE_DECLARED_EMPTY(subs[i].alias_list)) {
        const Alias* const aliases = subs[i].alias_list.data();
        for (std::size_t a = 0; a < subs[i].alias_list.size(); ++a)
          file(node.words, aliases[a].word, hash_of(aliases[a].word, false), i | word_mark);
      }
    }
    if (conflicts != 0) {
      node.exclusions = exclusions(command, node, conflicts, conflicts_from, conflicts_to);
    }
    if (choices != 0) node.choices = choice_tables(command);
    node.children = take(sub_count);
    const PathAbove below{above.bit_words + node.bit_words, above.slots + count,
                          node.levels_to_check};
    for (std::uint32_t i = 0; i < sub_count; ++i)
      numbers_[node.children.begin + i] = add(subs[i], depth + 1, below);
    nodes_[at] = node;
    return at;
  }

 private:
  // Written through pointers into storage sized by measure(): a span's checked access costs
  // constant evaluation several steps a write, and a constant tree is built within its budget.
  CommandNode* nodes_;
  FiledName* names_;
  std::uint32_t* numbers_;
  const HashKey* key_;
  std::uint32_t next_node_ = 0;
  std::uint32_t next_name_ = 0;
  std::uint32_t next_number_ = 0;
};

}  // namespace detail

constexpr std::uint32_t TreeView::find_long(const CommandNode& node, std::string_view name) const {
  return detail::find_in(*this, node.long_names, name, detail::same_long_name);
}

constexpr std::uint32_t TreeView::find_short(const CommandNode& node, char letter) const {
  return detail::find_in(*this, node.short_names, std::string_view{&letter, 1},
                         [](std::string_view a, std::string_view b) { return a == b; });
}

constexpr std::uint32_t TreeView::find_dash(const CommandNode& node, std::string_view name) const {
  return detail::find_in(*this, node.dash_names, name, detail::same_long_name);
}

constexpr std::uint32_t TreeView::find_plus(const CommandNode& node, std::string_view name) const {
  return detail::find_in(*this, node.plus_names, name, detail::same_long_name);
}

constexpr std::uint32_t TreeView::find_word(const CommandNode& node, std::string_view word) const {
  return detail::find_in(*this, node.words, word, detail::same_word);
}

[[gnu::noinline]] inline std::optional<std::uint64_t> TreeView::choice_of(
    const CommandNode& node, std::size_t index, std::string_view value) const {
  const Arg& arg = node.command->arg_list[index];
  const Range table = choice_table(node, index);
  if (table.size == 0) return choice_index(arg, value);
  const std::uint32_t mask = table.size - 1;
  const std::uint32_t hash =
      key != nullptr ? detail::keyed_hash(value, false, *key) : detail::name_hash(value);
  for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t filed = numbers[table.begin + slot];
    if (filed == 0) return std::nullopt;
    if (arg.choice_list[filed - 1] == value) return filed - 1;
  }
}

namespace detail {

// The most slots a lookup in `table` can visit: the longest run of filled slots, and the free
// one that ends it. Hashing keeps it short whatever the names; it is how the tests hold that.
inline std::size_t longest_probe(const TreeView& tree, Range table) {
  const std::size_t slots = slots_of(table);
  std::size_t longest = 0;
  std::size_t run = 0;
  // Twice round, for a run that wraps past the last slot.
  for (std::size_t k = 0; k < 2 * slots && run < slots; ++k) {
    run = tree.numbers[table.begin + k % slots] != 0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest + 1;
}

}  // namespace detail

constexpr TreeSize measure_tree(const Command& root) {
  TreeSize size;
  detail::measure(root, 1, size, MatchRoom{0, 0, 0});
  return size;
}

// The index of a constant tree, built at compile time once its declaration check has passed.
template <const Command& root>
struct ConstantTree {
  static constexpr bool sound = sound_declaration<root>();
  static constexpr TreeSize size = measure_tree(root);

  struct Storage {
    std::array<CommandNode, size.nodes> nodes{};
    std::array<FiledName, size.names> names{};
    std::array<std::uint32_t, size.numbers> numbers{};
  };
  static constexpr Storage storage = [] {
    Storage built;
    if constexpr (sound) {
      detail::TreeBuilder(built.nodes, built.names, built.numbers).add(root, 1);
    }
    return built;
  }();
  static constexpr TreeView view{storage.nodes, storage.names, storage.numbers, size.room, {},
                                 nullptr};
};

// The index of the constant tree `root`: naming it runs the declaration check, so a faulty
// tree fails to compile with its first fault in the message.
template <const Command& root>
inline constexpr const TreeView& constant_tree = ConstantTree<root>::view;

// The index of a tree built while the program runs, made once and checked when it is.
class Tree {
 public:
  explicit Tree(const Command& root);
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  const TreeView& view() const noexcept { return view_; }
  // The tree's faults, as check_declaration() writes them; empty for a sound tree. Matching
  // answers every line with the first that it does not answer where a line meets it (see
  // answered_where_met) as ErrorReason::FaultyDeclaration, rather than read words by rules the
  // tree breaks.
  const std::vector<std::string>& faults() const noexcept { return faults_; }

 private:
  std::vector<CommandNode> nodes_;
  std::vector<FiledName> names_;
  std::vector<std::uint32_t> numbers_;
  TreeView view_;
  std::vector<std::string> faults_;
};

}  // namespace cmdline
