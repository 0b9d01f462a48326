// What every command record shares. A record lists its fields once, in declaration order, as
// `fields()`: name and member. That one list drives the conversion from matches, the debug text
// and equality; model.cpp checks that it names every member.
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

#include "cmdline/record.hpp"

namespace kite::cli {

// A record's fields and how they are read and checked are the engine's (cmdline/record.hpp);
// the model adds its debug text and equality.
using cmdline::Field;
using cmdline::for_each_field;
using cmdline::lists_every_member;
using cmdline::Record;

// A group of commands: a union of records of which a subcommand selects one, like the
// top-level commands or those of `live`. A record's field of such a type is filled by the
// subcommand matched below the record's own command.
template <class T>
concept CommandGroup = requires(T group) {
  typename T::Variant;
  group.value;
};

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
