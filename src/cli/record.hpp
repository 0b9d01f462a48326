// What every command record shares. A record lists its fields once, in declaration order, as
// `fields()`: name and member. That one list drives the conversion from matches, the debug text
// and equality, and a check below makes sure it names every member.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace kite::cli {

template <class Record, class T>
struct Field {
  using type = T;
  std::string_view name;
  T Record::*member;
};
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

template <class T>
concept Record = requires {
  { T::name } -> std::convertible_to<std::string_view>;
  T::fields();
};

namespace detail {

struct AnyValue {
  template <class T>
  operator T() const;  // never defined: only asked whether a conversion exists
};

template <class T, std::size_t... I>
constexpr bool brace_initializable(std::index_sequence<I...>) {
  return requires {
    T{((void)I, AnyValue{})...};
  };
}

// The number of members of an aggregate: the most initializers it accepts.
template <class T, std::size_t N = 0>
constexpr std::size_t member_count() {
  if constexpr (N > 16 || !brace_initializable<T>(std::make_index_sequence<N + 1>{})) {
    return N;
  } else {
    return member_count<T, N + 1>();
  }
}

}  // namespace detail

// A group of commands: a union of records of which a subcommand selects one, like the
// top-level commands or those of `live`. A record's field of such a type is filled by the
// subcommand matched below the record's own command.
template <class T>
concept CommandGroup = requires(T group) {
  typename T::Variant;
  group.value;
};

template <Record R>
constexpr bool lists_every_member() {
  return std::tuple_size_v<decltype(R::fields())> == detail::member_count<R>();
}

// Calls `visit(field)` for each field in declaration order while it returns true; returns
// whether every call did.
template <Record R, class Visit>
constexpr bool for_each_field(Visit&& visit) {
  return std::apply([&](const auto&... field) { return (visit(field) && ...); }, R::fields());
}

template <Record R>
bool operator==(const R& left, const R& right) {
  return for_each_field<R>(
      [&](const auto& field) { return left.*field.member == right.*field.member; });
}

// Debug text: one line, as described for failure messages.
void append_debug(std::string& out, std::string_view text);
inline void append_debug(std::string& out, const std::string& text) {
  append_debug(out, std::string_view{text});
}
void append_debug(std::string& out, const std::filesystem::path& path);
void append_debug(std::string& out, bool flag);
void append_debug(std::string& out, std::uint64_t number);
void append_debug(std::string& out, std::uint32_t number);

template <class T>
void append_debug(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  append_debug(out, *value);
  out += ")";
}

void append_debug(std::string& out, const std::vector<std::string>& list);

template <Record R>
void append_debug(std::string& out, const R& record) {
  out += R::name;
  if constexpr (std::tuple_size_v < decltype(R::fields()) >> 0) {
    out += " { ";
    bool first = true;
    for_each_field<R>([&](const auto& field) {
      if (!first) out += ", ";
      first = false;
      out += field.name;
      out += ": ";
      append_debug(out, record.*field.member);
      return true;
    });
    out += " }";
  }
}

template <class T>
std::string debug_text(const T& value) {
  std::string out;
  append_debug(out, value);
  return out;
}

}  // namespace kite::cli
