// Typed values for any tree. A program lists a record's fields once, each named by the id of the
// argument it holds; the compiler checks that list against the command's declaration (the id is
// declared, its form and kind fit the field's type, a field that cannot be empty always gets a
// value) and names the field when they disagree; the same list reads a match into the record.
//
//   struct Copy {
//     static constexpr const cmdline::Command& declaration = kCommands[0];
//     std::string_view source;
//     std::optional<std::uint64_t> depth;
//     bool dry_run = false;
//     static constexpr std::string_view name = "Copy";
//     static constexpr auto fields() {
//       return std::tuple{cmdline::Field{"source", &Copy::source},
//                         cmdline::Field{"depth", &Copy::depth},
//                         cmdline::Field{"dry_run", &Copy::dry_run}};
//     }
//   };
//   if (auto copy = cmdline::read_record<Copy>(matches.level(1))) ...
//
// A tree built while the program runs is read by id instead (read_by_id), which tells a wrong
// id or kind apart from a value not given.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "cmdline/constant_text.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/expected.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/record_members.hpp"

namespace cmdline {

// One field of a record: the id of the argument it holds (or, for a field no argument fills,
// a name of the program's choosing) and the member.
template <class Record, class T>
struct Field {
  using type = T;
  std::string_view name;
  T Record::*member;
};
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

// A record whose members are matched to their arguments by name derives from this, naming the
// command it reads; the struct holds its fields alone, so any name is left for a field:
//   struct Copy : cmdline::RecordOf<kCommands[0]> {
//     std::string_view source;
//     std::optional<std::uint64_t> depth;
//     bool dry_run = false;
//   };
// The command a RecordOf names, held by its address: clang 14 takes an element of a table
// (kCommands[0]) as a template's argument only inside a value of a class.
struct DeclarationRef {
  const Command* command;
  constexpr DeclarationRef(const Command& declared) noexcept : command(&declared) {}
};

template <DeclarationRef declared>
struct RecordOf {};

// A record that lists its fields: a name for messages and its fields, in any order, each named
// by its argument's id.
template <class T>
concept ListedRecord = requires {
  { T::name } -> std::convertible_to<std::string_view>;
  T::fields();
};

namespace detail {

template <DeclarationRef declared>
constexpr const Command& declared_by(const RecordOf<declared>*) noexcept {
  return *declared.command;
}

}  // namespace detail

// A record whose members are its fields, each named as its argument's id (see RecordOf).
template <class T>
concept NamedRecord = !ListedRecord<T> && std::is_aggregate_v<T> && requires {
  detail::declared_by(static_cast<const T*>(nullptr));
};

template <class T>
concept Record = ListedRecord<T> || NamedRecord<T>;

// A record that names the command it reads: `static constexpr const cmdline::Command&
// declaration = ...;` beside its fields(), or its RecordOf base (a reference into the constant
// tree either way, so a match is known to be of it).
template <class T>
concept DeclaredRecord = NamedRecord<T> ||(ListedRecord<T>&& requires {
  { T::declaration } -> std::convertible_to<const Command&>;
});

// The command a record reads.
template <DeclaredRecord R>
constexpr const Command& declaration_of() {
  if constexpr (NamedRecord<R>) {
    return detail::declared_by(static_cast<const R*>(nullptr));
  } else {
    return R::declaration;
  }
}

// A field of a record matched by name: the member at place I of the struct, named by the
// compiler. Reached through member_of, as a listed field is.
template <class R, std::size_t I, class T>
struct NamedMember {
  using type = T;
  std::string_view name;
};

namespace detail {

struct AnyValue {
  template <class T>
  operator T() const;  // never defined: only asked whether a conversion exists
};
// The same as a reference, which a member of any type (std::optional among them) is initialised
// from without a constructor competing.
struct AnyMember {
  template <class T>
  operator T&() const&& noexcept;  // never defined, as above
};

template <class T, std::size_t... I>
constexpr bool brace_initializable(std::index_sequence<I...>) {
  return requires {
    T{((void)I, AnyValue{})...};
  };
}
template <class T, std::size_t... I>
constexpr bool takes_members(std::index_sequence<I...>) {
  return requires {
    T{((void)I, AnyMember{})...};
  };
}

// How many members a record matched by name has: the most initializers it takes, less the one
// its RecordOf base takes.
template <class T, std::size_t count = 0>
constexpr std::size_t named_member_count() {
  if constexpr (count <= kMaxNamedMembers + 1 &&
                takes_members<T>(std::make_index_sequence<count + 1>{})) {
    return named_member_count<T, count + 1>();
  } else {
    return count - 1;
  }
}

// An object of type T to name its members by, never made: only the addresses of its members
// are formed, at compile time.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class T>
extern const T never_made;

template <class T>
struct MemberAddress {
  const T* address;
};

// The compiler writes a template's value argument into the function's name, a member's
// address as the path to it ("(& never_made<quill::Sync>.quill::Sync::remote)" in g++,
// "{&never_made.remote}" in clang): the member's name ends it.
template <auto address>
consteval std::string_view name_in_signature() {
#if defined(__GNUC__) || defined(__clang__)
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::size_t end = signature.rfind('}');
  std::size_t last = end;
  while (last > 0 && (signature[last - 1] == ')' || signature[last - 1] == ' ')) --last;
  std::size_t first = last;
  const auto identifier = [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  while (first > 0 && identifier(signature[first - 1])) --first;
  return signature.substr(first, last - first);
#else
  static_assert(sizeof(address) == 0, "naming a record's members needs g++ or clang");
  return {};
#endif
}

// The id a member stands for: its name, less one '_' at its end, so that `template_` holds the
// argument "template", which C++ keeps as a word of its own.
template <class R, std::size_t I>
consteval std::string_view member_name() {
  constexpr auto& member =
      std::get<I>(members_of<named_member_count<R>()>(never_made<std::remove_cv_t<R>>));
  std::string_view name =
      name_in_signature<MemberAddress<std::remove_cvref_t<decltype(member)>>{&member}>();
  if (name.size() > 1 && name.back() == '_') name.remove_suffix(1);
  return name;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

template <class R, std::size_t... I>
constexpr auto named_fields(std::index_sequence<I...>) {
  using Members = decltype(members_of<named_member_count<R>()>(std::declval<R&>()));
  return std::tuple{NamedMember<R, I, std::remove_reference_t<std::tuple_element_t<I, Members>>>{
      member_name<R, I>()}...};
}

// The type's own name, without the namespaces around it, for messages.
template <class T>
consteval std::string_view type_name() {
#if defined(__GNUC__) || defined(__clang__)
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  std::string_view name = signature.substr(signature.rfind(marker) + marker.size());
  name = name.substr(0, name.find_first_of(";]"));
  if (const std::size_t colons = name.rfind("::"); colons != std::string_view::npos) {
    name.remove_prefix(colons + 2);
  }
  return name;
#else
  static_assert(sizeof(T) == 0, "naming a record needs g++ or clang");
  return {};
#endif
}

}  // namespace detail

// A record's fields: those it lists, or its members, each named as declared.
template <Record R>
constexpr auto fields_of() {
  if constexpr (ListedRecord<R>) {
    return R::fields();
  } else {
    return detail::named_fields<R>(std::make_index_sequence<detail::named_member_count<R>()>{});
  }
}

// The name a record is shown by in messages: the one it lists, or its type's.
template <Record R>
constexpr std::string_view record_name() {
  if constexpr (ListedRecord<R>) {
    return R::name;
  } else {
    return detail::type_name<R>();
  }
}

template <Record R>
inline constexpr std::size_t field_count = std::tuple_size_v<decltype(fields_of<R>())>;

// The member of `record` that `field` (one of fields_of<R>()) names.
template <class R, class T>
constexpr T& member_of(R& record, const Field<std::remove_const_t<R>, T>& field) {
  return record.*field.member;
}
template <class R, std::size_t I, class T>
constexpr auto& member_of(R& record, const NamedMember<std::remove_const_t<R>, I, T>&) {
  return std::get<I>(
      detail::members_of<detail::named_member_count<std::remove_const_t<R>>()>(record));
}

// Calls `visit(field)` for each field in the listed (or declared) order while it returns true;
// returns whether every call did.
template <Record R, class Visit>
constexpr bool for_each_field(Visit&& visit) {
  return std::apply([&](const auto&... field) { return (visit(field) && ...); }, fields_of<R>());
}

namespace detail {

// Whether an aggregate has exactly `count` members: it accepts that many initializers and not
// one more. Asked of the one count a record lists, so a record may have any number of members.
template <class T, std::size_t count>
constexpr bool has_members() {
  return brace_initializable<T>(std::make_index_sequence<count>{}) &&
         !brace_initializable<T>(std::make_index_sequence<count + 1>{});
}

constexpr bool single_value(const Arg& arg, ValueKind kind) {
  return arg.takes_value() && !arg.holds_several() && arg.kind == kind;
}
// An option or positional whose values are gathered into a list: given again (many), several
// each time, or split at a delimiter; not one that takes the rest of the line.
constexpr bool gathers_values(const Arg& arg) {
  return arg.takes_value() && !arg.takes_rest && arg.holds_several();
}
// An option that takes a fixed `count` of values each time it is given, whole.
constexpr bool fixed_values(const Arg& arg, std::size_t count) {
  return arg.form == ArgForm::Option && !arg.until_option && arg.least_values == count &&
         arg.most_values == count && arg.delimiter == '\0';
}
constexpr bool whole_line(const Arg& arg) {
  return arg.takes_rest && arg.kind == ValueKind::Text;
}
// A many option or positional whose values are words: a number's list is not read as words.
constexpr bool many_words(const Arg& arg) {
  return gathers_values(arg) && rule_of(arg.kind).number == NumberForm::None;
}
// A many option or positional whose values are numbers of `kind`.
constexpr bool many_numbers(const Arg& arg, ValueKind kind) {
  return gathers_values(arg) && arg.kind == kind;
}
// The number kind a field of type Number holds: the one of the same width and sign.
template <class Number>
inline constexpr ValueKind number_kind = std::is_same_v<Number, std::uint64_t>   ? ValueKind::U64
                                         : std::is_same_v<Number, std::uint32_t> ? ValueKind::U32
                                         : std::is_same_v<Number, std::int64_t>  ? ValueKind::I64
                                         : std::is_same_v<Number, std::int32_t>  ? ValueKind::I32
                                                                                 : ValueKind::F64;
// A number a field holds: a whole one of either width and sign, or a double.
template <class T>
concept NumberField = std::same_as<T, std::uint64_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::int32_t> || std::same_as<T, double>;
// The number of `arg`'s kind whose bits are `bits`, as a T of that kind.
template <class T>
constexpr T number_from_bits(std::uint64_t bits) {
  if constexpr (std::is_same_v<T, double>) {
    return as_real(bits);
  } else if constexpr (std::is_signed_v<T>) {
    return static_cast<T>(as_signed(bits));
  } else {
    return static_cast<T>(bits);
  }
}
constexpr bool counted_flag(const Arg& arg) {
  return arg.form == ArgForm::Flag && arg.is_counted;
}
// Whether `arg` is of a kind of its own whose values are of type T.
template <class T>
constexpr bool own_kind_of(const Arg& arg) {
  return arg.kind == ValueKind::Own && arg.own_kind->type == type_identity<T>();
}
// `word` read by the kind of its own of `arg`, which has checked it before: a word of the line,
// the default or the environment's.
template <class T>
std::optional<T> read_own(const Arg& arg, std::string_view word) {
  std::optional<T> out;
  arg.own_kind->read_into(word, &out);
  return out;
}
template <class T>
std::optional<T> read_own(const CommandMatch& match, std::size_t index) {
  const auto word = match.text(index);
  if (!word) return std::nullopt;
  return read_own<T>(match.command().arg_list[index], *word);
}

// Whether the constant `Value` of an enumeration names one of its enumerators. Both compilers
// write a template's value argument into the function's name: as the enumerator's qualified
// name when it has one ("Value = (anonymous namespace)::Format::plain"), else as a cast whose
// number follows its last ')' ("Value = (Format)3").
template <auto Value>
constexpr bool names_an_enumerator() {
#if defined(__GNUC__) || defined(__clang__)
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "Value = ";
  constexpr std::size_t at = signature.rfind(marker);
  static_assert(at != std::string_view::npos, "the compiler names a function's value otherwise");
  constexpr std::string_view value = signature.substr(at + marker.size());
  constexpr std::size_t cast_end = value.rfind(')');
  return cast_end == std::string_view::npos || cast_end + 1 == value.size() ||
         value[cast_end + 1] == ':';
#else
  static_assert(sizeof(Value) == 0, "counting an enum's enumerators needs g++ or clang");
  return false;
#endif
}

// Whether a field of type T holds an enum, maybe absent.
template <class T>
inline constexpr bool holds_enum = std::is_enum_v<T>;
template <class T>
inline constexpr bool holds_enum<std::optional<T>> = std::is_enum_v<T>;

// Whether `number` is a value of E's underlying type: past it, a cast would wrap round (or, for
// an enum over bool, turn every number into 1) and name an enumerator again.
template <class E>
constexpr bool fits_underlying(std::size_t number) {
  using Underlying = std::underlying_type_t<E>;
  if constexpr (std::is_same_v<Underlying, bool>) {
    return number <= 1;
  } else {
    return number <=
           static_cast<std::make_unsigned_t<Underlying>>(std::numeric_limits<Underlying>::max());
  }
}

// How many enumerators E has, numbered from 0 as declared (the default numbering): the first
// number from 0 on that names none. The first 64 are looked at one by one, going no further
// than one past the last (a plain enum holds no number much past its enumerators, and a newer
// compiler refuses one); past them, 64 at a time, so an enum of any size is counted well within
// the compilers' depth of templates.
template <class E, std::size_t from, std::size_t... offset>
constexpr std::size_t first_unnamed_of(std::index_sequence<offset...>) {
  std::size_t first = sizeof...(offset);
  ((first != sizeof...(offset) ||
    (fits_underlying<E>(from + offset) && names_an_enumerator<static_cast<E>(from + offset)>()) ||
    (first = offset, false)),
   ...);
  return first;
}
template <class E, std::size_t from = 0>
constexpr std::size_t enumerator_count() {
  constexpr std::size_t kChunk = 64;
  if constexpr (from < kChunk) {
    if constexpr (!fits_underlying<E>(from) || !names_an_enumerator<static_cast<E>(from)>()) {
      return from;
    } else {
      return enumerator_count<E, from + 1>();
    }
  } else {
    constexpr std::size_t unnamed = first_unnamed_of<E, from>(std::make_index_sequence<kChunk>{});
    if constexpr (unnamed < kChunk) {
      return from + unnamed;
    } else {
      return enumerator_count<E, from + kChunk>();
    }
  }
}

}  // namespace detail

// Whether an aggregate record's fields() names as many fields as it has members, so none is
// forgotten.
template <Record R>
constexpr bool lists_every_member() {
  if constexpr (NamedRecord<R>) {
    return true;  // its fields are its members
  } else {
    return detail::has_members<R, field_count<R>>();
  }
}

// How a field of type T holds an argument's value: which declarations fit it (`fits`), whether
// it must always get a value (`needs_value`: neither optional, a list nor a flag), and how a
// match's value is read into it (`read`, false when a field that needs a value got none). One
// specialisation per type, the one place that ties a type to forms and kinds; a new kind of
// argument adds the types that hold it here. A type with none is no argument's field.
template <class T>
struct FieldValue;

// A flag given or not. A counted flag is held by a count (below): a bool would drop the very
// difference between -v and -vv that counting it declares.
template <>
struct FieldValue<bool> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return arg.form == ArgForm::Flag && !arg.is_counted;
  }
  static bool read(const CommandMatch& match, std::size_t index, bool& out);
};

// A negatable flag, empty when it was neither given (as --NAME or --no-NAME) nor defaulted.
template <>
struct FieldValue<std::optional<bool>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return arg.form == ArgForm::Flag && arg.is_negatable;
  }
  static bool read(const CommandMatch& match, std::size_t index, std::optional<bool>& out) {
    out = match.negatable_flag(index);
    return true;
  }
};

// A text kept as given: owned or viewed (a view lives as long as the argument vector). A choice
// too, as the word chosen, for a program that passes it on; one that acts on it holds it as an
// enum (below), so the compiler checks its cases.
template <class Text>
requires std::same_as<Text, std::string> || std::same_as<Text, std::string_view>
struct FieldValue<Text> {
  static constexpr bool needs_value = true;
  static constexpr bool fits(const Arg& arg) {
    return detail::single_value(arg, ValueKind::Text) ||
           detail::single_value(arg, ValueKind::Choice);
  }
  static bool read(const CommandMatch& match, std::size_t index, Text& out) {
    const auto value = match.text(index);
    if (value) out = *value;
    return value.has_value();
  }
};

// std::filesystem::path, told by what it offers rather than by its name, so that a program that
// includes this header and holds no path compiles none of <filesystem>, a large part of what it
// would compile otherwise; one that holds a path has included it to declare the field.
template <class T>
concept FilesystemPath = std::constructible_from<T, std::string_view> && requires(const T& path) {
  typename T::string_type;
  T::preferred_separator;
  path.native();
  path.root_name();
  path.extension();
};

template <FilesystemPath Path>
struct FieldValue<Path> {
  static constexpr bool needs_value = true;
  static constexpr bool fits(const Arg& arg) { return detail::single_value(arg, ValueKind::Path); }
  static bool read(const CommandMatch& match, std::size_t index, Path& out) {
    const auto value = match.text(index);
    if (value) out = Path{*value};
    return value.has_value();
  }
};

// A number of the kind of the same width and sign, which matching has range-checked; or how
// many times a counted flag was given (0 when not), which either unsigned width holds.
template <detail::NumberField Number>
struct FieldValue<Number> {
  static constexpr bool needs_value = true;
  static constexpr bool fits(const Arg& arg) {
    return (std::is_unsigned_v<Number> && detail::counted_flag(arg)) ||
           detail::single_value(arg, detail::number_kind<Number>) ||
           (detail::single_value(arg, ValueKind::Own) && detail::own_kind_of<Number>(arg));
  }
  static bool read(const CommandMatch& match, std::size_t index, Number& out) {
    const auto value = match.number(index);
    if (!value && !match.command().arg_list[index].takes_value()) {  // a counted flag
      out = static_cast<Number>(match.count(index));
      return true;
    }
    // A kind of its own keeps no number: its function reads the word (a size in bytes).
    if (!value && match.command().arg_list[index].kind == ValueKind::Own) {
      const auto own = detail::read_own<Number>(match, index);
      out = own.value_or(Number{});
      return own.has_value();
    }
    out = detail::number_from_bits<Number>(value.value_or(0));
    return value.has_value();
  }
};

// One of the declared choices, as the enumerator at its place: the enum's enumerators, numbered
// from 0 as declared, stand for the choices in the order declared, as many of each (checked).
// A switch over the field is then checked by the compiler for a choice left out.
template <class E>
requires(std::is_enum_v<E> && !kind_value<E>) struct FieldValue<E> {
  static constexpr bool needs_value = true;
  static constexpr bool fits(const Arg& arg) {
    return detail::single_value(arg, ValueKind::Choice) &&
           arg.choice_list.size() == detail::enumerator_count<E>();
  }
  static bool read(const CommandMatch& match, std::size_t index, E& out) {
    const auto place = match.choice(index);
    if (place) out = static_cast<E>(*place);
    return place.has_value();
  }
};

// Any single value that may be absent: empty when neither given nor defaulted. A flag, counted
// or not, always has one.
template <class T>
requires(FieldValue<T>::needs_value) struct FieldValue<std::optional<T>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return arg.takes_value() && FieldValue<T>::fits(arg);
  }
  static bool read(const CommandMatch& match, std::size_t index, std::optional<T>& out) {
    if constexpr (std::is_enum_v<T> && !kind_value<T>) {
      const auto place = match.choice(index);
      if (place) out.emplace(static_cast<T>(*place));
    } else if constexpr (detail::NumberField<T>) {
      const auto value = match.number(index);
      if (value) {
        out.emplace(detail::number_from_bits<T>(*value));
      } else if (match.command().arg_list[index].kind == ValueKind::Own) {
        out = detail::read_own<T>(match, index);
      }
    } else if constexpr (kind_value<T>) {
      out = detail::read_own<T>(match, index);
    } else if (const auto value = match.text(index)) {
      out.emplace(*value);
    }
    return true;
  }
};

// The words of a list that takes the rest of the line, copied.
template <>
struct FieldValue<std::vector<std::string>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) { return detail::whole_line(arg); }
  static bool read(const CommandMatch& match, std::size_t index, std::vector<std::string>& out);
};
// The words of any list in the order given, viewed in the argument vector: one that takes the
// rest of the line, or the values collected by a many option or positional (its default as one
// value when none was given). A vector of views, not a view of the match, so a record outlives
// the matches it was read from, as a text field's view does; the argument vector must still be
// there. (No copies for a many list: telling one from the rest of the line when reading copies
// would cost every program that reads those.)
template <>
struct FieldValue<std::vector<std::string_view>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return detail::whole_line(arg) || detail::many_words(arg);
  }
  static bool read(const CommandMatch& match, std::size_t index,
                   std::vector<std::string_view>& out);
};
// The paths of a many option or positional of paths, in the order given (its default as one
// when none was given).
template <FilesystemPath Path>
struct FieldValue<std::vector<Path>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return detail::many_words(arg) && arg.kind == ValueKind::Path;
  }
  static bool read(const CommandMatch& match, std::size_t index, std::vector<Path>& out) {
    const ValueList values = match.values(index);
    out.assign(values.begin(), values.end());
    return true;
  }
};
// The numbers of a many option or positional of the number kind of that width and sign, in the
// order given (its default as one when none was given); matching has range-checked each.
template <detail::NumberField Number>
struct FieldValue<std::vector<Number>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return detail::many_numbers(arg, detail::number_kind<Number>) ||
           (detail::many_numbers(arg, ValueKind::Own) && detail::own_kind_of<Number>(arg));
  }
  static bool read(const CommandMatch& match, std::size_t index, std::vector<Number>& out) {
    const Arg& arg = match.command().arg_list[index];
    out.clear();
    if (arg.kind == ValueKind::Own) {
      for (const std::string_view value : match.values(index)) {
        out.push_back(detail::read_own<Number>(arg, value).value_or(Number{}));
      }
      return true;
    }
    for (const std::string_view value : match.values(index)) {
      out.push_back(detail::number_from_bits<Number>(checked_value(arg, value).value_or(0)));
    }
    return true;
  }
};
// The values of an option that takes `N` each time it is given ("--pair KEY VALUE"), each time's
// as one array, in the order given: none when it was not.
template <std::size_t N>
struct FieldValue<std::vector<std::array<std::string_view, N>>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return N > 1 && detail::fixed_values(arg, N) && rule_of(arg.kind).number == NumberForm::None;
  }
  static bool read(const CommandMatch& match, std::size_t index,
                   std::vector<std::array<std::string_view, N>>& out) {
    out.clear();
    const ValueList values = match.values(index);
    for (std::size_t k = 0; k + N <= values.size(); k += N) {
      std::array<std::string_view, N>& one = out.emplace_back();
      for (std::size_t v = 0; v < N; ++v) one[v] = values[k + v];
    }
    return true;
  }
};

// The words of a list that takes the rest of the line, viewed where they stand in the argument
// vector (a many list's words do not stand together there).
template <>
struct FieldValue<std::span<const std::string>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) { return detail::whole_line(arg); }
  static bool read(const CommandMatch& match, std::size_t index,
                   std::span<const std::string>& out) {
    out = match.list(index);
    return true;
  }
};

// A value of a kind of the program's own (OwnKind), of the type its function reads words into:
// a type the program marks as one by kind_value (value_kinds.hpp), as the engine marks
// std::chrono's durations. A number is held as numbers are (above).
template <class T>
requires(kind_value<T> && !detail::NumberField<T>) struct FieldValue<T> {
  static constexpr bool needs_value = true;
  static constexpr bool fits(const Arg& arg) {
    return detail::single_value(arg, ValueKind::Own) && detail::own_kind_of<T>(arg);
  }
  static bool read(const CommandMatch& match, std::size_t index, T& out) {
    auto value = detail::read_own<T>(match, index);
    if (value) out = std::move(*value);
    return value.has_value();
  }
};
// The values of a many option or positional of such a kind, in the order given.
template <class T>
requires(kind_value<T> && !detail::NumberField<T>) struct FieldValue<std::vector<T>> {
  static constexpr bool needs_value = false;
  static constexpr bool fits(const Arg& arg) {
    return detail::many_numbers(arg, ValueKind::Own) && detail::own_kind_of<T>(arg);
  }
  static bool read(const CommandMatch& match, std::size_t index, std::vector<T>& out) {
    const Arg& arg = match.command().arg_list[index];
    out.clear();
    for (const std::string_view value : match.values(index)) {
      if (auto one = detail::read_own<T>(arg, value)) out.push_back(std::move(*one));
    }
    return true;
  }
};

// A type some argument can fill.
template <class T>
concept ArgumentField = requires(const Arg& arg) {
  { FieldValue<T>::fits(arg) } -> std::same_as<bool>;
};

// The first disagreement between a record and the declaration it reads: the field or argument
// concerned and what is wrong, as facts; empty when they agree.
struct RecordFault {
  std::string_view subject_kind;  // "field" or "argument"
  std::string_view subject;       // its name or id
  std::string_view problem;       // what is wrong, after the subject
  std::string_view detail;        // what follows it: the type a kind of one's own is held by

  constexpr bool empty() const { return problem.empty(); }
};

// The fault as one line: "field 'prority' has no argument of that id".
constexpr ConstantText describe(const RecordFault& fault) {
  ConstantText out;
  if (fault.empty()) return out;
  out.append(fault.subject_kind).append(" '").append(fault.subject).append("' ");
  return out.append(fault.problem).append(fault.detail);
}

namespace detail {

// What `arg` is and the field types that hold it, for a field of another type: first the kinds
// a field is most often mistaken for.
constexpr std::string_view what_holds(const Arg& arg) {
  if (counted_flag(arg)) {
    return "is a counted flag, which its field cannot hold: make the field a count "
           "(std::uint32_t or std::uint64_t)";
  }
  if (arg.form == ArgForm::Option && arg.most_values > 1 && !arg.until_option &&
      arg.delimiter == '\0' && rule_of(arg.kind).number == NumberForm::None) {
    return "takes several values each time, which its field cannot hold: make the field a "
           "std::vector<std::array<std::string_view, N>> (each time's N values) or a "
           "std::vector<std::string_view>";
  }
  if (many_words(arg) && arg.kind == ValueKind::Path) {
    return "takes many paths, which its field cannot hold: make the field a "
           "std::vector<std::filesystem::path> or std::vector<std::string_view>";
  }
  if (many_words(arg)) {
    return "takes many values, which its field cannot hold: make the field a "
           "std::vector<std::string_view>";
  }
  if (gathers_values(arg)) {
    return "takes many numbers, which its field cannot hold: make the field a std::vector of "
           "the number's type (std::uint32_t, std::uint64_t, std::int32_t, std::int64_t or "
           "double, as its kind)";
  }
  if (arg.form == ArgForm::Flag) {
    return "is declared with a form or value kind its field cannot hold: a flag, held by bool";
  }
  if (arg.takes_rest) {
    return "is declared with a form or value kind its field cannot hold: the rest of the line, "
           "held by std::vector<std::string_view>, std::vector<std::string> or "
           "std::span<const std::string>";
  }
  return rule_of(arg.kind).field_fault;
}

}  // namespace detail

// What keeps a field of type T from holding the argument `arg`; empty when it can. The one rule
// for a field, read by the compile-time check of records and by reading by id alike.
template <ArgumentField T>
constexpr std::string_view field_problem(const Arg& arg) {
  if (!FieldValue<T>::fits(arg)) {
    if (detail::holds_enum<T> && detail::single_value(arg, ValueKind::Choice)) {
      return "has not as many choices as its field's enum has enumerators: give the enum one "
             "enumerator per choice, in the order declared, numbered from 0";
    }
    return detail::what_holds(arg);
  }
  if (FieldValue<T>::needs_value && arg.takes_value() && !arg.default_text &&
      !arg.must_be_given()) {
    return "may be left without a value, which its field cannot hold: declare it required, give "
           "it a default or make the field optional";
  }
  return {};
}

// What a fault `problem` of `arg` goes on with: for one of a kind of its own that its field
// cannot hold, the type that holds it.
constexpr std::string_view own_kind_detail(const Arg& arg, std::string_view problem) {
  if (arg.kind != ValueKind::Own || problem != rule_of(ValueKind::Own).field_fault) return {};
  return arg.own_kind->type_name;
}

// Where record R and `declared` first disagree. A field of a type no argument fills (a program's
// own, such as a group of subcommand records) is checked by `other_field(field)`, which answers
// its RecordFault; without one such a field does not compile.
template <Record R, class OtherField>
constexpr RecordFault record_fault(const Command& declared, OtherField&& other_field) {
  RecordFault fault;
  for_each_field<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::type;
    if constexpr (!ArgumentField<T>) {
      fault = other_field(field);
    } else {
      const std::size_t index = declared.index_of(field.name);
      if (index == Command::npos) {
        fault = {"field", field.name, "has no argument of that id", {}};
      } else {
        // Named as declared: the declaration's own text, which a compiler shows as it stands.
        const Arg& arg = declared.arg_list[index];
        const std::string_view problem = field_problem<T>(arg);
        fault = {"argument", arg.id, problem, own_kind_detail(arg, problem)};
      }
    }
    return fault.empty();
  });
  if (!fault.empty()) return fault;
  for (const Arg& arg : declared.arg_list) {
    bool filled = false;
    for_each_field<R>([&](const auto& field) {
      filled = filled || field.name == arg.id;
      return !filled;
    });
    if (!filled) return {"argument", arg.id, "fills no field of the record", {}};
  }
  return fault;
}

template <Record R>
constexpr RecordFault record_fault(const Command& declared) {
  // A field of a type no argument fills (an int, say) is named with the types that would hold
  // its argument.
  return record_fault<R>(declared, [&declared](const auto& field) -> RecordFault {
    const std::size_t index = declared.index_of(field.name);
    if (index == Command::npos) return {"field", field.name, "has no argument of that id", {}};
    const Arg& arg = declared.arg_list[index];
    const std::string_view problem = detail::what_holds(arg);
    return {"argument", arg.id, problem, own_kind_detail(arg, problem)};
  });
}

namespace detail {

// Instantiated only when they disagree; g++ shows how as the template argument.
template <FixedText Disagreement>
struct RecordAndDeclarationDisagree {
  static_assert(sizeof(Disagreement) == 0,
                "the record and the declaration it reads disagree as this template's argument "
                "says (record, command: field or argument and what is wrong); fix the field or "
                "the declaration");
  static constexpr bool value = false;
};

// Reached only when they disagree, and not a constant expression: clang shows the arguments of
// this call as text.
constexpr void the_record_and_its_declaration_disagree(const char* record, const char* command,
                                                       const char* subject, const char* problem,
                                                       const char* detail) {
  if (record != nullptr || command != nullptr || subject != nullptr || problem != nullptr ||
      detail != nullptr) {
    throw "fix the field or the declaration";
  }
}

template <Record R>
constexpr bool stop_at_record_fault(const Command& declared) {
  const RecordFault fault = record_fault<R>(declared);
  if (fault.empty()) return true;
  const std::string_view record = record_name<R>();
  the_record_and_its_declaration_disagree(record.data(), declared.word.data(), fault.subject.data(),
                                          fault.problem.data(), fault.detail.data());
  return false;
}

// The place among R's fields of the first one whose name no argument has, or the count.
template <Record R>
constexpr std::size_t first_unknown_field(const Command& declared) {
  std::size_t place = 0;
  for_each_field<R>([&](const auto& field) {
    if (declared.index_of(field.name) == Command::npos) return false;
    ++place;
    return true;
  });
  return place;
}

// clang shows the arguments of a call only where they are the text of a literal, which a name
// the compiler gave a member is not: for a record matched by name, the record and its member
// at fault are shown by the template this check is instantiated as
// ("NamedRecordCheck<quill::SyncRead, {&never_made.timout}>"), the rest by the call.
template <class R, auto member_at_fault>
struct NamedRecordCheck {
  static constexpr bool value = stop_at_record_fault<R>(declaration_of<R>());
};

template <Record R>
constexpr bool stop_at_named_record_fault() {
  constexpr std::size_t place = first_unknown_field<R>(declaration_of<R>());
  if constexpr (place < field_count<R>) {
    constexpr auto& member =
        std::get<place>(members_of<named_member_count<R>()>(never_made<std::remove_cv_t<R>>));
    return NamedRecordCheck<R,
                            MemberAddress<std::remove_cvref_t<decltype(member)>>{&member}>::value;
  } else {
    return NamedRecordCheck<R, 0>::value;
  }
}

template <Record R>
constexpr ConstantText record_fault_text(const Command& declared) {
  const RecordFault fault = record_fault<R>(declared);
  ConstantText out;
  if (fault.empty()) return out;
  out.append(record_name<R>()).append(", ").append(declared.word).append(": ");
  return out.append(describe(fault).view());
}

}  // namespace detail

// True when record R reads its declaration soundly; otherwise fails to compile, naming the
// record, the command, the field or argument and what is wrong (g++ in the template argument of
// the failed assertion, clang in the arguments of the call
// the_record_and_its_declaration_disagree).
template <DeclaredRecord R>
constexpr bool record_matches() {
#if defined(__clang__)
  if constexpr (NamedRecord<R>) {
    return detail::stop_at_named_record_fault<R>();
  } else {
    constexpr bool agree = detail::stop_at_record_fault<R>(declaration_of<R>());
    return agree;
  }
#else
  constexpr ConstantText fault = detail::record_fault_text<R>(declaration_of<R>());
  if constexpr (fault.empty()) {
    return true;
  } else {
    return detail::RecordAndDeclarationDisagree<FixedText<fault.size + 1>{fault.view()}>::value;
  }
#endif
}

// Where each field of R is declared among the arguments of `command` (npos for a field no
// argument fills): worked out once, at compile time for a constant declaration, so reading
// never looks an argument up by its id.
template <Record R>
constexpr std::array<std::size_t, field_count<R>> declared_indexes(const Command& command) {
  std::array<std::size_t, field_count<R>> indexes{};
  std::size_t k = 0;
  for_each_field<R>([&](const auto& field) {
    indexes[k++] = command.index_of(field.name);
    return true;
  });
  return indexes;
}

// Record R read from `match`, if it is a match of R's declaration (the very one, compared by
// address); nothing for a match of another command. Checked against the declaration while
// compiling, so every field that needs a value gets one.
template <DeclaredRecord R>
std::optional<R> read_record(const CommandMatch& match) {
  static_assert(record_matches<R>());
  [[maybe_unused]] static constexpr auto indexes = declared_indexes<R>(declaration_of<R>());
  if (&match.command() != &declaration_of<R>()) return std::nullopt;
  std::optional<R> record{std::in_place};
  std::size_t position = 0;
  for_each_field<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::type;
    // A field of another type has failed the check above; reading it would only add errors.
    if constexpr (ArgumentField<T>) {
      FieldValue<T>::read(match, indexes[position++], member_of(*record, field));
    }
    return true;
  });
  return record;
}

// Why a value could not be read by id.
struct ReadFault {
  enum class Kind : unsigned char {
    NoSuchId,   // the command declares no argument of this id
    WrongKind,  // the argument cannot be held by the type asked for (field_problem says why)
  };
  Kind kind;
  std::string_view id;
  friend bool operator==(const ReadFault&, const ReadFault&) = default;
};

// The value of the argument `id` of the matched command as a T, by the same rule as a record's
// field: std::optional<std::string_view> for a text that may be absent, bool for a flag, and so
// on. For a tree built while the program runs; a constant tree's reads are checked at compile
// time by read_record instead.
template <ArgumentField T>
Expected<T, ReadFault> read_by_id(const CommandMatch& match, std::string_view id) {
  const std::size_t index = match.command().index_of(id);
  if (index == Command::npos) return ReadFault{ReadFault::Kind::NoSuchId, id};
  if (!field_problem<T>(match.command().arg_list[index]).empty()) {
    return ReadFault{ReadFault::Kind::WrongKind, id};
  }
  T value{};
  FieldValue<T>::read(match, index, value);
  return value;
}

}  // namespace cmdline
