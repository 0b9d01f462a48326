// Faults of a declared command tree that would make matching misbehave, found the same way at
// compile time for a constant tree and at run time for one built while the program runs.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/constant_text.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/name_table.hpp"
#include "cmdline/text.hpp"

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
  EmptyId,                // an argument's id is empty
  InvalidShortName,       // the short name of `subject` is not printable ASCII, or is '-'
  InvalidLongName,        // the long name of `subject` holds a blank or '=', is not UTF-8 or
                          // begins with '-'
  EmptyCommandWord,       // a subcommand's word or an alias is empty
  InvalidCommandWord,     // the word or alias `subject` holds a blank, is not UTF-8 or begins
                          // with '-'
  RequiredWithDefault,    // `subject` is marked required and has a default
  ReservedCommandWord,    // a subcommand's word or alias is the engine's help command
  RestNotText,            // `subject` takes the rest of the line but its values are not text
  ConflictMisdeclared,    // `subject` names itself among its conflicts, or one id twice
  BoundsMisdeclared,      // `subject` declares bounds that are not of a number kind, outside
                          // its kind's limits, not finite, or a least above the most
  DigitShortName,         // `subject` has a name after one dash that begins with a digit or
                          // '.' (its own, or a global's from above) where the command takes
                          // negative numbers, read as values
  BareValueMisplaced,     // `subject` may leave its value out but is no option of one value
  AttachedMisplaced,      // `subject` takes its value attached only but is no option of one
  ValueCountMisdeclared,  // `subject` takes no values, fewer at most than at least, value
                          // names other than its count, or several on a positional or flag
  DelimiterMisdeclared,   // `subject` splits its values but is no option, or splits at '-',
                          // '=', a blank, a control, a byte past ASCII or a character one of
                          // its choices holds
  RepeatMisdeclared,      // `subject` lets the last one win and collects, counts or takes
                          // several; or is given at most N times but only once anyway
  ShapeWithoutParts,      // the command takes positionals or a subcommand without both, its
                          // options first without positionals, or external commands beside
                          // positionals that would take the word
  OldStyleMisdeclared,    // the command takes old-style letters but has subcommands or no
                          // short option its letters could be
  EnvMisdeclared,         // `subject` falls back on an environment variable but is a flag or
                          // a list (several values each time or split included), or the
                          // variable's name is empty or holds '=' or a NUL
  NegatableMisdeclared,   // `subject` is negatable but is no flag, or a counted one
  SourceOnFlag,           // the flag `subject` names a source of values, and takes none
  NoName,                 // `subject` has neither a long name nor a short one
  InvalidOtherName,       // the other name `subject` is not written as any name can be
  DashNameReadsAsShort,   // the name after one dash `subject` begins with a short name the
                          // command takes, so it could be read as that short option too
  DuplicateName,          // two options or flags (or one twice) take the name `subject`
  NameOnPositional,       // the positional `subject` is given a name of an option's
  ChoiceNotAWord,         // a choice of `subject` holds a blank or control character or is not
                          // UTF-8
  TreeTooLarge,           // the tree holds more than kMaxTreeSize commands and arguments, each
                          // command counted in every place it stands; found before all else
  OwnKindMisdeclared,     // `subject` is of a kind of its own that is none, has no function,
                          // a name other than lower-case letters, digits and '-' or an engine
                          // kind's, a value name that is no word, or offers choices
};

static_assert(kMaxDepth == 64 && kMaxArgsPerCommand == 65535 && kMaxWordsPerCommand == 65535 &&
                  kMaxTreeSize == 4194304,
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
    case DeclarationFault::EmptyId:
      return "an argument with an empty id";
    case DeclarationFault::InvalidShortName:
      return "a short name that is not a printable ASCII character other than '-', for";
    case DeclarationFault::InvalidLongName:
      return "a long name that holds a blank, control character or '=', is not UTF-8 or begins "
             "with '-':";
    case DeclarationFault::EmptyCommandWord:
      return "an empty command word or alias";
    case DeclarationFault::InvalidCommandWord:
      return "a command word or alias that holds a blank or control character, is not UTF-8 or "
             "begins with '-':";
    case DeclarationFault::RequiredWithDefault:
      return "both required and with a default (a default is for an argument that may be "
             "left out):";
    case DeclarationFault::ReservedCommandWord:
      return "a subcommand word or alias the engine gives its help command:";
    case DeclarationFault::RestNotText:
      return "takes the rest of the line but not as text (values of a kind are many()):";
    case DeclarationFault::ConflictMisdeclared:
      return "conflicts with itself or names an id twice:";
    case DeclarationFault::BoundsMisdeclared:
      return "bounds that are not of a number kind, not finite, past its kind's limits, or a "
             "least above the most:";
    case DeclarationFault::NegatableMisdeclared:
      return "negatable (--no-NAME) but not a flag of one time:";
    case DeclarationFault::EnvMisdeclared:
      return "an environment variable on a flag or a list, or one named with nothing, '=' or a "
             "NUL:";
    case DeclarationFault::DigitShortName:
      return "a name after one dash that begins with a digit or '.', where a value may be a "
             "negative number (\"-5\", \"-.5\"):";
    case DeclarationFault::BareValueMisplaced:
      return "a value that may be left out, but not an option that takes one value each time "
             "(declare optional_value() on an option without attached(), values() or "
             "split_at()):";
    case DeclarationFault::AttachedMisplaced:
      return "a value given attached only, but not an option that takes one value each time:";
    case DeclarationFault::ValueCountMisdeclared:
      return "a count of values that is none, a least above the most, as many value names as "
             "it does not take, several on a positional or flag (declare one positional each), "
             "or a default beside several (a default is one value):";
    case DeclarationFault::DelimiterMisdeclared:
      return "a delimiter on other than an option or beside a default (a default is one "
             "value), one that is '-', '=', a blank, a control character or not ASCII, or one "
             "that a choice holds (the choice could never be given):";
    case DeclarationFault::RepeatMisdeclared:
      return "last_one_wins() with many(), counted() or several values each time, or "
             "given_at_most() on an argument that may not be given again (add many(), "
             "counted() or last_one_wins()):";
    case DeclarationFault::ShapeWithoutParts:
      return "positionals_or_subcommands() without both, options_first() without positionals, "
             "or external_subcommands() beside positionals that would take the word";
    case DeclarationFault::OldStyleMisdeclared:
      return "old_style() letters on a command with subcommands, or without a short option its "
             "letters could be (declare short_form() on its options and flags)";
    case DeclarationFault::SourceOnFlag:
      return "a source of values on a flag, which takes no value:";
    case DeclarationFault::NoName:
      return "has no long name (no_long_name()) and no short name either:";
    case DeclarationFault::InvalidOtherName:
      return "another name (also_named()) written otherwise than a name is on the line: "
             "'--long', '-s' (any printable character but '-'), '-long' or '+long':";
    case DeclarationFault::DashNameReadsAsShort:
      return "a name after one dash that begins with a short name the command takes (it would "
             "read as that short option too):";
    case DeclarationFault::DuplicateName:
      return "a name that two options or flags take, or one twice:";
    case DeclarationFault::NameOnPositional:
      return "a positional given an option's name (a positional is filled by its place):";
    case DeclarationFault::TreeTooLarge:
      return "more than the 4194304 supported commands and arguments, a command counted in every "
             "place it stands";
    case DeclarationFault::ChoiceNotAWord:
      return "a choice that holds a blank or control character or is not UTF-8, for";
    case DeclarationFault::OwnKindMisdeclared:
      return "a kind of its own that is none (declare it with option(id, kind) or "
             "positional(id, kind)), or is named other than in lower-case letters, digits and "
             "'-' or as a kind of the engine's, or has a value name that is no word or offers "
             "choices:";
  }
  return "fault";
}

static_assert(
    [] {
      for (const BuiltinOption& option : kBuiltinOptions) {
        if (!names_builtin(describe(DeclarationFault::ReservedName), option)) return false;
      }
      return true;
    }(),
    "describe(ReservedName) states the built-in names: name each of kBuiltinOptions there, "
    "short and long");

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

// Names filed by hash in an open-addressed table that lives while a command is checked, so
// finding duplicates costs a probe per name rather than a comparison per pair. Each slot keeps
// the name's hash, so names are compared only where their hashes agree. Written with few
// statements a name: constant evaluation counts the statements it runs against the compiler's
// budget, and a constant tree of 10,000 arguments is checked within the default one. The slots
// are arrays of numbers and pointers, which constant evaluation zeroes at no cost; an array of
// a class with member initializers costs a step or two a slot, more than filing a name does.
class NameSlots {
 public:
  constexpr explicit NameSlots(std::size_t names)
      : mask_(table_size(names) - 1),
        filed_(names == 0 ? nullptr : new std::size_t[3 * (std::size_t{mask_} + 1)]()) {}
  constexpr ~NameSlots() { delete[] filed_; }
  NameSlots(const NameSlots&) = delete;
  NameSlots& operator=(const NameSlots&) = delete;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // The first index filed under `hash` for which `same(index)` holds, or npos.
  template <class Same>
  constexpr std::size_t find(std::uint32_t hash, const Same& same) const {
    return filed_ == nullptr ? npos : filed_[3 * probe(hash, same)] - 1;
  }
  // The index filed under `hash` that `same` accepts (npos for none), marked as named by `by`;
  // `again` says whether `by` had named it already.
  struct Marked {
    std::size_t index;
    bool again;
  };
  template <class Same>
  constexpr Marked mark(std::uint32_t hash, const Same& same, std::size_t by) {
    if (filed_ == nullptr) return {npos, false};
    std::size_t* const slot = filed_ + 3 * probe(hash, same);
    if (slot[0] == 0) return {npos, false};
    const bool again = slot[2] == by + 1;
    slot[2] = by + 1;
    return {slot[0] - 1, again};
  }
  // find(hash, same); when it finds none, files `index` and returns npos.
  template <class Same>
  constexpr std::size_t file(std::uint32_t hash, std::size_t index, const Same& same) {
    const std::uint32_t at = probe(hash, same);
    if (filed_[3 * at] != 0) return filed_[3 * at] - 1;
    filed_[3 * at] = index + 1, filed_[3 * at + 1] = hash;
    return npos;
  }
  // The most slots a probe can visit: the longest run of filled slots and the free one after.
  std::size_t longest_probe() const {
    const std::size_t size = filed_ == nullptr ? 0 : std::size_t{mask_} + 1;
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t k = 0; k < 2 * size && run < size; ++k) {
      run = filed_[3 * (k & mask_)] != 0 ? run + 1 : 0;
      if (run > longest) longest = run;
    }
    return longest + 1;
  }

 private:
  // The slot of the first name filed under `hash` that `same` accepts, or the free slot that
  // ends its probe. A slot is three numbers: 1 + the index filed there (0 for a free slot), the
  // hash it was filed under, and 1 + the last index mark() was given for it.
  template <class Same>
  constexpr std::uint32_t probe(std::uint32_t hash, const Same& same) const {
    std::uint32_t slot = hash & mask_;
    while (filed_[3 * slot] != 0 && !(filed_[3 * slot + 1] == hash && same(filed_[3 * slot] - 1))) {
      slot = (slot + 1) & mask_;
    }
    return slot;
  }
  std::uint32_t mask_;
  std::size_t* filed_;
};

// Room for `size` values of T, numbers or pointers, zeroed, for as long as a check runs: zeroed
// room costs constant evaluation nothing, where a std::vector's costs steps for each value.
template <class T>
class ZeroedRoom {
 public:
  constexpr explicit ZeroedRoom(std::size_t size) : values_(size == 0 ? nullptr : new T[size]()) {}
  constexpr ~ZeroedRoom() { delete[] values_; }
  ZeroedRoom(const ZeroedRoom&) = delete;
  ZeroedRoom& operator=(const ZeroedRoom&) = delete;
  constexpr T& operator[](std::size_t at) const { return values_[at]; }

 private:
  T* values_;
};

// Whether an argument's environment variable can stand for it: a single value (a variable is
// taken whole, so neither several values each time nor one split at a delimiter), and a name a
// process's environment can hold.
constexpr bool environment_sound(const Arg& arg) {
  const std::string_view name = arg.env_name;
  return arg.form != ArgForm::Flag && !arg.holds_several() && arg.least_values <= 1 &&
         !name.empty() && name.find('=') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Faults of how `arg` takes its values and its repeats beyond one plain value each time.
template <class Fault>
constexpr bool check_value_shape(const Arg& arg, Fault& fault) {
  const bool option = arg.form == ArgForm::Option;
  const bool several = arg.most_values != 1 || arg.least_values != 1 || arg.until_option;
  if (arg.value_optional &&
      (!option || arg.attached_only || several || arg.delimiter != '\0' || arg.takes_rest ||
       !checked_value(arg, arg.bare_text)) &&
      !fault(DeclarationFault::BareValueMisplaced, arg.id)) {
    return false;
  }
  if (arg.attached_only && (!option || several) &&
      !fault(DeclarationFault::AttachedMisplaced, arg.id)) {
    return false;
  }
  if (several) {
    const bool counts_sound =
        arg.most_values != 0 && arg.least_values <= arg.most_values &&
        (arg.until_option || arg.least_values != 0) &&
        (arg.value_name_list.empty() ||
         (!arg.until_option && arg.value_name_list.size() == arg.most_values));
    if ((!option || !counts_sound || arg.default_text) &&
        !fault(DeclarationFault::ValueCountMisdeclared, arg.id)) {
      return false;
    }
  } else if (!arg.value_name_list.empty() && arg.value_name_list.size() != 1 &&
             !fault(DeclarationFault::ValueCountMisdeclared, arg.id)) {
    return false;
  }
  if (arg.delimiter != '\0') {
    const auto c = static_cast<unsigned char>(arg.delimiter);
    // A choice that holds the delimiter could never be given: its word is split first.
    bool splits_a_choice = false;
    for (const std::string_view choice : arg.choice_list) {
      splits_a_choice = splits_a_choice || choice.find(arg.delimiter) != std::string_view::npos;
    }
    if ((!option || arg.default_text || c <= 0x20 || c >= 0x7F || c == '-' || c == '=' ||
         splits_a_choice) &&
        !fault(DeclarationFault::DelimiterMisdeclared, arg.id)) {
      return false;
    }
  }
  if (arg.is_negatable && (arg.form != ArgForm::Flag || arg.is_counted) &&
      !fault(DeclarationFault::NegatableMisdeclared, arg.id)) {
    return false;
  }
  const bool collects = arg.takes_many || arg.is_counted;
  if (((arg.last_wins && (collects || arg.holds_several() || arg.form == ArgForm::Positional)) ||
       (arg.most_times != 0 && !arg.repeats())) &&
      !fault(DeclarationFault::RepeatMisdeclared, arg.id)) {
    return false;
  }
  return true;
}

// The character of the well-formed UTF-8 sequence of `length` bytes that `text` begins with.
constexpr char32_t code_point_of(std::string_view text, std::size_t length) noexcept {
  char32_t code_point =
      static_cast<unsigned char>(text[0]) & (length == 1 ? 0x7Fu : 0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k)
    code_point = code_point << 6 | (static_cast<unsigned char>(text[k]) & 0x3Fu);
  return code_point;
}

// Whether the character of `word` at `at` is printable (as every escaper reads it: no control,
// bidirectional or other invisible formatting character) and not a blank; if so, moves `at` to
// its last byte.
constexpr bool step_over_printable(std::string_view word, std::size_t& at) noexcept {
  const std::size_t length = utf8_sequence_length(word.substr(at));
  if (length == 0) return false;
  const char32_t code_point = code_point_of(word.substr(at), length);
  if (!is_printable(code_point) || is_blank(code_point)) return false;
  at += length - 1;
  return true;
}

// Whether `word` can be typed as one word that is not taken for an option: it is not empty,
// does not begin with '-', is UTF-8 and holds no blank or control character (nor, for a long
// name, an '=', which would end the name there).
constexpr bool fit_for_a_word(std::string_view word, bool long_name = false) noexcept {
  const char* const chars = word.data();
  const std::size_t size = word.size();
  if (size == 0 || chars[0] == '-') return false;
  // One statement and one comparison a printable ASCII character ('!' to '~'): constant
  // evaluation counts statements (clang) and operations (g++) against its budget. Any other,
  // and '=' in a long name, is looked at again: a UTF-8 sequence is taken whole.
  const char stop = long_name ? '=' : ' ';
  for (std::size_t k = 0; k < size; ++k)
    if ((static_cast<unsigned char>(chars[k] - '!') > '~' - '!' || chars[k] == stop) &&
        (chars[k] == stop || !step_over_printable(word, k)))
      return false;
  return true;
}

// Whether the kind of its own of `arg` can read and name its values.
constexpr bool own_kind_sound(const Arg& arg) noexcept {
  const OwnKind* kind = arg.own_kind;
  // Its functions are set wherever its name is, by own_kind(): a function's address is not
  // compared with null, which is no constant expression in every build.
  return arg.names_own_kind && sound_kind_name(kind->name) &&
         (kind->value_name_text.empty() || fit_for_a_word(kind->value_name_text)) &&
         kind->completion_hint != Completion::Choices;
}

// Whether `name` can be given as a long option.
constexpr bool fit_for_a_long_name(std::string_view name) noexcept {
  return fit_for_a_word(name, true);
}

// Whether `c` may be a short name: any printable ASCII character but '-' ("-#", "-?", "-@"),
// which would make "--" and a word beginning "--" mean two things.
constexpr bool fit_for_a_short_name(char c) noexcept {
  return c > ' ' && c < 0x7F && c != '-';
}

// One name of an option or flag as the name checks compare them: by kind and by name, every '_'
// of a long one read as '-'.
struct NameEntry {
  enum From : unsigned char { Own, Global, Builtin };
  NameKind kind;
  std::string_view name;
  const Arg* arg;
  From from;
  // Its long name after "--" or its short name: the checks of every command compare those.
  bool plain;
};
constexpr bool name_before(const NameEntry& a, const NameEntry& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  const std::size_t n = a.name.size() < b.name.size() ? a.name.size() : b.name.size();
  for (std::size_t k = 0; k < n; ++k) {
    const char x = long_name_char(a.name[k]);
    const char y = long_name_char(b.name[k]);
    if (x != y) return x < y;
  }
  return a.name.size() < b.name.size();
}
constexpr bool same_name(const NameEntry& a, const NameEntry& b) {
  return !name_before(a, b) && !name_before(b, a);
}

constexpr void add_names(std::vector<NameEntry>& names, const Arg& arg, NameEntry::From from) {
  bool first_long = true;
  bool first_short = true;
  for_each_name(arg, [&](NameKind kind, std::string_view name, bool) {
    const bool own_long = kind == NameKind::Long && arg.long_style == LongStyle::DoubleDash;
    const bool own_short = kind == NameKind::Short && arg.short_name != '\0';
    const bool plain = (own_long && first_long) || (own_short && first_short);
    first_long = first_long && kind != NameKind::Long;
    first_short = first_short && kind != NameKind::Short;
    names.push_back({kind, name, &arg, from, plain});
  });
}

// Whether a name of `kind` may be written as `name`.
constexpr bool fit_for(NameKind kind, std::string_view name) {
  switch (kind) {
    case NameKind::Short:
      return name.size() == 1 && fit_for_a_short_name(name[0]);
    case NameKind::SingleDash:
      return name.size() > 1 && fit_for_a_long_name(name);
    case NameKind::Long:
    case NameKind::Plus:
      return fit_for_a_long_name(name);
  }
  return false;
}

// The names of a command whose options or flags (or the globals above) declare a name of
// another style or other names: each well written, none taken twice nor one the engine or a
// global above answers to, and no name after one dash that begins with a short name the
// command takes ("-name" beside "-n"), which would make that word mean two things.
template <class Fault>
constexpr bool check_names_beyond(const Command& command, std::span<const Arg* const> inherited,
                                  Fault& fault) {
  std::vector<NameEntry> names;
  for (const Arg& arg : command.arg_list) {
    if (!arg.is_named()) {
      if (arg.names_beyond_plain() && !fault(DeclarationFault::NameOnPositional, arg.id)) {
        return false;
      }
      continue;
    }
    if (arg.long_style == LongStyle::None && arg.short_name == '\0' &&
        !fault(DeclarationFault::NoName, arg.id)) {
      return false;
    }
    if (arg.long_style == LongStyle::SingleDash && arg.long_source().size() < 2 &&
        !fault(DeclarationFault::InvalidLongName, arg.long_source())) {
      return false;
    }
    for (const OtherName& other : arg.other_names()) {
      const bool begun = other.spelled.starts_with('-') || other.spelled.starts_with('+');
      if ((!begun || other.spelled.size() < 2 || !fit_for(kind_of(other), bare_name(other))) &&
          !fault(DeclarationFault::InvalidOtherName, other.spelled)) {
        return false;
      }
    }
    add_names(names, arg, NameEntry::Own);
  }
  for (const Arg* global : inherited) add_names(names, *global, NameEntry::Global);
  for (const BuiltinOption& option : kBuiltinOptions) {
    if (has_builtin(command, option)) add_names(names, option.arg, NameEntry::Builtin);
  }
  // Filed by kind and name: the first of names alike is the one the others meet.
  const auto hash_of = [](const NameEntry& entry) {
    return checked_name_hash(entry.name, true) ^ static_cast<std::uint32_t>(entry.kind);
  };
  if (names.empty()) return true;
  NameSlots filed(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    const NameEntry& b = names[k];
    const auto same = [&](std::size_t at) { return same_name(names[at], b); };
    const std::size_t first = filed.file(hash_of(b), k, same);
    if (first == NameSlots::npos) continue;
    const NameEntry& a = names[first];
    // Two plain names are compared by check_args already, and two not of this command's by
    // the checks of theirs.
    if (a.plain && b.plain) continue;
    if (a.from != NameEntry::Own && b.from != NameEntry::Own) continue;
    const NameEntry& own = a.from == NameEntry::Own ? a : b;
    const NameEntry& other = a.from == NameEntry::Own ? b : a;
    const DeclarationFault what = other.from == NameEntry::Own ? DeclarationFault::DuplicateName
                                  : other.from == NameEntry::Global
                                      ? DeclarationFault::GlobalShadowed
                                      : DeclarationFault::ReservedName;
    if (!fault(what, own.arg->id)) return false;
  }
  // A name after one dash against the short names the command takes: its own, the globals'
  // above and the built-ins'.
  for (const NameEntry& entry : names) {
    if (entry.kind != NameKind::SingleDash || entry.name.empty()) continue;
    const NameEntry letter{NameKind::Short, entry.name.substr(0, 1), nullptr, NameEntry::Own,
                           false};
    const auto same = [&](std::size_t at) { return same_name(names[at], letter); };
    if (filed.find(hash_of(letter), same) != NameSlots::npos &&
        !fault(DeclarationFault::DashNameReadsAsShort, entry.name)) {
      return false;
    }
  }
  return true;
}

// Whether a name of `arg` after one dash begins as a negative number does ("-5", "-.5"),
// which a kind that reads such a word as its value would take as one: its short name, or one
// of its other names (read only when it has some, as most arguments have none).
constexpr bool named_like_a_dash_number(const Arg& arg) {
  const auto number_like = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  if (number_like(arg.short_name)) return true;
  if (arg.other_names_count == 0 && arg.long_style != LongStyle::SingleDash) return false;
  bool found = false;
  for_each_name(arg, [&](NameKind kind, std::string_view name, bool) {
    found = found || ((kind == NameKind::Short || kind == NameKind::SingleDash) && !name.empty() &&
                      number_like(name.front()));
  });
  return found;
}

// The fault of the choices of `arg`, or ChoicesSound: a choice argument takes a value and
// lists at least one, none empty, beginning with '-' or listed twice (ChoicesMisdeclared), and
// each a word as a command word is, which help and completion can show as itself
// (ChoiceNotAWord); any other argument lists none.
inline constexpr DeclarationFault ChoicesSound = DeclarationFault{0xFF};
constexpr DeclarationFault choices_fault(const Arg& arg) {
  if (arg.kind != ValueKind::Choice) {
    return arg.choice_list.empty() ? ChoicesSound : DeclarationFault::ChoicesMisdeclared;
  }
  const std::size_t count = arg.choice_list.size();
  if (arg.form == ArgForm::Flag || count == 0) return DeclarationFault::ChoicesMisdeclared;
  const std::string_view* const choices = arg.choice_list.data();
  NameSlots seen(count);
  DeclarationFault found = ChoicesSound;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view& choice = choices[k];
    if (choice.empty() || choice.front() == '-') return DeclarationFault::ChoicesMisdeclared;
    if (!fit_for_a_word(choice)) found = DeclarationFault::ChoiceNotAWord;
    const auto same = [&](std::size_t at) { return choices[at] == choice; };
    if (seen.file(checked_name_hash(choice, false), k, same) != NameSlots::npos) {
      return DeclarationFault::ChoicesMisdeclared;
    }
  }
  return found;
}

// Faults of what `arg` is declared to take beyond its form: choices, a count, many values, a
// global reach. A positional that takes many is left in `open_many` for the next positional to
// fault, so no argument is compared with those after it. `fault(what, subject)` returns whether
// the search goes on.
template <class Fault>
constexpr bool check_kind_settings(const Arg& arg, const Arg*& open_many, Fault& fault) {
  if (const DeclarationFault choices = choices_fault(arg);
      choices != ChoicesSound && !fault(choices, arg.id)) {
    return false;
  }
  if (arg.is_counted && arg.form != ArgForm::Flag &&
      !fault(DeclarationFault::CountedNotFlag, arg.id)) {
    return false;
  }
  if (arg.takes_many) {
    if (arg.form == ArgForm::Flag || arg.takes_rest) {
      if (!fault(DeclarationFault::ManyMisplaced, arg.id)) return false;
    } else if (!arg.is_named()) {
      open_many = &arg;
    }
  }
  if (arg.is_global && !arg.is_named() && !fault(DeclarationFault::GlobalPositional, arg.id)) {
    return false;
  }
  if (arg.has_completion_source && arg.form == ArgForm::Flag &&
      !fault(DeclarationFault::SourceOnFlag, arg.id)) {
    return false;
  }
  return true;
}

// Each check returns whether the search goes on: on_fault() says so for each fault found.
// `globals` holds the global options of the commands above; check_args adds the command's own.
template <class OnFault>
constexpr bool check_args(const Command& command, const FaultSearch& at,
                          std::vector<const Arg*>& globals, OnFault& on_fault) {
  const auto fault = [&](DeclarationFault what, std::string_view subject) {
    return on_fault(FoundFault{what, &at, subject});
  };
  const std::size_t count = command.arg_list.size();
  if (count == 0) return true;
  // Read through a pointer: a span's checked access costs constant evaluation steps per read.
  const Arg* const args = command.arg_list.data();
  // Set by an argument that declares a name of another style or other names: the command's
  // names are then compared whole once all are filed (check_names_beyond), and the loop below,
  // which every argument passes, only files the plain ones.
  bool any_beyond = false;
  // Ids filed by the hash of the long names they would give, so that ids differing only in '_'
  // and '-' meet; an id filed at k stands for the long name of an option or flag that declares
  // none of its own. A declared long name is filed at count + k. Short names by their letter.
  // Room for both of every argument rather than a count of the declared long names first: the
  // count would be another pass over every argument while compiling, and zeroed room costs
  // constant evaluation nothing.
  NameSlots names(2 * count);
  // The name filed at k.
  const auto name_at = [&](std::size_t k) {
    return k < count ? args[k].id : args[k - count].long_text;
  };
  const auto long_name_at = [&](std::size_t k) {
    return k >= count || (args[k].form != ArgForm::Positional && args[k].long_text.size() == 0 &&
                          args[k].long_style == LongStyle::DoubleDash);
  };
  std::size_t first_short[128] = {};
  bool optional_positional_seen = false;
  bool rest_seen = false;
  // The arguments from the first to the last that names conflicts: only they are looked over
  // again once all are filed.
  std::size_t conflicts_from = count;
  std::size_t conflicts_to = 0;
  const Arg* open_many = nullptr;
  const std::size_t inherited = globals.size();
  // A name after one dash such as "-5", and a kind that reads "-5" as a value: together, a
  // word would be both.
  const Arg* digit_short = nullptr;
  bool dash_numbers = false;
  // The loop every argument passes is written for constant evaluation, which counts each
  // statement and call against the compiler's budget: declarations joined, lambdas given in
  // place, the hash written out (__builtin_is_constant_evaluated(), not the call that wraps it),
  // and one test that an option or flag of one text value after its long name passes to skip
  // the checks of everything else an argument may declare.
  for (std::size_t i = 0; i < count; ++i) {
    const Arg& arg = args[i];
    const bool named = arg.form != ArgForm::Positional,
               own_long = named && arg.long_text.size() != 0;
    if (arg.id.size() == 0) {
      if (!fault(DeclarationFault::EmptyId, {})) return false;
    } else if (named && !fit_for_a_word(own_long ? arg.long_text : arg.id, true) &&
               !fault(DeclarationFault::InvalidLongName, own_long ? arg.long_text : arg.id)) {
      return false;
    }
    // Not const: a const whole number's initializer is tried as a constant first, where
    // __builtin_is_constant_evaluated() would always answer true.
    std::size_t first =
        names.file(__builtin_is_constant_evaluated() ? portable_hash(arg.id, true)
                                                     : keyed_hash(arg.id, true, process_hash_key()),
                   i, [&](std::size_t k) {
                     return (k < count && args[k].id == arg.id) ||
                            (named && !own_long && arg.long_style == LongStyle::DoubleDash &&
                             long_name_at(k) && ids_share_long_name(arg.id, name_at(k)));
                   });
    if (first != NameSlots::npos &&
        !fault(first < count && args[first].id == arg.id ? DeclarationFault::DuplicateId
                                                         : DeclarationFault::DuplicateLongName,
               arg.id)) {
      return false;
    }
    // Each check below reads one of these: a list is read by its address, which an empty one
    // may have too (the checks then find it empty). A setting added to Arg and checked below is
    // read here too.
    if (own_long || !named || arg.short_name != '\0' || arg.takes_rest || arg.is_required ||
        arg.kind != ValueKind::Text || arg.takes_many || arg.is_counted || arg.is_global ||
        arg.least.form != NumberForm::None || arg.most.form != NumberForm::None ||
        arg.has_completion_source || arg.long_style != LongStyle::DoubleDash ||
        arg.other_names_count != 0 || arg.value_optional || arg.attached_only ||
        arg.least_values != 1 || arg.most_values != 1 || arg.until_option ||
        arg.delimiter != '\0' || arg.last_wins || arg.most_times != 0 ||
        arg.default_text.has_value() || !KITE_DECLARED_EMPTY(arg.conflicting_ids) ||
        !KITE_DECLARED_EMPTY(arg.choice_list) || arg.env_name.data() != nullptr ||
        !KITE_DECLARED_EMPTY(arg.value_name_list)) {
      if (own_long && arg.long_style == LongStyle::DoubleDash) {
        const auto same_long = [&](std::size_t k) {
          return long_name_at(k) && ids_share_long_name(arg.long_text, name_at(k));
        };
        if (names.file(checked_name_hash(arg.long_text, true), count + i, same_long) !=
                NameSlots::npos &&
            !fault(DeclarationFault::DuplicateLongName, arg.long_text)) {
          return false;
        }
      }
      const char letter = arg.short_name;
      if (named && letter != '\0') {
        if (!fit_for_a_short_name(letter)) {
          if (!fault(DeclarationFault::InvalidShortName, arg.id)) return false;
        } else if (first_short[static_cast<unsigned char>(letter)] != 0) {
          if (!fault(DeclarationFault::DuplicateShortName, arg.id)) return false;
        } else {
          first_short[static_cast<unsigned char>(letter)] = i + 1;
        }
        if (((letter >= '0' && letter <= '9') || letter == '.') && digit_short == nullptr)
          digit_short = &arg;
      }
      if (!named) {
        if (open_many != nullptr) {
          if (!fault(DeclarationFault::ManyMisplaced, open_many->id)) return false;
          open_many = nullptr;
        }
        if (rest_seen && !fault(DeclarationFault::PositionalAfterRest, arg.id)) return false;
        if (arg.is_required && optional_positional_seen &&
            !fault(DeclarationFault::RequiredAfterOptional, arg.id)) {
          return false;
        }
        optional_positional_seen = optional_positional_seen || !arg.is_required;
      }
      if (arg.takes_rest) {
        if (named && !fault(DeclarationFault::RestNotPositional, arg.id)) return false;
        if (arg.kind != ValueKind::Text && !fault(DeclarationFault::RestNotText, arg.id)) {
          return false;
        }
        rest_seen = true;
      }
      if (arg.is_required || arg.default_text) {
        if (arg.form == ArgForm::Flag) {
          if (!fault(DeclarationFault::FlagWithValueSetting, arg.id)) return false;
        } else if (arg.default_text && arg.is_required) {
          if (!fault(DeclarationFault::RequiredWithDefault, arg.id)) return false;
        } else if (arg.default_text && !default_fits(arg)) {
          if (!fault(DeclarationFault::InvalidDefault, arg.id)) return false;
        }
      }
      if (!arg.conflicting_ids.empty()) {
        conflicts_from = conflicts_from < i ? conflicts_from : i;
        conflicts_to = i + 1;
      }
      // Most arguments are of none of the other kinds, and skip their checks.
      if (arg.kind != ValueKind::Text || !KITE_DECLARED_EMPTY(arg.choice_list) || arg.takes_many ||
          arg.is_counted || arg.is_global || arg.least.set() || arg.most.set() ||
          arg.env_name.data() != nullptr || arg.has_completion_source ||
          arg.long_style != LongStyle::DoubleDash || arg.other_names_count != 0) {
        any_beyond = any_beyond || arg.names_beyond_plain();
        // Its other names, and a name after one dash, may begin as a negative number too.
        if (named && digit_short == nullptr && named_like_a_dash_number(arg)) digit_short = &arg;
        if (!check_kind_settings(arg, open_many, fault)) return false;
        if (arg.is_global && named) globals.push_back(&arg);
        if (!bounds_sound(arg) && !fault(DeclarationFault::BoundsMisdeclared, arg.id)) {
          return false;
        }
        if (arg.kind == ValueKind::Own && !own_kind_sound(arg) &&
            !fault(DeclarationFault::OwnKindMisdeclared, arg.id)) {
          return false;
        }
        if (arg.env_name.data() != nullptr && !environment_sound(arg) &&
            !fault(DeclarationFault::EnvMisdeclared, arg.id)) {
          return false;
        }
        dash_numbers =
            dash_numbers || (arg.form != ArgForm::Flag && rule_of(arg.kind).dash_number_is_value);
      }
      if ((arg.value_shaped() || arg.last_wins || arg.most_times != 0 ||
           !KITE_DECLARED_EMPTY(arg.value_name_list)) &&
          !check_value_shape(arg, fault)) {
        return false;
      }
    }
  }
  if (dash_numbers || digit_short != nullptr) {
    // The globals of the commands above are read here too: such a name of theirs beside a
    // number kind of this command's, or a number kind of theirs beside such a name here.
    for (std::size_t g = 0; g < inherited && !(dash_numbers && digit_short != nullptr); ++g) {
      const Arg& global = *globals[g];
      if (digit_short == nullptr && named_like_a_dash_number(global)) digit_short = &global;
      dash_numbers = dash_numbers ||
                     (global.form != ArgForm::Flag && rule_of(global.kind).dash_number_is_value);
    }
    if (dash_numbers && digit_short != nullptr &&
        !fault(DeclarationFault::DigitShortName, digit_short->id)) {
      return false;
    }
  }
  // Conflicts may name arguments declared after them, so they are looked up once all are filed.
  // Each argument a conflict names is marked with the one that named it, so a list that names
  // one twice is told in one pass.
  for (std::size_t i = conflicts_from; i < conflicts_to; ++i) {
    for (const std::string_view other : args[i].conflicting_ids) {
      const auto is_other = [&](std::size_t k) { return k < count && args[k].id == other; };
      const NameSlots::Marked named = names.mark(checked_name_hash(other, true), is_other, i);
      if (named.index == NameSlots::npos) {
        if (!fault(DeclarationFault::UnknownConflictId, other)) return false;
      } else if ((named.index == i || named.again) &&
                 !fault(DeclarationFault::ConflictMisdeclared, args[i].id)) {
        return false;
      }
    }
  }
  // An argument that takes a name the engine answers itself, or a name of a global option of a
  // command above, would be listed beside it and hide it. Those few names are looked up in the
  // command's tables, each argument that takes one marked with what it takes, and the marked
  // ones reported in the order declared (a reserved name before a global's), each fault once.
  constexpr unsigned char kReserved = 1;
  constexpr unsigned char kShadowing = 2;
  std::vector<unsigned char> taken;  // a mark per argument, once one is taken
  const auto mark = [&](std::size_t arg, unsigned char what) {
    if (taken.empty()) taken.resize(count, 0);
    taken[arg] = static_cast<unsigned char>(taken[arg] | what);
  };
  const auto look_up = [&](const Arg& name, unsigned char what) {
    const std::string_view source = name.long_source();
    const auto shares = [&](std::size_t k) {
      return long_name_at(k) && ids_share_long_name(source, name_at(k));
    };
    const std::size_t found = names.find(checked_name_hash(source, true), shares);
    if (found != NameSlots::npos) mark(found < count ? found : found - count, what);
    const char letter = name.short_name;
    if (fit_for_a_short_name(letter) && first_short[static_cast<unsigned char>(letter)] != 0)
      mark(first_short[static_cast<unsigned char>(letter)] - 1, what);
  };
  for (const BuiltinOption& option : kBuiltinOptions) {
    if (has_builtin(command, option)) look_up(option.arg, kReserved);
  }
  for (std::size_t g = 0; g < inherited; ++g) look_up(*globals[g], kShadowing);
  for (std::size_t a = 0; a < taken.size(); ++a) {
    if ((taken[a] & kReserved) != 0 && !fault(DeclarationFault::ReservedName, args[a].id))
      return false;
    if ((taken[a] & kShadowing) != 0 && !fault(DeclarationFault::GlobalShadowed, args[a].id))
      return false;
  }
  for (std::size_t g = 0; g < inherited && !any_beyond; ++g)
    any_beyond = globals[g]->names_beyond_plain();
  return !any_beyond || check_names_beyond(command, std::span(globals.data(), inherited), fault);
}

// The subcommands' words and aliases, each against those before it and the help command.
template <class OnFault>
constexpr bool check_words(const Command& command, std::size_t word_count, const FaultSearch& at,
                           OnFault& on_fault) {
  const auto fault = [&](DeclarationFault what, std::string_view subject) {
    return on_fault(FoundFault{what, &at, subject});
  };
  NameSlots seen(word_count);
  // The word filed at each index, by its address in the declaration.
  const ZeroedRoom<const std::string_view*> words(word_count);
  std::size_t filed = 0;
  const Command* const subs = command.subcommand_list.data();
  const std::size_t count = command.subcommand_list.size();
  // Written for constant evaluation, which counts each statement and call against its budget:
  // a list of aliases is read only where it has any (KITE_DECLARED_EMPTY), a fault of the word is
  // told apart only once found, the hash is written out.
  for (std::size_t i = 0; i < count; ++i) {
    const Alias* const aliases = subs[i].alias_list.data();
    const std::size_t alias_count =
        KITE_DECLARED_EMPTY(subs[i].alias_list) ? 0 : subs[i].alias_list.size();
    for (std::size_t a = 0; a <= alias_count; ++a) {
      const std::string_view& word = a == 0 ? subs[i].word : aliases[a - 1].word;
      if (!fit_for_a_word(word) && !fault(word.size() == 0 ? DeclarationFault::EmptyCommandWord
                                                           : DeclarationFault::InvalidCommandWord,
                                          word)) {
        return false;
      }
      words[filed] = &word;
      if (seen.file(__builtin_is_constant_evaluated() ? portable_hash(word, false)
                                                      : keyed_hash(word, false, process_hash_key()),
                    filed++,
                    [&](std::size_t place) { return *words[place] == word; }) != NameSlots::npos &&
          !fault(DeclarationFault::DuplicateCommandWord, word)) {
        return false;
      }
    }
  }
  // The help command, looked up once among the words filed.
  const auto is_help = [&](std::size_t place) { return *words[place] == kHelpCommandWord; };
  return !has_help_command(command) ||
         seen.find(checked_name_hash(kHelpCommandWord, false), is_help) == NameSlots::npos ||
         fault(DeclarationFault::ReservedCommandWord, kHelpCommandWord);
}

// Whether the tree under `command`, at `depth`, holds at most `room` commands and arguments,
// each command counted in every place it stands; takes what it counts from `room`. Visits each
// place once and stops once past the bound, so a tree that shares a list of subcommands at every
// level is told at the cost of the bound, never of its expanded size. Nothing is counted below
// kMaxDepth, where neither the check nor the index goes.
constexpr bool fits_in(const Command& command, std::size_t depth, std::size_t& room) {
  const std::size_t own = 1 + command.arg_list.size();
  if (own > room) return false;
  room -= own;
  if (depth > kMaxDepth) return true;
  const Command* const subs = command.subcommand_list.data();
  const std::size_t count = command.subcommand_list.size();
  for (std::size_t i = 0; i < count; ++i)
    if (!fits_in(subs[i], depth + 1, room)) return false;
  return true;
}

template <class OnFault>
constexpr bool check_command(const Command& command, const FaultSearch& at,
                             std::vector<const Arg*>& globals, OnFault& on_fault) {
  if (at.depth > kMaxDepth) {
    // Nothing below can be matched anyway.
    return on_fault(FoundFault{DeclarationFault::TooDeep, &at, {}});
  }
  if (command.arg_list.size() > kMaxArgsPerCommand &&
      !on_fault(FoundFault{DeclarationFault::TooManyArguments, &at, {}})) {
    return false;
  }
  const Command* const subs = command.subcommand_list.data();
  const std::size_t count = command.subcommand_list.size();
  std::size_t word_count = count;
  for (std::size_t i = 0; i < count; ++i)
    word_count += KITE_DECLARED_EMPTY(subs[i].alias_list) ? 0 : subs[i].alias_list.size();
  if (word_count > kMaxWordsPerCommand &&
      !on_fault(FoundFault{DeclarationFault::TooManyWords, &at, {}})) {
    return false;
  }
  if (command.old_style_letters) {
    bool shorts = false;
    for (const Arg& arg : command.arg_list) shorts = shorts || (arg.is_named() && arg.short_name);
    if ((count != 0 || !shorts) &&
        !on_fault(FoundFault{DeclarationFault::OldStyleMisdeclared, &at, {}})) {
      return false;
    }
  }
  if (command.positionals_or_subcommand || command.options_before_positionals ||
      command.takes_external) {
    bool positionals = false;
    for (const Arg& arg : command.arg_list) positionals = positionals || !arg.is_named();
    if (((command.positionals_or_subcommand && (!positionals || count == 0)) ||
         (command.options_before_positionals && !positionals) ||
         (command.takes_external && positionals)) &&
        !on_fault(FoundFault{DeclarationFault::ShapeWithoutParts, &at, {}})) {
      return false;
    }
  }
  const std::size_t inherited = globals.size();
  if (!check_args(command, at, globals, on_fault)) return false;
  if (word_count != 0 && !check_words(command, word_count, at, on_fault)) return false;
  const bool below_fits = at.depth < kMaxDepth;
  for (std::size_t i = 0; i < count; ++i) {
    // A subcommand without arguments or subcommands of its own has nothing more to check (told
    // by the lists' addresses, which constant evaluation reads for fewer steps than a size).
    if (below_fits && KITE_DECLARED_EMPTY(subs[i].arg_list) &&
        KITE_DECLARED_EMPTY(subs[i].subcommand_list) && !subs[i].positionals_or_subcommand &&
        !subs[i].options_before_positionals && !subs[i].old_style_letters) {
      continue;
    }
    const FaultSearch below{&at, subs[i].word, at.depth + 1};
    if (!check_command(subs[i], below, globals, on_fault)) return false;
  }
  globals.resize(inherited);
  return true;
}

}  // namespace detail

// Calls `on_fault(FoundFault)` for each fault of the tree under `root` while it returns true.
template <class OnFault>
constexpr void for_each_declaration_fault(const Command& root, OnFault&& on_fault) {
  const detail::FaultSearch at{nullptr, root.word, 1};
  // First, and alone: the check itself would walk every place of a tree too large. A constant
  // tree is held to the compiler's budget, which stops one so large first, and spends none of
  // it here.
  if (std::size_t room = kMaxTreeSize;
      !std::is_constant_evaluated() && !detail::fits_in(root, 1, room)) {
    on_fault(FoundFault{DeclarationFault::TreeTooLarge, &at, {}});
    return;
  }
  std::vector<const Arg*> globals;
  detail::check_command(root, at, globals, on_fault);
}

// Faults that matching answers itself where a line meets them: a default its kind refuses, when
// it would be used (InvalidDefault), and a command past a limit, when it is entered
// (OverCapacity). A tree built at run time with no other fault reads every other line.
constexpr bool answered_where_met(DeclarationFault fault) noexcept {
  return fault == DeclarationFault::InvalidDefault || fault == DeclarationFault::TooDeep ||
         fault == DeclarationFault::TooManyArguments || fault == DeclarationFault::TooManyWords;
}

// The fault as one line, "kite live start: duplicate id id".
std::string fault_line(const FoundFault& fault);

// Each fault as one line; empty for a sound tree.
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
