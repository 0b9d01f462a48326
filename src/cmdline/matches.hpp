// The result of matching a command line: the matched command path and, per declared argument,
// what it received. Values are views into the argument vector or the declarations; nothing is
// copied or allocated, so the vector must outlive the matches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {

// Where a value came from: the line, the default, or the environment variable the argument
// falls back on (Environment).
enum class ValueSource : unsigned char { Absent, Given, Default, Environment };

// The place in the argument vector an environment variable's value stands at: none.
inline constexpr std::uint32_t kFromEnvironment = static_cast<std::uint32_t>(-1);

// What one argument received.
struct ArgMatch {
  ValueSource source = ValueSource::Absent;
  // Position in the argument vector of the value, or of a rest-of-line list's first value; 0
  // (the program's own word) for a flag and for values given more than once, which values()
  // reads.
  std::uint32_t first_word = 0;
  std::uint32_t count = 0;          // values given (a flag counts as one)
  const char* text_data = nullptr;  // the value as given, or the default text
  std::size_t text_size = 0;
  // The value of a number kind (see number_bits); 1 or 0 for a flag.
  std::uint64_t number = 0;

  std::string_view text() const noexcept { return {text_data, text_size}; }
};

// Whether `value` is a valid value for `arg` (see ValueKind): one of its kind, within the
// bounds it declares, one of its choices. If so, its number for a number kind, its place among
// the choices for a choice, and 0 for any other. The one check of a value, whatever brought it
// (a word of the line, a default, a call of a tool); value_refusal adds what a value from
// outside the line must be too.
[[gnu::always_inline]] constexpr std::optional<std::uint64_t> checked_value(
    const Arg& arg, std::string_view value) noexcept {
  // Any word is a text (its row says so), which most values are; a number's reading and
  // bounds apart.
  static_assert(rule_of(ValueKind::Text).may_be_empty &&
                rule_of(ValueKind::Text).may_begin_with_dash &&
                rule_of(ValueKind::Text).number == NumberForm::None);
  if (arg.kind == ValueKind::Text) return 0;
  if (arg.kind == ValueKind::Choice) return choice_index(arg, value);
  const ValueKindRule& rule = rule_of(arg.kind);
  if (rule.number == NumberForm::None) {
    if (arg.kind == ValueKind::Own) [[unlikely]]
      return own_kind_value(arg, value);
    return word_of_kind(rule, value);
  }
  if (rule.number == NumberForm::Unsigned && !arg.least.set() && !arg.most.set()) {
    return parse_unsigned(value, rule.most.bits);
  }
  return checked_number(arg, value);
}

// Whether the default of `arg`, if any, is a value its kind accepts. One that takes several
// values each time declares none (the declaration check says so).
constexpr bool default_fits(const Arg& arg) noexcept {
  return !arg.default_text || checked_value(arg, *arg.default_text).has_value();
}

// Whether matching checks the default of `arg` where it would be used: one its kind refuses,
// and one of a kind of its own that cannot be read while compiling a constant tree.
constexpr bool default_in_doubt(const Arg& arg) noexcept {
  return arg.form != ArgForm::Flag && arg.default_text &&
         (default_checked_when_used(arg) || !default_fits(arg));
}

namespace detail {

// What an argument was given, written when it is given; read only where the given-mask says it
// was.
struct ArgSlot {
  std::uint32_t first_word;
  std::uint32_t count;
  const char* text_data;
  std::size_t text_size;
  std::uint64_t number;
};

// The most times one line may give an argument, and the most values the arguments given more
// than once may hold in all (each one's latest among them): a slot counts its argument's values,
// and places them among all of them, in 32 bits. Past it a line is refused, never wrapped.
inline constexpr std::size_t kMostTimesGiven = std::numeric_limits<decltype(ArgSlot::count)>::max();
static_assert(kMostTimesGiven == std::numeric_limits<decltype(ArgSlot::first_word)>::max(),
              "a slot's count and its place among the collected values must hold the same most");
// Whether `held` values (or times) may grow by one and stay within `most`.
constexpr bool holds_one_more(std::size_t held, std::size_t most) {
  return held < most;
}

// A value of an argument given more than once (a many option or positional, a counted
// flag), kept beside the slots: an earlier one each time the argument is given again, the
// latest joining them once matching ends, when they are grouped by argument.
struct CollectedValue {
  std::string_view text;
  std::uint32_t level;  // of the command that declares the argument
  std::uint32_t index;  // of the argument in that command's list
};

// How many times an argument given at most N times was given so far in a parse.
struct GivenTimes {
  std::uint32_t level;
  std::uint32_t index;
  std::uint32_t times;
};

// What the matches of every level read of the line as a whole, kept once in Matches: its words,
// and the values of arguments given more than once, grouped by argument. Plain pointers and
// counts, so that making Matches writes nothing here: matching sets the words before it enters
// any level, and the collected values in a parse that keeps some, the only one whose slots
// lead to them.
struct LineValues {
  const std::string* words;
  std::size_t word_count;
  const CollectedValue* collected;
  std::size_t collected_count;

  std::span<const std::string> all_words() const noexcept { return {words, word_count}; }
  std::span<const CollectedValue> all_collected() const noexcept {
    return {collected, collected_count};
  }
};

}  // namespace detail

// The values of a list, in the order given: words of the line for one that takes the rest of
// it, the collected values of a many option or positional, or a single value. Views only.
class ValueList {
 public:
  ValueList() noexcept {}
  explicit ValueList(std::span<const std::string> words) noexcept
      : words_(words), size_(words.size()) {}
  explicit ValueList(std::span<const detail::CollectedValue> collected) noexcept
      : collected_(collected), size_(collected.size()) {}
  explicit ValueList(std::string_view one) noexcept : one_(one), size_(1) {}

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view operator[](std::size_t k) const noexcept {
    if (!words_.empty()) return words_[k];
    if (!collected_.empty()) return collected_[k].text;
    return one_;
  }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    iterator() noexcept {}
    iterator(const ValueList* list, std::size_t at) noexcept : list_(list), at_(at) {}
    std::string_view operator*() const noexcept { return (*list_)[at_]; }
    iterator& operator++() noexcept {
      ++at_;
      return *this;
    }
    iterator operator++(int) noexcept {
      iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.at_ == b.at_; }

   private:
    const ValueList* list_ = nullptr;
    std::size_t at_ = 0;
  };
  iterator begin() const noexcept { return {this, 0}; }
  iterator end() const noexcept { return {this, size_}; }

 private:
  std::span<const std::string> words_;
  std::span<const detail::CollectedValue> collected_;
  std::string_view one_;
  std::size_t size_ = 0;
};

template <class Mode>
class Matcher;

class CommandMatch {
 public:
  static constexpr std::size_t npos = Command::npos;

  constexpr CommandMatch() noexcept {}

  const Command& command() const { return *command_; }

  // Where the command stands in its parent's subcommand list (0 for the root).
  std::size_t index_in_parent() const { return index_in_parent_; }

  // Where the argument `id` is declared in command().arg_list, or npos. The queries below
  // answer nothing for npos, as for a value not given: to read by id, use read_by_id
  // (record.hpp), which reports an id not declared or a kind that does not fit.
  std::size_t index_of(std::string_view id) const noexcept;

  // What the argument at `index` of command().arg_list received: its given value, else its
  // default (false for a flag), else nothing (also for an index past the declared arguments).
  ArgMatch at(std::size_t index) const noexcept;

  // Queries by declared index, as index_of() gives it. Each answers nothing for npos, for an
  // argument of another form (a flag for text() and number(), a value for flag()), and for one
  // that was neither given nor defaulted.
  std::optional<std::string_view> text(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr) return std::nullopt;
    if (was_given(index)) return std::string_view{args_[index].text_data, args_[index].text_size};
    return arg->default_text;
  }
  // The number of a number kind as matching keeps it: an unsigned one as itself, a signed one
  // in two's complement, a double's bits (signed_number() and real() read those).
  std::optional<std::uint64_t> number(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr || rule_of(arg->kind).number == NumberForm::None) return std::nullopt;
    if (was_given(index)) return args_[index].number;
    return default_number(*arg);
  }
  std::optional<std::int64_t> signed_number(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr || rule_of(arg->kind).number != NumberForm::Signed) return std::nullopt;
    const auto bits = number(index);
    return bits ? std::optional<std::int64_t>{as_signed(*bits)} : std::nullopt;
  }
  std::optional<double> real(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr || rule_of(arg->kind).number != NumberForm::Real) return std::nullopt;
    const auto bits = number(index);
    return bits ? std::optional<double>{as_real(*bits)} : std::nullopt;
  }
  // Whether a flag was given; a negatable one reads as given last ("--no-index" false).
  std::optional<bool> flag(std::size_t index) const noexcept {
    if (index >= command_->arg_list.size() || command_->arg_list[index].form != ArgForm::Flag) {
      return std::nullopt;
    }
    return was_given(index);
  }
  // A negatable flag as given last: true for --NAME, false for --no-NAME, nothing when neither
  // was given (or for another argument).
  std::optional<bool> negatable_flag(std::size_t index) const noexcept;
  // Every value of a list in the order given; empty when it was not given.
  std::span<const std::string> list(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr || !arg->takes_rest || !was_given(index)) return {};
    return line_->all_words().subspan(args_[index].first_word, args_[index].count);
  }
  // Every value the argument at `index` received, in the order given: those of a list (one
  // that takes the rest of the line, or many), else the one value; else its default as one
  // value; else none.
  ValueList values(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr) return {};
    if (!was_given(index)) return arg->default_text ? ValueList{*arg->default_text} : ValueList{};
    const Slot& slot = args_[index];
    if (arg->takes_rest) return ValueList{line_->all_words().subspan(slot.first_word, slot.count)};
    // Several values are gathered apart; none (an option given with none it may take) too.
    if (slot.count != 1) {
      if (slot.count == 0) return {};
      return ValueList{line_->all_collected().subspan(slot.first_word, slot.count)};
    }
    return ValueList{std::string_view{slot.text_data, slot.text_size}};
  }
  // How many times the argument at `index` was given (a counted flag's count, a many option's
  // values); 0 when it was not.
  std::size_t count(std::size_t index) const noexcept {
    if (index >= command_->arg_list.size() || !was_given(index)) return 0;
    return args_[index].count;
  }
  // Which of its declared choices a choice argument received (its given value, else its
  // default), as its place in the list.
  std::optional<std::size_t> choice(std::size_t index) const noexcept {
    const Arg* arg = value_arg(index);
    if (arg == nullptr || arg->kind != ValueKind::Choice) return std::nullopt;
    const std::optional<std::string_view> word = text(index);
    return word ? choice_index(*arg, *word) : std::nullopt;
  }

 private:
  template <class Mode>
  friend class Matcher;
  friend class Matches;
  using Slot = detail::ArgSlot;

  CommandMatch(const Command& command, std::size_t index_in_parent, std::uint64_t* given,
               Slot* args, const detail::LineValues& line) noexcept
      : command_(&command),
        index_in_parent_(index_in_parent),
        given_(given),
        args_(args),
        line_(&line) {}
  CommandMatch(const CommandMatch&) = delete;
  CommandMatch& operator=(const CommandMatch&) = delete;

  bool was_given(std::size_t index) const noexcept {
    return (given_[index / 64] >> (index % 64)) & 1u;
  }
  // The number of `arg`'s default, if it has one; read from its text when asked for, which a
  // parse that gives the value never pays for.
  static std::optional<std::uint64_t> default_number(const Arg& arg) noexcept;
  // The declaration at `index` if it takes a value.
  const Arg* value_arg(std::size_t index) const noexcept {
    if (index >= command_->arg_list.size()) return nullptr;
    const Arg& arg = command_->arg_list[index];
    return arg.takes_value() ? &arg : nullptr;
  }

  // A command that declares nothing: what an unmatched level answers for.
  static constexpr Command kNothing{};

  const Command* command_ = &kNothing;
  std::size_t index_in_parent_ = 0;
  // A bit per argument, as many words as the command's arguments need: bit i says argument i
  // was given, and args_[i] holds what it got.
  std::uint64_t* given_ = nullptr;
  Slot* args_ = nullptr;  // one per argument; not cleared (see ArgSlot)
  const detail::LineValues* line_ = nullptr;
};

// The matches of a line. Their room is sized from the tree matched: by default taken from the
// heap when a tree first needs more than before; MatchesFor<root> (parser.hpp) holds the room
// a constant tree needs, so matching it allocates nothing.
class Matches {
 public:
  Matches() noexcept {}
  // Most matches never take room from the heap: only one that did calls out to free it.
  ~Matches() {
    if (owned_ != nullptr) release();
  }
  // Matches refer into the argument vector and each other; they stay where they were filled.
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;

  // The matched commands from the root (level 0) down; at least the root once matched, none
  // before.
  std::size_t depth() const { return depth_; }
  // The command matched at level i; past depth(), a command that declares and received nothing.
  const CommandMatch& level(std::size_t i) const { return i < depth_ ? levels_[i] : kUnmatched; }
  // The command matched below level i, if any.
  const CommandMatch* subcommand_of(std::size_t i) const {
    return i + 1 < depth_ ? &levels_[i + 1] : nullptr;
  }
  // The external command the last matched command took (see Command::takes_external): its word
  // and the words after it; none when it took none.
  struct External {
    std::string_view word;
    std::span<const std::string> words;
  };
  std::optional<External> external() const {
    if (depth_ == 0 || levels_[depth_ - 1].line_ != &external_line_) return std::nullopt;
    const std::span<const std::string> all = external_line_.all_words();
    return External{all[external_at_], all.subspan(external_at_ + 1)};
  }
  // The argument vector matched, the program's name first.
  std::span<const std::string> words() const noexcept { return line_.all_words(); }

 protected:
  // Room held by a derived class, used whenever a tree's matches fit in it.
  void hold(std::span<CommandMatch> levels, std::span<detail::ArgSlot> slots,
            std::span<std::uint64_t> bits) noexcept {
    levels_ = levels;
    slots_ = slots;
    bits_ = bits;
  }

 private:
  template <class Mode>
  friend class Matcher;

  // Makes room for matching a path of `depth` commands with `slots` arguments and `bit_words`
  // words of given-masks together.
  void make_room(std::size_t depth, std::size_t slots, std::size_t bit_words) {
    if (levels_.size() < depth || slots_.size() < slots || bits_.size() < bit_words) {
      grow(depth, slots, bit_words);
    }
  }
  void grow(std::size_t depth, std::size_t slots, std::size_t bit_words);
  void release() noexcept;

  // The values of arguments given more than once; the room for them is taken on first need.
  std::vector<detail::CollectedValue>& collected();
  // The times of arguments given at most N times, kept while matching; room taken likewise.
  std::vector<detail::GivenTimes>& times();

  // Room taken from the heap, for a tree larger than any before (matches.cpp).
  struct Owned;

  // What a level past depth() answers: a command that declares and received nothing.
  static const CommandMatch kUnmatched;

  std::size_t depth_ = 0;
  // Where an external command's word stands, and the line as the level that took it reads it:
  // that level's match points here rather than at line_, which each level entered points at,
  // so that a parse that takes none writes nothing for it. Read only where one points here.
  std::uint32_t external_at_;
  detail::LineValues external_line_;
  std::span<CommandMatch> levels_;
  std::span<detail::ArgSlot> slots_;
  std::span<std::uint64_t> bits_;
  detail::LineValues line_;  // what every level's match reads of the line; see LineValues
  Owned* owned_ = nullptr;   // taken on first need, freed with the matches
};

// Matches with room for `Depth` levels, `Slots` arguments and `BitWords` mask words on the
// stack.
template <std::size_t Depth, std::size_t Slots, std::size_t BitWords>
class FixedMatches : public Matches {
 public:
  FixedMatches() noexcept { hold(levels_.array, slots_, bits_); }

 private:
  // Left unset until matching enters a level, which sets every part of it: a parse pays
  // nothing for the levels it does not reach.
  union Levels {
    Levels() noexcept {}
    std::array<CommandMatch, Depth> array;
  };
  Levels levels_;
  std::array<detail::ArgSlot, Slots> slots_;
  std::array<std::uint64_t, BitWords> bits_;
};

}  // namespace cmdline
