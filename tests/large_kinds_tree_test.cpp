// Every kind of argument at a size past any real program: 4,000 options, flags and globals of
// each kind, each with a long name of its own, checked and indexed at compile time within the
// compilers' default constant-evaluation budgets, and read at the far end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/parser.hpp"
#include "generated_trees.hpp"

namespace {

using cmdline::Command;
using Words = std::vector<std::string>;

// The other kinds of argument, each with a long name of its own, and a command below that the
// global ones reach. Their checks cost about twice a plain option's: 4,000 of them fit clang's
// default budget, 10,000 do not.
constexpr std::size_t kKinds = 4'000;
inline constexpr auto kind_ids = generated::names<kKinds>('o');
inline constexpr auto kind_long_names = generated::names<kKinds>('L');
inline constexpr auto many_kinds = generated::kinds_of_options(kind_ids, kind_long_names);
inline constexpr cmdline::Arg below_args[] = {cmdline::flag("quiet")};
inline constexpr Command below_kinds[] = {cmdline::command("below").args(below_args)};
inline constexpr Command kinds_command[] = {
    Command{cmdline::command("kinds").args(many_kinds).subcommands(below_kinds)}};
inline constexpr Command kinds_root = cmdline::command("tool").subcommands(kinds_command);

}  // namespace

TEST(LargeTrees, EachKindOfArgumentAtTheFarEndIsRead) {
  cmdline::MatchesFor<kinds_root> matches;
  // The last four: choices, many, counted, global (given below its command).
  const Words words{"tool",    "kinds", "--L3996", "b",       "--L3997", "x",
                    "--L3997", "y",     "--L3998", "--L3998", "below",   "--L3999"};
  EXPECT_FALSE(cmdline::match(cmdline::constant_tree<kinds_root>, words, matches));
  EXPECT_EQ(matches.depth(), 3u);
  const Words wrong_choice{"tool", "kinds", "--L3996", "c"};
  const auto error = cmdline::match(cmdline::constant_tree<kinds_root>, wrong_choice, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, cmdline::ErrorReason::InvalidChoice);
}
