// The suite's checks: their failure messages, whole, and the suite's exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "check.hpp"

namespace {

using namespace kite::check;
using kite::cli::Cli;
using kite::cli::Commands;
using kite::cli::LiveCommands;

// Runs one check and turns its outcome into text: the message of the Failure it throws, or
// "(passed)" when it returns normally. No expected message below equals that marker, so a check
// that wrongly passes shows up as a mismatch.
std::string message_of(const std::function<void()>& check) {
  try {
    check();
  } catch (const Failure& failure) {
    return failure.message;
  }
  return "(passed)";
}

// The message is compared whole, so a change in quoting or spacing counts as a failure too.
struct Row {
  const char* what;
  std::function<void()> check;
  std::string message;
};

// Precondition: the words must parse and must name a subcommand, since the optional command is
// dereferenced without a test. The command is returned by value because the Cli it is read from is
// a temporary.
Commands parsed(std::vector<std::string> words) {
  return *Cli::try_parse_args(words).value().command;
}

TEST(CheckMessages, AreExact) {
  const Row rows[] = {
      {"text equality", [] { assert_eq(std::string{"a\"b"}, "x"); },
       "assertion `left == right` failed\n  left: \"a\\\"b\"\n right: \"x\""},
      {"absent against present", [] { assert_eq(std::optional<std::string>{}, some("from")); },
       "assertion `left == right` failed\n  left: None\n right: Some(\"from\")"},
      {"integers", [] { assert_eq(std::optional<std::uint64_t>{60}, none); },
       "assertion `left == right` failed\n  left: Some(60)\n right: None"},
      {"lists",
       [] {
         // Two elements against three, so the lists differ in length as well as in order.
         assert_eq(std::vector<std::string>{"work", "extra"}, {"extra", "work", "done"});
       },
       "assertion `left == right` failed\n  left: [\"work\", \"extra\"]\n right: [\"extra\", \"work\", \"done\"]"},
      {"truth", [] { assert_true(false, "!deferred"); }, "assertion failed: !deferred"},
      {"truth with a message", [] { assert_true_else(false, "--pulse-psyche must parse to true"); },
       "--pulse-psyche must parse to true"},
      {"wrong variant",
       [] {
         // With no mode word, Setup reports its default "listen", which is why the expected text
         // shows a field the line never gave.
         expect_variant<Commands::Send>(parsed({"kite", "setup", "x"}), "Send");
       },
       "expected Send, got Setup { id: \"x\", mode: \"listen\" }"},
      {"wrong live variant",
       [] {
         expect_live<LiveCommands::Start>(parsed({"kite", "live", "stop", "--all"}), "Live Start");
       },
       "expected Live Start, got Live { command: Stop { id: None, all: true } }"},
      {"live variant refused by its test",
       [] {
         // Here the variant does match and only the predicate refuses it: --here makes l.here
         // true, so the lambda returns false and the same message is built.
         expect_live<LiveCommands::List>(parsed({"kite", "live", "list", "--here"}), "Live List",
                                         [](const LiveCommands::List& l) { return !l.here; });
       },
       "expected Live List, got Live { command: List { all: false, offline: false, here: true, verbose: false } }"},
      {"parse failure",
       [] {
         unwrap(Cli::try_parse_args({"kite", "foobar"}));
       },
       "called `Result::unwrap()` on an `Err` value: Error { kind: SubcommandUnrecognized, "
       "message: \"unrecognized subcommand 'foobar'\" }"},
      {"absent command", [] { unwrap(std::optional<Commands>{}); },
       "called `Option::unwrap()` on a `None` value"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row by its name.
  for (const Row& row : rows) EXPECT_EQ(message_of(row.check), row.message) << row.what;
}

TEST(CheckMessages, CarryThePositionOfTheFailingCheck) {
  // The check stands two lines below, so the sum is its own line number. A line inserted between
  // them breaks the test.
  const int line = __LINE__ + 2;
  try {
    assert_true(false, "x");
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.line, line);
    // Only the file name is sought, because the directory part depends on how the compiler was
    // given the path.
    EXPECT_NE(std::string{failure.file}.find("check_test.cpp"), std::string::npos);
  }
}

// std::system returns a wait status, not an exit code, so it has to be unpacked. A command that
// did not exit normally gives -1, which no exit code from 0 to 255 can equal.
int exit_status(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SuiteExit, IsZeroWhenEverySelectedCasePasses) {
  EXPECT_EQ(exit_status(CLI_PARSE_PATH), 0);
  EXPECT_EQ(exit_status(std::string{CLI_PARSE_PATH} + " --gtest_filter=*alias*"), 0);
}

TEST(SuiteExit, Is101WhenACaseFails) {
  // GoogleTest's own RUN_ALL_TESTS returns 1 on failure, so 101 pins a status of the suite's own.
  EXPECT_EQ(exit_status(FAILING_SUITE_PATH), 101);
}

TEST(SuiteExit, Is101WhenTheRunnerOptionsAreWrong) {
  // Three different mistakes: an option that does not exist, a count that is not a number, and a
  // word that is no option at all.
  EXPECT_EQ(exit_status(std::string{CLI_PARSE_PATH} + " --gtest_no_such_option"), 101);
  EXPECT_EQ(exit_status(std::string{CLI_PARSE_PATH} + " --gtest_repeat=many"), 101);
  EXPECT_EQ(exit_status(std::string{CLI_PARSE_PATH} + " stray"), 101);
}

}  // namespace
