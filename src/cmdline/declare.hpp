// Declarations of a command tree: plain constant data that a parse reads and never changes. A
// table states an argument's id; the names the engine gives it from the id are names.hpp's.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cmdline {

// Whether a list declared in a table holds nothing, read as cheaply as constant evaluation
// allows: clang counts each call against its budget, so there the list's address is compared
// with null, with no call around it (a table's list of nothing has none; one with an address
// and no items only takes a longer way through the checks); g++ under -fsanitize=undefined
// takes no comparison of an inline variable's address with null as a constant expression, so
// there its size is read.
#if defined(__clang__)
#define KITE_DECLARED_EMPTY(list) ((list).data() == nullptr)
#else
#define KITE_DECLARED_EMPTY(list) ((list).size() == 0)
#endif

// A source of values a program offers to complete an argument with (complete.hpp): a function
// of the program's, given the line before the word and the word as typed, answering words with
// descriptions. Declared here by name alone, so a table names one without the types behind it.
struct ValueQuery;
struct Suggestion;
using CompletionSource = std::vector<Suggestion> (*)(const ValueQuery& query);

// A list given in braces in place (`command("a").args({flag("x")})`) would leave the declaration
// pointing at a temporary array, gone once the declaration is made; the builders refuse it
// through this, with a message saying what to write instead.
template <class Element>
inline constexpr bool list_given_in_place = false;
template <class Element>
constexpr void refuse_list_in_place() {
  static_assert(list_given_in_place<Element>,
                "a list in braces in place is gone once the declaration is made: declare it "
                "first as a constexpr array (constexpr cmdline::Arg kArgs[] = {...};) and pass "
                "the array's name");
}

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
  Text,    // any word, kept unchanged (the empty word included)
  Path,    // any non-empty word, kept unchanged
  U64,     // decimal digits with at most one leading '+', 0 to 18446744073709551615
  U32,     // the same, 0 to 4294967295
  Choice,  // one of the argument's declared choices, exactly as declared
  I64,     // decimal digits with at most one leading '+' or '-', -2^63 to 2^63 - 1
  I32,     // the same, -2147483648 to 2147483647
  F64,     // a finite decimal number ("-0.5", "1e3"), read as a double; no nan, inf or hex
  Own,     // a kind the program names itself (OwnKind, value_kinds.hpp): its function reads a
           // word into its own type or says why it cannot
};

// A kind of a program's own, which value_kinds.hpp defines; an argument names one by address.
struct OwnKind;

// Who a type is, as a constant: the address of a variable of its own, so that a kind of one's
// own can say which type holds its values and a record's field be checked against it while
// compiling.
template <class T>
inline constexpr char type_identity_tag = 0;
template <class T>
constexpr const void* type_identity() noexcept {
  return &type_identity_tag<T>;
}

// How a kind's value is a number, if it is one.
enum class NumberForm : unsigned char { None, Unsigned, Signed, Real };

// A least or most value an argument declares for its numbers: a whole number or a double,
// kept as the 64 bits matching keeps a value in (see number_bits).
struct Bound {
  NumberForm form = NumberForm::None;  // None: the kind's own limit
  std::uint64_t bits = 0;

  template <class T>
  requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)static constexpr Bound of(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      return {NumberForm::Real, std::bit_cast<std::uint64_t>(static_cast<double>(value))};
    } else if constexpr (std::is_signed_v<T>) {
      return {NumberForm::Signed, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
    } else {
      return {NumberForm::Unsigned, static_cast<std::uint64_t>(value)};
    }
  }
  constexpr bool set() const { return form != NumberForm::None; }
  friend constexpr bool operator==(const Bound&, const Bound&) = default;
};

enum class ArgForm : unsigned char {
  Positional,  // filled by position, in declaration order
  Option,      // --long-name VALUE, --long-name=VALUE, or -s VALUE with a short form
  Flag,        // present or absent; takes no value
};

// What an option's or flag's own long name is written after: "--" as GNU tools write it, one
// dash as find and java do ("-name"), '+' as xterm and set do ("+vb"); or the argument has no
// long name and is given by its short one alone ("-1").
enum class LongStyle : unsigned char { DoubleDash, SingleDash, Plus, None };

// A further name an option or flag answers to beside its own, written whole with what it
// begins with: "--colour", "-C", "-name" (one dash, more than one character), "+x".
struct OtherName {
  std::string_view spelled;
  bool shown = false;  // listed in help beside the argument ("[aliases: --colour]")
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
  // An option that may be given again, collecting a value each time ("-x a -x b"); a positional
  // that takes every later positional word, options between them still read as options.
  bool takes_many = false;
  // A flag that may be given again, counting the times ("-vvv", "-v --verbose").
  bool is_counted = false;
  // An option or flag that every command below its own accepts too, its value kept with the
  // command that declares it ("tool --verbose run" and "tool run --verbose").
  bool is_global = false;
  LongStyle long_style = LongStyle::DoubleDash;
  // Accepted, but left out of help, manual pages, the reference and completion.
  bool is_hidden = false;
  // How the value is given, beyond one word after the name or attached to it. Each is left
  // at its default by a plain argument, which matching reads as it always has.
  //   The value may be left out: a bare "--color" takes `bare_text`; only "--color=V" and
  //   "-cV" give one, as getopt_long reads an optional argument ("--color V" leaves V a
  //   positional).
  bool value_optional = false;
  //   The value is given attached only: "--git-dir=PATH" or "-gPATH", never as the next word.
  bool attached_only = false;
  //   With least_values and most_values below: every word up to the next option word.
  bool until_option = false;
  // Whether own_kind is set, which the declaration check reads: an inline variable's address
  // compared with null is no constant expression under g++'s -fsanitize=undefined.
  bool names_own_kind = false;
  //   What a bare option takes (value_optional). The marks above stand together, before it,
  //   so that an Arg holds no padding between them: matching indexes arguments by their size.
  std::string_view bare_text;
  //   Each time it is given it takes from `least_values` to `most_values` words: a fixed count
  //   ("--point X Y") takes the words that follow as one value does; with `until_option` it
  //   takes every word up to the next option word, as many as `most_values` (kAnyCount for no
  //   bound), and at least `least_values`.
  std::uint32_t least_values = 1;
  std::uint32_t most_values = 1;
  //   The names its values are shown by ("--point <X> <Y>"), one per value; empty for the id's.
  std::span<const std::string_view> value_name_list;
  //   The name its one value is shown by ("--checkpoint-interval <N>"); empty for the id's.
  std::string_view value_name_text;
  //   A character that splits each value word into several ("-t a,b" gives a and b).
  char delimiter = '\0';
  // How a repeat is taken beyond collecting (many) and counting (counted): the latest value
  // replaces the one before, so a shell alias can set a default the user then overrides.
  bool last_wins = false;
  // A flag that "--no-" before its long name turns off (negatable()).
  bool is_negatable = false;
  // Whether completion_source is set: the declaration check reads this, since comparing a
  // function's address with null is no constant expression in every build (g++ with
  // -fsanitize=address refuses it).
  bool has_completion_source = false;
  // The most times it may be given; 0 for no bound. Only for one that may be given again.
  std::uint32_t most_times = 0;
  std::uint32_t other_names_count = 0;  // see other_names_first
  std::optional<std::string_view> default_text;
  std::string_view help_text;
  // Ids of arguments that may not be given together with this one (binds both ways).
  std::span<const std::string_view> conflicting_ids;
  // The long name, when it is not the id's ("dry-run" for the id `dry`); empty for the id's.
  std::string_view long_text;
  // For ValueKind::Choice, the words a value may be, in the order help lists them.
  std::span<const std::string_view> choice_list;
  // What offers its values when one is completed, where only the program knows them (the
  // notebooks in a folder); none for most.
  CompletionSource completion_source = nullptr;
  // For a kind of numbers, the least and most a value may be, within the kind's own limits.
  Bound least;
  Bound most;
  // The environment variable whose value an option or positional takes when the line gives it
  // none, checked as a word of the line would be; empty for none. Matching reads it through a
  // lookup the program hands it (Environment, parser.hpp): the engine reads no environment.
  std::string_view env_name;
  // The heading help and the manual pages list it under ("Output"); empty for the usual one
  // ("Options", "Arguments").
  std::string_view heading_text;
  // Its other names (see other_names()), kept as their first and count so that the checks
  // every argument passes at compile time read a field, not a call, to find it has none.
  const OtherName* other_names_first = nullptr;
  // For ValueKind::Own, the kind that reads its values.
  const OwnKind* own_kind = nullptr;

  constexpr Arg required() const { return with(&Arg::is_required, true); }
  constexpr Arg rest() const { return with(&Arg::takes_rest, true); }
  constexpr Arg short_form(char c) const { return with(&Arg::short_name, c); }
  constexpr Arg optional_value(std::string_view bare) const {
    return with(&Arg::value_optional, true).with(&Arg::bare_text, bare);
  }
  constexpr Arg attached() const { return with(&Arg::attached_only, true); }
  constexpr Arg values(std::uint32_t count) const {
    return with(&Arg::least_values, count).with(&Arg::most_values, count);
  }
  constexpr Arg values_until_option(std::uint32_t fewest, std::uint32_t at_most) const {
    return with(&Arg::least_values, fewest)
        .with(&Arg::most_values, at_most)
        .with(&Arg::until_option, true);
  }
  constexpr Arg value_names(std::span<const std::string_view> names) const {
    return with(&Arg::value_name_list, names)
        .with(&Arg::least_values, static_cast<std::uint32_t>(names.size()))
        .with(&Arg::most_values, static_cast<std::uint32_t>(names.size()));
  }
  template <class Element>
  constexpr Arg value_names(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  // The name its value is shown by in usage, help, messages and documents ("<N>" rather than
  // "<CHECKPOINT_INTERVAL>"), for an option of one value or a positional.
  constexpr Arg value_name(std::string_view name) const {
    return with(&Arg::value_name_text, name);
  }
  constexpr Arg split_at(char c) const { return with(&Arg::delimiter, c); }
  constexpr Arg last_one_wins() const { return with(&Arg::last_wins, true); }
  // A flag that "--no-" and its long name turns off ("--index" and "--no-index"), the last one
  // given winning: a record reads it as a bool (off when neither is given) or as a
  // std::optional<bool> (empty then).
  constexpr Arg negatable() const {
    return with(&Arg::is_negatable, true).with(&Arg::last_wins, true);
  }
  constexpr Arg given_at_most(std::uint32_t times) const { return with(&Arg::most_times, times); }
  constexpr Arg help(std::string_view text) const { return with(&Arg::help_text, text); }
  constexpr Arg defaults_to(std::string_view text) const {
    return with(&Arg::default_text, std::optional<std::string_view>(text));
  }
  constexpr Arg conflicts_with(std::span<const std::string_view> ids) const {
    return with(&Arg::conflicting_ids, ids);
  }
  template <class Element>
  constexpr Arg conflicts_with(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  constexpr Arg long_name(std::string_view name) const { return with(&Arg::long_text, name); }
  constexpr Arg choices(std::span<const std::string_view> words) const {
    return with(&Arg::choice_list, words).with(&Arg::kind, ValueKind::Choice);
  }
  template <class Element>
  constexpr Arg choices(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  template <class T>
  constexpr Arg at_least(T value) const {
    return with(&Arg::least, Bound::of(value));
  }
  template <class T>
  constexpr Arg at_most(T value) const {
    return with(&Arg::most, Bound::of(value));
  }
  template <class T>
  constexpr Arg between(T low, T high) const {
    return at_least(low).at_most(high);
  }
  constexpr Arg env(std::string_view variable) const { return with(&Arg::env_name, variable); }
  constexpr Arg many() const { return with(&Arg::takes_many, true); }
  constexpr Arg completed_by(CompletionSource source) const {
    return with(&Arg::completion_source, source).with(&Arg::has_completion_source, true);
  }
  constexpr Arg counted() const { return with(&Arg::is_counted, true); }
  constexpr Arg global() const { return with(&Arg::is_global, true); }
  // Given by its short name alone ("-1"): it has no long name.
  constexpr Arg no_long_name() const { return with(&Arg::long_style, LongStyle::None); }
  // Its long name written after one dash ("-name"), as find and java write theirs.
  constexpr Arg single_dash() const { return with(&Arg::long_style, LongStyle::SingleDash); }
  // Its long name written after '+' ("+vb").
  constexpr Arg plus_name() const { return with(&Arg::long_style, LongStyle::Plus); }
  constexpr Arg also_named(std::span<const OtherName> names) const {
    return with(&Arg::other_names_first, names.data())
        .with(&Arg::other_names_count, static_cast<std::uint32_t>(names.size()));
  }
  constexpr std::span<const OtherName> other_names() const {
    return {other_names_first, other_names_count};
  }
  template <class Element>
  constexpr Arg also_named(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  constexpr Arg hidden() const { return with(&Arg::is_hidden, true); }
  // Listed in help and the manual pages under `title` with the others that name it, in the
  // order the headings first appear, after those without one.
  constexpr Arg heading(std::string_view title) const { return with(&Arg::heading_text, title); }

  // What the long name is written from: the declared long name, else the id.
  constexpr std::string_view long_source() const { return long_text.empty() ? id : long_text; }
  // Whether the argument may be given more than once.
  constexpr bool repeats() const { return takes_many || is_counted || last_wins; }
  // Whether each time it is given it may take other than one value word: left out, attached
  // only, several, or split.
  constexpr bool value_shaped() const {
    return value_optional || attached_only || least_values != 1 || most_values != 1 ||
           until_option || delimiter != '\0';
  }
  // Whether it may hold several values: given again, several at a time, or split.
  constexpr bool holds_several() const {
    return takes_rest || takes_many || most_values > 1 || delimiter != '\0';
  }

  constexpr bool takes_value() const { return form != ArgForm::Flag; }
  // Whether a line that leaves it out fails: it takes a value, is marked required and has no
  // default to stand in (a flag is never required; the declaration check refuses the mark).
  constexpr bool must_be_given() const { return takes_value() && is_required && !default_text; }
  constexpr bool is_named() const { return form != ArgForm::Positional; }
  // Whether it has a long name written after "--", the one most options have.
  constexpr bool has_double_dash_name() const {
    return is_named() && long_style == LongStyle::DoubleDash;
  }
  // Whether it declares anything beyond a long name after "--" and a short one: a name of
  // another style, other names. A command none of whose arguments does pays nothing for them.
  constexpr bool names_beyond_plain() const {
    return long_style != LongStyle::DoubleDash || other_names_count != 0;
  }
};

// What a name of `style` is written after.
constexpr std::string_view prefix_of(LongStyle style) noexcept {
  return style == LongStyle::DoubleDash ? "--" : style == LongStyle::Plus ? "+" : "-";
}

// How a name is given: after "--", as one character after '-', after one dash, after '+'.
enum class NameKind : unsigned char { Long, Short, SingleDash, Plus };

// What an other name is, settled by how it is written, so a table states it once.
constexpr NameKind kind_of(const OtherName& name) noexcept {
  const std::string_view s = name.spelled;
  if (s.starts_with("--")) return NameKind::Long;
  if (s.starts_with("+")) return NameKind::Plus;
  return s.size() == 2 ? NameKind::Short : NameKind::SingleDash;
}
// The other name without what it begins with ("colour" of "--colour", "C" of "-C").
constexpr std::string_view bare_name(const OtherName& name) noexcept {
  const std::string_view s = name.spelled;
  return s.substr(s.starts_with("--") ? 2 : s.empty() ? 0 : 1);
}

// Calls `visit(kind, name, shown)` for every name of the option or flag `arg`, its own first
// (its long name unless it has none, then its short name), then its other names in the order
// declared; `name` is without what it is written after ("colour" of "--colour").
template <class Visit>
constexpr void for_each_name(const Arg& arg, Visit&& visit) {
  if (!arg.is_named()) return;
  switch (arg.long_style) {
    case LongStyle::DoubleDash:
      visit(NameKind::Long, arg.long_source(), true);
      break;
    case LongStyle::SingleDash:
      visit(NameKind::SingleDash, arg.long_source(), true);
      break;
    case LongStyle::Plus:
      visit(NameKind::Plus, arg.long_source(), true);
      break;
    case LongStyle::None:
      break;
  }
  if (arg.short_name != '\0') visit(NameKind::Short, std::string_view{&arg.short_name, 1}, true);
  for (const OtherName& other : arg.other_names())
    visit(kind_of(other), bare_name(other), other.shown);
}

// What a name of `kind` is written after.
constexpr std::string_view prefix_of(NameKind kind) noexcept {
  return kind == NameKind::Long ? "--" : kind == NameKind::Plus ? "+" : "-";
}

// Where `word` stands among the choices of `arg`, if it is one.
constexpr std::optional<std::size_t> choice_index(const Arg& arg, std::string_view word) noexcept {
  for (std::size_t k = 0; k < arg.choice_list.size(); ++k) {
    if (arg.choice_list[k] == word) return k;
  }
  return std::nullopt;
}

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
// An option or positional of a kind of the program's own, such as cmdline::kDuration.
constexpr Arg make_arg(std::string_view id, ArgForm form, const OwnKind& kind) {
  Arg arg = make_arg(id, form, ValueKind::Own);
  arg.own_kind = &kind;
  arg.names_own_kind = true;
  return arg;
}
constexpr Arg positional(std::string_view id, const OwnKind& kind) {
  return make_arg(id, ArgForm::Positional, kind);
}
constexpr Arg option(std::string_view id, const OwnKind& kind) {
  return make_arg(id, ArgForm::Option, kind);
}
constexpr Arg flag(std::string_view id) {
  return make_arg(id, ArgForm::Flag, ValueKind::Text);
}

struct Alias {
  std::string_view word;
  bool shown = false;  // listed in help beside the command word
};

// A most_values of no bound: every word up to the next option word.
inline constexpr std::uint32_t kAnyCount = 0xFFFFFFFF;

// Limits that stand whatever the tree: matching counts arguments and words in 32 bits and
// keeps the command path on the stack. A tree past one of them is a declaration fault.
inline constexpr std::size_t kMaxArgsPerCommand = 65535;
inline constexpr std::size_t kMaxWordsPerCommand = 65535;  // subcommand words and aliases
inline constexpr std::size_t kMaxDepth = 64;               // the root and 63 levels below it
// Commands and arguments of the whole tree, each command counted in every place it stands: a
// list of subcommands shared by several parents is indexed under each, so a tree built from
// data that shares one at every level would grow without bound. 64 levels of 65,535 arguments
// fit exactly.
inline constexpr std::size_t kMaxTreeSize = std::size_t{1} << 22;

struct Command : Builder<Command> {
  std::string_view word;
  std::string_view about_text;
  std::string_view version_text;  // non-empty on a root that answers -V/--version
  std::span<const Alias> alias_list;
  // The heading its parent's help lists it under ("Ancillary commands"); empty for "Commands".
  std::string_view heading_text;
  bool is_hidden = false;
  bool requires_subcommand = false;
  // With no word after its own, the command answers with its help instead of running.
  bool shows_help_when_empty = false;
  // Takes either its positionals or one of its subcommands ("pass NAME" or "pass git ..."):
  // given a subcommand, its own required positionals are not asked for, and once a positional
  // is given no later word is read as a subcommand.
  bool positionals_or_subcommand = false;
  // Its first positional ends the reading of options, as POSIX utilities read them: every
  // word after it is a positional, so a command it runs keeps its own ("ssh HOST CMD -x").
  bool options_before_positionals = false;
  // A word where a subcommand could stand that names none is an external command: the match
  // holds it and every word after it, for the program to run ("tool-WORD") itself.
  bool takes_external = false;
  // Its first word, when it does not begin with '-', is letters of its short options without
  // the dash ("tar xvf FILE"): each a flag, or an option whose value is the next word after
  // the letters, in the order of the letters.
  bool old_style_letters = false;
  std::span<const Arg> arg_list;
  std::span<const Command> subcommand_list;

  constexpr Command about(std::string_view text) const { return with(&Command::about_text, text); }
  constexpr Command version(std::string_view text) const {
    return with(&Command::version_text, text);
  }
  constexpr Command aliases(std::span<const Alias> list) const {
    return with(&Command::alias_list, list);
  }
  constexpr Command hidden() const { return with(&Command::is_hidden, true); }
  // Listed in its parent's help under `title` with the other commands that name it, after
  // those without one, as git's help groups its commands.
  constexpr Command heading(std::string_view title) const {
    return with(&Command::heading_text, title);
  }
  constexpr Command subcommand_required() const {
    return with(&Command::requires_subcommand, true);
  }
  constexpr Command help_when_empty() const { return with(&Command::shows_help_when_empty, true); }
  constexpr Command positionals_or_subcommands() const {
    return with(&Command::positionals_or_subcommand, true);
  }
  constexpr Command options_first() const {
    return with(&Command::options_before_positionals, true);
  }
  constexpr Command external_subcommands() const { return with(&Command::takes_external, true); }
  constexpr Command old_style() const { return with(&Command::old_style_letters, true); }
  constexpr Command args(std::span<const Arg> list) const { return with(&Command::arg_list, list); }
  constexpr Command subcommands(std::span<const Command> list) const {
    return with(&Command::subcommand_list, list);
  }
  // Braced lists in place, refused with a message (see refuse_list_in_place).
  template <class Element>
  constexpr Command aliases(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  template <class Element>
  constexpr Command args(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }
  template <class Element>
  constexpr Command subcommands(std::initializer_list<Element>) const {
    refuse_list_in_place<Element>();
    return *this;
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Where the argument `id` is declared in arg_list, or npos.
  constexpr std::size_t index_of(std::string_view id) const noexcept {
    for (std::size_t index = 0; index < arg_list.size(); ++index) {
      if (arg_list[index].id == id) return index;
    }
    return npos;
  }
};

constexpr Command command(std::string_view word) {
  Command declared{};
  declared.word = word;
  return declared;
}

}  // namespace cmdline
