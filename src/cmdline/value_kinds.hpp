// What each kind of value accepts, stated once: matching checks values by it, messages say
// what a value must be from it, the grammar's JSON names kinds by it and the compatibility
// guard orders kinds by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "cmdline/declare.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

struct ValueKindRule {
  ValueKind kind;
  std::string_view name;  // as the grammar's JSON and messages name the kind
  bool whole_number;      // decimal digits with at most one leading '+', up to `largest`
  std::uint64_t largest;  // for a whole number, the greatest it may be
  bool may_be_empty;
  bool may_begin_with_dash;  // so "--name=-x" or "-- -x" passes one
  // Each kind accepts every word that a kind of lower breadth accepts: a change to a wider kind
  // keeps every command line that worked.
  int breadth;
};

inline constexpr ValueKindRule kValueKinds[] = {
    {ValueKind::Text, "text", false, 0, true, true, 4},
    {ValueKind::Path, "path", false, 0, false, true, 3},
    {ValueKind::U64, "u64", true, std::numeric_limits<std::uint64_t>::max(), false, false, 1},
    {ValueKind::U32, "u32", true, std::numeric_limits<std::uint32_t>::max(), false, false, 0},
    // Beyond this rule, a choice must be one of its argument's words (checked_value), which
    // the declaration check holds to non-empty words that do not begin with '-'. Breadth
    // orders it below path; beside the numbers it is neither wider nor narrower (a number is
    // no choice, nor a choice a number), which the compatibility guard reads as a change of
    // kind that breaks either way.
    {ValueKind::Choice, "choice", false, 0, false, false, 2},
};

constexpr const ValueKindRule& rule_of(ValueKind kind) noexcept {
  for (const ValueKindRule& rule : kValueKinds) {
    if (rule.kind == kind) return rule;
  }
  return kValueKinds[0];
}

// Whether `value` is one of `kind`; if so, its number for a whole-number kind and 0 for any
// other.
constexpr std::optional<std::uint64_t> value_of_kind(ValueKind kind,
                                                     std::string_view value) noexcept {
  const ValueKindRule& rule = rule_of(kind);
  if (rule.whole_number) return parse_unsigned(value, rule.largest);
  if (value.empty() && !rule.may_be_empty) return std::nullopt;
  if (!value.empty() && value.front() == '-' && !rule.may_begin_with_dash) return std::nullopt;
  return 0;
}

static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kValueKinds); ++i) {
        if (static_cast<std::size_t>(kValueKinds[i].kind) != i) return false;
      }
      return true;
    }(),
    "kValueKinds: list every ValueKind once, in the order the enumeration declares them");

// A wider kind accepts all a narrower one does, as far as the table can tell.
static_assert(
    [] {
      for (const ValueKindRule& narrow : kValueKinds) {
        for (const ValueKindRule& wide : kValueKinds) {
          if (narrow.breadth >= wide.breadth) continue;
          if (narrow.may_be_empty && !wide.may_be_empty) return false;
          if (narrow.may_begin_with_dash && !wide.may_begin_with_dash) return false;
          if (!narrow.whole_number && wide.whole_number) return false;
          if (narrow.whole_number && wide.whole_number && narrow.largest > wide.largest) {
            return false;
          }
        }
      }
      return true;
    }(),
    "kValueKinds: a kind of greater breadth must accept every word a narrower one accepts "
    "(the empty word, a leading '-', any word rather than numbers, larger numbers)");

}  // namespace cmdline
