// The command model and the declaration tables describe the same commands: a group's variants
// and its table of declarations in the same order, each record's fields and its command's
// arguments by the same ids and of matching kinds. A constant tree that breaks this fails to
// compile, with a message naming the record and the declaration that disagree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/record.hpp"
#include "cmdline/constant_text.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/record.hpp"

namespace kite::cli {

// The declarations whose words select the variants of a group, index for index. Specialised
// where a group's table is declared.
template <CommandGroup Group>
inline constexpr std::span<const cmdline::Command> declarations_of{};

namespace detail {

// The command word a record's name calls for: PulseWait gives "pulse-wait".
constexpr cmdline::ConstantText word_for(std::string_view record_name) {
  cmdline::ConstantText out;
  for (std::size_t i = 0; i < record_name.size(); ++i) {
    const char c = record_name[i];
    if (c >= 'A' && c <= 'Z') {
      if (i > 0) out.append("-");
      const char lower[] = {static_cast<char>(c - 'A' + 'a'), '\0'};
      out.append(std::string_view{lower, 1});
    } else {
      out.append(std::string_view{&record_name[i], 1});
    }
  }
  return out;
}

// Internal commands are written with a leading '_' ("_psyche-wrapper" for PsycheWrapper).
constexpr bool word_names(std::string_view word, std::string_view record_name) {
  if (word.starts_with('_')) word.remove_prefix(1);
  return word == word_for(record_name).view();
}

// The first disagreement between record R, variant `position` (from 1), and `declared`.
template <Record R>
constexpr cmdline::ConstantText record_mismatch(std::size_t position,
                                                const cmdline::Command& declared) {
  cmdline::ConstantText out;
  const auto about = [&]() -> cmdline::ConstantText& {
    return out.append("record '")
        .append(R::name)
        .append("' and the declaration '")
        .append(declared.word)
        .append("': ");
  };
  if (!word_names(declared.word, R::name)) {
    about()
        .append("both stand at position ")
        .append(position)
        .append(
            " but name different commands; put the group's variants and its declarations in the same order");
    return out;
  }
  // Each field by the engine's rule for records; a field holding a group, by the group's table.
  const cmdline::RecordFault fault = cmdline::record_fault<R>(declared, [&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::type;
    static_assert(CommandGroup<T>, "a record field of a type the conversion cannot fill");
    const auto subs = declarations_of<T>;
    if (declared.subcommand_list.data() == subs.data() &&
        declared.subcommand_list.size() == subs.size()) {
      return cmdline::RecordFault{};
    }
    return cmdline::RecordFault{
        "field", field.name,
        "holds a group, so the declaration must carry that group's subcommands"};
  });
  if (!fault.empty()) about().append(cmdline::describe(fault).view());
  return out;
}

// The first disagreement between the group's variants and its declarations; empty if none.
template <CommandGroup Group>
constexpr cmdline::ConstantText group_mismatch() {
  using Variant = typename Group::Variant;
  constexpr std::size_t records = std::variant_size_v<Variant>;
  const std::span<const cmdline::Command> table = declarations_of<Group>;
  cmdline::ConstantText out;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto check = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
      using R = std::variant_alternative_t<Index, Variant>;
      if (!out.empty()) return;
      if (Index >= table.size()) {
        out.append("record '")
            .append(R::name)
            .append("' has no declaration: add one at the same position in the table");
        return;
      }
      out = record_mismatch<R>(Index + 1, table[Index]);
    };
    (check(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<records>{});
  if (out.empty() && table.size() > records) {
    out.append("the declaration '")
        .append(table[records].word)
        .append("' has no record: add its record to the group's variants at the same position");
  }
  return out;
}

// Instantiated only when they disagree; the compiler shows how as the template argument.
template <cmdline::FixedText Disagreement>
struct ModelAndDeclarationsDisagree {
  static_assert(sizeof(Disagreement) == 0,
                "the command model and its declaration table disagree as this template's argument "
                "says; fix the record or the declaration");
  static constexpr bool value = false;
};

}  // namespace detail

// True when the group's records and its declarations agree; otherwise fails to compile with the
// disagreement in the message. Use as static_assert(declarations_match<Commands>()).
template <CommandGroup Group>
constexpr bool declarations_match() {
  constexpr cmdline::ConstantText mismatch = detail::group_mismatch<Group>();
  if constexpr (mismatch.empty()) {
    return true;
  } else {
    return detail::ModelAndDeclarationsDisagree<cmdline::FixedText<mismatch.size + 1>{
        mismatch.view()}>::value;
  }
}

}  // namespace kite::cli
