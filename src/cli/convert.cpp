#include "cli/convert.hpp"

#include <array>
#include <utility>

#include "cli/commands/tree.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"

namespace kite::cli {
namespace {

struct Failure {
  ParseErrorKind kind = ParseErrorKind::RequiredArgumentMissing;
  std::string message;
};

// The declarations whose words select the variants of each command union, index for index.
constexpr std::span<const cmdline::Command> table_of(std::type_identity<Commands>) {
  return grammar::top_level_commands;
}
constexpr std::span<const cmdline::Command> table_of(std::type_identity<LiveCommands>) {
  return grammar::live_subcommands;
}

bool missing(std::string_view field, Failure& failure) {
  failure = {ParseErrorKind::RequiredArgumentMissing,
             "the following required argument was not provided: " + std::string{field}};
  return false;
}

template <class Union>
bool convert_level(const cmdline::Matches& matches, std::size_t parent_level, Union& out,
                   Failure& failure);

// Reads a field's value from the argument declared at `index` of a matched command (npos when
// none is), by the field's kind. Returns false when a value the field cannot go without is not
// there; optional values and lists are simply left empty.
bool read(const cmdline::CommandMatch& command, std::size_t index, std::string& out) {
  const auto value = command.text(index);
  if (value) out.assign(*value);
  return value.has_value();
}
bool read(const cmdline::CommandMatch& command, std::size_t index, bool& out) {
  const auto value = command.flag(index);
  out = value.value_or(false);
  return value.has_value();
}
template <class Number>
requires std::is_same_v<Number, std::uint64_t> || std::is_same_v<Number, std::uint32_t>
bool read(const cmdline::CommandMatch& command, std::size_t index, Number& out) {
  // A 32-bit field is declared with the 32-bit kind, which the engine has range-checked.
  const auto value = command.number(index);
  out = static_cast<Number>(value.value_or(0));
  return value.has_value();
}
template <class Text>
bool read(const cmdline::CommandMatch& command, std::size_t index, std::optional<Text>& out) {
  if constexpr (std::is_same_v<Text, std::uint64_t>) {
    out = command.number(index);
  } else if (const auto value = command.text(index)) {
    out.emplace(*value);
  }
  return true;
}
bool read(const cmdline::CommandMatch& command, std::size_t index, std::vector<std::string>& out) {
  const auto values = command.list(index);
  out.assign(values.begin(), values.end());
  return true;
}

// Becomes any record, default-initialised where it is placed: member by member, as each member
// declares. Value-initialising it instead (as emplace<R>() does) would first clear the whole
// record, which for the larger records costs as much as the rest of the conversion.
struct DefaultInitialised {
  template <class R>
  operator R() const noexcept {
    R record;
    return record;
  }
};

template <Record R>
constexpr std::size_t field_count = std::tuple_size_v<decltype(R::fields())>;

// Where each field of R is declared among the arguments of `command` (npos for none). For the
// tree's own tables this is worked out once, at compile time.
template <Record R>
constexpr auto declared_indexes(const cmdline::Command& command) {
  std::array<std::size_t, field_count<R>> indexes{};
  std::size_t k = 0;
  for_each_field<R>([&](const auto& field) {
    indexes[k++] = command.index_of(field.name);
    return true;
  });
  return indexes;
}

// Builds variant I of Union in place in `out` from the command matched at `level`, field by
// field in declaration order; the first field that fails ends it.
template <class Union, std::size_t I>
bool build(const cmdline::Matches& matches, std::size_t level, Union& out, Failure& failure) {
  using R = std::variant_alternative_t<I, typename Union::Variant>;
  static constexpr const cmdline::Command& declared = table_of(std::type_identity<Union>{})[I];
  [[maybe_unused]] static constexpr auto indexes = declared_indexes<R>(declared);
  const cmdline::CommandMatch& command = matches.level(level);
  // Another tree with the same words is read by name.
  const bool from_the_table = &command.command() == &declared;
  R& record = out.value.template emplace<R>(DefaultInitialised{});
  std::size_t position = 0;
  return for_each_field<R>([&](const auto& field) {
    auto& value = record.*field.member;
    const std::size_t index = from_the_table ? indexes[position++] : command.index_of(field.name);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, LiveCommands>) {
      return convert_level(matches, level, value, failure);  // filled by the live subcommand
    } else {
      return read(command, index, value) || missing(field.name, failure);
    }
  });
}

template <class Union>
constexpr std::size_t variant_count = std::variant_size_v<typename Union::Variant>;

// Builds variant `index` of Union in `out`.
template <class Union>
bool build_variant(std::size_t index, const cmdline::Matches& matches, std::size_t level,
                   Union& out, Failure& failure) {
  using Builder = bool (*)(const cmdline::Matches&, std::size_t, Union&, Failure&);
  static_assert(table_of(std::type_identity<Union>{}).size() == variant_count<Union>);
  static constexpr auto builders = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Builder, sizeof...(I)>{&build<Union, I>...};
  }
  (std::make_index_sequence<variant_count<Union>>{});
  return builders[index](matches, level, out, failure);
}

// The variant index whose word the matched command has, or the table's size for none. The
// engine reports where the command stood in its declared list, so a command from the tree's
// own tables is recognised without comparing words.
template <class Union>
std::size_t variant_index(const cmdline::CommandMatch& sub) {
  const auto table = table_of(std::type_identity<Union>{});
  const std::size_t at = sub.index_in_parent();
  if (at < table.size() && &table[at] == &sub.command()) return at;
  const std::string_view word = sub.command().word;
  std::size_t index = 0;
  while (index < table.size() && !cmdline::same_word(table[index].word, word)) ++index;
  return index;
}

// Converts the command matched below `parent_level` into a variant of Union, built in `out`.
template <class Union>
bool convert_level(const cmdline::Matches& matches, std::size_t parent_level, Union& out,
                   Failure& failure) {
  const cmdline::CommandMatch* sub = matches.subcommand_of(parent_level);
  if (sub == nullptr) {
    failure = {ParseErrorKind::SubcommandMissing,
               "a subcommand is required but one was not provided"};
    return false;
  }
  const std::size_t index = variant_index<Union>(*sub);
  if (index == variant_count<Union>) {
    failure = {ParseErrorKind::SubcommandUnrecognized,
               "the subcommand '" + std::string{sub->command().word} + "' wasn't recognized"};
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
  // Built where it is returned: a command record is never moved on its way out.
  if (!build_variant(index, matches, 1, result->command.emplace(), failure)) {
    result = cmdline::error_at_root(root, words, failure.kind, std::move(failure.message));
  }
  return result;
}

}  // namespace kite::cli
