// The engine at sizes past any real program: 10,000 options on one command, 10,000 subcommand
// words, 16 levels, each checked and indexed within 70% of clang's default constant-evaluation
// budget (this file is built so: a change that spends more fails here, not in a larger tree). Each
// tree is generated (generated_trees.hpp), checked at compile time by matching it as a constant
// tree, and parses a line that reaches its far end without a heap allocation; a fault planted at
// its end is named by the run-time check (and by the compile-time one: compile_fail/).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "counted_allocations.hpp"
#include "generated_trees.hpp"

namespace {

using cmdline::Command;
using Words = std::vector<std::string>;

constexpr std::size_t kWide = 10'000;

inline constexpr auto option_ids = generated::names<kWide>('o');
inline constexpr auto many_options = generated::options(option_ids);
inline constexpr Command wide_command[] = {Command{cmdline::command("wide").args(many_options)}};
inline constexpr Command options_root = cmdline::command("tool").subcommands(wide_command);

inline constexpr auto command_words = generated::names<kWide>('c');
inline constexpr auto many_commands = generated::commands(command_words);
inline constexpr Command words_root = cmdline::command("tool").subcommands(many_commands);

inline constexpr const Command& deep_root = generated::Chain<0, 15>::command;  // 16 levels

// An option that excludes 3,999 others: its conflicts are checked in one pass.
constexpr std::size_t kExcluded = 4'000;
inline constexpr auto excluding_ids = generated::names<kExcluded>('o');
inline constexpr auto excluded_ids = [] {
  std::array<std::string_view, kExcluded - 1> ids{};
  for (std::size_t i = 1; i < kExcluded; ++i) ids[i - 1] = excluding_ids[i];
  return ids;
}();
inline constexpr auto excluding_options = [] {
  auto options = generated::options(excluding_ids);
  options[0] = options[0].conflicts_with(excluded_ids);
  return options;
}();
inline constexpr Command excluding_root = cmdline::command("tool").args(excluding_options);

// Matches `words` against the constant tree `root` and says whether a heap allocation was made.
template <const Command& root>
bool matches_without_allocating(const Words& words, std::string& found) {
  const std::size_t before = counted::allocations.load();
  cmdline::MatchesFor<root> matches;
  const bool matched = !cmdline::match(cmdline::constant_tree<root>, words, matches);
  const std::size_t made = counted::allocations.load() - before;
  if (matched) {
    const auto& last = matches.level(matches.depth() - 1);
    found = std::string{last.command().word};
    if (last.command().arg_list.size() == kWide) found.append("=").append(*last.text(kWide - 1));
  }
  return matched && made == 0;
}

TEST(LargeTrees, TheFarEndOfEachParsesWithoutAllocating) {
  std::string found;
  EXPECT_TRUE(matches_without_allocating<options_root>({"tool", "wide", "--o9999", "v"}, found));
  EXPECT_EQ(found, "wide=v");
  EXPECT_TRUE(matches_without_allocating<words_root>({"tool", "c9999"}, found));
  EXPECT_EQ(found, "c9999");
  Words deepest{"l0"};
  for (std::size_t level = 1; level < 16; ++level) {
    deepest.push_back(std::string{"l"}.append(std::to_string(level)));
  }
  EXPECT_TRUE(matches_without_allocating<deep_root>(deepest, found));
  EXPECT_EQ(found, "l15");
}

// kite's own parse reads a line of short words into its records without the heap either; a
// message list takes one allocation, the list itself.
TEST(LargeTrees, KitesParseOfShortWordsTakesNoHeapRoom) {
  const auto allocations_of = [](const Words& words) {
    const std::size_t before = counted::allocations.load();
    const bool parsed = kite::cli::Cli::try_parse_args(words).has_value();
    EXPECT_TRUE(parsed);
    return counted::allocations.load() - before;
  };
  EXPECT_EQ(allocations_of({"kite", "send", "target", "from", "--deferred"}), 0u);
  EXPECT_EQ(allocations_of({"kite", "live", "start", "quill", "--period", "5"}), 0u);
  EXPECT_EQ(allocations_of({"kite", "new-alarm", "me", "5m", "wake", "up"}), 1u);
}

TEST(LargeTrees, AnOptionThatExcludesThousandsIsCheckedAndHeld) {
  cmdline::MatchesFor<excluding_root> matches;
  const Words alone{"tool", "--o0", "x", "--o1", "y"};
  EXPECT_EQ(cmdline::match(cmdline::constant_tree<excluding_root>, alone, matches)->reason,
            cmdline::ErrorReason::Conflict);
  const Words others{"tool", "--o1", "x", "--o3999", "y"};
  EXPECT_FALSE(cmdline::match(cmdline::constant_tree<excluding_root>, others, matches));
}

TEST(LargeTrees, AMistypedNameAmongThousandsStillGetsItsSuggestion) {
  cmdline::MatchesFor<options_root> matches;
  const Words words{"tool", "wide", "--o99999"};
  const auto error = cmdline::match(cmdline::constant_tree<options_root>, words, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, cmdline::ErrorReason::UnknownOption);
}

// Faults planted at the far end of generated trees, as a tree built at run time has them.
TEST(LargeTrees, APlantedFaultIsNamedByTheRunTimeCheck) {
  static constexpr auto duplicate_ids = generated::names<kWide>('o', "o17");
  static constexpr auto with_duplicate = generated::options(duplicate_ids);
  const Command duplicate_option = cmdline::command("wide").args(with_duplicate);
  EXPECT_EQ(cmdline::check_declaration(duplicate_option),
            std::vector<std::string>{"wide: duplicate id o17"});

  static constexpr auto duplicate_words = generated::names<kWide>('c', "c42");
  static constexpr auto with_duplicate_word = generated::commands(duplicate_words);
  const Command duplicate_command = cmdline::command("tool").subcommands(with_duplicate_word);
  EXPECT_EQ(cmdline::check_declaration(duplicate_command),
            std::vector<std::string>{"tool: duplicate command word c42"});

  static constexpr std::string_view unknown[] = {"nowhere"};
  std::vector<cmdline::Arg> args(many_options.begin(), many_options.end());
  args.back() = args.back().conflicts_with(unknown);
  const Command unknown_conflict = cmdline::command("wide").args(args);
  EXPECT_EQ(
      cmdline::check_declaration(unknown_conflict),
      std::vector<std::string>{"wide: conflicts with an id the command does not declare: nowhere"});
  const cmdline::Tree tree{unknown_conflict};
  EXPECT_EQ(tree.faults(), cmdline::check_declaration(unknown_conflict));
}

// The limits that remain: each is a declaration fault of its own, and matching a tree built at
// run time past one refuses the command concerned.
TEST(LargeTrees, PastALimitIsAFaultAndMatchingRefusesIt) {
  const Command& too_deep = generated::Chain<0, cmdline::kMaxDepth>::command;  // 65 levels
  const auto faults = cmdline::check_declaration(too_deep);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].ends_with(": nested deeper than the 64 supported levels")) << faults[0];
  Words path;
  for (std::size_t level = 0; level <= cmdline::kMaxDepth; ++level) {
    path.push_back(std::string{"l"}.append(std::to_string(level)));
  }
  cmdline::Matches matches;
  const auto error = cmdline::match(too_deep, path, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "the command 'l64' nests or declares more than supported");
  path.pop_back();
  EXPECT_FALSE(cmdline::match(too_deep, path, matches));
  EXPECT_EQ(matches.depth(), cmdline::kMaxDepth);

  // One past the arguments and the subcommand words a command holds, built at run time.
  std::vector<std::string> names;
  for (std::size_t i = 0; i <= cmdline::kMaxArgsPerCommand; ++i) {
    names.push_back(std::string{"n"}.append(std::to_string(i)));
  }
  std::vector<cmdline::Arg> args;
  std::vector<Command> commands;
  for (const std::string& name : names) {
    args.push_back(cmdline::option(name));
    commands.push_back(cmdline::command(name));
  }
  EXPECT_EQ(cmdline::check_declaration(cmdline::command("tool").args(args)),
            std::vector<std::string>{"tool: more than the 65535 supported arguments"});
  EXPECT_EQ(
      cmdline::check_declaration(cmdline::command("tool").subcommands(commands)),
      std::vector<std::string>{"tool: more than the 65535 supported subcommand words and aliases"});
  args.pop_back();
  commands.pop_back();
  EXPECT_TRUE(cmdline::check_declaration(cmdline::command("tool").args(args)).empty());
  EXPECT_TRUE(cmdline::check_declaration(cmdline::command("tool").subcommands(commands)).empty());
}

}  // namespace
