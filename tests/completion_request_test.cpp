// What a shell's request is answered with, apart from the engine's candidates: bash's line read
// as bash reads it, and a program's source of values asked so that nothing it does breaks the
// shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/complete.hpp"
#include "generate/bash_line.hpp"
#include "generate/bounded_source.hpp"
#include "generate/completion.hpp"

namespace {

// bash's line read as bash reads it: the words up to the cursor, quotes and backslashes removed,
// $'...' escapes read; how much of the last word bash keeps (what stands before its last
// unquoted word break, or before the quote left open); and the quote open at the cursor.
struct BashLineRow {
  std::string line;
  std::size_t point;  // in bytes, bash's count in the C locale
  std::vector<std::string> words;
  std::size_t kept;
  cmdline::generate::BashQuote quote;
};

void PrintTo(const BashLineRow& row, std::ostream* out) {
  *out << "[" << row.line << "] at " << row.point;
}

class BashLines : public testing::TestWithParam<BashLineRow> {};

constexpr std::string_view kBreaks = " \t\n\"'><=;|&(:";

TEST_P(BashLines, AreReadAsBashReadsThem) {
  const BashLineRow& row = GetParam();
  const cmdline::generate::BashLine read =
      cmdline::generate::read_bash_line(row.line, row.point, row.line.size(), kBreaks);
  EXPECT_EQ(read.words, row.words);
  EXPECT_EQ(read.kept, row.kept);
  EXPECT_EQ(read.quote, row.quote);
}

using cmdline::generate::BashQuote;
INSTANTIATE_TEST_SUITE_P(
    Generate, BashLines,
    testing::Values(
        // Blanks part words; a blank at the end begins a new, empty one.
        BashLineRow{"kite live st", 12, {"kite", "live", "st"}, 0, BashQuote::None},
        BashLineRow{"kite  live \t", 12, {"kite", "live", ""}, 0, BashQuote::None},
        // The cursor inside a word: the word up to it, nothing after it read.
        BashLineRow{"kite live start --x", 12, {"kite", "live", "st"}, 0, BashQuote::None},
        BashLineRow{"kite send 'a b' --r", 9, {"kite", "send"}, 0, BashQuote::None},
        // Quotes and backslashes removed; a quoted or escaped blank parts nothing.
        BashLineRow{
            "kite 'a b' \"c d\" e\\ f", 21, {"kite", "a b", "c d", "e f"}, 0, BashQuote::None},
        BashLineRow{"kite \"a\\\"b\\$c\\d\" x", 19, {"kite", "a\"b$c\\d", "x"}, 0, BashQuote::None},
        // A word break unquoted: what follows it is replaced; quoted or escaped, none.
        BashLineRow{"kite --file=at:o", 16, {"kite", "--file=at:o"}, 10, BashQuote::None},
        BashLineRow{"kite --file=", 12, {"kite", "--file="}, 7, BashQuote::None},
        BashLineRow{"kite at\\:o", 10, {"kite", "at:o"}, 0, BashQuote::None},
        BashLineRow{"kite 'at':o", 11, {"kite", "at:o"}, 3, BashQuote::None},
        // A quote left open: bash replaces what follows it.
        BashLineRow{"kite 'li", 8, {"kite", "li"}, 0, BashQuote::Single},
        BashLineRow{"kite --book='My B", 17, {"kite", "--book=My B"}, 7, BashQuote::Single},
        BashLineRow{"kite \"at:o", 10, {"kite", "at:o"}, 0, BashQuote::Double},
        // $'...': its escapes read, an escaped quote closing nothing; $"..." reads as "...".
        BashLineRow{"kite $'a\\'b' x", 14, {"kite", "a'b", "x"}, 0, BashQuote::None},
        BashLineRow{"kite $'\\x6civ\\145' st", 21, {"kite", "live", "st"}, 0, BashQuote::None},
        BashLineRow{"kite $'\\u00e9\\t\\cA'", 19, {"kite", "\xc3\xa9\t\x01"}, 0, BashQuote::None},
        BashLineRow{"kite $'li", 9, {"kite", "li"}, 0, BashQuote::AnsiC},
        BashLineRow{"kite $\"live\" st", 15, {"kite", "live", "st"}, 0, BashQuote::None},
        // An escape the cursor cuts short stands as typed.
        BashLineRow{"kite $'\\x", 9, {"kite", "\\x"}, 0, BashQuote::AnsiC},
        // A backslash before a line break joins the lines.
        BashLineRow{"kite li\\\nve st", 14, {"kite", "live", "st"}, 0, BashQuote::None}));

TEST(BashLine, APointInCharactersIsReadAsBashCountsThem) {
  // In a UTF-8 locale bash counts "kite é x" as 8 characters, its cursor 6 after the 'é'.
  const std::string line = "kite \xc3\xa9 x";
  const auto read = cmdline::generate::read_bash_line(line, 6, 8, kBreaks);
  EXPECT_EQ(read.words, (std::vector<std::string>{"kite", "\xc3\xa9"}));
  // The same cursor in bytes, as in the C locale, stands inside the 'é' and before the blank.
  EXPECT_EQ(cmdline::generate::read_bash_line(line, 7, line.size(), kBreaks).words,
            (std::vector<std::string>{"kite", "\xc3\xa9"}));
}

TEST(BashLine, AReplyIsTypedForTheQuoteOpenWhereItGoes) {
  using cmdline::generate::typed_for_bash;
  EXPECT_EQ(typed_for_bash("my notes", BashQuote::None, true), "my\\ notes");
  EXPECT_EQ(typed_for_bash("a$b'c", BashQuote::None, true), "a\\$b\\'c");
  EXPECT_EQ(typed_for_bash("it's", BashQuote::Single, true), "it'\\''s'");
  EXPECT_EQ(typed_for_bash("it's", BashQuote::Single, false), "it'\\''s");
  EXPECT_EQ(typed_for_bash("a\"$b", BashQuote::Double, true), "a\\\"\\$b\"");
  EXPECT_EQ(typed_for_bash("a'\\b", BashQuote::AnsiC, true), "a\\'\\\\b'");
}

// bash's request: the line and the cursor, answered with what bash puts in place of the word.
TEST(BashLine, TheRequestIsAnsweredWithReplies) {
  const auto ask = [](std::vector<std::string> words) {
    words.insert(words.begin(), "kite");
    const auto answer = cmdline::generate::completion_answer(kite::cli::root_command(), "kite",
                                                             "KITE_COMPLETE", "bash", words);
    return answer ? answer->text : "no answer";
  };
  EXPECT_EQ(ask({"line", "12", "12", std::string{kBreaks}, "kite live st"}),
            "reply\tstart\nreply\tstop\n");
  // A single reply closes the quote open before it; several do not.
  EXPECT_EQ(ask({"line", "10", "10", std::string{kBreaks}, "kite 'list"}),
            "reply\tlist\nreply\tlist-working\n");
  EXPECT_EQ(ask({"line", "11", "11", std::string{kBreaks}, "kite 'list-"}),
            "reply\tlist-working'\n");
  // File names due: the word before the path, what bash keeps of the word, the path typed.
  EXPECT_EQ(
      ask({"line", "38", "38", std::string{kBreaks}, "kite new-alarm me 5m --message-file=n"}),
      "file\t:--message-file=\t:--message-file=\t:n\n");
  // A request that is not one is refused, with status 2.
  const std::vector<std::string> bad{"kite", "line", "x", "1", "", "kite"};
  const auto refused = cmdline::generate::completion_answer(kite::cli::root_command(), "kite",
                                                            "KITE_COMPLETE", "bash", bad);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->status, 2);
  EXPECT_TRUE(refused->to_error);
}

// Sources that fail each way a program's code can: none of them offers anything, and asking
// each returns (the test waits for nothing else).
std::vector<cmdline::Suggestion> answers(const cmdline::ValueQuery& query) {
  return {{"inbox", "3 notes"}, {std::string{query.typed} + "-typed", "a\tb"}};
}
std::vector<cmdline::Suggestion> throws(const cmdline::ValueQuery&) {
  throw std::runtime_error{"no notebooks"};
}
std::vector<cmdline::Suggestion> crashes(const cmdline::ValueQuery&) {
  std::abort();
}
std::vector<cmdline::Suggestion> never_answers(const cmdline::ValueQuery&) {
  for (;;) pause();
}
// Its end of the pipe closed at once (as a source that closes what it inherited does), so the
// answer is at its end before the source has ended, and then it never ends.
std::vector<cmdline::Suggestion> closes_and_never_ends(const cmdline::ValueQuery&) {
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  for (;;) pause();
}
std::vector<cmdline::Suggestion> prints_and_answers(const cmdline::ValueQuery&) {
  std::cout << "noise on the terminal" << std::endl;
  std::cerr << "and on its errors" << std::endl;
  return {{"quiet", ""}};
}
std::vector<cmdline::Suggestion> answers_without_end(const cmdline::ValueQuery&) {
  std::vector<cmdline::Suggestion> out;
  for (std::size_t i = 0; i < 100000; ++i) out.push_back({std::string(40, 'w'), "words"});
  return out;
}

TEST(BoundedSource, AnswersAsTheSourceDoesItsControlsMadeBlanks) {
  cmdline::Matches none;
  const std::vector<std::string> words{"quill", "write"};
  const cmdline::ValueQuery query{words, none, "in"};
  const std::vector<cmdline::Suggestion> got = cmdline::generate::ask_bounded(answers, query);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].word, "inbox");
  EXPECT_EQ(got[0].description, "3 notes");
  EXPECT_EQ(got[1].word, "in-typed");
  EXPECT_EQ(got[1].description, "a b");
  // What the source writes itself reaches neither stream; its answer is kept.
  const auto quiet = cmdline::generate::ask_bounded(prints_and_answers, query);
  ASSERT_EQ(quiet.size(), 1u);
  EXPECT_EQ(quiet[0].word, "quiet");
}

TEST(BoundedSource, OneThatFailsOrTakesTooLongOffersNothing) {
  cmdline::Matches none;
  const std::vector<std::string> words{"quill"};
  const cmdline::ValueQuery query{words, none, ""};
  for (const cmdline::CompletionSource source :
       {throws, crashes, never_answers, closes_and_never_ends, answers_without_end}) {
    EXPECT_TRUE(cmdline::generate::ask_bounded(source, query).empty());
  }
}

// The shell's request over a tree whose source never answers: the other candidates come all
// the same, once the source's time is up.
constexpr cmdline::Arg kStallArgs[] = {
    cmdline::option("book").completed_by(never_answers),
    cmdline::flag("bold"),
};
constexpr cmdline::Command kStall = cmdline::command("stall").args(kStallArgs);

TEST(BoundedSource, ARequestIsAnsweredWhateverTheSourceDoes) {
  const std::vector<std::string> words{"stall", "2", "stall", "--book", ""};
  const auto answer =
      cmdline::generate::completion_answer(kStall, "stall", "STALL_COMPLETE", "zsh", words);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 0);
  EXPECT_EQ(answer->text, "");
  const std::vector<std::string> flags{"stall", "1", "stall", "--b"};
  const auto options =
      cmdline::generate::completion_answer(kStall, "stall", "STALL_COMPLETE", "zsh", flags);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->text, "option\t--book\t\noption\t--bold\t\n");
}

}  // namespace
