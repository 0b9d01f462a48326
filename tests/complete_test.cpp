// Completion answered by the matcher itself, on the engine's test grammar and on kite's: what
// may stand at the word being typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/account.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "tool_grammar.hpp"

namespace {

// The words of a line as a shell splits it at blanks; a line that ends in a blank ends in a new,
// empty word, which is the one being completed.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in{line};
  for (std::string word; in >> word;) words.push_back(word);
  if (line.empty() || line.back() == ' ') words.emplace_back();
  return words;
}

// The candidates for the last word of `line`, sorted, one string: each a word, a file prompt as
// "<file>" and what stands before it.
std::string offered(const cmdline::Command& root, const std::string& line) {
  const std::vector<std::string> words = words_of(line);
  std::vector<std::string> shown;
  for (const cmdline::Candidate& c : cmdline::complete(root, words, words.size() - 1)) {
    shown.push_back(c.kind == cmdline::CandidateKind::File ? "<file>" + c.word : c.word);
  }
  std::sort(shown.begin(), shown.end());
  std::string out;
  for (const std::string& word : shown) out += (out.empty() ? "" : " ") + word;
  return out;
}

struct Row {
  std::string line;
  std::string expected;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << "[" << row.line << "]";
}

class ToolCompletion : public testing::TestWithParam<Row> {};

TEST_P(ToolCompletion, OffersWhatMayComeNext) {
  EXPECT_EQ(offered(cmdline::testing_grammar::tool, GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ToolCompletion,
    testing::Values(
        // Command words: visible ones and shown aliases, never the hidden or the unshown.
        Row{"tool ", "add bare group put rest short"}, Row{"tool s", "short"}, Row{"tool se", ""},
        Row{"tool st", ""}, Row{"tool group ", "inner"},
        Row{"tool help ", "add bare group put rest short"}, Row{"tool help group ", "inner"},
        Row{"tool help gr", "group"},
        // Options: long and short, help and version where declared; none given or excluded.
        Row{"tool -", "--help --version -V -h"},
        Row{"tool put k -", "--count --file --force --help --limit --name --quiet -h -n"},
        Row{"tool put k --quiet -", "--count --file --help --limit --name -h -n"},
        Row{"tool put k --force --", "--count --file --help --limit --name"},
        Row{"tool put k -nx -", "--count --file --force --help --limit --quiet -h"},
        Row{"tool short -", "--alpha --beta --help --out -a -b -h -o"},
        // Clusters: the letters given are given; a short option takes the next word.
        Row{"tool short -ab -", "--help --out -h -o"}, Row{"tool short -ao ", ""},
        Row{"tool short -ao -", ""}, Row{"tool short -b --", "--alpha --help --out"},
        // An option's value: attached with '=' or the next word; a path is the shell's to
        // complete, other values are not offered.
        Row{"tool put k --count ", ""},
        Row{"tool put k --count=3 ", "--file --force --help --limit --name --quiet -h -n"},
        Row{"tool put k --file ", "<file>"}, Row{"tool put k --file=no", "<file>--file="},
        Row{"tool put k --file=", "<file>--file="}, Row{"tool put k --count=", ""},
        // A positional due, required or not: options may come before it.
        Row{"tool put ", "--count --file --force --help --limit --name --quiet -h -n"},
        Row{"tool put k ", "--count --file --force --help --limit --name --quiet -h -n"},
        // "--" ends options; a list that has begun takes every word.
        Row{"tool put k -- -", ""}, Row{"tool put -- ", ""}, Row{"tool rest h a ", ""},
        Row{"tool rest h a -", ""}, Row{"tool rest h ", "--help --loud -h"},
        // A line that already fails, or asks for help, offers nothing.
        Row{"tool nope ", ""}, Row{"tool put k v extra ", ""}, Row{"tool -h ", ""},
        Row{"tool put k --force --force ", ""}));

class KindCompletion : public testing::TestWithParam<Row> {};

TEST_P(KindCompletion, OffersWhatMayComeNext) {
  EXPECT_EQ(offered(cmdline::testing_grammar::bk, GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCompletion,
    testing::Values(
        // Choices, in the next word or after '='; a mistyped one answered with the one it must
        // mean.
        Row{"bk create r --mode ", "fast full"}, Row{"bk create r --mode f", "fast full"},
        Row{"bk create r --mode fu", "full"}, Row{"bk create r --mode=fa", "--mode=fast"},
        Row{"bk create r --mode fulll", "full"}, Row{"bk create r --mode=FAST", "--mode=fast"},
        Row{"bk create r --mode xyzzy", ""}, Row{"bk --format t", "table text"},
        // Globals at every level below their own; an option given again or a counted flag
        // is offered again, a single one not; the long name of its own.
        Row{"bk remote add u -", "--config --format --help --quiet --verbose -c -h -q -v"},
        Row{"bk create r -x a -n --",
            "--config --exclude --format --help --level --mode "
            "--verbose"},
        Row{"bk create r --dr", "--dry-run"}, Row{"bk -v --verb", "--verbose"},
        // A global given, above or below, is not offered again unless it may be.
        Row{"bk --format json create r -n --",
            "--config --exclude --help --level --mode --verbose"},
        Row{"bk create r --format=json -n --",
            "--config --exclude --help --level --mode --verbose"},
        Row{"bk -v create r -n --v", "--verbose"},
        // A positional list that stops at an option word: options and more values alike.
        Row{"bk create r a -",
            "--config --dry-run --exclude --format --help --level --mode "
            "--verbose -c -h -n -v -x"}));

TEST(Completion, RequestsThatMakeNoSenseGetNothing) {
  const cmdline::Command& root = cmdline::testing_grammar::tool;
  const std::vector<std::string> words{"tool", "put", "k"};
  EXPECT_TRUE(cmdline::complete(root, words, 0).empty());
  EXPECT_TRUE(cmdline::complete(root, words, 4).empty());
  EXPECT_TRUE(cmdline::complete(root, {}, 0).empty());
  EXPECT_FALSE(cmdline::complete(root, words, 3).empty());  // a new word after the last
  const std::vector<std::string> bad{"tool", "put\xff", ""};
  EXPECT_TRUE(cmdline::complete(root, bad, 2).empty());
  const std::vector<std::string> bad_typed{"tool", "p\xff"};
  EXPECT_TRUE(cmdline::complete(root, bad_typed, 1).empty());
  // A million words: the list takes them, and the answer comes in one pass.
  std::vector<std::string> many{"tool", "rest", "h"};
  many.resize(1'000'000, "w");
  EXPECT_TRUE(cmdline::complete(root, many, many.size() - 1).empty());
}

TEST(Completion, DescriptionsAreTheDeclaredTextsOnOneLine) {
  const std::vector<std::string> words{"tool", "put", "k", "--f"};
  const auto candidates = cmdline::complete(cmdline::testing_grammar::tool, words, 3);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], (cmdline::Candidate{cmdline::CandidateKind::Option, "--file", ""}));
  EXPECT_EQ(candidates[1],
            (cmdline::Candidate{cmdline::CandidateKind::Option, "--force", "Overwrite"}));
  const std::vector<std::string> top{"tool", "gr"};
  EXPECT_EQ(
      cmdline::complete(cmdline::testing_grammar::tool, top, 1),
      (std::vector<cmdline::Candidate>{{cmdline::CandidateKind::Command, "group", "A group"}}));
  // The options every command is given come with the texts its help shows for them.
  const std::vector<std::string> help{"tool", "-h"};
  EXPECT_EQ(
      cmdline::complete(cmdline::testing_grammar::tool, help, 1),
      (std::vector<cmdline::Candidate>{{cmdline::CandidateKind::Option, "-h", "Print help"}}));
  const std::vector<std::string> version{"tool", "--vers"};
  EXPECT_EQ(cmdline::complete(cmdline::testing_grammar::tool, version, 1),
            (std::vector<cmdline::Candidate>{
                {cmdline::CandidateKind::Option, "--version", "Print version"}}));
}

// A shell's adapter reads candidates as the fields of a line: no declared text can break or
// colour it. (A choice that holds a control is a fault of the declaration, which completion
// offers nothing for: OffersNoChoiceThatIsNoWord.)
constexpr std::string_view kColours[] = {"red", "green"};
constexpr cmdline::Arg kPaintArgs[] = {
    cmdline::option("colour").choices(kColours).help("The colour\tto use\nand more"),
};
constexpr cmdline::Command kPaint = cmdline::command("paint").args(kPaintArgs);

TEST(Completion, NoCandidateHoldsAControl) {
  const std::vector<std::string> option{"paint", "--col"};
  EXPECT_EQ(cmdline::complete(kPaint, option, 1),
            (std::vector<cmdline::Candidate>{
                {cmdline::CandidateKind::Option, "--colour", "The colour to use"}}));
  const std::vector<std::string> value{"paint", "--colour", "r"};
  EXPECT_EQ(cmdline::complete(kPaint, value, 2),
            (std::vector<cmdline::Candidate>{{cmdline::CandidateKind::Value, "red", ""}}));
}

// Nor can one hide what stands around it: a C1 control, a bidirectional override or a byte that
// is not UTF-8 in a declared text is a blank, as every other printer of text has it.
constexpr cmdline::Arg kShadeArgs[] = {
    cmdline::option("shade").help("Light\xc2\x85"
                                  "dark\xe2\x80\xae"
                                  "end\xff."),
};
constexpr cmdline::Command kShade = cmdline::command("paint").args(kShadeArgs);

TEST(Completion, NoDescriptionHoldsWhatWouldHideItsNeighbours) {
  const std::vector<std::string> option{"paint", "--sh"};
  EXPECT_EQ(cmdline::complete(kShade, option, 1),
            (std::vector<cmdline::Candidate>{
                {cmdline::CandidateKind::Option, "--shade", "Light dark end ."}}));
}

// A global excluded by one given is not offered below the command that declares them either,
// wherever on the line the one given stands.
constexpr std::string_view kExcludesVerbose[] = {"verbose"};
constexpr cmdline::Arg kLoudnessArgs[] = {
    cmdline::flag("verbose").short_form('v').global(),
    cmdline::flag("quiet").short_form('q').global().conflicts_with(kExcludesVerbose),
};
constexpr cmdline::Command kLoudnessBelow[] = {cmdline::command("sub")};
constexpr cmdline::Command kLoudness =
    cmdline::command("tool").args(kLoudnessArgs).subcommands(kLoudnessBelow);

TEST(Completion, AGlobalExcludedByOneGivenIsNotOfferedBelow) {
  for (const std::string line : {"tool --quiet -", "tool --quiet sub -", "tool sub -q -"}) {
    EXPECT_EQ(offered(kLoudness, line), "--help -h") << line;
  }
  EXPECT_EQ(offered(kLoudness, "tool sub -"), "--help --quiet --verbose -h -q -v");
}

class KiteCompletion : public testing::TestWithParam<Row> {};

TEST_P(KiteCompletion, OffersWhatMayComeNext) {
  EXPECT_EQ(offered(kite::cli::root_command(), GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kite, KiteCompletion,
    testing::Values(
        Row{"kite ",
            "cleanup-session doctor gsd-setup list list-working live new-alarm "
            "plugin-session-start poll reboot ring send session-resume setup stop whoami"},
        Row{"kite live st", "start stop"}, Row{"kite help live st", "start stop"},
        Row{"kite sig", ""}, Row{"kite del", ""}, Row{"kite as", ""},
        Row{"kite live list --all -", "--help --here --verbose -h"},
        Row{"kite live signoff q -m bye -", "--help -h"},
        // The value of --period, attached or in the next word: <ID> is still due either way.
        Row{"kite live start --period=5 ", "--help --pulse-psyche -h"},
        Row{"kite live start --period 5 ", "--help --pulse-psyche -h"},
        Row{"kite live start --period ", ""}, Row{"kite live pulse-wait ", "--help -h"},
        Row{"kite live start q --period 5 ", "--help --pulse-psyche -h"},
        Row{"kite new-alarm me 5m --message-file ", "<file>"},
        Row{"kite new-alarm me 5m --message-file=no", "<file>--message-file="},
        // A next word that begins with '-' is not taken as the value: no file is offered.
        Row{"kite new-alarm me 5m --message-file -d", ""},
        Row{"kite new-alarm me 5m --message-file=-d", "<file>--message-file="},
        Row{"kite new-alarm me 5m first --", ""}, Row{"kite poll me --timeout -", ""}));

// For lines that parse, every prefix's candidates include the word that comes next wherever it
// is a visible command word or an option's name: completion and parsing agree.
TEST(Completion, EveryPrefixOffersTheWordThatComesNext) {
  const std::vector<std::vector<std::string>> lines = {
      {"kite", "send", "target", "from", "--deferred"},
      {"kite", "send", "--reply-to", "me", "target"},
      {"kite", "live", "start", "quill", "--period", "60", "--pulse-psyche"},
      {"kite", "live", "list", "--offline", "--here", "--verbose"},
      {"kite", "live", "signoff", "quill", "-m", "bye"},
      {"kite", "poll", "me", "listen", "--setup", "--live", "--psyche", "--timeout", "5"},
      {"kite", "new-alarm", "--message-file", "body", "me", "5m", "a", "b"},
      {"kite", "ring", "target", "from"},
      {"kite", "help", "live", "fork"},
      {"kite", "stop", "--all"},
      {"kite", "doctor", "--fix"},
      {"kite", "live", "fork", "src", "new", "--period", "5"},
  };
  for (const auto& words : lines) {
    cmdline::WordAccount account;
    cmdline::Matches matches;
    const auto error = cmdline::match(kite::cli::root_command(), words, matches, &account);
    ASSERT_TRUE(!error || error->kind == cmdline::ErrorKind::HelpRequested) << words[1];
    for (std::size_t i = 1; i < words.size(); ++i) {
      const cmdline::WordRole role = account[i].role;
      const bool named = role == cmdline::WordRole::Command || role == cmdline::WordRole::Option;
      if (!named) continue;
      for (const std::size_t typed : {std::size_t{0}, std::size_t{1}, words[i].size()}) {
        std::vector<std::string> line(words.begin(), words.begin() + static_cast<long>(i) + 1);
        line.back() = words[i].substr(0, typed);
        const auto candidates = cmdline::complete(kite::cli::root_command(), line, i);
        const bool offered_next =
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const cmdline::Candidate& c) { return c.word == words[i]; });
        EXPECT_TRUE(offered_next) << words[i] << " after " << i << " words, typed '" << line.back()
                                  << "'";
      }
    }
  }
}

// A source of values: the program's own function, given the words before the value and the
// value typed, answering words with descriptions; what begins with the typed value is offered.
std::vector<std::string> asked_words;  // what the last source was given
std::string asked_typed, asked_dir;
std::vector<cmdline::Suggestion> shelves(const cmdline::ValueQuery& query) {
  asked_words.assign(query.words.begin(), query.words.end());
  asked_typed = std::string{query.typed};
  const auto dir = query.matches.level(0).text(0);
  asked_dir = dir ? std::string{*dir} : "";
  return {{"fiction", "12 books"}, {"facts", ""}, {"poems", "3 books"}, {"", "never offered"}};
}
std::vector<cmdline::Suggestion> failing(const cmdline::ValueQuery&) {
  throw std::runtime_error{"no shelves"};
}
constexpr cmdline::Arg kShelfRoot[] = {cmdline::option("dir").global()};
constexpr cmdline::Arg kShelfArgs[] = {
    cmdline::positional("shelf").completed_by(shelves),
    cmdline::option("move").short_form('m').completed_by(shelves),
    cmdline::option("broken").completed_by(failing),
};
constexpr cmdline::Command kShelfCommands[] = {cmdline::command("put").args(kShelfArgs)};
constexpr cmdline::Command kShelfTool =
    cmdline::command("shelf").args(kShelfRoot).subcommands(kShelfCommands);

TEST(Completion, ASourceOffersItsWordsThatBeginWithWhatIsTyped) {
  // At a new word the options may come too.
  EXPECT_EQ(offered(kShelfTool, "shelf put "),
            "--broken --dir --help --move -h -m facts fiction poems");
  EXPECT_EQ(offered(kShelfTool, "shelf put f"), "facts fiction");
  EXPECT_EQ(offered(kShelfTool, "shelf put --move fi"), "fiction");
  EXPECT_EQ(offered(kShelfTool, "shelf put -m p"), "poems");
  // A value typed in the option's word: the word as a whole, what stands before it kept.
  EXPECT_EQ(offered(kShelfTool, "shelf put --move=f"), "--move=facts --move=fiction");
  EXPECT_EQ(offered(kShelfTool, "shelf put -mp"), "-mpoems");
  // A source that throws offers nothing, and breaks nothing.
  EXPECT_EQ(offered(kShelfTool, "shelf put --broken "), "");
  EXPECT_EQ(offered(kShelfTool, "shelf put x --m"), "--move");
}

TEST(Completion, ASourceIsGivenTheWordsBeforeAndTheirValues) {
  EXPECT_EQ(offered(kShelfTool, "shelf --dir /lib put x --move=po"), "--move=poems");
  EXPECT_EQ(asked_words, (std::vector<std::string>{"shelf", "--dir", "/lib", "put", "x"}));
  EXPECT_EQ(asked_typed, "po");
  EXPECT_EQ(asked_dir, "/lib");
  // The global given below its command is kept with the root's values all the same.
  EXPECT_EQ(offered(kShelfTool, "shelf put --dir=/x f"), "facts fiction");
  EXPECT_EQ(asked_dir, "/x");
  // Descriptions come as the source gave them.
  const std::vector<std::string> words{"shelf", "put", "po"};
  const std::vector<cmdline::Candidate> got = cmdline::complete(kShelfTool, words, 2);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (cmdline::Candidate{cmdline::CandidateKind::Value, "poems", "3 books"}));
}

// A flag takes no value, so a source of values on one is a fault of the declaration, found at
// compile time for a constant tree and by the check of one built while the program runs.
TEST(Completion, ASourceOnAFlagIsAFaultOfTheDeclaration) {
  static constexpr cmdline::Arg kFlagArgs[] = {cmdline::flag("loud").completed_by(shelves)};
  static constexpr cmdline::Command kFlagTool = cmdline::command("shelf").args(kFlagArgs);
  static_assert(cmdline::first_declaration_fault(kFlagTool).view() ==
                "shelf: a source of values on a flag, which takes no value: loud");
  EXPECT_EQ(cmdline::check_declaration(kFlagTool),
            (std::vector<std::string>{
                "shelf: a source of values on a flag, which takes no value: loud"}));
  static_assert(cmdline::first_declaration_fault(kShelfTool).empty());
}

// A caller of its own (a shell's request bounds the source in time) is used in place of a call.
std::vector<cmdline::Suggestion> none_asked(cmdline::CompletionSource, const cmdline::ValueQuery&) {
  return {{"asked-aside", ""}};
}

TEST(Completion, ASourceIsAskedThroughTheCallerGiven) {
  const std::vector<std::string> words{"shelf", "put", "a"};
  const std::vector<cmdline::Candidate> got = cmdline::complete(kShelfTool, words, 2, none_asked);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].word, "asked-aside");
}

}  // namespace

// A choice that is no word (an escape, a tab) is a fault of the declaration: neither help nor
// completion shows it, and the fault names its argument, the choice escaped.
TEST(Completion, OffersNoChoiceThatIsNoWord) {
  static constexpr std::string_view choices[] = {"red", "red\x1b[31mRED", "value\ttwo"};
  static constexpr cmdline::Arg args[] = {cmdline::option("colour").choices(choices)};
  static constexpr cmdline::Command root = cmdline::command("tool").args(args);
  const std::vector<std::string> words{"tool", "--colour", ""};
  EXPECT_TRUE(cmdline::complete(root, words, 2).empty());
  const std::vector<std::string> typed{"tool", "--colour=v"};
  EXPECT_TRUE(cmdline::complete(root, typed, 1).empty());
  const cmdline::Tree tree{root};
  cmdline::Matches m;
  const auto help = cmdline::match(tree.view(), std::vector<std::string>{"tool", "--help"}, m);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->reason, cmdline::ErrorReason::FaultyDeclaration);
  const std::string shown = cmdline::render(*help);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_NE(shown.find("a choice that holds a blank or control character or is not UTF-8, for "
                       "colour"),
            std::string::npos)
      << shown;
}
