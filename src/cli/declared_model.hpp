// The command model and the declaration tables describe the same commands: a group's variants
// and its table of declarations in the same order, each record's fields and its command's
// arguments by the same ids and of matching kinds. A constant tree that breaks this fails to
// compile, with a message naming the record and the declaration that disagree (g++ in the
// template argument of the failed assertion, clang in the arguments of the call
// the_model_and_its_declarations_disagree).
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

// The first disagreement between a group's records and its declarations, as facts: each text a
// literal or a declared name, so either compiler can show it. Empty when they agree.
struct Disagreement {
  enum class Case : unsigned char { None, NoDeclaration, NoRecord, Order, Field };
  Case what = Case::None;
  std::string_view record;       // the record's name, where one is concerned
  std::string_view declaration;  // the declaration's word, where one is concerned
  std::size_t position = 0;      // where both stand, for records and declarations out of order
  cmdline::RecordFault fault;    // the field or argument and what is wrong; the problem alone else

  constexpr bool empty() const { return what == Case::None; }
};

constexpr cmdline::ConstantText text_of(const Disagreement& d) {
  cmdline::ConstantText out;
  switch (d.what) {
    case Disagreement::Case::None:
      break;
    case Disagreement::Case::NoDeclaration:
      out.append("record '").append(d.record).append("' ").append(d.fault.problem);
      break;
    case Disagreement::Case::NoRecord:
      out.append("the declaration '").append(d.declaration).append("' ").append(d.fault.problem);
      break;
    case Disagreement::Case::Order:
    case Disagreement::Case::Field:
      out.append("record '")
          .append(d.record)
          .append("' and the declaration '")
          .append(d.declaration)
          .append("': ");
      if (d.what == Disagreement::Case::Order) {
        out.append("both stand at position ").append(d.position).append(" but ");
        out.append(d.fault.problem);
      } else {
        out.append(cmdline::describe(d.fault).view());
      }
      break;
  }
  return out;
}

// The first disagreement between record R, variant `position` (from 1), and `declared`.
template <Record R>
constexpr Disagreement record_mismatch(std::size_t position, const cmdline::Command& declared) {
  Disagreement out{Disagreement::Case::None, R::name, declared.word, position, {}};
  if (!word_names(declared.word, R::name)) {
    out.what = Disagreement::Case::Order;
    out.fault.problem =
        "name different commands; put the group's variants and its declarations in the same order";
    return out;
  }
  // Each field by the engine's rule for records; a field holding a group, by the group's table.
  out.fault = cmdline::record_fault<R>(declared, [&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::type;
    static_assert(CommandGroup<T>, "a record field of a type the conversion cannot fill");
    const auto subs = declarations_of<T>;
    if (declared.subcommand_list.data() == subs.data() &&
        declared.subcommand_list.size() == subs.size()) {
      return cmdline::RecordFault{};
    }
    return cmdline::RecordFault{
        "field",
        field.name,
        "holds a group, so the declaration must carry that group's subcommands",
        {}};
  });
  if (!out.fault.empty()) out.what = Disagreement::Case::Field;
  return out;
}

// The first disagreement between the group's variants and its declarations; empty if none.
template <CommandGroup Group>
constexpr Disagreement group_mismatch() {
  using Variant = typename Group::Variant;
  constexpr std::size_t records = std::variant_size_v<Variant>;
  const std::span<const cmdline::Command> table = declarations_of<Group>;
  Disagreement out;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto check = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
      using R = std::variant_alternative_t<Index, Variant>;
      if (!out.empty()) return;
      if (Index >= table.size()) {
        out = {Disagreement::Case::NoDeclaration, R::name, {}, 0, {}};
        out.fault.problem = "has no declaration: add one at the same position in the table";
        return;
      }
      out = record_mismatch<R>(Index + 1, table[Index]);
    };
    (check(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<records>{});
  if (out.empty() && table.size() > records) {
    out = {Disagreement::Case::NoRecord, {}, table[records].word, 0, {}};
    out.fault.problem =
        "has no record: add its record to the group's variants at the same position";
  }
  return out;
}

// Instantiated only when they disagree; g++ shows how as the template argument.
template <cmdline::FixedText Text>
struct ModelAndDeclarationsDisagree {
  static_assert(sizeof(Text) == 0,
                "the command model and its declaration table disagree as this template's argument "
                "says; fix the record or the declaration");
  static constexpr bool value = false;
};

// Reached only when they disagree, and not a constant expression: clang shows the arguments of
// this call as text.
constexpr void the_model_and_its_declarations_disagree(const char* record, const char* declaration,
                                                       std::size_t position, const char* subject,
                                                       const char* problem) {
  if (record != nullptr || declaration != nullptr || position != 0 || subject != nullptr ||
      problem != nullptr) {
    throw "fix the record or the declaration";
  }
}

constexpr bool stop_at_disagreement(const Disagreement& d) {
  if (d.empty()) return true;
  the_model_and_its_declarations_disagree(d.record.data(), d.declaration.data(), d.position,
                                          d.fault.subject.data(), d.fault.problem.data());
  return false;
}

}  // namespace detail

// True when the group's records and its declarations agree; otherwise fails to compile with the
// disagreement in the message. Use as static_assert(declarations_match<Commands>()).
template <CommandGroup Group>
constexpr bool declarations_match() {
#if defined(__clang__)
  constexpr bool agree = detail::stop_at_disagreement(detail::group_mismatch<Group>());
  return agree;
#else
  constexpr cmdline::ConstantText mismatch = detail::text_of(detail::group_mismatch<Group>());
  if constexpr (mismatch.empty()) {
    return true;
  } else {
    return detail::ModelAndDeclarationsDisagree<cmdline::FixedText<mismatch.size + 1>{
        mismatch.view()}>::value;
  }
#endif
}

}  // namespace kite::cli
