#include "cli/convert.hpp"

#include <array>
#include <utility>

#include "cli/commands/tree.hpp"
#include "cmdline/parser.hpp"

namespace kite::cli {
namespace {

struct Failure {
  ParseErrorKind kind;
  std::string message;
};

template <class T>
using Converted = cmdline::Expected<T, Failure>;
using MaybeFailure = std::optional<Failure>;

// The declarations whose words select the variants of each command union, index for index.
constexpr std::span<const cmdline::Command> table_of(std::type_identity<Commands>) {
  return grammar::top_level_commands;
}
constexpr std::span<const cmdline::Command> table_of(std::type_identity<LiveCommands>) {
  return grammar::live_subcommands;
}

Failure missing(std::string_view field) {
  return {ParseErrorKind::RequiredArgumentMissing,
          "the following required argument was not provided: " + std::string{field}};
}

template <class Union>
Converted<Union> convert_level(const cmdline::Matches& matches, std::size_t level);

// One overload per field kind: takes the field's value out of the command's matches.
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::string& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name, bool& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::uint64_t& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::uint32_t& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::optional<std::string>& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::optional<std::uint64_t>& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::optional<std::filesystem::path>& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  std::vector<std::string>& out);
MaybeFailure take(const cmdline::Matches&, std::size_t level, std::string_view name,
                  LiveCommands& out);

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::string& out) {
  const auto value = m.level(level).text(name);
  if (!value) return missing(name);
  out.assign(*value);
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name, bool& out) {
  const auto value = m.level(level).flag(name);
  if (!value) return missing(name);
  out = *value;
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::uint64_t& out) {
  const auto value = m.level(level).number(name);
  if (!value) return missing(name);
  out = *value;
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::uint32_t& out) {
  // The declaration gives this argument the 32-bit kind, which the engine has range-checked.
  const auto value = m.level(level).number(name);
  if (!value) return missing(name);
  out = static_cast<std::uint32_t>(*value);
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::optional<std::string>& out) {
  if (const auto value = m.level(level).text(name)) out.emplace(*value);
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::optional<std::uint64_t>& out) {
  out = m.level(level).number(name);
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::optional<std::filesystem::path>& out) {
  if (const auto value = m.level(level).text(name)) out.emplace(*value);
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view name,
                  std::vector<std::string>& out) {
  const auto values = m.level(level).list(name);
  out.assign(values.begin(), values.end());
  return std::nullopt;
}

MaybeFailure take(const cmdline::Matches& m, std::size_t level, std::string_view,
                  LiveCommands& out) {
  auto converted = convert_level<LiveCommands>(m, level);
  if (!converted) return std::move(converted).error();
  out = std::move(converted).value();
  return std::nullopt;
}

// Builds record R from the command matched at `level`, field by field in declaration order;
// the first field that fails ends it.
template <class Union, class R>
Converted<Union> build(const cmdline::Matches& matches, std::size_t level) {
  R record{};
  MaybeFailure failure;
  for_each_field<R>([&](const auto& field) {
    failure = take(matches, level, field.name, record.*field.member);
    return !failure.has_value();
  });
  if (failure) return std::move(*failure);
  return Union{std::move(record)};
}

template <class Union, std::size_t... I>
Converted<Union> build_variant(std::size_t index, const cmdline::Matches& matches,
                               std::size_t level, std::index_sequence<I...>) {
  using Builder = Converted<Union> (*)(const cmdline::Matches&, std::size_t);
  static constexpr std::array<Builder, sizeof...(I)> builders{
      &build<Union, std::variant_alternative_t<I, typename Union::Variant>>...};
  return builders[index](matches, level);
}

// Converts the command matched below `parent_level` into a variant of Union.
template <class Union>
Converted<Union> convert_level(const cmdline::Matches& matches, std::size_t parent_level) {
  const cmdline::CommandMatch* sub = matches.subcommand_of(parent_level);
  if (sub == nullptr) {
    return Failure{ParseErrorKind::SubcommandMissing,
                   "a subcommand is required but one was not provided"};
  }
  constexpr std::size_t variants = std::variant_size_v<typename Union::Variant>;
  static_assert(table_of(std::type_identity<Union>{}).size() == variants);
  const std::string_view word = sub->command().word;
  const auto table = table_of(std::type_identity<Union>{});
  for (std::size_t index = 0; index < variants; ++index) {
    if (table[index].word == word) {
      return build_variant<Union>(index, matches, parent_level + 1,
                                  std::make_index_sequence<variants>{});
    }
  }
  return Failure{ParseErrorKind::SubcommandUnrecognized,
                 "the subcommand '" + std::string{word} + "' wasn't recognized"};
}

bool names_known_command(const cmdline::Matches& matches) {
  const cmdline::CommandMatch* sub = matches.subcommand_of(0);
  if (sub == nullptr) return false;
  for (const cmdline::Command& command : grammar::top_level_commands) {
    if (command.word == sub->command().word) return true;
  }
  return false;
}

}  // namespace

ParseResult convert(const cmdline::Matches& matches, const cmdline::Command& root,
                    std::span<const std::string> words) {
  Cli cli;
  if (names_known_command(matches)) {
    auto command = convert_level<Commands>(matches, 0);
    if (!command) {
      Failure& failure = command.error();
      return cmdline::error_at_root(root, words, failure.kind, std::move(failure.message));
    }
    cli.command.emplace(std::move(command).value());
  }
  return cli;
}

}  // namespace kite::cli
