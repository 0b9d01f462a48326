// Hostile command lines: each gives a Cli or a clear ParseError, never a crash, a hang or a
// garbled message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/text.hpp"

namespace {

using kite::cli::Cli;
using kite::cli::Commands;
using kite::cli::LiveCommands;
using kite::cli::ParseErrorKind;

// Takes the list by value, so putting the program name in front leaves the caller's list as it
// was. {"setup", "x"} becomes {"kite", "setup", "x"}.
std::vector<std::string> kite_with(std::vector<std::string> words) {
  words.insert(words.begin(), "kite");
  return words;
}

struct Row {
  const char* what;
  std::vector<std::string> args;  // after "kite"
  std::string expected;           // debug text of the command, or "error " and the kind
};

// Folds success and failure into one string, so a table row can state either. It dereferences the
// command, so a successful parse must have set one.
std::string outcome(const std::vector<std::string>& args) {
  const auto parsed = Cli::try_parse_args(kite_with(args));
  if (parsed) return kite::cli::debug_text(*parsed->command);
  std::ostringstream text;
  text << "error " << parsed.error().kind;
  // Whatever the words, everything shown stays one valid UTF-8 text.
  std::ostringstream debug;
  // Streaming the error and rendering it are two separate paths to text, so each is checked.
  // EXPECT rather than ASSERT, because the function still has a string to return.
  debug << parsed.error();
  EXPECT_TRUE(cmdline::is_valid_utf8(debug.str()));
  EXPECT_TRUE(cmdline::is_valid_utf8(cmdline::render(parsed.error())));
  return text.str();
}

TEST(Hostile, WordsOfEveryShape) {
  // The NUL row passes its length, 3, since a string built from a plain literal would end at the
  // NUL. In the invisible-character row "b" is a literal of its own, or the hex escape before it
  // would take it as another digit. The raw strings hold a real backslash, the escaped form that
  // debug text shows.
  const Row rows[] = {
      {"a lone invalid byte", {"setup", "\xff"}, "error InvalidUtf8"},
      {"a cut two-byte sequence", {"setup", "ok\xc3"}, "error InvalidUtf8"},
      {"a cut three-byte sequence", {"send", "t", "\xe2\x80"}, "error InvalidUtf8"},
      {"a cut four-byte sequence", {"\xf0\x9f\x98"}, "error InvalidUtf8"},
      {"an invalid option name", {"poll", "--\xfe"}, "error InvalidUtf8"},
      {"an invalid command word", {"\xc0\xaf"}, "error InvalidUtf8"},
      {"empty words", {"setup", "", ""}, R"(Setup { id: "", mode: "" })"},
      {"an empty command word", {""}, "error SubcommandUnrecognized"},
      {"a NUL byte",
       {"send", std::string{"a\0b", 3}},
       R"(Send { target: "a\0b", from: None, reply_to: None, deferred: false })"},
      {"control characters",
       {"send", "\x1b[2J\r\n\t\x7f"},
       R"(Send { target: "\u{1b}[2J\r\n\t\u{7f}", from: None, reply_to: None, deferred: false })"},
      {"an invisible character",
       {"setup",
        "a\xe2\x80\xae"
        "b"},
       R"(Setup { id: "a\u{202e}b", mode: "listen" })"},
      {"non-ASCII text",
       {"setup", "\xe6\x97\xa5\xe6\x9c\xac"},
       "Setup { id: \"\xe6\x97\xa5\xe6\x9c\xac\", mode: \"listen\" }"},
      {"an unknown option with control characters",
       {"setup", "x", "--\x1b"},
       "error UnexpectedArgument"},
  };
  for (const Row& row : rows) EXPECT_EQ(outcome(row.args), row.expected) << row.what;
}

TEST(Hostile, ControlCharactersNeverReachAPersonRaw) {
  const auto parsed = Cli::try_parse_args(kite_with({"\x1b[31mred"}));
  ASSERT_FALSE(parsed);
  const std::string shown = cmdline::render(parsed.error());
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
  // The check above would also pass if the word were left out altogether; this one requires it in
  // escaped form.
  EXPECT_NE(shown.find("'\\u{1b}[31mred'"), std::string::npos);
}

TEST(Hostile, AMebibyteWord) {
  const std::string huge(1 << 20, 'x');
  const auto parsed = Cli::try_parse_args(kite_with({"setup", huge}));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(std::get<Commands::Setup>(parsed->command->value).id, huge);
  // A mebibyte of a near-miss command word gets a plain error, not a slow suggestion.
  const auto unknown = Cli::try_parse_args(kite_with({huge}));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().kind, ParseErrorKind::SubcommandUnrecognized);
  EXPECT_EQ(unknown.error().suggestion, "");
}

TEST(Hostile, AMillionWordMessageIsKeptWholeAndInOrder) {
  std::vector<std::string> words{"live", "amend-signoff", "quill"};
  constexpr std::size_t kWords = 1'000'000;
  // Gives "0", "--all", "2", "3", "--all" and so on: words shaped like an option, mixed in after
  // the first message word, have to stay message text.
  for (std::size_t i = 0; i < kWords; ++i)
    words.push_back(i % 3 == 1 ? "--all" : std::to_string(i));
  const auto parsed = Cli::try_parse_args(kite_with(words));
  ASSERT_TRUE(parsed);
  const auto& amend = std::get<LiveCommands::AmendSignoff>(
      std::get<Commands::Live>(parsed->command->value).command.value);
  // The size must be settled first: the three-iterator std::equal below reads as many elements
  // from `words` as the message has, and exactly kWords follow the first three.
  ASSERT_EQ(amend.message.size(), kWords);
  // Skips "live", "amend-signoff" and "quill"; "kite" was added only to a copy, so the offset is 3
  // and not 4.
  EXPECT_TRUE(std::equal(amend.message.begin(), amend.message.end(), words.begin() + 3));
}

TEST(Hostile, AHundredThousandRepeatedFlags) {
  std::vector<std::string> words{"list"};
  words.insert(words.end(), 100'000, "--verbose");
  const auto parsed = Cli::try_parse_args(kite_with(words));
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().kind, ParseErrorKind::ArgumentsConflict);
  // Repeating a flag is reported as a conflict, and the message names it once however often it was
  // given.
  EXPECT_EQ(parsed.error().message, "the argument '--verbose' cannot be used multiple times");
}

}  // namespace
