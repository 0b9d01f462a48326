// Hashing of names for the tables that file them: a command's long and short option names and
// subcommand words when its tree is indexed, and ids and names when a declaration is checked.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline::detail {

// The hash of a name of `size` characters from its length and its first and last eight
// characters (four, or three single ones, for shorter names), so that it costs the same for any
// length; the table's probes and comparisons sort out the rest. `load(from, bytes)` gives the
// characters from `from` on as a little-endian number.
template <class Load>
constexpr std::uint32_t mix_name(std::size_t size, Load load) noexcept {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (size >= 8) {
    first = load(0, 8);
    last = load(size - 8, 8);
  } else if (size >= 4) {
    first = load(0, 4);
    last = load(size - 4, 4);
  } else if (size > 0) {
    first = load(0, 1) | load(size / 2, 1) << 8 | load(size - 1, 1) << 16;
  }
  const std::uint64_t mixed = (first ^ (last * 0x9E3779B97F4A7C15u) ^ size) * 0xBF58476D1CE4E5B9u;
  return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed);
}

template <class CharAt>
constexpr std::uint32_t hash_chars(std::size_t size, CharAt char_at) noexcept {
  return mix_name(size, [&](std::size_t from, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < bytes; ++k) {
      value |= std::uint64_t{static_cast<unsigned char>(char_at(from + k))} << (8 * k);
    }
    return value;
  });
}

// The hash of a word as given; at run time read eight bytes at a time where the machine's order
// is the one the hash reads.
constexpr std::uint32_t name_hash(std::string_view name) noexcept {
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
    return mix_name(name.size(), [&](std::size_t from, std::size_t bytes) {
      std::uint64_t value = 0;
      std::memcpy(&value, name.data() + from, bytes);
      return value;
    });
  }
  return hash_chars(name.size(), [&](std::size_t k) { return name[k]; });
}

// The hash of the long name of the argument with id `id`: the hash of the id as a long name
// would be given, every '_' written '-'.
constexpr std::uint32_t long_name_hash(std::string_view id) noexcept {
  return hash_chars(id.size(), [&](std::size_t k) { return long_name_char(id[k]); });
}

// Slots of an open-addressed table for `names` names: a power of two at least twice as many,
// so that probes stay short; none for no names.
constexpr std::uint32_t table_size(std::size_t names) noexcept {
  if (names == 0) return 0;
  std::uint32_t size = 2;
  while (size < 2 * names) size *= 2;
  return size;
}

// Whether a word as given is a filed name. At run time it compares eight bytes at a time, the
// last eight (or four) overlapping the ones before, without the call a string comparison makes:
// most names are a few bytes long.
constexpr bool same_word(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  const std::size_t n = a.size();
  if (std::is_constant_evaluated() || n < 4) return a == b;
  const auto load = [](std::string_view text, std::size_t from, std::size_t bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, text.data() + from, bytes);
    return value;
  };
  if (n < 8)
    return ((load(a, 0, 4) ^ load(b, 0, 4)) | (load(a, n - 4, 4) ^ load(b, n - 4, 4))) == 0;
  for (std::size_t at = 0; at + 8 < n; at += 8) {
    if (load(a, at, 8) != load(b, at, 8)) return false;
  }
  return load(a, n - 8, 8) == load(b, n - 8, 8);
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
