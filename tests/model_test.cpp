// The command model's debug text and equality, and the conversion's own failures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/convert.hpp"
#include "cli/model.hpp"
#include "cli/parse.hpp"
#include "cmdline/parser.hpp"

namespace {

using kite::cli::Commands;
using kite::cli::debug_text;
using kite::cli::LiveCommands;

// Goes through the stream operator, where other tests here call debug_text directly.
template <class T>
std::string streamed(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(DebugText, RendersRecordsAsDescribed) {
  EXPECT_EQ(streamed(Commands{Commands::Whoami{}}), "Whoami");
  EXPECT_EQ(streamed(LiveCommands{LiveCommands::ListPsyches{}}), "ListPsyches");
  // The records are filled by position, so the initializers follow the order of the fields in the
  // text: target, from, reply_to, deferred. An empty optional shows as None.
  EXPECT_EQ(streamed(Commands{Commands::Send{"x", {}, {}, false}}),
            "Send { target: \"x\", from: None, reply_to: None, deferred: false }");
  EXPECT_EQ(streamed(Commands{Commands::Live{LiveCommands{LiveCommands::Stop{{}, true}}}}),
            "Live { command: Stop { id: None, all: true } }");
  // A path inside an optional is quoted within Some(...), and an empty list shows as [].
  EXPECT_EQ(streamed(Commands{Commands::NewAlarm{"me", "5m", std::filesystem::path{"b.txt"}, {}}}),
            "NewAlarm { self_id: \"me\", time_spec: \"5m\", message_file: Some(\"b.txt\"), "
            "message: [] }");
  EXPECT_EQ(streamed(LiveCommands{LiveCommands::AmendSignoff{"q", {"a", "b"}}}),
            "AmendSignoff { self_id: \"q\", message: [\"a\", \"b\"] }");
  // The period is optional in this record, so 60 shows as Some(60); in PsycheWrapper below, 480
  // shows bare.
  EXPECT_EQ(streamed(LiveCommands{LiveCommands::Start{"w", 60, false}}),
            "Start { id: \"w\", period: Some(60), pulse_psyche: false }");
  // 4294967295 is the largest 32-bit unsigned value, so a signed conversion on the way to the text
  // would show. Here pulse_psyche is a text, hence the quotes around 0.
  EXPECT_EQ(streamed(Commands{Commands::PsycheWrapper{"s", 480, 4294967295u, "n", "0"}}),
            "PsycheWrapper { self_id: \"s\", period: 480, gen: 4294967295, session_name: \"n\", "
            "pulse_psyche: \"0\" }");
}

TEST(DebugText, EscapesTexts) {
  const struct {
    std::string text;
    std::string rendered;
  } rows[] = {
      {"a\"b", R"("a\"b")"},
      {"back\\slash", R"("back\\slash")"},
      {"l\nr\rt\t", R"("l\nr\rt\t")"},
      {std::string{"nul\0", 4}, R"("nul\0")"},
      {"\x1b[31m", R"("\u{1b}[31m")"},
      {"\x7f", R"("\u{7f}")"},
      {"\xe2\x80\x8b", R"("\u{200b}")"},
      {"em \xe2\x80\x94 dash", "\"em \xe2\x80\x94 dash\""},
      {"", R"("")"},
  };
  // A failing row is labelled with its escaped form, since the text itself may hold control bytes.
  for (const auto& row : rows) EXPECT_EQ(debug_text(row.text), row.rendered) << row.rendered;
}

TEST(Equality, ComparesEveryFieldAndTheVariant) {
  const Commands a{Commands::Send{"t", "f", {}, false}};
  // The extra parentheses are needed: the macro would otherwise split its arguments at the commas
  // inside the braces.
  EXPECT_EQ(a, (Commands{Commands::Send{"t", "f", {}, false}}));
  EXPECT_NE(a, (Commands{Commands::Send{"t", "f", {}, true}}));
  EXPECT_NE(a, (Commands{Commands::Send{"t", {}, {}, false}}));
  // Ring is given the same two texts as `a`, so the variant has to count as well as the values.
  EXPECT_NE(a, (Commands{Commands::Ring{"t", "f"}}));
  // The live Stop and the top-level Stop are different variants with the same fields.
  EXPECT_NE((Commands{Commands::Stop{{}, true}}),
            (Commands{Commands::Live{LiveCommands{LiveCommands::Stop{{}, true}}}}));
}

// The conversion's failures cannot come from the kite tree, whose declarations always supply
// what the model needs; a tree with the same words but missing pieces shows them.
using cmdline::command;
// Lets "doctor" match while leaving the id "fix" undeclared, so the gap surfaces only in the
// conversion.
constexpr cmdline::Arg flagless_doctor[] = {cmdline::positional("other")};
// Declared in the tree, so matching accepts the word, but the model has no live command for it.
constexpr cmdline::Command live_without_subcommands[] = {command("frobnicate")};
constexpr cmdline::Command broken_subcommands[] = {
    command("setup"),  // declares neither id nor mode
    command("doctor").args(flagless_doctor),
    command("live"),  // declares no subcommand, so nothing is matched below it
    command("live2"),
};
// Needs a root of its own, because the other tree already has a "live", one without subcommands.
constexpr cmdline::Command broken_live[] = {
    command("live").subcommands(live_without_subcommands),
};
constexpr cmdline::Command broken_root = command("kite").subcommands(broken_subcommands);
constexpr cmdline::Command broken_live_root = command("kite").subcommands(broken_live);

// Runs matching and conversion as two steps, so a tree other than kite's own can be used. Both
// steps get the same root and words, and a matching error is returned before any conversion.
kite::cli::ParseResult convert_with(const cmdline::Command& root, std::vector<std::string> words) {
  cmdline::Matches matches;
  if (auto error = cmdline::match(root, words, matches)) return *error;
  return kite::cli::convert(matches, root, words);
}

TEST(Conversion, ReportsItsThreeFailuresAgainstTheRoot) {
  // Neither id nor mode is declared, and the error names only id.
  const auto missing = convert_with(broken_root, {"kite", "setup"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, kite::cli::ParseErrorKind::RequiredArgumentMissing);
  EXPECT_EQ(missing.error().message, "the following required argument was not provided: id");
  // The usage is that of the root, not of "setup", where the value was missing.
  EXPECT_EQ(missing.error().usage, "kite [COMMAND]");

  const auto missing_flag = convert_with(broken_root, {"kite", "doctor"});
  ASSERT_FALSE(missing_flag);
  EXPECT_EQ(missing_flag.error().message, "the following required argument was not provided: fix");

  // Matching succeeds and stops at "live"; the conversion is what asks for the level below.
  const auto no_subcommand = convert_with(broken_root, {"kite", "live"});
  ASSERT_FALSE(no_subcommand);
  EXPECT_EQ(no_subcommand.error().kind, kite::cli::ParseErrorKind::SubcommandMissing);
  EXPECT_EQ(no_subcommand.error().message, "a subcommand is required but one was not provided");

  const auto unknown = convert_with(broken_live_root, {"kite", "live", "frobnicate"});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().kind, kite::cli::ParseErrorKind::SubcommandUnrecognized);
  EXPECT_EQ(unknown.error().message, "the subcommand 'frobnicate' wasn't recognized");
}

// An unknown word at the top level is a success without a command, unlike one below "live", which
// is an error. Code that dereferences the command relies on the tree declaring only words the
// model knows.
TEST(Conversion, LeavesTheCommandAbsentForAWordTheModelDoesNotKnow) {
  const auto parsed = convert_with(broken_root, {"kite", "live2"});
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->command.has_value());
}

TEST(Conversion, RecordsOwnTheirTextsAndOutliveTheWords) {
  // Held by pointer so that the words can be destroyed at a chosen point, after the parse and
  // before the record is read. The long id does not fit a string's usual inline buffer, so its
  // characters sit in heap memory that the reset frees; a record that merely pointed there would
  // be left dangling.
  auto words = std::make_unique<std::vector<std::string>>(std::vector<std::string>{
      "kite", "live", "amend-signoff", "a-self-id-longer-than-small-strings", "one", "two"});
  auto parsed = kite::cli::Cli::try_parse_args(*words);
  words.reset();
  ASSERT_TRUE(parsed);
  EXPECT_EQ(debug_text(*parsed->command),
            "Live { command: AmendSignoff { self_id: \"a-self-id-longer-than-small-strings\", "
            "message: [\"one\", \"two\"] } }");
}

}  // namespace
