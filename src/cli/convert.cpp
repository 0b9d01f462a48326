#include "cli/convert.hpp"

#include <array>
#include <utility>

#include "cli/commands/tree.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "cmdline/text.hpp"

namespace kite::cli {
namespace {

// Why the conversion stopped, as facts; the ParseError is written from them once it has.
struct Failure {
  cmdline::ErrorReason reason = cmdline::ErrorReason::Other;
  std::string_view word;  // the field missing a value, or the command word not recognised
};

bool missing(std::string_view field, Failure& failure) {
  failure = {cmdline::ErrorReason::FieldMissing, field};
  return false;
}

// The facts of a failure; the engine writes its message.
ParseError error_of(const Failure& failure) {
  ParseError error;
  error.reason = failure.reason;
  if (failure.reason == cmdline::ErrorReason::FieldMissing) {
    error.argument_id = failure.word;
  } else {
    error.word = failure.word;
  }
  return error;
}

template <CommandGroup Group>
bool convert_group(const cmdline::Matches& matches, std::size_t parent_level, Group& out,
                   Failure& failure);

// Becomes any record, default-initialised where it is placed: member by member, as each member
// declares (every record gives each of its members an initialiser, so nothing is left unset).
// Value-initialising it instead, as emplace<R>() does, would first clear the whole record,
// which for the larger records costs as much as the rest of the conversion.
struct DefaultInitialised {
  template <class R>
  operator R() const noexcept {
    R record;
    return record;
  }
};

// Builds variant I of Group in place in `out` from the command matched at `level`, field by
// field in declaration order; the first field that fails ends it.
template <CommandGroup Group, std::size_t I>
bool build(const cmdline::Matches& matches, std::size_t level, Group& out, Failure& failure) {
  using R = std::variant_alternative_t<I, typename Group::Variant>;
  [[maybe_unused]] static constexpr auto indexes =
      cmdline::declared_indexes<R>(declarations_of<Group>[I]);
  const cmdline::CommandMatch& command = matches.level(level);
  R& record = out.value.template emplace<R>(DefaultInitialised{});
  std::size_t position = 0;
  return for_each_field<R>([&](const auto& field) {
    auto& value = record.*field.member;
    using T = std::remove_cvref_t<decltype(value)>;
    const std::size_t index = indexes[position++];
    if constexpr (CommandGroup<T>) {
      return convert_group(matches, level, value, failure);  // filled by the subcommand below
    } else {
      // By the engine's rule for the field's type, which the model is checked against.
      return cmdline::FieldValue<T>::read(command, index, value) || missing(field.name, failure);
    }
  });
}

template <CommandGroup Group>
constexpr std::size_t variant_count = std::variant_size_v<typename Group::Variant>;

// Builds variant `index` of Group in `out`.
template <CommandGroup Group>
bool build_variant(std::size_t index, const cmdline::Matches& matches, std::size_t level,
                   Group& out, Failure& failure) {
  using Builder = bool (*)(const cmdline::Matches&, std::size_t, Group&, Failure&);
  static constexpr auto builders = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Builder, sizeof...(I)>{&build<Group, I>...};
  }
  (std::make_index_sequence<variant_count<Group>>{});
  return builders[index](matches, level, out, failure);
}

// The variant of Group whose declared word the matched command has (an alias was already
// resolved to its word), or the number of variants for none. The tables declare the variants
// in order, so for the kite tree the command's place among its siblings is the answer.
template <CommandGroup Group>
std::size_t variant_index(const cmdline::CommandMatch& sub) {
  const auto table = declarations_of<Group>;
  const std::string_view word = sub.command().word;
  const std::size_t place = sub.index_in_parent();
  // Matched against this very table, the command is the declaration at its place.
  if (place < table.size() && &table[place] == &sub.command()) return place;
  std::size_t index = 0;
  while (index < table.size() && table[index].word != word) ++index;
  return index;
}

// Converts the command matched below `parent_level` into a variant of Group, built in `out`.
template <CommandGroup Group>
bool convert_group(const cmdline::Matches& matches, std::size_t parent_level, Group& out,
                   Failure& failure) {
  const cmdline::CommandMatch* sub = matches.subcommand_of(parent_level);
  if (sub == nullptr) {
    failure = {cmdline::ErrorReason::SubcommandMissing, {}};
    return false;
  }
  const std::size_t index = variant_index<Group>(*sub);
  if (index == variant_count<Group>) {
    failure = {cmdline::ErrorReason::UnknownRecord, sub->command().word};
    return false;
  }
  return build_variant(index, matches, parent_level + 1, out, failure);
}

}  // namespace

ParseResult convert(const cmdline::Matches& matches, const cmdline::Command& root,
                    std::span<const std::string> words) {
  ParseResult result{Cli{}};
  const cmdline::CommandMatch* sub = matches.subcommand_of(0);
  if (sub == nullptr) return result;
  const std::size_t index = variant_index<Commands>(*sub);
  if (index == variant_count<Commands>) return result;  // a word the model does not know
  Failure failure;
  if (!build_variant(index, matches, 1, result->command.emplace(), failure)) {
    result = cmdline::error_at_root(root, words, error_of(failure));
  }
  return result;
}

}  // namespace kite::cli
