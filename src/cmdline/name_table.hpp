// Hashing of names for the tables that file them: a command's long and short option names and
// subcommand words when its tree is indexed, and ids and names when a declaration is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline::detail {

// FNV-1a over the characters of a long name, so that an id and its long name hash alike.
constexpr std::uint32_t name_hash(std::string_view name) noexcept {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(long_name_char(c))) * 16777619u;
  }
  return hash;
}

// Slots of an open-addressed table for `names` names: a power of two at least twice as many,
// so that probes stay short; none for no names.
constexpr std::uint32_t table_size(std::size_t names) noexcept {
  if (names == 0) return 0;
  std::uint32_t size = 2;
  while (size < 2 * names) size *= 2;
  return size;
}

// Whether `given` (without its dashes) is the long name of the argument with id `id`.
constexpr bool same_long_name(std::string_view given, std::string_view id) noexcept {
  if (given.size() != id.size()) return false;
  for (std::size_t k = 0; k < id.size(); ++k) {
    if (long_name_char(id[k]) != given[k]) return false;
  }
  return true;
}

// Whether the arguments with ids `a` and `b` have the same long name.
constexpr bool ids_share_long_name(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (long_name_char(a[k]) != long_name_char(b[k])) return false;
  }
  return true;
}

}  // namespace cmdline::detail
