// What each kind of value accepts, stated once as one row: matching checks values by it, messages
// say what a value must be from it, records say which field types hold it, completion offers
// from its hint, the grammar's JSON names kinds by it, the tool schemas describe a value by its
// JSON type, bounds and pattern, and the compatibility guard reads which kinds accept every word
// another does. A new kind is a row here (and an enumerator in ValueKind) with its tests.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "cmdline/declare.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

// What completion offers for a value of a kind.
enum class Completion : unsigned char {
  Nothing,  // any word: nothing to offer
  Files,    // the names of files
  Choices,  // the argument's declared choices
};

// How a kind's value is written in a JSON Schema.
enum class JsonType : unsigned char {
  String,
  Integer,  // a JSON integer, or the same number as a string of its decimal digits
  Number,   // a JSON number
};

struct ValueKindRule {
  ValueKind kind;
  std::string_view name;                 // as the grammar's JSON and messages name the kind
  NumberForm number = NumberForm::None;  // None for a kind of words
  Bound least = {};                      // a number's own limits
  Bound most = {};
  bool may_be_empty = false;
  bool may_begin_with_dash = false;  // so "--name=-x" or "-- -x" passes one
  // A word such as "-5" on the line is read as a value where this kind expects one, not as
  // an option: a command with such a kind may declare no digit as a short name.
  bool dash_number_is_value = false;
  std::string_view what = {};  // "a whole number", as messages say what a value must be
  // What a record's field of another type is told: the field types that hold one.
  std::string_view field_fault = {};
  Completion completion = Completion::Nothing;
  JsonType json = JsonType::String;
  std::size_t min_length = 0;  // for a string in JSON: the fewest characters a value holds
  // The kinds whose every word this one accepts too: a change of an argument to such a wider
  // kind keeps every command line that worked (the guard calls it widened); to any other, one
  // may break (narrowed).
  std::span<const ValueKind> accepts_all_of = {};
};

namespace detail {

inline constexpr ValueKind kAllButText[] = {ValueKind::Path,   ValueKind::U64, ValueKind::U32,
                                            ValueKind::Choice, ValueKind::I64, ValueKind::I32,
                                            ValueKind::F64,    ValueKind::Own};
inline constexpr ValueKind kWordsOfPath[] = {ValueKind::U64, ValueKind::U32, ValueKind::Choice,
                                             ValueKind::I64, ValueKind::I32, ValueKind::F64};
inline constexpr ValueKind kWordsOfU64[] = {ValueKind::U32};
inline constexpr ValueKind kWordsOfI64[] = {ValueKind::U32, ValueKind::I32};
inline constexpr ValueKind kWordsOfF64[] = {ValueKind::U64, ValueKind::U32, ValueKind::I64,
                                            ValueKind::I32};

}  // namespace detail

inline constexpr std::string_view kFieldFault =
    "is declared with a form or value kind its field cannot hold: ";

// One row a kind, in the order ValueKind declares them. The texts of field_fault follow
// kFieldFault (checked below).
inline constexpr ValueKindRule kValueKinds[] = {
    {.kind = ValueKind::Text,
     .name = "text",
     .may_be_empty = true,
     .may_begin_with_dash = true,
     .field_fault = "is declared with a form or value kind its field cannot hold: a text, held "
                    "by std::string or std::string_view",
     .accepts_all_of = detail::kAllButText},
    {.kind = ValueKind::Path,
     .name = "path",
     .may_begin_with_dash = true,
     .field_fault = "is declared with a form or value kind its field cannot hold: a path, held "
                    "by std::filesystem::path",
     .completion = Completion::Files,
     .min_length = 1,
     .accepts_all_of = detail::kWordsOfPath},
    {.kind = ValueKind::U64,
     .name = "u64",
     .number = NumberForm::Unsigned,
     .least = Bound::of(std::uint64_t{0}),
     .most = Bound::of(std::numeric_limits<std::uint64_t>::max()),
     .what = "a whole number",
     .field_fault = "is declared with a form or value kind its field cannot hold: a 64-bit "
                    "number, held by std::uint64_t",
     .json = JsonType::Integer,
     .accepts_all_of = detail::kWordsOfU64},
    {.kind = ValueKind::U32,
     .name = "u32",
     .number = NumberForm::Unsigned,
     .least = Bound::of(std::uint32_t{0}),
     .most = Bound::of(std::numeric_limits<std::uint32_t>::max()),
     .what = "a whole number",
     .field_fault = "is declared with a form or value kind its field cannot hold: a 32-bit "
                    "number, held by std::uint32_t",
     .json = JsonType::Integer},
    // Beyond this rule, a choice must be one of its argument's words (checked_value), which
    // the declaration check holds to non-empty words that do not begin with '-'. Beside the
    // numbers it is neither wider nor narrower (a number is no choice, nor a choice a number).
    {.kind = ValueKind::Choice,
     .name = "choice",
     .field_fault = "is declared with a form or value kind its field cannot hold: a choice, "
                    "held by an enum of one enumerator per choice, or by std::string or "
                    "std::string_view",
     .completion = Completion::Choices},
    {.kind = ValueKind::I64,
     .name = "i64",
     .number = NumberForm::Signed,
     .least = Bound::of(std::numeric_limits<std::int64_t>::min()),
     .most = Bound::of(std::numeric_limits<std::int64_t>::max()),
     .may_begin_with_dash = true,
     .dash_number_is_value = true,
     .what = "a whole number",
     .field_fault = "is declared with a form or value kind its field cannot hold: a signed "
                    "64-bit number, held by std::int64_t",
     .json = JsonType::Integer,
     .accepts_all_of = detail::kWordsOfI64},
    {.kind = ValueKind::I32,
     .name = "i32",
     .number = NumberForm::Signed,
     .least = Bound::of(std::numeric_limits<std::int32_t>::min()),
     .most = Bound::of(std::numeric_limits<std::int32_t>::max()),
     .may_begin_with_dash = true,
     .dash_number_is_value = true,
     .what = "a whole number",
     .field_fault = "is declared with a form or value kind its field cannot hold: a signed "
                    "32-bit number, held by std::int32_t",
     .json = JsonType::Integer},
    {.kind = ValueKind::F64,
     .name = "f64",
     .number = NumberForm::Real,
     .least = Bound::of(std::numeric_limits<double>::lowest()),
     .most = Bound::of(std::numeric_limits<double>::max()),
     .may_begin_with_dash = true,
     .dash_number_is_value = true,
     .what = "a number",
     .field_fault = "is declared with a form or value kind its field cannot hold: a floating "
                    "number, held by double",
     .json = JsonType::Number,
     .accepts_all_of = detail::kWordsOfF64},
    // A kind of the program's own: what it accepts, its name, value name, schema and
    // completion are its OwnKind's (Arg::own_kind), which the readers below ask. The row says
    // only what holds of every such kind: any word may be offered to its function.
    {.kind = ValueKind::Own,
     .name = "own",
     .may_be_empty = true,
     .may_begin_with_dash = true,
     .field_fault = "is declared with a form or value kind its field cannot hold: a value of a "
                    "kind of its own, held by "},
};

// The row of `kind`, which stands at its place (checked below).
constexpr const ValueKindRule& rule_of(ValueKind kind) noexcept {
  return kValueKinds[static_cast<std::size_t>(kind)];
}

// Whether every word `narrow` accepts, `wide` accepts too.
constexpr bool accepts_all_of(ValueKind wide, ValueKind narrow) noexcept {
  if (wide == narrow) return true;
  for (const ValueKind kind : rule_of(wide).accepts_all_of) {
    if (kind == narrow) return true;
  }
  return false;
}

// A number as its form reads the 64 bits matching keeps it in.
constexpr std::int64_t as_signed(std::uint64_t bits) noexcept {
  return static_cast<std::int64_t>(bits);
}
constexpr double as_real(std::uint64_t bits) noexcept {
  return std::bit_cast<double>(bits);
}

// -1, 0 or 1 as the number `a` is below, equal to or above `b`, whatever their forms.
constexpr int compare_numbers(Bound a, Bound b) noexcept {
  if (a.form == NumberForm::Real || b.form == NumberForm::Real) {
    const auto real = [](Bound x) {
      return x.form == NumberForm::Real     ? as_real(x.bits)
             : x.form == NumberForm::Signed ? static_cast<double>(as_signed(x.bits))
                                            : static_cast<double>(x.bits);
    };
    const double x = real(a);
    const double y = real(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const bool a_negative = a.form == NumberForm::Signed && as_signed(a.bits) < 0;
  const bool b_negative = b.form == NumberForm::Signed && as_signed(b.bits) < 0;
  if (a_negative != b_negative) return a_negative ? -1 : 1;
  // Of one sign, the two's complement bits order as the numbers do.
  return a.bits < b.bits ? -1 : a.bits > b.bits ? 1 : 0;
}

// Why a word is no value of a kind of a program's own, as its function says: a text of the
// program's that lives as long as it does (a literal), shown after the word and the argument
// ("invalid value '10Q' for '--max-size <SIZE>': unknown unit 'Q'..."). It should say what a
// value looks like, not repeat the word, which the message names already.
struct Refusal {
  std::string_view reason;
};
constexpr Refusal refuse(std::string_view reason) noexcept {
  return {reason};
}

// Whether T is the type of a kind of a program's own, so that a record's field of it holds the
// kind's values: false unless the program says so, as one line beside the kind,
//   template <> inline constexpr bool cmdline::kind_value<Colour> = true;
// (a number, such as the engine's size in std::uint64_t, needs none).
template <class T>
inline constexpr bool kind_value = false;

// What a kind's function answers for a word: the value it stands for, or why it is none.
template <class T>
class KindRead {
 public:
  constexpr KindRead(T value) : value_(std::move(value)) {}
  constexpr KindRead(Refusal refusal) : reason_(refusal.reason) {}
  constexpr bool has_value() const noexcept { return value_.has_value(); }
  constexpr const T& value() const { return *value_; }
  // Empty for a value.
  constexpr std::string_view reason() const noexcept { return reason_; }

 private:
  std::optional<T> value_;
  std::string_view reason_;
};

// A kind a program names itself: the function that reads a word into a value of its type T
// (or refuses it, saying why), its name in the grammar's JSON, the name help shows a value by,
// the JSON Schema of one value in tool schemas and what completion offers. Made by own_kind()
// and named by an argument (option("remind_in", kDuration)); matching, defaults, environment
// values, calls of tools and records all read words through the one function. The engine's
// duration and size (unit_kinds.hpp) are made so.
struct OwnKind : Builder<OwnKind> {
  // Lower-case letters, digits and '-', beginning with a letter, and none of the engine's own
  // kinds' names (the declaration check holds it to that): "duration".
  std::string_view name;
  std::string_view value_name_text;  // "DURATION"; empty for one made from the argument's id
  // A JSON Schema (an object) that a value, given as a string in a call of a tool, holds to; empty
  // for any string. The function still decides.
  std::string_view schema_text;
  std::string_view what_text;  // "a duration such as 90s or 1h30m", where a tool says what to give
  Completion completion_hint = Completion::Nothing;  // Nothing or Files
  // Whether a value may begin with '-' ("-5s"): so "--name=-x" passes one to the function; a
  // word after the option that begins with '-' is still read as an option.
  bool dash_words = false;
  // Whether the function can be called while compiling (it is constexpr), so that a constant
  // tree's default it refuses is a fault found then; otherwise found when the default is used.
  bool reads_while_compiling = false;
  const void* type = nullptr;  // type_identity<T>()
  std::string_view type_name;  // T as a record's message names it: "std::chrono::milliseconds"
  // The function, without its type: whether `word` is a value, `reason` set when it is not; and
  // the value read into a std::optional<T> at `out` (left empty for a word refused).
  bool (*accepts)(std::string_view word, std::string_view& reason) = nullptr;
  void (*read_into)(std::string_view word, void* out) = nullptr;

  constexpr OwnKind value_name(std::string_view text) const {
    return with(&OwnKind::value_name_text, text);
  }
  constexpr OwnKind schema(std::string_view json) const {
    return with(&OwnKind::schema_text, json);
  }
  constexpr OwnKind what(std::string_view text) const { return with(&OwnKind::what_text, text); }
  constexpr OwnKind completion(Completion hint) const {
    return with(&OwnKind::completion_hint, hint);
  }
  constexpr OwnKind may_begin_with_dash() const { return with(&OwnKind::dash_words, true); }
  constexpr OwnKind held_by(std::string_view name_of_type) const {
    return with(&OwnKind::type_name, name_of_type);
  }
};

namespace detail {

// A function that throws refuses the word: the engine throws nothing to its caller.
inline constexpr std::string_view kReadThrew = "its kind could not read it";

template <class T, auto Read>
constexpr bool accepts_by(std::string_view word, std::string_view& reason) {
  try {
    const KindRead<T> read = Read(word);
    if (read.has_value()) return true;
    // A refusal says why; one that says nothing still gets a reason.
    reason = read.reason().empty() ? std::string_view{"its kind refuses it"} : read.reason();
  } catch (...) {
    reason = kReadThrew;
  }
  return false;
}
template <class T, auto Read>
void read_into_by(std::string_view word, void* out) {
  try {
    const KindRead<T> read = Read(word);
    if (read.has_value()) *static_cast<std::optional<T>*>(out) = read.value();
  } catch (...) {
  }
}
// Whether Read can be called while compiling: a constexpr function is constant for the empty
// word at least.
template <auto Read>
inline constexpr bool constant_read = requires {
  typename std::bool_constant<(Read(std::string_view{}), true)>;
};

}  // namespace detail

// The kind named `name` whose values are read by `Read`, a function (or a lambda without
// captures) of a std::string_view answering KindRead<T>: T the type a record's field holds.
template <class T, auto Read>
requires std::is_convertible_v<decltype(Read(std::string_view{})), KindRead<T>>
constexpr OwnKind own_kind(std::string_view name, std::string_view type_name) {
  OwnKind kind{};
  kind.name = name;
  kind.type = type_identity<T>();
  kind.type_name = type_name;
  kind.reads_while_compiling = detail::constant_read<Read>;
  kind.accepts = &detail::accepts_by<T, Read>;
  kind.read_into = &detail::read_into_by<T, Read>;
  return kind;
}

// Whether `word` is a value of the kind of its own of `arg`: 0 if so. While compiling, a kind
// whose function cannot be called then takes every word: its defaults are checked as used.
[[gnu::noinline]] constexpr std::optional<std::uint64_t> own_kind_value(
    const Arg& arg, std::string_view word) noexcept {
  const OwnKind& kind = *arg.own_kind;
  if (std::is_constant_evaluated() && !kind.reads_while_compiling) return 0;
  std::string_view reason;
  return kind.accepts(word, reason) ? std::optional<std::uint64_t>{0} : std::nullopt;
}

// Why the kind of its own of `arg` refuses `word`; empty for a value (or another kind).
inline std::string_view own_kind_refusal(const Arg& arg, std::string_view word) {
  std::string_view reason;
  if (arg.kind != ValueKind::Own || arg.own_kind == nullptr) return reason;
  arg.own_kind->accepts(word, reason);
  return reason;
}

// Whether a default of `arg` is checked only when it is used: one of a kind of its own whose
// function cannot be called while compiling, in a tree made then.
constexpr bool default_checked_when_used(const Arg& arg) noexcept {
  return arg.kind == ValueKind::Own && std::is_constant_evaluated() &&
         !arg.own_kind->reads_while_compiling;
}

// What names the kind of `arg` in the grammar's JSON and the guard: its row's name, or its
// own kind's.
constexpr std::string_view kind_name(const Arg& arg) noexcept {
  return arg.kind == ValueKind::Own ? arg.own_kind->name : rule_of(arg.kind).name;
}
// What completion offers for a value of `arg`.
constexpr Completion completion_of(const Arg& arg) noexcept {
  return arg.kind == ValueKind::Own ? arg.own_kind->completion_hint : rule_of(arg.kind).completion;
}
// Whether a value of `arg` may begin with '-', so "--name=-x" passes one.
constexpr bool may_begin_with_dash(const Arg& arg) noexcept {
  return arg.kind == ValueKind::Own ? arg.own_kind->dash_words
                                    : rule_of(arg.kind).may_begin_with_dash;
}

// Whether `name` may name a kind of one's own: lower-case letters, digits and '-', beginning
// with a letter, and no kind of the engine's.
constexpr bool sound_kind_name(std::string_view name) noexcept {
  if (name.empty() || name.front() < 'a' || name.front() > 'z') return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  for (const ValueKindRule& rule : kValueKinds) {
    if (rule.name == name) return false;
  }
  return true;
}

namespace detail {

// The value of a word of decimal digits with one leading '+' or '-', from `least` to `most`.
constexpr std::optional<std::uint64_t> parse_signed(std::string_view word, std::int64_t least,
                                                    std::int64_t most) noexcept {
  const bool negative = !word.empty() && word.front() == '-';
  if (negative) word.remove_prefix(1);
  if (!word.empty() && word.front() == '+' && !negative) word.remove_prefix(1);
  if (word.empty() || word.front() == '+') return std::nullopt;
  // The magnitude, held as unsigned: -2^63 has none as a signed number.
  const std::uint64_t limit = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(least)
                                       : static_cast<std::uint64_t>(most);
  const auto magnitude = parse_unsigned(word, limit);
  if (!magnitude) return std::nullopt;
  return negative ? std::uint64_t{0} - *magnitude : *magnitude;
}

// Whether `word` is a decimal number as people write one: a sign, digits with at most one '.'
// among or beside them, and an exponent ("-0.5", "+3", ".5", "1e-3", "2.5E+10"); never "nan",
// "inf", hexadecimal, blanks or "_".
constexpr bool is_decimal_number(std::string_view word) noexcept {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at;
    return at - from;
  };
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
  std::size_t mantissa = digits();
  if (at < word.size() && word[at] == '.') {
    ++at;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
    ++at;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == word.size();
}

// The double nearest a decimal number, within a few units in the last place, by plain
// arithmetic: only while compiling (checking a constant tree's defaults against its bounds),
// where the exact reading of the standard library is not available.
constexpr std::optional<double> approximate_decimal(std::string_view word) noexcept {
  std::size_t at = 0;
  const bool negative = word[at] == '-';
  if (word[at] == '+' || word[at] == '-') ++at;
  double value = 0;
  int scale = 0;
  bool fraction = false;
  for (; at < word.size() && word[at] != 'e' && word[at] != 'E'; ++at) {
    if (word[at] == '.') {
      fraction = true;
      continue;
    }
    value = value * 10 + (word[at] - '0');
    scale -= fraction ? 1 : 0;
  }
  if (at < word.size()) {
    ++at;
    const bool down = word[at] == '-';
    if (word[at] == '+' || word[at] == '-') ++at;
    int exponent = 0;
    for (; at < word.size(); ++at)
      exponent = exponent < 100000 ? exponent * 10 + (word[at] - '0') : exponent;
    scale += down ? -exponent : exponent;
  }
  for (; scale > 0 && value <= std::numeric_limits<double>::max(); --scale) value *= 10;
  for (; scale < 0 && value != 0; ++scale) value /= 10;
  if (value > std::numeric_limits<double>::max()) return std::nullopt;
  return negative ? -value : value;
}

// The double a decimal number stands for, if it is finite.
constexpr std::optional<double> parse_real(std::string_view word) noexcept {
  if (!is_decimal_number(word)) return std::nullopt;
  if (std::is_constant_evaluated()) return approximate_decimal(word);
  double value = 0;
  // from_chars takes no leading '+'.
  const std::string_view digits = word.front() == '+' ? word.substr(1) : word;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small to hold is as good as zero; too large is no finite number.
    const auto nearest = approximate_decimal(word);
    if (!nearest || *nearest > 1 || *nearest < -1) return std::nullopt;
    return word.front() == '-' ? -0.0 : 0.0;
  }
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace detail

// Whether `value` is a word of the kind of `rule`, one that is no number: 0 if so.
constexpr std::optional<std::uint64_t> word_of_kind(const ValueKindRule& rule,
                                                    std::string_view value) noexcept {
  if (value.empty()) return rule.may_be_empty ? std::optional<std::uint64_t>{0} : std::nullopt;
  if (value.front() == '-' && !rule.may_begin_with_dash) return std::nullopt;
  return 0;
}

namespace detail {

// A signed or floating number: apart from the words and unsigned numbers, which nearly every
// value is, so that matching them stays as short as it was.
constexpr std::optional<std::uint64_t> value_of_signed_or_real(const ValueKindRule& rule,
                                                               std::string_view value) noexcept {
  if (rule.number == NumberForm::Signed) {
    return parse_signed(value, as_signed(rule.least.bits), as_signed(rule.most.bits));
  }
  const auto real = parse_real(value);
  if (!real) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*real);
}

}  // namespace detail

// Whether `value` is one of `kind`, within the kind's own limits; if so, its number for a
// number kind (as number_bits keeps it: a signed one in two's complement, a double's bits) and
// 0 for any other.
[[gnu::always_inline]] constexpr std::optional<std::uint64_t> value_of_kind(
    ValueKind kind, std::string_view value) noexcept {
  const ValueKindRule& rule = rule_of(kind);
  if (rule.number == NumberForm::Unsigned) return parse_unsigned(value, rule.most.bits);
  if (rule.number != NumberForm::None) return detail::value_of_signed_or_real(rule, value);
  return word_of_kind(rule, value);
}

// The least and most a value of `arg` may be: its declared bounds, else its kind's limits.
constexpr Bound least_of(const Arg& arg) noexcept {
  return arg.least.set() ? arg.least : rule_of(arg.kind).least;
}
constexpr Bound most_of(const Arg& arg) noexcept {
  return arg.most.set() ? arg.most : rule_of(arg.kind).most;
}

// Whether the number `bits` of `arg`'s kind lies within the bounds `arg` declares.
constexpr bool within_bounds(const Arg& arg, std::uint64_t bits) noexcept {
  const Bound value{rule_of(arg.kind).number, bits};
  return (!arg.least.set() || compare_numbers(value, arg.least) >= 0) &&
         (!arg.most.set() || compare_numbers(value, arg.most) <= 0);
}

// Whether `value` is a number of `arg`'s kind within the bounds `arg` declares; if so, its
// number. Apart from the words, which most values are.
[[gnu::noinline]] constexpr std::optional<std::uint64_t> checked_number(
    const Arg& arg, std::string_view value) noexcept {
  const auto number = value_of_kind(arg.kind, value);
  if (number && (arg.least.set() || arg.most.set()) && !within_bounds(arg, *number)) {
    return std::nullopt;
  }
  return number;
}

// Whether a kind's bounds lie within its own limits, the least not above the most: what the
// declaration check holds an argument's to.
constexpr bool bounds_sound(const Arg& arg) noexcept {
  const ValueKindRule& rule = rule_of(arg.kind);
  if (!arg.least.set() && !arg.most.set()) return true;
  if (rule.number == NumberForm::None) return false;
  const Bound least = least_of(arg);
  const Bound most = most_of(arg);
  const auto finite = [](Bound bound) {
    return bound.form != NumberForm::Real ||
           (as_real(bound.bits) == as_real(bound.bits) &&
            as_real(bound.bits) <= std::numeric_limits<double>::max() &&
            as_real(bound.bits) >= std::numeric_limits<double>::lowest());
  };
  return finite(least) && finite(most) && compare_numbers(least, rule.least) >= 0 &&
         compare_numbers(most, rule.most) <= 0 && compare_numbers(least, most) <= 0;
}

// A number as people read it: "-3", "5", "0.5" (a double in the fewest digits that read back
// as it).
std::string number_text(Bound number);

static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kValueKinds); ++i) {
        if (static_cast<std::size_t>(kValueKinds[i].kind) != i) return false;
      }
      return true;
    }(),
    "kValueKinds: list every ValueKind once, in the order the enumeration declares them");

// A kind that says it accepts every word of another does, as far as the table can tell.
static_assert(
    [] {
      for (const ValueKindRule& wide : kValueKinds) {
        for (const ValueKind kind : wide.accepts_all_of) {
          const ValueKindRule& narrow = rule_of(kind);
          if (narrow.may_be_empty && !wide.may_be_empty) return false;
          if (narrow.may_begin_with_dash && !wide.may_begin_with_dash) return false;
          if (narrow.number == NumberForm::None && wide.number != NumberForm::None) return false;
          if (narrow.number != NumberForm::None && wide.number != NumberForm::None &&
              (compare_numbers(narrow.least, wide.least) < 0 ||
               compare_numbers(narrow.most, wide.most) > 0)) {
            return false;
          }
          if (narrow.number == NumberForm::Real && wide.number != NumberForm::Real &&
              wide.number != NumberForm::None) {
            return false;
          }
        }
      }
      return true;
    }(),
    "kValueKinds: a kind that accepts every word of another must take the empty word, a "
    "leading '-', any word rather than numbers and numbers as large, as that one does");

static_assert(
    [] {
      for (const ValueKindRule& rule : kValueKinds) {
        if ((rule.number != NumberForm::None) != (rule.json != JsonType::String)) return false;
        if (rule.dash_number_is_value && !rule.may_begin_with_dash) return false;
        if (rule.dash_number_is_value && rule.number == NumberForm::Unsigned) return false;
        if (!rule.field_fault.starts_with(kFieldFault)) return false;
      }
      return true;
    }(),
    "kValueKinds: a number kind is a JSON integer or number and any other a string; a kind "
    "that reads \"-5\" as a value takes a leading '-', and an unsigned one takes none; a "
    "field_fault begins with kFieldFault");

}  // namespace cmdline
