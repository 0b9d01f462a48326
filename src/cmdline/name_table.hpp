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
// characters (four, or three single ones, for shorter names), and for a name of more than
// sixteen every eight between, so that names that differ only in their middle do not all meet
// in one slot; the table's probes and comparisons sort out the rest. `load(from, bytes)` gives
// the characters from `from` on as a little-endian number.
// The last product is taken whole, both halves folded together: a product's low half carries
// each bit only upwards, and its high half brings every bit, the top byte of a load (the last
// character of a name of eight or more) among them, down to the low bits a slot is taken from.
// One instruction makes both halves.
__extension__ using Product = unsigned __int128;  // g++ and clang, at compile and run time
constexpr std::uint32_t mix(std::size_t size, std::uint64_t first, std::uint64_t last) noexcept {
  const std::uint64_t joined = first ^ (last * 0x9E3779B97F4A7C15u) ^ size;
  const Product product = Product{joined} * 0xBF58476D1CE4E5B9u;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(product >> 64) ^
                                    static_cast<std::uint64_t>(product));
}
// The characters of a name of more than sixteen between its first and last eight, eight at a
// time, folded into one number.
template <class Load>
constexpr std::uint64_t middle_of(std::size_t size, Load load) noexcept {
  std::uint64_t folded = 0;
  for (std::size_t at = 8; at + 8 < size; at += 8) {
    folded = (folded ^ load(at, 8)) * 0xD6E8FEB86659FD93u;
  }
  return folded;
}
// One expression: constant evaluation counts statements against its budget.
template <class Load>
constexpr std::uint32_t mix_name(std::size_t size, Load load) noexcept {
  return size >= 8   ? mix(size, load(0, 8) ^ middle_of(size, load), load(size - 8, 8))
         : size >= 4 ? mix(size, load(0, 4), load(size - 4, 4))
         : size > 0  ? mix(size, load(0, 1) | load(size / 2, 1) << 8 | load(size - 1, 1) << 16, 0)
                     : mix(0, 0, 0);
}

// `bytes` (at most eight) characters of `chars` as a little-endian number, each '_' read as '-'
// when `long_form`. Written out as one expression: constant evaluation counts the statements
// and calls it runs against a budget, and a loop would spend several a byte.
constexpr std::uint64_t load_chars(const char* chars, std::size_t bytes, bool long_form) noexcept {
  return (bytes > 0 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[0] == '_' ? '-' : chars[0])}
                          << 0
                    : 0) |
         (bytes > 1 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[1] == '_' ? '-' : chars[1])}
                          << 8
                    : 0) |
         (bytes > 2 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[2] == '_' ? '-' : chars[2])}
                          << 16
                    : 0) |
         (bytes > 3 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[3] == '_' ? '-' : chars[3])}
                          << 24
                    : 0) |
         (bytes > 4 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[4] == '_' ? '-' : chars[4])}
                          << 32
                    : 0) |
         (bytes > 5 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[5] == '_' ? '-' : chars[5])}
                          << 40
                    : 0) |
         (bytes > 6 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[6] == '_' ? '-' : chars[6])}
                          << 48
                    : 0) |
         (bytes > 7 ? std::uint64_t{static_cast<unsigned char>(
                          long_form && chars[7] == '_' ? '-' : chars[7])}
                          << 56
                    : 0);
}

// The hash of `name`, every '_' read as '-' when `long_form`, the same at compile and run time:
// mix_name written out, as calls through a loader cost a constant tree's check a step each.
constexpr std::uint32_t portable_hash(std::string_view name, bool long_form) noexcept {
  const char* c = name.data();
  const std::size_t n = name.size();
  return n >= 8   ? mix(n,
                        load_chars(c, 8, long_form) ^
                            middle_of(n,
                                      [&](std::size_t from, std::size_t bytes) {
                                      return load_chars(c + from, bytes, long_form);
                                    }),
                        load_chars(c + n - 8, 8, long_form))
         : n >= 4 ? mix(n, load_chars(c, 4, long_form), load_chars(c + n - 4, 4, long_form))
         : n > 0  ? mix(n,
                        load_chars(c, 1, long_form) | load_chars(c + n / 2, 1, long_form) << 8 |
                            load_chars(c + n - 1, 1, long_form) << 16,
                        0)
                  : mix(0, 0, 0);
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
  return portable_hash(name, false);
}

// The hash of the long name of the argument with id `id`: the hash of the id as a long name
// would be given, every '_' written '-'.
constexpr std::uint32_t long_name_hash(std::string_view id) noexcept {
  return portable_hash(id, true);
}

// A name's hash under a secret key, for the tables of a tree built while the program runs, whose
// names may come from data (a plugin list, a grammar file): names chosen to meet under the public
// hash above would make each lookup, and the declaration check, a scan of them all. SipHash-1-3,
// keyed by a number each process draws at random: without it, no input can aim at a slot. Each
// '_' is read as '-' when `long_form`, as long_name_hash() reads it.
struct HashKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// The key of this process, drawn once, when first asked for.
const HashKey& process_hash_key() noexcept;

inline std::uint32_t keyed_hash(std::string_view name, bool long_form,
                                const HashKey& key) noexcept {
  std::uint64_t v0 = key.k0 ^ 0x736F6D6570736575u;
  std::uint64_t v1 = key.k1 ^ 0x646F72616E646F6Du;
  std::uint64_t v2 = key.k0 ^ 0x6C7967656E657261u;
  std::uint64_t v3 = key.k1 ^ 0x7465646279746573u;
  const auto round = [&] {
    v0 += v1;
    v1 = std::rotl(v1, 13) ^ v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16) ^ v2;
    v0 += v3;
    v3 = std::rotl(v3, 21) ^ v0;
    v2 += v1;
    v1 = std::rotl(v1, 17) ^ v2;
    v2 = std::rotl(v2, 32);
  };
  // Bytes from `at`, at most eight, as a little-endian number.
  const auto load = [&](std::size_t at, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < bytes; ++k) {
      const char c = long_form && name[at + k] == '_' ? '-' : name[at + k];
      value |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * k);
    }
    return value;
  };
  const std::size_t size = name.size();
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    const std::uint64_t block = load(at, 8);
    v3 ^= block;
    round();
    v0 ^= block;
  }
  const std::uint64_t last = load(at, size - at) | std::uint64_t{size & 0xFF} << 56;
  v3 ^= last;
  round();
  v0 ^= last;
  v2 ^= 0xFF;
  round();
  round();
  round();
  const std::uint64_t hash = v0 ^ v1 ^ v2 ^ v3;
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The hash of a name the declaration check files: the public one while compiling, where a
// constant tree is checked, and the keyed one at run time, where the names may come from data.
// One statement, as a call of long_name_hash() was: constant evaluation counts them against its
// budget.
constexpr std::uint32_t checked_name_hash(std::string_view name, bool long_form) noexcept {
  return std::is_constant_evaluated() ? portable_hash(name, long_form)
                                      : keyed_hash(name, long_form, process_hash_key());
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
  if (std::is_constant_evaluated()) return a == b;
  if (n < 4) {
    for (std::size_t k = 0; k < n; ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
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

// Whether `a` and `b` hold the same characters: one statement a character while compiling,
// where a string_view comparison spends several on each (libstdc++ compares them by calls).
constexpr bool same_text(std::string_view a, std::string_view b) noexcept {
  const char* const x = a.data();
  const char* const y = b.data();
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (x[k] != y[k]) return false;
  return true;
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
