// The terminal layer any program on the engine calls: the layout it decides for a stream from
// the stream and the environment, on a real pseudo-terminal and a pipe, and the reply it writes
// for a program's own tree.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "terminal/terminal.hpp"

namespace {

struct StyleRow {
  std::vector<std::pair<const char*, const char*>> environment;  // set; all others unset
  bool terminal;  // a pseudo-terminal 77 columns wide (150 with `wide`), else a pipe
  bool wide;
  bool colour;  // what style_for decides
  std::size_t width;
};

void PrintTo(const StyleRow& row, std::ostream* out) {
  *out << (!row.terminal ? "pipe" : row.wide ? "wide terminal" : "terminal");
  for (const auto& [name, value] : row.environment) *out << " " << name << "=" << value;
}

class StyleRows : public testing::TestWithParam<StyleRow> {};

TEST_P(StyleRows, FollowTheStreamAndTheEnvironment) {
  const StyleRow& row = GetParam();
  for (const char* name : {"COLUMNS", "NO_COLOR", "CLICOLOR_FORCE", "TERM"}) unsetenv(name);
  setenv("TERM", "xterm", 1);
  for (const auto& [name, value] : row.environment) setenv(name, value, 1);
  int ends[2] = {-1, -1};
  if (row.terminal) {
    winsize size{};
    size.ws_col = row.wide ? 150 : 77;
    size.ws_row = 30;
    ASSERT_EQ(openpty(&ends[0], &ends[1], nullptr, nullptr, &size), 0);
  } else {
    ASSERT_EQ(pipe(ends), 0);
  }
  const cmdline::Style style = cmdline::terminal::style_for(ends[1]);
  close(ends[0]);
  close(ends[1]);
  for (const char* name : {"COLUMNS", "NO_COLOR", "CLICOLOR_FORCE", "TERM"}) unsetenv(name);
  EXPECT_EQ(style.colour, row.colour);
  EXPECT_EQ(style.width, row.width);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StyleRows,
    testing::Values(
        // Through a pipe: written as declared, unless colour is forced.
        StyleRow{{}, false, false, false, 0},
        StyleRow{{{"CLICOLOR_FORCE", "1"}}, false, false, true, 0},
        StyleRow{{{"CLICOLOR_FORCE", "0"}}, false, false, false, 0},
        StyleRow{{{"COLUMNS", "45"}}, false, false, false, 0},
        // At a terminal: its width, at most 100, or COLUMNS; coloured unless told not to.
        StyleRow{{}, true, false, true, 77}, StyleRow{{}, true, true, true, 100},
        StyleRow{{{"COLUMNS", "45"}}, true, false, true, 45},
        StyleRow{{{"COLUMNS", "0"}}, true, false, true, 77},
        StyleRow{{{"COLUMNS", "4x"}}, true, false, true, 77},
        StyleRow{{{"NO_COLOR", "1"}}, true, false, false, 77},
        StyleRow{{{"NO_COLOR", ""}}, true, false, true, 77},
        StyleRow{{{"TERM", "dumb"}}, true, false, false, 77},
        StyleRow{{{"NO_COLOR", "1"}, {"CLICOLOR_FORCE", "1"}}, true, false, true, 77},
        StyleRow{{{"TERM", "dumb"}, {"CLICOLOR_FORCE", "yes"}}, true, false, true, 77}));

// A program of its own, not kite: one call gives what to show, where, and the exit status.
using cmdline::command;
using cmdline::option;
constexpr cmdline::Arg kFetchArgs[] = {option("depth", cmdline::ValueKind::U32)};
constexpr cmdline::Command kCommands[] = {command("fetch").args(kFetchArgs).about("Fetch")};
constexpr cmdline::Command kTool =
    command("tool").version("2.0").help_when_empty().subcommands(kCommands);

cmdline::Error failure_of(std::vector<std::string> words) {
  cmdline::Matches matches;
  auto error = cmdline::match(kTool, words, matches);
  return error.value_or(cmdline::Error{});
}

TEST(Reply, SendsEachOutcomeToItsStreamWithItsStatus) {
  // Neither standard stream is a terminal under ctest, so each text is the declared one.
  const auto help = cmdline::terminal::reply_to(kTool, failure_of({"tool", "fetch", "--help"}));
  EXPECT_EQ(help.fd, 1);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.text.find("Usage: tool fetch [OPTIONS]"), std::string::npos) << help.text;

  const auto version = cmdline::terminal::reply_to(kTool, failure_of({"tool", "-V"}));
  EXPECT_EQ(version.fd, 1);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.text, "tool 2.0\n");

  const auto empty = cmdline::terminal::reply_to(kTool, failure_of({"tool"}));
  EXPECT_EQ(empty.fd, 2);
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.text.find("Commands:"), std::string::npos) << empty.text;

  const cmdline::Error mistake = failure_of({"tool", "fetch", "--depth", "x"});
  const auto refused = cmdline::terminal::reply_to(kTool, mistake);
  EXPECT_EQ(refused.fd, 2);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.text, cmdline::render(mistake));
}

}  // namespace
