// Two kinds the engine ships, made as any program makes a kind of its own (OwnKind): a duration
// read into std::chrono::milliseconds and a size in bytes read into std::uint64_t. Their
// functions are constexpr, so a constant tree's default they refuse is a fault found while
// compiling.
//
// A duration is one or more parts, each a whole number and a unit, the units from the largest
// to the smallest, each at most once: "90s", "5m", "1h30m", "2d12h", "250ms", "0s". The units
// are d (24 hours), h, m, s and ms. A bare number is refused (is "90" seconds or minutes?), as
// are a sign, a fraction ("1.5h": write "1h30m"), blanks, upper case ("1H") and a duration
// past what std::chrono::milliseconds holds (about 292 million years).
//
// A size is a whole number of bytes and at most one unit: a bare number is bytes, "B" too;
// K, M, G, T, P and E are powers of 1024 (as GNU sort -S and du read "10K"), as are KiB, MiB,
// GiB, TiB, PiB and EiB; kB or KB, MB, GB, TB, PB and EB are powers of 1000. "10K" is 10240,
// "4MiB" 4194304, "1G" 1073741824, "5MB" 5000000. A sign, a fraction ("1.5G"), blanks, any
// other unit and a size past 18446744073709551615 bytes are refused.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <string_view>

#include "cmdline/value_kinds.hpp"

namespace cmdline {

// A record's field of any std::chrono duration is of a kind of one's own; the duration kind's
// own type is std::chrono::milliseconds, which the field is checked against.
template <class Rep, class Period>
inline constexpr bool kind_value<std::chrono::duration<Rep, Period>> = true;

namespace detail {

constexpr bool is_digit(char c) noexcept {
  return c >= '0' && c <= '9';
}
constexpr bool is_blank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Why a word that is not digits where digits must be is refused, for both kinds: a sign, a
// blank or anything else.
constexpr std::string_view not_a_number_reason(char c, std::string_view what) noexcept {
  if (c == '-' || c == '+')
    return what == "duration" ? "a duration has no sign" : "a size has no sign";
  if (is_blank(c))
    return what == "duration" ? "a duration holds no blanks" : "a size holds no blanks";
  return what == "duration"
             ? "expected a whole number and a unit, such as 90s, 5m or 1h30m"
             : "expected a whole number of bytes and a unit, such as 10K, 4MiB or 1G";
}

// The digits at `at` as a number up to `most`, `at` moved past them; none past `most` (the
// digits are still passed over).
constexpr std::optional<std::uint64_t> digits_at(std::string_view word, std::size_t& at,
                                                 std::uint64_t most) noexcept {
  std::uint64_t value = 0;
  bool over = false;
  for (; at < word.size() && is_digit(word[at]); ++at) {
    const auto digit = static_cast<std::uint64_t>(word[at] - '0');
    if (value > (most - digit) / 10) over = true;
    if (!over) value = value * 10 + digit;
  }
  if (over) return std::nullopt;
  return value;
}

inline constexpr std::string_view kDurationTooLong =
    "a duration too long to hold: at most 9223372036854775807ms (about 292 million years)";

}  // namespace detail

// A duration as written above, in milliseconds.
constexpr KindRead<std::chrono::milliseconds> read_duration(std::string_view word) noexcept {
  struct Unit {
    std::string_view name;
    std::int64_t milliseconds;
  };
  // From the largest: each part's unit must stand after the one before in this list.
  constexpr Unit kUnits[] = {
      {"d", 86'400'000}, {"h", 3'600'000}, {"m", 60'000}, {"s", 1'000}, {"ms", 1}};
  constexpr std::size_t kNone = sizeof(kUnits) / sizeof(kUnits[0]);
  if (word.empty()) {
    return refuse("a duration may not be empty: give a whole number and a unit, such as 90s");
  }
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t total = 0;
  std::size_t previous = kNone;  // the unit of the part before, none at first
  std::size_t at = 0;
  while (at < word.size()) {
    if (!detail::is_digit(word[at])) {
      if (word[at] == '.') return refuse("a duration is whole numbers of units: 1h30m, not 1.5h");
      return refuse(detail::not_a_number_reason(word[at], "duration"));
    }
    const auto number = detail::digits_at(word, at, kMost);
    if (!number) return refuse(detail::kDurationTooLong);
    const std::size_t unit_at = at;
    while (at < word.size() && word[at] >= 'a' && word[at] <= 'z') ++at;
    const std::string_view unit = word.substr(unit_at, at - unit_at);
    if (unit.empty()) {
      if (unit_at == word.size()) {
        return refuse("a number needs its unit: ms, s, m, h or d (such as 90s or 5m)");
      }
      const char c = word[unit_at];
      if (c == '.') return refuse("a duration is whole numbers of units: 1h30m, not 1.5h");
      if (detail::is_blank(c)) return refuse("a duration holds no blanks");
      return refuse("unknown unit: the units are ms, s, m, h and d (such as 90s or 1h30m)");
    }
    std::size_t which = kNone;
    for (std::size_t k = 0; k < kNone; ++k) {
      if (kUnits[k].name == unit) which = k;
    }
    if (which == kNone) {
      return refuse("unknown unit: the units are ms, s, m, h and d (such as 90s or 1h30m)");
    }
    if (previous != kNone && which == previous) {
      return refuse("each unit may stand once: 1h30m, not 1h1h");
    }
    if (previous != kNone && which < previous) {
      return refuse("the units go from the largest to the smallest: 1h30m, not 30m1h");
    }
    previous = which;
    const auto per_unit = static_cast<std::uint64_t>(kUnits[which].milliseconds);
    if (*number > kMost / per_unit || total > kMost - *number * per_unit) {
      return refuse(detail::kDurationTooLong);
    }
    total += *number * per_unit;
  }
  return std::chrono::milliseconds{static_cast<std::int64_t>(total)};
}

// A size in bytes as written above.
constexpr KindRead<std::uint64_t> read_size(std::string_view word) noexcept {
  struct Unit {
    std::string_view name;
    std::uint64_t bytes;
  };
  constexpr std::uint64_t kKi = 1024;
  constexpr std::uint64_t kK = 1000;
  constexpr Unit kUnits[] = {
      {"B", 1},
      {"K", kKi},
      {"M", kKi * kKi},
      {"G", kKi * kKi * kKi},
      {"T", kKi * kKi * kKi * kKi},
      {"P", kKi * kKi * kKi * kKi * kKi},
      {"E", kKi * kKi * kKi * kKi * kKi * kKi},
      {"KiB", kKi},
      {"MiB", kKi * kKi},
      {"GiB", kKi * kKi * kKi},
      {"TiB", kKi * kKi * kKi * kKi},
      {"PiB", kKi * kKi * kKi * kKi * kKi},
      {"EiB", kKi * kKi * kKi * kKi * kKi * kKi},
      {"kB", kK},
      {"KB", kK},
      {"MB", kK * kK},
      {"GB", kK * kK * kK},
      {"TB", kK * kK * kK * kK},
      {"PB", kK * kK * kK * kK * kK},
      {"EB", kK * kK * kK * kK * kK * kK},
  };
  constexpr std::string_view kTooLarge =
      "a size too large to hold: at most 18446744073709551615 bytes (16E less one byte)";
  if (word.empty()) {
    return refuse("a size may not be empty: give a whole number of bytes and a unit, such as 10K");
  }
  if (!detail::is_digit(word.front())) {
    if (word.front() == '.') return refuse("a size is a whole number of its unit: 1536K, not 1.5M");
    return refuse(detail::not_a_number_reason(word.front(), "size"));
  }
  std::size_t at = 0;
  const auto number = detail::digits_at(word, at, std::numeric_limits<std::uint64_t>::max());
  if (!number) return refuse(kTooLarge);
  const std::string_view unit = word.substr(at);
  if (unit.empty()) return *number;
  if (unit.front() == '.') return refuse("a size is a whole number of its unit: 1536K, not 1.5M");
  if (detail::is_blank(unit.front())) return refuse("a size holds no blanks");
  for (const Unit& known : kUnits) {
    if (known.name != unit) continue;
    if (*number > std::numeric_limits<std::uint64_t>::max() / known.bytes) return refuse(kTooLarge);
    return *number * known.bytes;
  }
  return refuse(
      "unknown unit: the units are B; K, M, G, T, P, E and KiB to EiB (powers of 1024); kB or "
      "KB, MB, GB, TB, PB and EB (powers of 1000)");
}

// option("remind_in", cmdline::kDuration): "--remind-in <DURATION>", held by a record's
// std::chrono::milliseconds field.
inline constexpr OwnKind kDuration =
    own_kind<std::chrono::milliseconds, read_duration>("duration", "std::chrono::milliseconds")
        .value_name("DURATION")
        .what(
            "a duration: whole numbers with units from d, h, m, s to ms, such as 90s, 5m or "
            "1h30m")
        .schema(R"({"type":"string","minLength":2,)"
                R"("pattern":"^(?:[0-9]+d)?(?:[0-9]+h)?(?:[0-9]+m)?(?:[0-9]+s)?(?:[0-9]+ms)?$"})");

// option("max_size", cmdline::kSize): "--max-size <SIZE>", held by a record's std::uint64_t
// field.
inline constexpr OwnKind kSize =
    own_kind<std::uint64_t, read_size>("size", "std::uint64_t")
        .value_name("SIZE")
        .what(
            "a size in bytes: a whole number, bare or with a unit from B, K, M, G, T, P, E "
            "(powers of 1024, as KiB to EiB) or kB, MB, GB, TB, PB, EB (powers of 1000), "
            "such as 10K, 4MiB or 1G")
        .schema(R"({"type":"string","pattern":"^[0-9]+(?:B|[KMGTPE](?:iB|B)?|kB)?$"})");

}  // namespace cmdline
