// The command-line engine against a small grammar of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "tool_grammar.hpp"

namespace {

using namespace cmdline;
using namespace cmdline::testing_grammar;

// One line per match: each level below the root as its word and its arguments, "id=value",
// "*" marking a default, "-" an argument that got nothing, lists in brackets.
std::string summary(const Matches& m, std::size_t first_level = 1) {
  std::string out;
  // Starting at level 1 leaves the root out of the tool rows. bk_outcome passes 0 instead, because
  // the root is where the global options keep their values. A starting level at or past depth()
  // gives an empty string.
  for (std::size_t level = first_level; level < m.depth(); ++level) {
    const CommandMatch& cm = m.level(level);
    if (!out.empty()) out += " ";
    out += cm.command().word;
    for (std::size_t i = 0; i < cm.command().arg_list.size(); ++i) {
      const Arg& arg = cm.command().arg_list[i];
      const ArgMatch& am = cm.at(i);
      out += ' ';
      out += arg.id;
      out += '=';
      // Asked before anything about the argument's type, so the branches below can rely on a given
      // value or a default being there. A flag nobody typed does not end up here: it has a default
      // source and prints as false, or as 0 when counted.
      if (am.source == ValueSource::Absent) {
        out += "-";
      } else if (arg.is_counted) {
        // A counted flag also has the form Flag, so this test has to come before the next one. The
        // other way round, -vvv would print as true and the rows could not tell it from -v.
        out += std::to_string(cm.count(i));
      } else if (arg.form == ArgForm::Flag) {
        // A flag keeps its state in the match's number, with zero for off, so there is no text to
        // read.
        out += am.number != 0 ? "true" : "false";
      } else if (arg.takes_many) {
        // Lists are printed in the order the values were collected, so a row such as exclude=[a,b]
        // also checks that order. The comma is written before each value but the first.
        out += "[";
        const ValueList values = cm.values(i);
        for (std::size_t w = 0; w < values.size(); ++w) {
          if (w > 0) out += ',';
          out += values[w];
        }
        out += "]";
      } else if (arg.takes_rest) {
        // Words swallowed by a rest-of-line argument are read through list() here. The Kinds test
        // further down reads the same sort of argument through values(), so both ways in are
        // covered.
        out += "[";
        const auto words = cm.list(i);
        for (std::size_t w = 0; w < words.size(); ++w) {
          if (w > 0) out += ',';
          out += words[w];
        }
        out += "]";
      } else if (arg.kind == ValueKind::U64 || arg.kind == ValueKind::U32) {
        // Prints the converted number, not the word that was typed, which is what makes the rows
        // check the conversion: "+7" has to come out as 7, and 42 behind a run of zeros as 42.
        out += std::to_string(am.number);
      } else {
        // What remains is a single value held as text, such as a path, a plain string or a choice.
        out += std::string{am.text()};
      }
      // Flags get no star, because a flag that was not given is itself a default: with the star
      // every row that leaves --force out would have to say force=false*. For other arguments the
      // star separates "--mode fast" from mode being left at fast.
      if (am.source == ValueSource::Default && arg.form != ArgForm::Flag) out += "*";
    }
  }
  return out;
}

// One case of a table. Both fixtures below take it, EngineRows running the words against the
// grammar called tool and KindRows against bk, so the program name is left out here and added by
// the function that runs the row.
struct Row {
  std::vector<std::string> args;  // after the program name
  // The summary; or for a failure its facts, "error Kind Reason argument 'word'"; or for a
  // request "error Kind: " and a line of its text.
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace, and uses
// it to name the parameter of a failing row. The brackets keep an empty word and a word with
// blanks visible: {"put", ""} prints as "tool [put] []".
void PrintTo(const Row& row, std::ostream* out) {
  *out << "tool";
  // The words are written raw, so a row holding invalid UTF-8 prints those bytes as they are.
  for (const std::string& arg : row.args) *out << " [" << arg << "]";
}

// A failure as its facts; a request as its kind and text.
std::string facts(const Error& error) {
  // Built from the enum names and the error's fields instead of its message, so rewording a
  // message does not touch the row tables. The wording is checked in separate tests.
  std::string out = "error " + std::string{name_of(error.kind)};
  // A request returns before any fact is added, and the ": " written here is the mark by which
  // expect_outcome recognises a request.
  if (error.is_request()) return out + ": " + error.message;
  out += " " + std::string{name_of(error.reason)};
  // Empty fields add nothing, not even a blank. An unknown subcommand names no argument, so its
  // row goes straight from the reason to the word: "UnknownSubcommand 'nope'".
  if (!error.argument.empty()) out += " " + error.argument;
  if (!error.other_argument.empty()) out += " with " + error.other_argument;
  // An empty word normally means there is none to show, as when an option ends the line. For these
  // two reasons the empty word is itself the refused value, so it is printed: "--count=" ends in
  // '' while "--count" ends after <COUNT>.
  if (!error.word.empty() || error.reason == ErrorReason::InvalidValue ||
      error.reason == ErrorReason::InvalidChoice)
    out += " " + cmdline::quoted(error.word);
  // For example, "put k --quiet --force" gives "error ArgumentsConflict Conflict --force with
  // --quiet '--force'": kind, reason, the argument at fault, the one it clashes with, then the
  // word.
  return out;
}

// Runs one line against tool and reduces either result to a string, so that a row needs a single
// comparison. The words stay in a local that outlives the call to summary, since the matches refer
// to them.
std::string outcome(const std::vector<std::string>& args) {
  std::vector<std::string> words{"tool"};
  words.insert(words.end(), args.begin(), args.end());
  Matches m;
  // On failure the matches are not looked at; only the error is reported.
  if (auto error = match(tool, words, m)) return facts(*error);
  return summary(m);
}

// Compares failures and summaries whole, but a request only by its kind and a piece of its text.
// Help texts are long and have exact tests of their own, so a row need not repeat them.
void expect_outcome(const std::string& got, const std::string& expected) {
  // Both marks are needed. The prefix rules out summaries, and ": " rules out failures, so the
  // expected text of a failure must not contain a colon followed by a blank or it would be
  // compared as a request.
  if (expected.rfind("error ", 0) == 0 && expected.find(": ") != std::string::npos) {
    // A request: its kind, and a line of the text it answers with.
    const auto colon = expected.find(": ");
    // With "error HelpRequested: Create a backup" the colon stands at 19, so the first 19
    // characters must agree exactly. The text to look for starts two further on, past the colon
    // and the blank.
    EXPECT_EQ(got.substr(0, colon), expected.substr(0, colon)) << got;
    // The text may stand anywhere in the answer, so a row does not fix which line of the help it
    // is on.
    EXPECT_NE(got.find(expected.substr(colon + 2)), std::string::npos) << got;
  } else {
    // Failures and summaries must agree to the last character, stars and blanks included.
    EXPECT_EQ(got, expected);
  }
}

// A fixture with no state. It exists so that the suites for tool are bound to the TEST_P that
// calls outcome; a suite instantiated on KindRows runs through bk_outcome instead.
class EngineRows : public testing::TestWithParam<Row> {};

// The backup tool's rows: every level from the root, so global options show where they are kept.
std::string bk_outcome(const std::vector<std::string>& args) {
  // Works like outcome but for bk, with two differences: a suggestion is added to the facts, and
  // the summary starts at the root.
  std::vector<std::string> words{"bk"};
  words.insert(words.end(), args.begin(), args.end());
  Matches m;
  if (auto error = match(bk, words, m)) {
    std::string out = facts(*error);
    // Only bk rows show the suggestion, in parentheses after the word. A bk row without
    // parentheses therefore also claims that nothing was suggested, as the row for "--mode f"
    // does. The rows for tool ignore suggestions.
    if (!error->suggestion.empty()) out += " (" + error->suggestion + ")";
    return out;
  }
  return summary(m, 0);
}

class KindRows : public testing::TestWithParam<Row> {};

// Each row is parsed with fresh matches, so rows neither depend on their order nor leave anything
// behind for the next.
TEST_P(KindRows, MatchesOrFails) {
  expect_outcome(bk_outcome(GetParam().args), GetParam().expected);
}

// The root's globals and create's arguments as a row expects them when nothing else is given.
constexpr const char* kBkRoot = "bk verbose=0 format=text* config=-";
// These are create's last three arguments when none was given, with the leading blank that joins
// them to what bk_row has built. A row that sets level, mode or dry cannot use bk_row and spells
// out the whole line.
constexpr const char* kCreateRest = " level=6* mode=fast* dry=false";

// Puts together the root's part, the word create and the varying arguments, then the untouched
// rest. For instance, kBkRoot with "repo=r paths=- exclude=[a]" gives "bk verbose=0 format=text*
// config=- create repo=r paths=- exclude=[a] level=6* mode=fast* dry=false".
std::string bk_row(std::string_view root, std::string_view create) {
  return std::string{root} + " create " + std::string{create} + kCreateRest;
}

INSTANTIATE_TEST_SUITE_P(
    RepeatedOptions, KindRows,
    testing::Values(
        Row{{"create", "r", "-x", "a"}, bk_row(kBkRoot, "repo=r paths=- exclude=[a]")},
        Row{{"create", "r", "-x", "a", "-x", "b"}, bk_row(kBkRoot, "repo=r paths=- exclude=[a,b]")},
        // Every way of giving an option's value collects it, in the order given.
        Row{{"create", "r", "-xa", "--exclude=b", "-x", "c", "--exclude", "d", "-x=e"},
            bk_row(kBkRoot, "repo=r paths=- exclude=[a,b,c,d,e]")},
        // Two lists interleaved keep their own values apart.
        Row{{"create", "r", "p1", "-x", "a", "p2", "-x", "b", "p3"},
            bk_row(kBkRoot, "repo=r paths=[p1,p2,p3] exclude=[a,b]")},
        // Three over two levels (a global counted flag above), interleaved, each given more
        // times than the one before it in the line, keep theirs apart and in order.
        Row{{"-v", "create", "r", "-x", "a", "p1", "-v", "-x", "b", "p2", "-x", "c", "-v", "p3",
             "-x", "d", "p4"},
            bk_row("bk verbose=3 format=text* config=-",
                   "repo=r paths=[p1,p2,p3,p4] exclude=[a,b,c,d]")},
        // A word of one dash that names no option could be one more path after "--", before
        // the list's first path or after it.
        Row{{"create", "r", "-5"}, "error UnexpectedArgument DashPositional '-5'"},
        Row{{"create", "r", "p1", "-5"}, "error UnexpectedArgument DashPositional '-5'"},
        Row{{"create", "r", "-x"}, "error ValueRejected MissingValue --exclude <EXCLUDE>"},
        Row{{"create", "r", "-x", "a", "-x"},
            "error ValueRejected MissingValue --exclude <EXCLUDE>"},
        Row{{"create", "r", "-x", "a", "-x", "-n"},
            "error ValueRejected MissingValue --exclude <EXCLUDE>"},
        // An option that takes one value is still given once only.
        Row{{"create", "r", "--level", "1", "--level", "2"},
            "error ArgumentsConflict GivenTwice --level <LEVEL> '--level'"}));

// Occurrences add up however they are spelled: "--verbose --verbose -nv" is two long ones plus the
// v in the cluster, so 3, with the n setting dry on the way. The count cannot be written as a
// value, so --verbose=2 is refused like a value for any other flag. For -nn the word reported is
// the whole cluster.
INSTANTIATE_TEST_SUITE_P(
    CountedFlags, KindRows,
    testing::Values(
        Row{{"create", "r", "-v"},
            bk_row("bk verbose=1 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"create", "r", "-vvv"},
            bk_row("bk verbose=3 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"create", "r", "-v", "-v"},
            bk_row("bk verbose=2 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"create", "r", "--verbose", "--verbose", "-nv"},
            "bk verbose=3 format=text* config=- create repo=r paths=- exclude=- level=6* "
            "mode=fast* dry=true"},
        Row{{"create", "r", "--verbose=2"}, "error UnexpectedArgument ValueForFlag --verbose '2'"},
        Row{{"create", "r", "-v=2"}, "error UnexpectedArgument ValueForFlag --verbose '2'"},
        // A flag that is not counted is still given once only.
        Row{{"create", "r", "-nn"}, "error ArgumentsConflict GivenTwice --dry-run '-nn'"}));

// Giving the default value by hand loses the star, mode=fast against mode=fast*, since the source
// is then the command line. Choices are matched exactly, case included, so FAST is refused
// although the suggestion finds fast. A lone f earns no suggestion. A next word beginning with a
// dash is reported as DashValue, before it is ever compared with the choices.
INSTANTIATE_TEST_SUITE_P(
    Choices, KindRows,
    testing::Values(
        Row{{"create", "r", "--mode", "full"},
            "bk verbose=0 format=text* config=- create repo=r paths=- exclude=- level=6* "
            "mode=full dry=false"},
        Row{{"create", "r", "--mode=fast"},
            "bk verbose=0 format=text* config=- create repo=r paths=- exclude=- level=6* "
            "mode=fast dry=false"},
        // A value that is no choice, answered with the one it must mean, if any.
        Row{{"create", "r", "--mode", "fulll"},
            "error ValueRejected InvalidChoice --mode <MODE> 'fulll' (full)"},
        Row{{"create", "r", "--mode", "FAST"},
            "error ValueRejected InvalidChoice --mode <MODE> 'FAST' (fast)"},
        Row{{"create", "r", "--mode", "f"}, "error ValueRejected InvalidChoice --mode <MODE> 'f'"},
        Row{{"create", "r", "--mode="}, "error ValueRejected InvalidChoice --mode <MODE> ''"},
        Row{{"--format", "tabel", "create", "r"},
            "error ValueRejected InvalidChoice --format <FORMAT> 'tabel' (table)"},
        Row{{"create", "r", "--mode", "-z"}, "error ValueRejected DashValue --mode <MODE> '-z'"}));

// The argument's id is dry and its long name dry-run. Command lines use the long name, while the
// summary goes on printing the id, so both appear in these rows. Typing --dry is an unknown option
// that merely lies near enough to --dry-run to be suggested.
INSTANTIATE_TEST_SUITE_P(
    LongNames, KindRows,
    testing::Values(Row{{"create", "r", "--dry-run"},
                        "bk verbose=0 format=text* config=- create repo=r paths=- exclude=- "
                        "level=6* mode=fast* dry=true"},
                    Row{{"create", "r", "-n"},
                        "bk verbose=0 format=text* config=- create repo=r paths=- exclude=- "
                        "level=6* mode=fast* dry=true"},
                    // The id is no name of its own.
                    Row{{"create", "r", "--dry"},
                        "error UnexpectedArgument UnknownOption '--dry' (--dry-run)"},
                    Row{{"create", "r", "--dry-run=yes"},
                        "error UnexpectedArgument ValueForFlag --dry-run 'yes'"}));

// A global may stand at any level, but it has one place to keep its value, on the root. That is
// why -v before, after and between create's words adds up to 3, and why --format at the root and
// again after create counts as given twice. Clusters may mix levels: in -nvcbk.conf the n is
// create's flag, the v counts on the root, and c takes the remaining letters as its value.
INSTANTIATE_TEST_SUITE_P(
    GlobalOptions, KindRows,
    testing::Values(
        Row{{"--verbose", "create", "r"},
            bk_row("bk verbose=1 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"create", "r", "--verbose"},
            bk_row("bk verbose=1 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"-v", "create", "-v", "r", "-v"},
            bk_row("bk verbose=3 format=text* config=-", "repo=r paths=- exclude=-")},
        Row{{"create", "r", "--format", "json", "-c", "bk.conf"},
            bk_row("bk verbose=0 format=json config=bk.conf", "repo=r paths=- exclude=-")},
        Row{{"create", "-vnc", "bk.conf", "r"},
            "bk verbose=1 format=text* config=bk.conf create repo=r paths=- exclude=- level=6* "
            "mode=fast* dry=true"},
        Row{{"create", "-nvcbk.conf", "r"},
            "bk verbose=1 format=text* config=bk.conf create repo=r paths=- exclude=- level=6* "
            "mode=fast* dry=true"},
        // Two levels down, and given where the root and where the command stands.
        Row{{"remote", "add", "u", "-qv", "--format=table"},
            "bk verbose=1 format=table config=- remote add url=u quiet=true"},
        Row{{"--format", "json", "create", "r", "--format", "text"},
            "error ArgumentsConflict GivenTwice --format <FORMAT> '--format'"},
        Row{{"create", "r", "-c"}, "error ValueRejected MissingValue --config <CONFIG>"},
        // An option's value may not be a global's name, which it would hide.
        Row{{"create", "r", "-x", "--verbose"},
            "error ValueRejected MissingValue --exclude <EXCLUDE>"},
        Row{{"create", "r", "-x", "-c"}, "error ValueRejected MissingValue --exclude <EXCLUDE>"},
        // A list that takes the rest of the line takes a global's name as a word.
        Row{{"run", "a", "--verbose"},
            "bk verbose=0 format=text* config=- run words=[a,--verbose]"},
        Row{{"remote", "--nope"}, "error UnexpectedArgument UnknownOption '--nope'"}));

// Options may interrupt a positional list without ending it: "a b -n c" collects a, b and c and
// sets dry. The first plain word always goes to repo, and the list takes those after it. The last
// row asks for help after the required repo was given; with no words at all create complains about
// <REPO>.
INSTANTIATE_TEST_SUITE_P(
    PositionalLists, KindRows,
    testing::Values(
        Row{{"create", "repo", "docs", "-v", "--level", "9"},
            "bk verbose=1 format=text* config=- create repo=repo paths=[docs] exclude=- "
            "level=9 mode=fast* dry=false"},
        Row{{"create", "repo", "a", "b", "-n", "c"},
            "bk verbose=0 format=text* config=- create repo=repo paths=[a,b,c] exclude=- "
            "level=6* mode=fast* dry=true"},
        // After "--" option words are values too.
        Row{{"create", "repo", "a", "--", "-x", "--level"},
            bk_row(kBkRoot, "repo=repo paths=[a,-x,--level] exclude=-")},
        Row{{"create", "repo", "a", "--nope"}, "error UnexpectedArgument UnknownOption '--nope'"},
        Row{{"create"}, "error RequiredArgumentMissing RequiredMissing <REPO>"},
        Row{{"create", "r", "-n", "--help"}, "error HelpRequested: Create a backup"}));

// The tool side of the tables. A row's expected text decides by its form whether it is compared
// whole or as a request.
TEST_P(EngineRows, MatchesOrFails) {
  expect_outcome(outcome(GetParam().args), GetParam().expected);
}

// Appended to "put key=..." by rows that give nothing but the key, hence the leading blank. Here
// value and count have declared defaults and so carry a star, while limit, file and name have none
// and show "-".
constexpr const char* kPutDefaults =
    " value=none* count=1* limit=- file=- force=false quiet=false name=-";

// Positionals are filled in order, whatever options stand between them: in "--force k --count=7 v
// -n x" the k becomes key and v becomes value. An attached short value may carry one equals sign,
// which is dropped, so -nx and -n=x both give x. After "--" the word --force is an ordinary key.
// An empty word still counts as given, so it satisfies the required key. Aliases print as put
// because the summary uses the command's own word.
INSTANTIATE_TEST_SUITE_P(
    Positions, EngineRows,
    testing::Values(
        Row{{"put", "k"}, std::string{"put key=k"} + kPutDefaults},
        Row{{"put", "k", "v"},
            "put key=k value=v count=1* limit=- file=- force=false quiet=false name=-"},
        // Options before, between and after positionals; --name=value; short -n value.
        Row{{"put", "--force", "k", "--count=7", "v", "-n", "x"},
            "put key=k value=v count=7 limit=- file=- force=true quiet=false name=x"},
        Row{{"put", "-nx", "k"},
            "put key=k value=none* count=1* limit=- file=- force=false quiet=false name=x"},
        Row{{"put", "-n=x", "k"},
            "put key=k value=none* count=1* limit=- file=- force=false quiet=false name=x"},
        // "--" ends options; a lone "-" is a value.
        Row{{"put", "--", "--force", "-"},
            "put key=--force value=- count=1* limit=- file=- force=false quiet=false name=-"},
        Row{{"put", "-"}, std::string{"put key=-"} + kPutDefaults},
        // An alias, shown or not, selects its command.
        Row{{"store", "k"}, std::string{"put key=k"} + kPutDefaults},
        Row{{"add", "k"}, std::string{"put key=k"} + kPutDefaults}, Row{{"secret"}, "secret"},
        Row{{"group", "inner", "--deep"}, "group inner deep=true"},
        Row{{"put", ""}, std::string{"put key="} + kPutDefaults}));

// The bounds are tried on both sides. 18446744073709551615 is the largest 64-bit value and one
// more is refused, as are 18446744073709551620 and a number with one more digit, so a wrapped
// product or sum cannot pass. Many leading zeros are fine, so the length of the word is no test of
// overflow. A single plus is allowed; blanks, underscores, hex and a second plus are not. --limit
// stops at 4294967295. In --count=-1 the value is attached, so it is judged as a number instead of
// as a stray option.
INSTANTIATE_TEST_SUITE_P(
    Values, EngineRows,
    testing::Values(
        Row{{"put", "k", "--count", "+7"},
            "put key=k value=none* count=7 limit=- file=- force=false quiet=false name=-"},
        Row{{"put", "k", "--count", "18446744073709551615"},
            "put key=k value=none* count=18446744073709551615 limit=- file=- force=false quiet=false name=-"},
        Row{{"put", "k", "--count", "18446744073709551616"},
            "error ValueRejected InvalidValue --count <COUNT> '18446744073709551616'"},
        Row{{"put", "k", "--count", "18446744073709551620"},
            "error ValueRejected InvalidValue --count <COUNT> '18446744073709551620'"},
        Row{{"put", "k", "--count", "100000000000000000000"},
            "error ValueRejected InvalidValue --count <COUNT> '100000000000000000000'"},
        Row{{"put", "k", "--count", "000000000000000000000000042"},
            "put key=k value=none* count=42 limit=- file=- force=false quiet=false name=-"},
        Row{{"put", "k", "--count=-1"}, "error ValueRejected InvalidValue --count <COUNT> '-1'"},
        Row{{"put", "k", "--count", "0x10"},
            "error ValueRejected InvalidValue --count <COUNT> '0x10'"},
        Row{{"put", "k", "--count", "1_000"},
            "error ValueRejected InvalidValue --count <COUNT> '1_000'"},
        Row{{"put", "k", "--count", " 5"}, "error ValueRejected InvalidValue --count <COUNT> ' 5'"},
        Row{{"put", "k", "--count", "++5"},
            "error ValueRejected InvalidValue --count <COUNT> '++5'"},
        Row{{"put", "k", "--count", "+"}, "error ValueRejected InvalidValue --count <COUNT> '+'"},
        Row{{"put", "k", "--count="}, "error ValueRejected InvalidValue --count <COUNT> ''"},
        Row{{"put", "k", "--limit", "4294967295"},
            "put key=k value=none* count=1* limit=4294967295 file=- force=false quiet=false name=-"},
        Row{{"put", "k", "--limit", "4294967296"},
            "error ValueRejected InvalidValue --limit <LIMIT> '4294967296'"},
        Row{{"put", "k", "--file", "a b"},
            "put key=k value=none* count=1* limit=- file=a b force=false quiet=false name=-"},
        Row{{"put", "k", "--file="}, "error ValueRejected InvalidValue --file <FILE> ''"},
        // A missing value: the last word, or the next word is an option.
        Row{{"put", "k", "--count"}, "error ValueRejected MissingValue --count <COUNT>"},
        Row{{"put", "k", "--count", "--force"}, "error ValueRejected MissingValue --count <COUNT>"},
        Row{{"put", "k", "-n"}, "error ValueRejected MissingValue --name <NAME>"},
        // A flag takes no value.
        Row{{"put", "k", "--force=yes"}, "error UnexpectedArgument ValueForFlag --force 'yes'"}));

// Once the list has its first word, everything after it is taken as it stands: "h a --loud -- -x"
// leaves loud false and collects the flag and even the "--". Before that first word options still
// work, so "--loud h a" sets the flag. A "--" ahead of the first word is used up and not
// collected, which is how a list can begin with --nope.
INSTANTIATE_TEST_SUITE_P(Rest, EngineRows,
                         testing::Values(Row{{"rest", "h"}, "rest head=h loud=false words=-"},
                                         Row{{"rest", "h", "a", "--loud", "--", "-x"},
                                             "rest head=h loud=false words=[a,--loud,--,-x]"},
                                         Row{{"rest", "--loud", "h", "a"},
                                             "rest head=h loud=true words=[a]"},
                                         // The first word of the list is read like any word.
                                         Row{{"rest", "h", "--nope", "a"},
                                             "error UnexpectedArgument UnknownOption '--nope'"},
                                         Row{{"rest", "h", "--", "--nope", "a"},
                                             "rest head=h loud=false words=[--nope,a]"}));

// Short names: alone, clustered in any order, a short option ending a cluster with its value
// attached or in the next word, and what a cluster may not hold.
INSTANTIATE_TEST_SUITE_P(
    Shorts, EngineRows,
    testing::Values(
        Row{{"short", "-a"}, "short alpha=true beta=false out=-"},
        Row{{"short", "-ab"}, "short alpha=true beta=true out=-"},
        Row{{"short", "-ba"}, "short alpha=true beta=true out=-"},
        Row{{"short", "-b", "-a"}, "short alpha=true beta=true out=-"},
        Row{{"short", "-o", "x"}, "short alpha=false beta=false out=x"},
        Row{{"short", "-abo", "VALUE"}, "short alpha=true beta=true out=VALUE"},
        Row{{"short", "-abovalue"}, "short alpha=true beta=true out=value"},
        Row{{"short", "-abo=value"}, "short alpha=true beta=true out=value"},
        Row{{"short", "-abox"}, "short alpha=true beta=true out=x"},
        Row{{"short", "-ao=x"}, "short alpha=true beta=false out=x"},
        // The letters after a short option are its value, even ones that name flags.
        Row{{"short", "-oab"}, "short alpha=false beta=false out=ab"},
        Row{{"short", "-o="}, "short alpha=false beta=false out="},
        // A short option with no value: the last word, or an option next.
        Row{{"short", "-o"}, "error ValueRejected MissingValue --out <OUT>"},
        Row{{"short", "-abo"}, "error ValueRejected MissingValue --out <OUT>"},
        Row{{"short", "-o", "-a"}, "error ValueRejected MissingValue --out <OUT>"},
        Row{{"short", "-o", "-1"}, "error ValueRejected DashValue --out <OUT> '-1'"},
        // An undeclared letter: alone the whole word is at fault, in a cluster its letter.
        Row{{"short", "-z"}, "error UnexpectedArgument UnknownOption '-z'"},
        Row{{"short", "-az"}, "error UnexpectedArgument UnknownOption '-z'"},
        Row{{"short", "-abz"}, "error UnexpectedArgument UnknownOption '-z'"},
        Row{{"short", "-aé"}, "error UnexpectedArgument UnknownOption '-é'"},
        // A flag given twice, in one cluster or in two words.
        Row{{"short", "-aa"}, "error ArgumentsConflict GivenTwice --alpha '-aa'"},
        Row{{"short", "-a", "-a"}, "error ArgumentsConflict GivenTwice --alpha '-a'"},
        Row{{"short", "-a", "--alpha"}, "error ArgumentsConflict GivenTwice --alpha '--alpha'"},
        Row{{"short", "-ab", "-b"}, "error ArgumentsConflict GivenTwice --beta '-b'"},
        // Help inside a cluster, first or later.
        Row{{"short", "-ah"}, "error HelpRequested: Short names"},
        Row{{"short", "-ha"}, "error HelpRequested: Short names"},
        // A flag takes no value, short or long.
        Row{{"short", "-a=x"}, "error UnexpectedArgument ValueForFlag --alpha 'x'"},
        Row{{"short", "-ab=x"}, "error UnexpectedArgument ValueForFlag --beta 'x'"},
        Row{{"short", "--alpha=x"}, "error UnexpectedArgument ValueForFlag --alpha 'x'"},
        // After "--" a cluster is a positional value; "-" alone always is.
        Row{{"short", "--", "-ab"}, "error UnexpectedArgument UnexpectedWord '-ab'"},
        Row{{"put", "--", "-nx"}, std::string{"put key=-nx"} + kPutDefaults},
        Row{{"short", "-"}, "error UnexpectedArgument UnexpectedWord '-'"}));

// An error is reported at the word where it shows up: of two conflicting flags that is the later
// one, with the earlier named as the other. A repeated argument is reported as typed, so
// '--count=2' keeps its value and '--name' has none attached. In "put k -z" the optional VALUE is
// still open and the reason is DashPositional, whereas short, which takes no positionals, calls -z
// an unknown option. After "--" the root does not read put as a command.
INSTANTIATE_TEST_SUITE_P(
    Rejections, EngineRows,
    testing::Values(
        Row{{"put"}, "error RequiredArgumentMissing RequiredMissing <KEY>"},
        Row{{"put", "k", "v", "extra"}, "error UnexpectedArgument UnexpectedWord 'extra'"},
        Row{{"put", "k", "--nope"}, "error UnexpectedArgument UnknownOption '--nope'"},
        Row{{"put", "k", "-z"}, "error UnexpectedArgument DashPositional '-z'"},
        Row{{"bare", "x"}, "error UnexpectedArgument UnexpectedWord 'x'"},
        Row{{"nope"}, "error SubcommandUnrecognized UnknownSubcommand 'nope'"},
        Row{{"--nope"}, "error UnexpectedArgument UnknownOption '--nope'"},
        Row{{"group", "nope"}, "error SubcommandUnrecognized UnknownSubcommand 'nope'"},
        Row{{"--", "put"}, "error UnexpectedArgument UnexpectedWord 'put'"},
        // A conflict binds both ways.
        Row{{"put", "k", "--quiet", "--force"},
            "error ArgumentsConflict Conflict --force with --quiet '--force'"},
        Row{{"put", "k", "--force", "--quiet"},
            "error ArgumentsConflict Conflict --quiet with --force '--quiet'"},
        // Giving a single-value argument twice is rejected, never silently resolved.
        Row{{"put", "k", "--force", "--force"},
            "error ArgumentsConflict GivenTwice --force '--force'"},
        Row{{"put", "k", "--count", "1", "--count=2"},
            "error ArgumentsConflict GivenTwice --count <COUNT> '--count=2'"},
        Row{{"put", "k", "-n", "a", "--name", "b"},
            "error ArgumentsConflict GivenTwice --name <NAME> '--name'"},
        Row{{"put", std::string{"\xff"}}, "error InvalidUtf8 InvalidUtf8 '\\xff'"},
        Row{{"put", std::string{"k\xe2\x82"}}, "error InvalidUtf8 InvalidUtf8 'k\\xe2\\x82'"},
        // Version only where one is declared.
        Row{{"put", "k", "--version"}, "error UnexpectedArgument UnknownOption '--version'"}));

INSTANTIATE_TEST_SUITE_P(
    Requests, EngineRows,
    testing::Values(
        Row{{}, "error HelpOnEmpty: A test tool"}, Row{{"--"}, "error HelpOnEmpty: A test tool"},
        Row{{"group"}, "error HelpOnEmpty: A group"},
        Row{{"--help"}, "error HelpRequested: A test tool"},
        Row{{"put", "-h"}, "error HelpRequested: Put a value"},
        Row{{"put", "--count", "3", "--help"}, "error HelpRequested: Put a value"},
        Row{{"help"}, "error HelpRequested: A test tool"},
        Row{{"help", "group", "inner"}, "error HelpRequested: Inner one"},
        Row{{"group", "help", "inner"}, "error HelpRequested: Inner one"},
        Row{{"help", "nope"}, "error SubcommandUnrecognized UnknownSubcommand 'nope'"},
        // "help" where the path could go on is the help command, whose help it is.
        Row{{"help", "help"},
            "error HelpRequested: Print the help of the command the words after it "
            "lead to"},
        Row{{"group", "help", "help"},
            "error HelpRequested: Print the help of the command the words after it "
            "lead to"},
        Row{{"help", "group", "help"},
            "error HelpRequested: Print the help of the command the words after it "
            "lead to"},
        Row{{"help", "help", "put"}, "error SubcommandUnrecognized UnknownSubcommand 'put'"},
        Row{{"help", "put", "help"}, "error SubcommandUnrecognized UnknownSubcommand 'help'"},
        Row{{"-V"}, "error VersionRequested: tool 2.0"},
        Row{{"--version"}, "error VersionRequested: tool 2.0"},
        Row{{"put", "--", "-h"}, std::string{"put key=-h"} + kPutDefaults}));

// The backup tool's words, after its name.
std::optional<Error> bk_match(Matches& m, std::vector<std::string> args) {
  // There is one vector for all calls, and each call overwrites it. Texts and lists read from the
  // matches of one call must be used up before the next call, even if that next call fills other
  // matches.
  static std::vector<std::string> words;  // the matches view the words
  words = {"bk"};
  words.insert(words.end(), args.begin(), args.end());
  // Returns the error alone; on success the caller reads the result from the matches it passed in.
  return match(bk, words, m);
}

TEST(Kinds, ValuesCountsAndChoicesAreReadFromTheMatches) {
  Matches m;
  ASSERT_FALSE(bk_match(m, {"-v", "--format", "table", "create", "r", "p1", "-x", "a", "p2", "-vx",
                            "b", "--mode", "full"}));
  const CommandMatch& root = m.level(0);
  const CommandMatch& create = m.level(1);
  EXPECT_EQ(root.count(root.index_of("verbose")), 2u);
  EXPECT_EQ(root.flag(root.index_of("verbose")), true);
  EXPECT_EQ(root.choice(root.index_of("format")), 2u);
  EXPECT_EQ(create.choice(create.index_of("mode")), 1u);
  const ValueList paths = create.values(create.index_of("paths"));
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end()),
            (std::vector<std::string>{"p1", "p2"}));
  const ValueList excluded = create.values(create.index_of("exclude"));
  EXPECT_EQ(std::vector<std::string>(excluded.begin(), excluded.end()),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(create.count(create.index_of("exclude")), 2u);
  // Where a value stands in the line: a single one's word, none for those given more than once.
  EXPECT_EQ(create.at(create.index_of("repo")).first_word, 5u);
  EXPECT_EQ(create.at(create.index_of("mode")).first_word, 13u);
  EXPECT_EQ(create.at(create.index_of("paths")).first_word, 0u);
  EXPECT_EQ(create.at(create.index_of("exclude")).first_word, 0u);
  // A single value, a default and nothing, as lists of one, one and none.
  EXPECT_EQ(create.values(create.index_of("repo")).size(), 1u);
  EXPECT_EQ(create.values(create.index_of("level"))[0], "6");
  EXPECT_TRUE(create.values(create.index_of("dry")).empty());
  // Matching again with the same matches forgets what the last line collected.
  ASSERT_FALSE(bk_match(m, {"create", "r", "-x", "c"}));
  const ValueList again = m.level(1).values(m.level(1).index_of("exclude"));
  EXPECT_EQ(std::vector<std::string>(again.begin(), again.end()), std::vector<std::string>{"c"});
  EXPECT_EQ(m.level(0).count(m.level(0).index_of("verbose")), 0u);
  EXPECT_EQ(m.level(0).choice(m.level(0).index_of("format")), 1u);  // the default, "text"
  // A line that collects again, after one that collected nothing, holds its own values only.
  ASSERT_FALSE(bk_match(m, {"create", "r", "-x", "d", "-x", "e"}));
  const ValueList own = m.level(1).values(m.level(1).index_of("exclude"));
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.end()), (std::vector<std::string>{"d", "e"}));
  // The rest of the line reads as a list of values too.
  ASSERT_FALSE(bk_match(m, {"run", "a", "-v"}));
  EXPECT_EQ(m.level(1).values(0).size(), 2u);
  EXPECT_EQ(m.level(1).values(0)[1], "-v");
}

TEST(Kinds, MessagesSayWhatAChoiceMayBeAndSuggestTheNearest) {
  Matches m;
  const auto typo = bk_match(m, {"create", "r", "--mode", "fulll"});
  ASSERT_TRUE(typo);
  EXPECT_EQ(typo->code(), "invalid-choice");
  EXPECT_EQ(render(*typo),
            "error: invalid value 'fulll' for '--mode <MODE>': expected one of 'fast', 'full'\n"
            "\n"
            "  tip: a similar value exists: 'full'\n"
            "\n"
            "Usage: bk create [OPTIONS] <REPO> [PATHS]...\n"
            "\n"
            "For more information, try 'bk create --help'.\n");
  const auto dash = bk_match(m, {"create", "r", "--mode", "-z"});
  ASSERT_TRUE(dash);
  EXPECT_EQ(dash->message,
            "a value is required for '--mode <MODE>', and '-z' is not one: it takes one of "
            "'fast', 'full'");
  const auto twice = bk_match(m, {"--format", "json", "create", "r", "--format=text"});
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->message, "the argument '--format <FORMAT>' cannot be used multiple times");
  // A long name of its own is the name messages and tips use.
  const auto renamed = bk_match(m, {"create", "r", "--dry"});
  ASSERT_TRUE(renamed);
  EXPECT_NE(render(*renamed).find("tip: a similar argument exists: '--dry-run'"),
            std::string::npos);
  // A global mistyped below the command that declares it is answered as above it.
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"--formt", "json", "create", "r"},
        std::vector<std::string>{"create", "r", "--formt", "json"},
        std::vector<std::string>{"remote", "add", "u", "--verbos"}}) {
    const auto global = bk_match(m, line);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->suggestion, line[0] == "remote" ? "--verbose" : "--format")
        << render(*global);
  }
}

// A required choice not given: the message names it, and the tip says what it may be, as for
// a value given wrong.
constexpr std::string_view kShellChoices[] = {"bash", "zsh"};
constexpr Arg kShellArgs[] = {positional("shell").required().choices(kShellChoices),
                              positional("name").required()};
constexpr Command kShellTool = command("gen").args(kShellArgs);

TEST(Kinds, AMissingChoiceIsNamedWithWhatItMayBe) {
  Matches m;
  const std::vector<std::string> nothing{"gen"};
  const auto missing = match(kShellTool, nothing, m);
  ASSERT_TRUE(missing);
  // Every missing argument is named, the choice among them.
  EXPECT_EQ(render(*missing),
            "error: the following required arguments were not provided: <SHELL>, <NAME>\n"
            "\n"
            "  tip: <SHELL> takes one of 'bash', 'zsh'\n"
            "\n"
            "Usage: gen <SHELL> <NAME>\n"
            "\n"
            "For more information, try 'gen --help'.\n");
  // Only the choice's own missing value gets the tip.
  const std::vector<std::string> shell_given{"gen", "zsh"};
  const auto name_missing = match(kShellTool, shell_given, m);
  ASSERT_TRUE(name_missing);
  EXPECT_EQ(render(*name_missing).find("tip:"), std::string::npos) << render(*name_missing);
}

TEST(Kinds, HelpShowsEachKindAndTheGlobalsACommandAccepts) {
  Matches m;
  // Compared whole, since the columns are the point. Options without a short name are indented so
  // that the long names line up, descriptions start in one column for the section, create's own
  // options come first, then the globals, and help is last. An option with neither text nor
  // default, like --config, ends after its name with no trailing blanks.
  EXPECT_EQ(bk_match(m, {"create", "--help"})->message,
            "Create a backup\n"
            "\n"
            "Usage: bk create [OPTIONS] <REPO> [PATHS]...\n"
            "\n"
            "Arguments:\n"
            "  <REPO>      The repository\n"
            "  [PATHS]...  Folders to back up\n"
            "\n"
            "Options:\n"
            "  -x, --exclude <EXCLUDE>...  Leave out what matches\n"
            "      --level <LEVEL>         [default: 6]\n"
            "      --mode <MODE>           How thorough [default: fast] [possible values: fast, "
            "full]\n"
            "  -n, --dry-run               Change nothing\n"
            "  -v, --verbose...            Say more; again for more still\n"
            "      --format <FORMAT>       [default: text] [possible values: json, text, table]\n"
            "  -c, --config <CONFIG>\n"
            "  -h, --help                  Print help\n");
  // A command with no options of its own takes the globals.
  EXPECT_NE(bk_match(m, {"help", "remote"})->message.find("Usage: bk remote [OPTIONS] [COMMAND]"),
            std::string::npos);
}

// An empty vector has no program name at all, which a caller can produce with argc at 0. It must
// behave like a line holding the name alone, not fail on a missing first word.
TEST(Engine, EmptyVectorAndProgramNameAloneShowRootHelp) {
  Matches m;
  const auto empty = match(tool, {}, m);
  const std::vector<std::string> alone{"/usr/local/bin/tool"};
  const auto named = match(tool, alone, m);
  ASSERT_TRUE(empty && named);
  EXPECT_EQ(empty->kind, ErrorKind::HelpOnEmpty);
  // Comparing the whole errors also compares the name they show. The empty line falls back on the
  // root's own word, tool, which is also the last component of the path used for the other.
  EXPECT_EQ(*empty, *named);
}

// A command without subcommands may show its help when given nothing too, rather than name
// what is missing; given a word, it reads it.
constexpr Arg add_args[] = {positional("name").required(), flag("force")};
constexpr Command add_leaf[] = {command("add").args(add_args).about("Add one").help_when_empty()};
constexpr Command leaf_help = command("tool").subcommands(add_leaf);

TEST(Engine, ACommandWithoutSubcommandsShowsItsHelpWhenGivenNothing) {
  Matches m;
  const std::vector<std::string> nothing{"tool", "add"};
  const auto help = match(leaf_help, nothing, m);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->kind, ErrorKind::HelpOnEmpty);
  EXPECT_EQ(help->message.rfind("Add one\n\nUsage: tool add [OPTIONS] <NAME>\n", 0), 0u)
      << help->message;
  const std::vector<std::string> flag_only{"tool", "add", "--force"};
  EXPECT_EQ(match(leaf_help, flag_only, m)->reason, ErrorReason::RequiredMissing);
  const std::vector<std::string> named{"tool", "add", "x"};
  EXPECT_FALSE(match(leaf_help, named, m));
}

// Usage lines show the name the program was started under, here "renamed", not the word declared
// in the grammar. Only the directories are cut off.
TEST(Engine, ProgramNameIsTheLastPathComponent) {
  Matches m;
  const std::vector<std::string> words{"/opt/x/renamed", "put", "k", "--nope"};
  const auto error = match(tool, words, m);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->usage, "renamed put [OPTIONS] <KEY> [VALUE]");
  EXPECT_EQ(error->command_path, "renamed put");
}

// The exact texts record what help leaves out as well: the command secret and the alias store both
// work on the command line but are not listed, while the alias add is shown beside put.
TEST(Help, ListsVisibleCommandsInOrderAndArgumentsWithTextsAndDefaults) {
  Matches m;
  const std::vector<std::string> root_help{"tool", "--help"};
  EXPECT_EQ(match(tool, root_help, m)->message,
            "A test tool\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  put, add  Put a value\n"
            "  rest      Collect words\n"
            "  group     A group\n"
            "  bare      Takes nothing\n"
            "  short     Short names\n"
            "\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
  const std::vector<std::string> put_help{"tool", "put", "--help"};
  // A required positional is shown in angle brackets and an optional one in square brackets, and a
  // default follows the description or stands alone when there is none. No version line appears
  // here, because only the root declares a version.
  EXPECT_EQ(match(tool, put_help, m)->message,
            "Put a value\n"
            "\n"
            "Usage: tool put [OPTIONS] <KEY> [VALUE]\n"
            "\n"
            "Arguments:\n"
            "  <KEY>    Which key\n"
            "  [VALUE]  [default: none]\n"
            "\n"
            "Options:\n"
            "      --count <COUNT>  How many [default: 1]\n"
            "      --limit <LIMIT>\n"
            "      --file <FILE>\n"
            "      --force          Overwrite\n"
            "      --quiet\n"
            "  -n, --name <NAME>\n"
            "  -h, --help           Print help\n");
  const std::vector<std::string> rest_help{"tool", "help", "rest"};
  // A rest-of-line list is shown with three dots after its name, like a list of many values.
  EXPECT_NE(
      match(tool, rest_help, m)->message.find("Usage: tool rest [OPTIONS] <HEAD> [WORDS]...\n"),
      std::string::npos);
}

// A required option stands in every line that works, so usage shows it, in help and in the
// failure that names it missing.
constexpr Arg required_option_args[] = {
    option("repo", ValueKind::Path).short_form('r').required(),
    option("exclude").many().required(),
    flag("quiet"),
    positional("paths").many(),
};
constexpr Command required_option = command("store").args(required_option_args);

TEST(Help, UsageShowsTheRequiredOptions) {
  Matches m;
  const std::string usage = "store [OPTIONS] --repo <REPO> --exclude <EXCLUDE> [PATHS]...";
  const std::vector<std::string> help{"store", "--help"};
  EXPECT_NE(match(required_option, help, m)->message.find("Usage: " + usage + "\n"),
            std::string::npos);
  const std::vector<std::string> missing{"store", "a"};
  const auto error = match(required_option, missing, m);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, ErrorReason::RequiredMissing);
  EXPECT_EQ(error->usage, usage);
}

// Help laid out for a width: a command with long texts and names that are not ASCII.
constexpr Arg wordy_args[] = {
    positional("größe").required().help(
        "How big the thing is, in whole units of the thing itself, counted from one upwards"),
    option("tür").help("Which door"),
    option("pulse_interval", ValueKind::U64)
        .defaults_to("5")
        .help(
            "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message, then start again from the beginning"),
    flag("loud").short_form('l').help("Louder  than  before"),
    option("where").help(
        "Written under `.planning/phases/25.4-something-long/25.4-CONTEXT.md` and nowhere else"),
};
// Kept as an array so that wordy_root can take it as its subcommands and wordy_help can name the
// same element in its path.
constexpr Command wordy_subs[] = {
    command("wordy")
        .args(wordy_args)
        .about(
            "A command whose about text runs on well past the width of any ordinary terminal window, so that it has to wrap"),
};
constexpr Command wordy_root = command("tool").subcommands(wordy_subs);

// Lays out the help of wordy for a width, with 0 meaning that lines are not wrapped at all.
std::string wordy_help(std::size_t width) {
  // The path runs from the root to the command being described, and help is written for its last
  // entry.
  const Command* chain[] = {&wordy_root, &wordy_subs[0]};
  return help_text(CommandPath{"tool", chain}, Style{width, false});
}

// The text without its blanks and line breaks: a break may fall where a declared text had
// blanks, or inside a word too long for its line.
std::string unwrapped(std::string_view text) {
  // Used on both sides of a comparison. Wrapping can only add or drop blanks and line breaks, so
  // once these are removed the declared text must be found unbroken in the help: "[default: 5]"
  // has to be looked for as "[default:5]".
  std::string out;
  for (const char c : text) {
    if (c != '\n' && c != ' ') out += c;
  }
  return out;
}

// The closing line break does not produce an extra empty line, while empty lines between sections
// are kept.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in{text};
  // The loop stops when nothing more can be read, so an empty text gives an empty vector.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class HelpWidths : public testing::TestWithParam<std::size_t> {};

// Two demands that pull against each other: no line may exceed the width, and no text may be
// shortened to get there. Cutting would satisfy the first alone and leaving lines long the second.
TEST_P(HelpWidths, FitsEveryLineAndKeepsEveryText) {
  const std::size_t width = GetParam();
  const std::string help = wordy_help(width);
  for (const std::string& line : lines_of(help)) {
    // Measured in columns shown, not bytes. The names größe and tür take more bytes than columns,
    // so size() would report lines as too long that are not.
    EXPECT_LE(display_width(line), width) << "[" << line << "]\n" << help;
  }
  const std::string flat = unwrapped(help);
  EXPECT_NE(flat.find(unwrapped(wordy_subs[0].about_text)), std::string::npos) << flat;
  for (const Arg& arg : wordy_args) {
    // The failure output carries both flattened texts, since the laid-out help alone makes a lost
    // word hard to spot.
    const std::string text = unwrapped(arg.help_text);
    EXPECT_NE(flat.find(text), std::string::npos) << text << "\n" << flat;
  }
  EXPECT_NE(flat.find("[default:5]"), std::string::npos);
}

// The small widths force the layout into its narrow form, with long names and the long path broken
// up; 80 and 100 are everyday terminals. A width added here needs no expected text, as the checks
// hold for each.
INSTANTIATE_TEST_SUITE_P(Widths, HelpWidths, testing::Values(20, 40, 80, 100, 24));

// The cases call append_wrapped directly with exact results, going from breaks at good places
// through breaks at the bare width to a line with no room left.
TEST(Help, ALongWordBreaksAfterASlashDashOrDotThatFits) {
  std::string out;
  // At width 12 with an indent of 2 each continuation line has 10 columns. "a/very/" takes 7 and
  // "long/" would make it 12, so the break falls after the slash; "long/path/" and "to/file.md"
  // fill their 10 exactly, which is why "now" moves to a line of its own.
  append_wrapped(out, "see a/very/long/path/to/file.md now", 0, 2, 12);
  EXPECT_EQ(out, "see\n  a/very/\n  long/path/\n  to/file.md\n  now");
  out.clear();
  // Nowhere to break: at the width. Colour codes count nothing and are never cut.
  append_wrapped(out, "abcdefghijklmnop", 0, 0, 5);
  // Sixteen letters at width 5 make three full lines and one letter over.
  EXPECT_EQ(out, "abcde\nfghij\nklmno\np");
  out.clear();
  append_wrapped(out, "\x1b[1mabcdefgh\x1b[0m", 0, 0, 4);
  // The colour codes are 4 bytes each but take no columns, so the first line still holds four
  // letters. Counting bytes would have broken the line before the first letter.
  EXPECT_EQ(out, "\x1b[1mabcd\nefgh\x1b[0m");
  // An indent as wide as the line still moves one character a line.
  out.clear();
  append_wrapped(out, "abc", 0, 4, 4);
  // The indent applies to continuation lines only. Three letters fit the first line of 4, so
  // nothing is broken.
  EXPECT_EQ(out, "abc");
  out.clear();
  append_wrapped(out, "ab abcdef", 2, 4, 4);
  // An indent of 4 on a width of 4 leaves no columns at all. Placing at least one character on
  // each line keeps the loop moving; otherwise it would add empty lines for ever.
  EXPECT_EQ(out, "ab\n    a\n    b\n    c\n    d\n    e\n    f");
}

// A terminal gives an East Asian wide or fullwidth character two columns and a combining mark
// none: the table is Unicode's, so a few of each kind and their neighbours stand for it.
TEST(Help, ColumnsCountWideCharactersTwiceAndCombiningMarksNone) {
  struct Case {
    std::string_view text;
    std::size_t columns;
  };
  for (const Case& row : {
           Case{"kite", 4},
           Case{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 6},  // U+65E5 U+672C U+8A9E
           Case{"e\xCC\x81", 1},                             // e, U+0301 COMBINING ACUTE ACCENT
           Case{"a\xCC\x88\xCC\x81", 1},                     // two marks on one letter
           Case{"\xC3\xA9", 1},                              // U+00E9, precomposed
           Case{"\xEF\xBC\xA1", 2},                          // U+FF21 FULLWIDTH LATIN CAPITAL A
           Case{"\xEF\xBD\xB6", 1},                          // U+FF76 HALFWIDTH KATAKANA KA
           Case{"\xED\x95\x9C", 2},                          // U+D55C, a Hangul syllable
           Case{"\xE1\x85\xA0", 0},                          // U+1160, a medial Hangul jamo
           Case{"\xF0\x9F\x98\x80", 2},                      // U+1F600, an emoji
           Case{"\xF0\xA0\x80\x80", 2},                      // U+20000, plane 2
           Case{"\xE2\x80\x90", 1},                          // U+2010 HYPHEN
           Case{"\xE3\x80\x80", 2},                          // U+3000 IDEOGRAPHIC SPACE
           Case{"\x1b[1m\xE6\x97\xA5\x1b[0m", 2},            // colour codes count none
       }) {
    EXPECT_EQ(display_width(row.text), row.columns) << row.text;
  }
  // Wrapped by columns: three wide characters fill six, and a mark stays with its letter.
  std::string out;
  append_wrapped(out, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87", 0, 0, 5);
  EXPECT_EQ(out, "\xE6\x97\xA5\xE6\x9C\xAC\n\xE8\xAA\x9E\xE3\x81\xAE\n\xE6\x96\x87");
  out.clear();
  append_wrapped(out,
                 "e\xCC\x81"
                 "e\xCC\x81"
                 "e\xCC\x81",
                 0, 0, 2);
  EXPECT_EQ(out,
            "e\xCC\x81"
            "e\xCC\x81\ne\xCC\x81");
}

// Help at a narrow width with texts of wide characters and combining accents: every line fits,
// counted here apart from the engine (the few characters these texts hold).
constexpr Arg cjk_args[] = {
    option("reply_to")
        .help("\xE8\xBF\x94\xE4\xBF\xA1\xE5\x85\x88\xE3\x81\xAE\xE3\x83\x91\xE3\x83\xBC"
              "\xE3\x83\x81\xE3\x82\x92\xE6\x8C\x87\xE5\xAE\x9A\xE3\x81\x97\xE3\x81\xBE"
              "\xE3\x81\x99\xE3\x80\x82\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE"
              "\xE8\xAA\xAC\xE6\x98\x8E\xE3\x81\xA7\xE3\x81\x99"),
    option("caf\xC3\xA9")
        .help("Cafe\xCC\x81 cre\xCC\x80me bru\xCC\x82le\xCC\x81"
              "e, a\xCC\x80 la carte, "
              "de\xCC\x81ja\xCC\x80 vu, na\xCC\x88i\xCC\x88ve fiance\xCC\x81"
              "e"),
};
constexpr Command cjk_subs[] = {
    command("send").args(cjk_args).about(
        "\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xBB\xE3\x83\xBC\xE3\x82\xB8\xE3\x82\x92"
        "\xE9\x80\x81\xE3\x82\x8B\xEF\xBC\x88\xE8\xBF\x94\xE4\xBF\xA1\xE3\x82\x92"
        "\xE5\xBE\x85\xE3\x81\x9F\xE3\x81\xAA\xE3\x81\x84\xEF\xBC\x89"),
};
constexpr Command cjk_root = command("kite").subcommands(cjk_subs);

// Columns of the texts above: a character of the CJK blocks, kana or fullwidth forms takes two,
// a combining mark none, any other one.
std::size_t columns_here(std::string_view line) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < line.size();) {
    const Decoded d = decode_utf8(line, at);
    const char32_t c = d.code_point;
    columns += (c >= 0x0300 && c <= 0x036F) ? 0
               : (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                       (c >= 0xFF01 && c <= 0xFF60)
                   ? 2
                   : 1;
    at += d.length == 0 ? 1 : d.length;
  }
  return columns;
}

TEST(Help, AtThirtyColumnsNoLineOfWideOrAccentedTextIsWider) {
  const Command* chain[] = {&cjk_root, &cjk_subs[0]};
  for (const std::size_t width : {std::size_t{30}, std::size_t{24}, std::size_t{41}}) {
    const std::string help = help_text(CommandPath{"kite", chain}, Style{width, false});
    for (const std::string& line : lines_of(help)) {
      EXPECT_LE(columns_here(line), width) << "[" << line << "]\n" << help;
      EXPECT_EQ(display_width(line), columns_here(line)) << line;
    }
    // Nothing lost: every declared text is there, broken only where lines break.
    const std::string flat = unwrapped(help);
    EXPECT_NE(flat.find(unwrapped(cjk_subs[0].about_text)), std::string::npos) << flat;
    for (const Arg& arg : cjk_args) {
      EXPECT_NE(flat.find(unwrapped(arg.help_text)), std::string::npos) << flat;
    }
  }
  // A failure naming a word of wide characters fits the width too.
  Matches m;
  const std::vector<std::string> line{
      "kite", "send", "--reply-to",
      "-\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"};
  const auto error = match(cjk_root, line, m);
  ASSERT_TRUE(error);
  const std::string shown = render(*error, Style{30, false});
  for (const std::string& row : lines_of(shown)) {
    EXPECT_LE(columns_here(row), 30u) << "[" << row << "]\n" << shown;
  }
}

// A command in quotes is something the reader copies, so it should stay on one line where it can.
// This keeps the quoted words together even when the first of them would still have fitted on the
// line before.
TEST(Help, AQuotedCommandOrOptionIsNeverSplitWhereALineHoldsIt) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::string_view expected;
  };
  // In the first case "For more information, try " takes 26 columns and the quotation with its
  // full stop 19, which makes 45 against a width of 40. Plain word wrapping would leave 'kite send
  // on the first line, ending at column 36; instead the whole quotation moves down.
  for (const Case& row : {
           Case{"For more information, try 'kite send --help'.", 40,
                "For more information, try\n'kite send --help'."},
           // Colour codes around the quoted words, and punctuation after the quote.
           Case{"try '\x1b[1mkite send --help\x1b[0m', now", 20,
                "try\n'\x1b[1mkite send --help\x1b[0m',\nnow"},
           Case{"the argument '--timeout <TIMEOUT>' again", 30,
                "the argument\n'--timeout <TIMEOUT>' again"},
           // An apostrophe is no quotation; a quote wider than a line breaks at its blanks.
           Case{"it's a long line here", 10, "it's a\nlong line\nhere"},
           Case{"try 'kite live start --help' now", 12, "try 'kite\nlive start\n--help' now"},
       }) {
    std::string out;
    // Both the starting column and the indent are 0, so the expected texts show the breaks and
    // nothing else.
    append_wrapped(out, row.text, 0, 0, row.width);
    EXPECT_EQ(out, row.expected) << row.text;
  }
}

TEST(Help, ContinuationLinesStartUnderTheDescriptionAndColumnsCountCharacters) {
  // Unwrapped, the descriptions of a section start in one column, counted in characters.
  const auto column_of = [](const std::string& help, std::string_view description) {
    // Returns the column of the first line that holds the text. The part before the text is
    // measured with display_width, so a name with an umlaut does not shift the result.
    for (const std::string& line : lines_of(help)) {
      const auto at = line.find(description);
      if (at != std::string::npos) return display_width(line.substr(0, at));
    }
    // Zero stands for not found. The check below that the column is greater than 0 is needed for
    // that reason: two texts that were both missing would otherwise compare equal.
    return std::size_t{0};
  };
  const std::string declared = wordy_help(0);
  // "Which door" belongs to tür, whose name has one byte more than it has characters. If the
  // padding counted bytes, its description would start a column away from the others.
  EXPECT_EQ(column_of(declared, "Which door"), column_of(declared, "Pulse interval"));
  EXPECT_EQ(column_of(declared, "Which door"), column_of(declared, "Louder"));
  EXPECT_GT(column_of(declared, "Which door"), 0u);
  // Wrapped at 80, each continuation line is indented to its description's column.
  const std::string wrapped = wordy_help(80);
  const std::vector<std::string> lines = lines_of(wrapped);
  const std::size_t column = column_of(wrapped, "Pulse interval");
  // Wrapping at 80 leaves the column where it is in the unwrapped text. This is an ASSERT because
  // the check of the indent below means nothing if the column is wrong.
  ASSERT_EQ(column, column_of(declared, "Pulse interval"));
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Pulse interval") != std::string::npos;
  });
  // Both asserts must stop the test: stepping past the end or reading the line there would be
  // undefined. They come in this order because the second adds one to the iterator the first has
  // checked.
  ASSERT_NE(row, lines.end());
  ASSERT_NE(row + 1, lines.end());
  const std::string& next = *(row + 1);
  // The first character that is not a blank gives the indent of the continuation line, which must
  // equal the description's column.
  EXPECT_EQ(next.find_first_not_of(' '), column) << wrapped;
  // Narrower than its names, descriptions go below them, indented alike.
  const std::string narrow = wordy_help(24);
  // The match runs across the line break, so it proves that nothing follows the name on its own
  // line and that the description begins on the next one.
  EXPECT_NE(narrow.find("<PULSE_INTERVAL>\n          Pulse"), std::string::npos) << narrow;
}

// A long name written from an id ('_' as '-') is suggested as written, whichever of several such
// names, beside plain ones and names of their own, a slip comes nearest, begins or matches
// but for case.
TEST(Suggestions, LongNamesWrittenFromIdsAreSuggestedAsWritten) {
  static constexpr Arg args[] = {
      flag("dry_run"),    option("keep_going_after"),          flag("force"),
      option("log_file"), flag("quiet").long_name("be-quiet"), option("max_depth_of_tree"),
  };
  static constexpr Command root = command("tool").args(args);
  const struct {
    const char* given;
    const char* suggested;
  } cases[] = {
      {"--dry-rn", "--dry-run"},    {"--keep-going-aftr", "--keep-going-after"},
      {"--LOG-FILE", "--log-file"}, {"--max-depth", "--max-depth-of-tree"},
      {"--be-quite", "--be-quiet"}, {"--forc", "--force"},
      {"--log_file", "--log-file"}, {"--dry_run", "--dry-run"},
      {"--xylophone-of-mine", ""},
  };
  Matches m;
  for (const auto& c : cases) {
    const auto error = match(root, std::vector<std::string>{"tool", c.given}, m);
    ASSERT_TRUE(error) << c.given;
    EXPECT_EQ(error->suggestion, c.suggested) << c.given;
  }
}

// Covers the complete rendering of a mistake and the limits of its suggestions, at the root and
// inside a command.
TEST(Render, ShowsMessageSuggestionUsageAndPointerToHelp) {
  Matches m;
  const std::vector<std::string> typo{"tool", "putt"};
  EXPECT_EQ(render(*match(tool, typo, m)),
            "error: unrecognized subcommand 'putt'\n"
            "\n"
            "  tip: a similar subcommand exists: 'put'\n"
            "\n"
            "Usage: tool [COMMAND]\n"
            "\n"
            "For more information, try 'tool --help'.\n");
  const std::vector<std::string> option_typo{"tool", "put", "k", "--forse"};
  // Copied out of the optional, which is a temporary that ends with this statement; several checks
  // below still need the error.
  const Error error = *match(tool, option_typo, m);
  EXPECT_EQ(error.suggestion, "--force");
  EXPECT_NE(render(error).find("tip: a similar argument exists: '--force'"), std::string::npos);
  // Hidden commands are never suggested; far-off words get no suggestion.
  const std::vector<std::string> near_hidden{"tool", "secrets"};
  // "secrets" is one letter away from the hidden command secret. Suggesting it would reveal what
  // the help leaves out.
  EXPECT_EQ(match(tool, near_hidden, m)->suggestion, "");
  const std::vector<std::string> far{"tool", "xylophone"};
  // With no declared word near enough the suggestion is empty, instead of being the least bad
  // candidate.
  EXPECT_EQ(match(tool, far, m)->suggestion, "");
}

TEST(Render, RequestsRenderAsTheirTextAndDebugFormIsOneEscapedLine) {
  Matches m;
  const std::vector<std::string> version{"tool", "-V"};
  // What was asked for is printed bare, without the "error:" prefix, the usage or the pointer to
  // help that a mistake gets.
  EXPECT_EQ(render(*match(tool, version, m)), "tool 2.0\n");
  std::ostringstream debug;
  Error error;
  error.kind = ErrorKind::ValueRejected;
  error.message = "bad \"x\"\n";
  debug << error;
  // The quotes and the line break inside the message come out escaped, so an error printed by a
  // failing test stays on one line and its end can be seen.
  EXPECT_EQ(debug.str(), "Error { kind: ValueRejected, message: \"bad \\\"x\\\"\\n\" }");
}

// One tree with many faults at once shows that the run-time check goes on after the first fault,
// while the compile-time check reports just the first.
TEST(Declarations, CheckFindsFaultsOfABrokenTree) {
  // The sound grammar goes first: a checker that complained about everything would pass the
  // remaining checks.
  EXPECT_TRUE(check_declaration(tool).empty());
  static constexpr std::string_view unknown[] = {"ghost"};
  // Each fault is set up against its neighbours: the second a repeats an id, b is required after
  // the optional a, c follows a list that leaves it no words, n has a default that is not a
  // number, and f excludes an id nobody declares. Reordering the entries changes which faults
  // there are.
  static constexpr Arg bad_args[] = {
      positional("a"),
      positional("b").required(),
      positional("list").rest(),
      positional("c"),
      option("a"),
      option("n", ValueKind::U64).defaults_to("x"),
      flag("f").conflicts_with(unknown),
  };
  // The same word twice makes a fault of the parent, so its message starts with "bad:" and not
  // with "bad x:".
  static constexpr Command bad_subs[] = {command("x").args(bad_args), command("x")};
  const auto faults = check_declaration(command("bad").subcommands(bad_subs));
  const auto mentions = [&](std::string_view what) {
    // Searches for part of a message, so the test depends neither on the order of the faults nor
    // on how many there are.
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("bad x: duplicate id a"));
  EXPECT_TRUE(mentions("bad x: a required positional after an optional one: b"));
  EXPECT_TRUE(mentions("bad x: a positional after one that takes the rest of the line: c"));
  EXPECT_TRUE(mentions("bad x: a default its kind refuses: n"));
  EXPECT_TRUE(mentions("bad x: conflicts with an id the command does not declare: ghost"));
  EXPECT_TRUE(mentions("bad: duplicate command word x"));
  // The names the engine answers with help and the version are not for arguments.
  static constexpr Arg reserved_args[] = {option("help"), flag("quiet").short_form('h'),
                                          flag("version"), flag("verbose").short_form('V')};
  static constexpr Command reserved_subs[] = {command("x").args(reserved_args)};
  // This root declares no version, so --version and -V are free for arguments here and only help
  // and -h are refused. The message names the argument by its id, which is why the one using -h
  // appears as quiet.
  EXPECT_EQ(check_declaration(command("plain").subcommands(reserved_subs)),
            (std::vector<std::string>{
                "plain x: takes a name the engine gives help or the version (-h, --help, -V, "
                "--version): help",
                "plain x: takes a name the engine gives help or the version (-h, --help, -V, "
                "--version): quiet"}));
  // Declaring a version takes the two remaining names as well, so the same four arguments now give
  // four faults.
  EXPECT_EQ(check_declaration(command("x").version("1").args(reserved_args)).size(), 4u);
  // The same search runs at compile time, where a constant tree's first fault is the message.
  static constexpr Command bad = command("bad").subcommands(bad_subs);
  // The duplicate word wins over all the faults inside x because the root's own declarations are
  // examined before those of its subcommands.
  static_assert(first_declaration_fault(bad).view() == "bad: duplicate command word x");
  static_assert(first_declaration_fault(tool).empty());
}

// Unlike the test above this compares the whole list, so the order of the faults and the absence
// of further ones are both part of what is checked.
TEST(Declarations, CheckFindsFaultsOfTheKindsOfArgument) {
  EXPECT_TRUE(check_declaration(bk).empty());
  // Breaks three of the rules on choices, with an empty one, one that begins with a dash and a
  // repeated one. They share a message, so the argument is still reported once.
  static constexpr std::string_view no_choices[] = {"a", "", "-b", "a"};
  static constexpr std::string_view fine[] = {"a"};
  // Each entry but late breaks a rule or completes a faulty pair. The default b of size is refused
  // because it is not among the choices. Here early is faulty only because late follows it, and
  // second takes the long name that first has from its id.
  static constexpr Arg bad_args[] = {
      option("pick").choices(no_choices),
      option("size", ValueKind::U32).choices(fine).defaults_to("b"),
      option("tally").counted(),
      flag("lots").many(),
      positional("early").many(),
      positional("late"),
      positional("here").global(),
      flag("second").long_name("first"),
      flag("first"),
  };
  // Stands on the root, two levels above deep, so the faults below show that the search looks at
  // every command above and not just at the parent.
  static constexpr Arg global_args[] = {flag("loud").short_form('l').global()};
  // One clash through the short name and one through the long: volume takes the letter l, and loud
  // takes the global's name while having no letter.
  static constexpr Arg shadowing_args[] = {option("volume").short_form('l'), flag("loud")};
  static constexpr Command deep[] = {command("deep").args(shadowing_args)};
  static constexpr Command subs[] = {command("x").args(bad_args), command("y").subcommands(deep)};
  // The command x is reported completely before y and its subcommand, following the tree in
  // declaration order.
  EXPECT_EQ(check_declaration(command("bad").args(global_args).subcommands(subs)),
            (std::vector<std::string>{
                "bad x: choices that are none, empty, begin with '-' or repeat one: pick",
                "bad x: a default its kind refuses: size",
                "bad x: counted but not a flag: tally",
                "bad x: takes many values but is a flag, takes the rest too, or is not the last "
                "positional: lots",
                "bad x: takes many values but is a flag, takes the rest too, or is not the last "
                "positional: early",
                "bad x: global but a positional: here",
                "bad x: duplicate long name first",
                "bad y deep: takes the name of a global option of a command above: volume",
                "bad y deep: takes the name of a global option of a command above: loud",
            }));
  // A list with no entries differs from never calling choices(): the argument would have to be one
  // of nothing, so no value could ever be accepted.
  static constexpr Arg empty_choices[] = {option("pick").choices({})};
  static constexpr Command no_list = command("t").args(empty_choices);
  static_assert(first_declaration_fault(no_list).view() ==
                "t: choices that are none, empty, begin with '-' or repeat one: pick");
}

// A long name declared apart from the id may be another argument's id: duplicates, conflicts,
// the engine's own names and the globals are each looked up by the right one.
namespace long_names {
constexpr std::string_view excludes_target[] = {"target"};
// The flag quiet answers to --target, and the positional has the id target. Both are sound side by
// side because a positional's id is never typed, and force excludes the positional because
// conflicts name ids.
constexpr Arg args[] = {
    flag("quiet").long_name("target"),
    positional("target"),
    flag("force").conflicts_with(excludes_target),
};
constexpr Command root = command("tool").args(args);
}  // namespace long_names

TEST(Declarations, ADeclaredLongNameIsToldApartFromTheIds) {
  using long_names::root;
  static_assert(first_declaration_fault(root).empty());
  EXPECT_TRUE(check_declaration(root).empty());
  // --target is the flag `quiet`, which --force allows; the positional `target` it excludes.
  MatchesFor<root> matches;
  EXPECT_FALSE(
      match(constant_tree<root>, std::vector<std::string>{"tool", "--target", "--force"}, matches));
  const auto error =
      match(constant_tree<root>, std::vector<std::string>{"tool", "t", "--force"}, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, ErrorReason::Conflict);

  static constexpr Arg same_id[] = {flag("a").long_name("b"), option("a")};
  static constexpr Arg same_long[] = {flag("a").long_name("b_c"), flag("b-c")};
  static constexpr Arg two_declared[] = {flag("a").long_name("same"), flag("b").long_name("same")};
  static constexpr Arg blank[] = {flag("dry").long_name("dry run")};
  static constexpr std::string_view names_b[] = {"b"};
  static constexpr Arg conflict_with_long[] = {flag("a").long_name("b"),
                                               flag("c").conflicts_with(names_b)};
  static constexpr Arg reserved[] = {flag("assist").long_name("help")};
  static constexpr Arg id_help_renamed[] = {flag("help").long_name("assist")};
  struct Row {
    std::span<const Arg> args;
    std::vector<std::string> faults;
  };
  const Row rows[] = {
      {same_id, {"tool: duplicate id a"}},
      {same_long, {"tool: duplicate long name b-c"}},
      {two_declared, {"tool: duplicate long name same"}},
      {blank,
       {"tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins with "
        "'-': "
        "dry run"}},
      {conflict_with_long, {"tool: conflicts with an id the command does not declare: b"}},
      {reserved,
       {"tool: takes a name the engine gives help or the version (-h, --help, -V, --version): "
        "assist"}},
      {id_help_renamed, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(check_declaration(command("tool").args(row.args)), row.faults);
  }

  // A global option is known by its declared long name below it, and hides nothing by its id.
  static constexpr Arg global_args[] = {flag("l").long_name("loud").global()};
  static constexpr Arg below_args[] = {flag("loud"), flag("noise").long_name("l")};
  static constexpr Command below[] = {command("run").args(below_args)};
  EXPECT_EQ(check_declaration(command("tool").args(global_args).subcommands(below)),
            std::vector<std::string>{
                "tool run: takes the name of a global option of a command above: loud"});
}

// Each fault of a declaration has its own message, the same whether a constant tree is checked
// while compiling or a tree built at run time when it is set up.
namespace faults {
constexpr Arg empty_id[] = {flag("")};
constexpr Arg dash_short[] = {flag("verbose").short_form('-')};
constexpr Arg space_short[] = {flag("verbose").short_form(' ')};
constexpr Arg blank_long[] = {flag("dry run")};
constexpr Arg tab_long[] = {option("dry\trun")};
constexpr Arg dash_long[] = {flag("-dry")};
constexpr Arg required_default[] = {positional("mode").required().defaults_to("listen")};
constexpr Arg required_default_option[] = {option("mode").required().defaults_to("listen")};
constexpr Arg help_short[] = {flag("hold").short_form('h')};
constexpr Arg equals_long[] = {flag("dry").long_name("dry=run")};
constexpr Arg not_utf8_long[] = {option("b\xff")};
constexpr Arg rest_of_numbers[] = {positional("counts", ValueKind::U32).rest()};
constexpr std::string_view itself[] = {"quiet"};
constexpr std::string_view twice[] = {"quiet", "quiet"};
constexpr Arg self_conflict[] = {flag("quiet").conflicts_with(itself)};
constexpr Arg twice_conflict[] = {flag("quiet"), flag("loud").conflicts_with(twice)};
constexpr Alias empty_alias[] = {{"", false}};
constexpr Alias help_alias[] = {{"help", true}};
constexpr Alias nbsp_alias[] = {
    {"st\xC2\xA0"
     "art",
     false}};
constexpr Command with_args(std::span<const Arg> args) {
  return command("tool").args(args);
}
constexpr Command empty_id_root = with_args(empty_id);
constexpr Command dash_short_root = with_args(dash_short);
constexpr Command space_short_root = with_args(space_short);
constexpr Command blank_long_root = with_args(blank_long);
constexpr Command tab_long_root = with_args(tab_long);
constexpr Command dash_long_root = with_args(dash_long);
constexpr Command required_default_root = with_args(required_default);
constexpr Command required_default_option_root = with_args(required_default_option);
constexpr Command help_short_root = with_args(help_short);
constexpr Command equals_long_root = with_args(equals_long);
constexpr Command not_utf8_long_root = with_args(not_utf8_long);
constexpr Command rest_of_numbers_root = with_args(rest_of_numbers);
constexpr Command self_conflict_root = with_args(self_conflict);
constexpr Command twice_conflict_root = with_args(twice_conflict);
// Choices are shown by help and offered by completion as they are declared: each is a word as
// a command word is, none holding a blank, a control (an escape, a tab, a line break, a
// bidirectional override) or bytes that are not UTF-8.
constexpr std::string_view escape_choices[] = {"red", "red\x1b[31mRED"};
constexpr std::string_view tab_choices[] = {"value\ttwo"};
constexpr std::string_view line_break_choices[] = {"two\nlines"};
constexpr std::string_view override_choices[] = {"left", "\xE2\x80\xAEtfel"};
constexpr std::string_view not_utf8_choices[] = {"caf\xe9"};
constexpr std::string_view blank_choices[] = {"dark blue"};
constexpr Arg escape_choice[] = {option("colour").choices(escape_choices)};
constexpr Arg tab_choice[] = {option("colour").choices(tab_choices)};
constexpr Arg line_break_choice[] = {positional("colour").choices(line_break_choices)};
constexpr Arg override_choice[] = {option("colour").choices(override_choices).many()};
constexpr Arg not_utf8_choice[] = {option("colour").choices(not_utf8_choices)};
constexpr Arg blank_choice[] = {option("colour").choices(blank_choices)};
// A bidirectional override is a control in a long name and a command word too.
constexpr Arg override_long[] = {
    flag("dry").long_name("\xE2\x80\xAE"
                          "dry")};
constexpr Command escape_choice_root = with_args(escape_choice);
constexpr Command tab_choice_root = with_args(tab_choice);
constexpr Command line_break_choice_root = with_args(line_break_choice);
constexpr Command override_choice_root = with_args(override_choice);
constexpr Command not_utf8_choice_root = with_args(not_utf8_choice);
constexpr Command blank_choice_root = with_args(blank_choice);
constexpr Command override_long_root = with_args(override_long);
constexpr Command override_word[] = {
    command("\xE2\x81\xA7"
            "add")};  // U+2067 RIGHT-TO-LEFT ISOLATE
constexpr Command override_word_root = command("tool").subcommands(override_word);
constexpr Command empty_word[] = {command("")};
constexpr Command blank_word[] = {command("add all")};
constexpr Command newline_word[] = {command("add\n")};
constexpr Command dash_word[] = {command("-add")};
// One rule of a printable word for ASCII and beyond: DEL and a C1 control are controls, an
// ideographic space a blank.
constexpr Command delete_word[] = {command("add\x7F")};
constexpr Command next_line_word[] = {command("add\xC2\x85")};
constexpr Command wide_space_word[] = {
    command("add\xE3\x80\x80"
            "all")};
constexpr Command delete_word_root = command("tool").subcommands(delete_word);
constexpr Command next_line_word_root = command("tool").subcommands(next_line_word);
constexpr Command wide_space_word_root = command("tool").subcommands(wide_space_word);
constexpr Command help_word[] = {command("help")};
constexpr Command aliased_empty[] = {command("start").aliases(empty_alias)};
constexpr Command aliased_help[] = {command("start").aliases(help_alias)};
constexpr Command aliased_nbsp[] = {command("start").aliases(nbsp_alias)};
constexpr Command not_utf8_word[] = {command("st\xe9rt")};
constexpr Command empty_word_root = command("tool").subcommands(empty_word);
constexpr Command blank_word_root = command("tool").subcommands(blank_word);
constexpr Command newline_word_root = command("tool").subcommands(newline_word);
constexpr Command dash_word_root = command("tool").subcommands(dash_word);
constexpr Command help_word_root = command("tool").subcommands(help_word);
constexpr Command aliased_empty_root = command("tool").subcommands(aliased_empty);
constexpr Command aliased_help_root = command("tool").subcommands(aliased_help);
constexpr Command aliased_nbsp_root = command("tool").subcommands(aliased_nbsp);
constexpr Command not_utf8_word_root = command("tool").subcommands(not_utf8_word);
}  // namespace faults

TEST(Declarations, EachFaultIsNamedByItsOwnMessageAtCompileAndRunTime) {
  struct Row {
    const Command& root;
    std::string compiled;  // the first fault, as the compile-time check finds it
    std::string expected;
  };
  using namespace faults;
  const Row rows[] = {
      {empty_id_root, std::string{first_declaration_fault(empty_id_root).view()},
       "tool: an argument with an empty id"},
      {dash_short_root, std::string{first_declaration_fault(dash_short_root).view()},
       "tool: a short name that is not a printable ASCII character other than '-', for verbose"},
      {space_short_root, std::string{first_declaration_fault(space_short_root).view()},
       "tool: a short name that is not a printable ASCII character other than '-', for verbose"},
      {blank_long_root, std::string{first_declaration_fault(blank_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins with "
       "'-': dry run"},
      {tab_long_root, std::string{first_declaration_fault(tab_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins with "
       "'-': dry\trun"},
      {dash_long_root, std::string{first_declaration_fault(dash_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins with "
       "'-': -dry"},
      {required_default_root, std::string{first_declaration_fault(required_default_root).view()},
       "tool: both required and with a default (a default is for an argument that may be left "
       "out): mode"},
      {required_default_option_root,
       std::string{first_declaration_fault(required_default_option_root).view()},
       "tool: both required and with a default (a default is for an argument that may be left "
       "out): mode"},
      {help_short_root, std::string{first_declaration_fault(help_short_root).view()},
       "tool: takes a name the engine gives help or the version (-h, --help, -V, --version): "
       "hold"},
      {empty_word_root, std::string{first_declaration_fault(empty_word_root).view()},
       "tool: an empty command word or alias"},
      {blank_word_root, std::string{first_declaration_fault(blank_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': add all"},
      {newline_word_root, std::string{first_declaration_fault(newline_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': add\n"},
      {dash_word_root, std::string{first_declaration_fault(dash_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': -add"},
      {delete_word_root, std::string{first_declaration_fault(delete_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': add\x7F"},
      {next_line_word_root, std::string{first_declaration_fault(next_line_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': add\xC2\x85"},
      {wide_space_word_root, std::string{first_declaration_fault(wide_space_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': add\xE3\x80\x80"
       "all"},
      {help_word_root, std::string{first_declaration_fault(help_word_root).view()},
       "tool: a subcommand word or alias the engine gives its help command: help"},
      {aliased_empty_root, std::string{first_declaration_fault(aliased_empty_root).view()},
       "tool: an empty command word or alias"},
      {aliased_help_root, std::string{first_declaration_fault(aliased_help_root).view()},
       "tool: a subcommand word or alias the engine gives its help command: help"},
      // Names that could never be given: '=' would end the long name there, and matching
      // refuses a word that is not UTF-8.
      {equals_long_root, std::string{first_declaration_fault(equals_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins "
       "with '-': dry=run"},
      {not_utf8_long_root, std::string{first_declaration_fault(not_utf8_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins "
       "with '-': b\xff"},
      {not_utf8_word_root, std::string{first_declaration_fault(not_utf8_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': st\xe9rt"},
      // The rest of the line is text: a list of numbers or paths is many().
      {rest_of_numbers_root, std::string{first_declaration_fault(rest_of_numbers_root).view()},
       "tool: takes the rest of the line but not as text (values of a kind are many()): counts"},
      {self_conflict_root, std::string{first_declaration_fault(self_conflict_root).view()},
       "tool: conflicts with itself or names an id twice: quiet"},
      {twice_conflict_root, std::string{first_declaration_fault(twice_conflict_root).view()},
       "tool: conflicts with itself or names an id twice: loud"},
      {aliased_nbsp_root, std::string{first_declaration_fault(aliased_nbsp_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': st\xC2\xA0"
       "art"},
      {escape_choice_root, std::string{first_declaration_fault(escape_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {tab_choice_root, std::string{first_declaration_fault(tab_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {line_break_choice_root, std::string{first_declaration_fault(line_break_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {override_choice_root, std::string{first_declaration_fault(override_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {not_utf8_choice_root, std::string{first_declaration_fault(not_utf8_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {blank_choice_root, std::string{first_declaration_fault(blank_choice_root).view()},
       "tool: a choice that holds a blank or control character or is not UTF-8, for colour"},
      {override_long_root, std::string{first_declaration_fault(override_long_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins "
       "with '-': \xE2\x80\xAE"
       "dry"},
      {override_word_root, std::string{first_declaration_fault(override_word_root).view()},
       "tool: a command word or alias that holds a blank or control character, is not UTF-8 or "
       "begins with '-': \xE2\x81\xA7"
       "add"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(check_declaration(row.root), std::vector<std::string>{row.expected});
    EXPECT_EQ(row.compiled, row.expected);
    EXPECT_EQ(Tree{row.root}.faults(), std::vector<std::string>{row.expected});
  }
  // The compile-time check runs at compile time, with the message the run-time one gives.
  static_assert(first_declaration_fault(required_default_root).view().ends_with("): mode"));
  static_assert(first_declaration_fault(help_word_root).view() ==
                "tool: a subcommand word or alias the engine gives its help command: help");
  // Words of other scripts are words: only their blanks and controls are refused.
  static constexpr Command accented[] = {command("d\xC3\xA9marrer"), command("\xE4\xB8\x80")};
  EXPECT_TRUE(check_declaration(command("tool").subcommands(accented)).empty());
  // So are choices of other scripts, and characters just past the controls refused.
  static constexpr std::string_view accented_choices[] = {
      "d\xC3\xA9j\xC3\xA0", "\xE4\xB8\x80", "\xC2\xA1", "x\xE2\x80\xB0", "\xE2\x81\xB0"};
  static constexpr Arg accented_choice[] = {option("pick").choices(accented_choices)};
  EXPECT_TRUE(check_declaration(command("tool").args(accented_choice)).empty());
  // A positional's id is not a long name, and a short letter or digit is fine.
  static constexpr Arg sound[] = {positional("file name"), flag("x9").short_form('9')};
  EXPECT_TRUE(check_declaration(command("tool").args(sound)).empty());
}

// A tree built from data may give two parents one list of subcommands. One that does so at every
// level is larger once expanded than any index could hold (2^41 commands here): it is refused
// before anything is checked or allocated, with that fault alone, wherever it is met.
TEST(Declarations, ATreeTooLargeOnceExpandedIsRefusedBeforeAllElse) {
  constexpr std::size_t kLevels = 40;
  std::vector<std::array<Command, 2>> levels(kLevels);
  static constexpr Arg one_flag[] = {flag("all")};
  levels.back() = {command("a").args(one_flag), command("b")};
  for (std::size_t k = kLevels - 1; k-- > 0;) {
    levels[k] = {command("a").subcommands(levels[k + 1]), command("b").subcommands(levels[k + 1])};
  }
  const Command root = command("tool").subcommands(levels.front());
  const std::string fault =
      "tool: more than the 4194304 supported commands and arguments, a command counted in every "
      "place it stands";
  EXPECT_EQ(check_declaration(root), std::vector<std::string>{fault});
  const Tree tree{root};
  EXPECT_EQ(tree.faults(), std::vector<std::string>{fault});
  Matches m;
  for (const std::vector<std::string>& line : {std::vector<std::string>{"tool", "a", "b", "a"},
                                               std::vector<std::string>{"tool", "--help"}}) {
    const auto error = match(tree.view(), line, m);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, ErrorReason::FaultyDeclaration);
    EXPECT_EQ(error->message, "the command line is declared with a fault: " + fault);
  }
}

// The bound counts each command once in each place, its arguments with it, and nothing below
// the deepest level matching reaches.
TEST(Declarations, TheSizeOfATreeCountsEachPlaceOfACommand) {
  static constexpr Arg one[] = {flag("x")};
  static constexpr Command leaves[] = {command("p").args(one), command("q").args(one)};
  static constexpr Command middle[] = {command("m").subcommands(leaves),
                                       command("n").subcommands(leaves)};
  static constexpr Command root = command("tool").subcommands(middle);
  // tool, then m and n, each above p and q with an argument each: 1 + 2 * (1 + 2 * 2).
  for (const std::size_t room : {std::size_t{11}, std::size_t{12}, std::size_t{100}}) {
    std::size_t left = room;
    EXPECT_TRUE(detail::fits_in(root, 1, left)) << room;
    EXPECT_EQ(left, room - 11);
  }
  std::size_t short_by_one = 10;
  EXPECT_FALSE(detail::fits_in(root, 1, short_by_one));
  // Below the deepest level, nothing is counted: the fault there is that it is too deep.
  std::size_t at_the_floor = 3;
  EXPECT_TRUE(detail::fits_in(leaves[0], kMaxDepth + 1, at_the_floor));
  EXPECT_EQ(at_the_floor, 1u);
  std::size_t past_it = 4;
  EXPECT_TRUE(detail::fits_in(middle[0], kMaxDepth + 1, past_it));
  EXPECT_EQ(past_it, 3u);
  // At compile time as at run time.
  static_assert([] {
    std::size_t left = 11;
    return detail::fits_in(root, 1, left) && left == 0;
  }());
}

// Long names that share their length and both ends, told apart by their middles: found by a
// constant tree's index (hashed while compiling) and a run-time one (hashed as given) alike,
// and filed apart, so a table of many such names is not one long probe.
constexpr Arg long_alike_args[] = {
    option("with_library_alpha_support"),
    option("with_library_gamma_support"),
    flag("with_library_delta_support"),
};
constexpr Command long_alike_words[] = {command("synchronise-everything-alpha-now"),
                                        command("synchronise-everything-gamma-now")};
constexpr Command long_alike = command("tool").args(long_alike_args).subcommands(long_alike_words);

TEST(Matching, LongNamesAlikeButInTheirMiddleAreFoundAndFiledApart) {
  const Tree run_time(long_alike);
  for (const TreeView* tree : {&constant_tree<long_alike>, &run_time.view()}) {
    Matches m;
    const std::vector<std::string> line{"tool", "--with-library-gamma-support", "g",
                                        "--with-library-delta-support",
                                        "synchronise-everything-gamma-now"};
    ASSERT_FALSE(match(*tree, line, m));
    EXPECT_EQ(m.level(0).text(1), "g");
    EXPECT_FALSE(m.level(0).text(0));
    EXPECT_TRUE(m.level(0).flag(2));
    EXPECT_EQ(m.level(1).index_in_parent(), 1u);
  }
  EXPECT_NE(detail::name_hash("with-library-alpha-support"),
            detail::name_hash("with-library-gamma-support"));
  EXPECT_EQ(detail::name_hash("with-library-alpha-support"),
            detail::long_name_hash("with_library_alpha_support"));
  // Names that differ in their last characters spread over a table's slots as well as those
  // that differ in their first: every byte reaches the low bits a slot is taken from.
  for (const char* pattern : {"feature-%05d", "f%05d-feature", "with-%05d-lib-%05d-support"}) {
    std::set<std::uint32_t> slots;
    for (int k = 0; k < 10'000; ++k) {
      char name[64];
      std::snprintf(name, sizeof name, pattern, k, k);
      slots.insert(detail::name_hash(name) & 32'767);
    }
    EXPECT_GT(slots.size(), 7'000u) << pattern;  // about 8,600 for names spread at random
  }
}

// A fault that leaves the reading in doubt (two arguments of one id, a short name '-') is the
// answer to every line of a tree built at run time, help included, through a Tree or not.
TEST(Matching, ATreeBuiltAtRunTimeWithAFaultAnswersEveryLineWithIt) {
  static constexpr Arg args[] = {option("count", ValueKind::U64).defaults_to("many"), option("tag"),
                                 option("tag").short_form('-')};
  static constexpr Command subs[] = {command("run").args(args)};
  static constexpr Command root = command("tool").subcommands(subs);
  const Tree tree(root);
  ASSERT_EQ(tree.faults().size(), 3u);
  EXPECT_EQ(tree.faults()[1], "tool run: duplicate id tag");
  Matches m;
  for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
           {"tool", "run", "--tag", "a"}, {"tool", "--help"}, {"tool"}, {}}) {
    SCOPED_TRACE(testing::PrintToString(line));
    for (const auto& error : {match(tree.view(), line, m), match(root, line, m)}) {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->reason, ErrorReason::FaultyDeclaration);
      EXPECT_EQ(error->code(), "faulty-declaration");
      // The first fault that refuses, past the refused default that matching answers itself.
      EXPECT_EQ(error->message,
                "the command line is declared with a fault: tool run: duplicate id tag");
      // Shown alone: neither the usage nor help would serve.
      EXPECT_EQ(render(*error), "error: " + error->message + "\n");
    }
  }
}

// Matching does not insist on a sound declaration, so a bad default can reach it. It then has to
// be reported as an error instead of being handed out as a number.
TEST(Matching, ADefaultItsKindRefusesIsReportedWhenItWouldBeUsed) {
  static constexpr Arg args[] = {option("count", ValueKind::U64).defaults_to("many")};
  static constexpr Command subs[] = {command("run").args(args)};
  static constexpr Command root = command("tool").subcommands(subs);
  EXPECT_EQ(check_declaration(root),
            std::vector<std::string>{"tool run: a default its kind refuses: count"});
  Matches m;
  const std::vector<std::string> given{"tool", "run", "--count", "3"};
  // With a value on the line the default is never converted, so the same faulty tree parses.
  EXPECT_FALSE(match(root, given, m));
  const std::vector<std::string> defaulted{"tool", "run"};
  const auto error = match(root, defaulted, m);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, ErrorKind::ValueRejected);
  // Shares the kind ValueRejected with a bad value from the user but has a reason of its own, so a
  // program can tell that the fault lies in the declaration and not in what was typed.
  EXPECT_EQ(error->reason, ErrorReason::InvalidDefault);
  EXPECT_EQ(error->message,
            "invalid value 'many' for '--count <COUNT>': expected a whole number from 0 to "
            "18446744073709551615");
}

// A conflict binds both ways whatever the order of the words, a positional's included.
TEST(Matching, AConflictWithAPositionalHoldsInEitherOrder) {
  static constexpr std::string_view excludes_target[] = {"target"};
  // Only the flag declares the conflict. The positional says nothing of it, so the second case
  // below needs the lookup to work from the excluded side.
  static constexpr Arg args[] = {positional("target"),
                                 flag("stdout").conflicts_with(excludes_target)};
  static constexpr Command root = command("copy").args(args);
  struct Case {
    std::vector<std::string> words;
    std::string word;  // the one the conflict is reported at
  };
  for (const Case& row :
       {Case{{"copy", "t", "--stdout"}, "--stdout"}, Case{{"copy", "--stdout", "t"}, "t"}}) {
    Matches m;
    // The conflict is noticed when the second of the two arrives, so the word reported is --stdout
    // in one order and t in the other.
    const auto error = match(root, row.words, m);
    ASSERT_TRUE(error) << row.words[1];
    EXPECT_EQ(error->reason, ErrorReason::Conflict);
    EXPECT_EQ(error->word, row.word);
  }
  // Each of the two is fine alone, which rules out an error that merely reacts to the presence of
  // --stdout or of the target.
  for (const std::vector<std::string>& alone :
       {std::vector<std::string>{"copy", "t"}, std::vector<std::string>{"copy", "--stdout"}}) {
    Matches m;
    EXPECT_FALSE(match(root, alone, m)) << alone[1];
  }
}

TEST(Matching, MessagesSayWhy) {
  Matches m;
  // Takes the words by value because it puts the program name in front of them. A line that parses
  // gives "parsed", so a missing error shows up as a plain mismatch instead of a read through an
  // empty optional.
  const auto message = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    const auto error = match(tool, args, m);
    return error ? error->message : "parsed";
  };
  EXPECT_EQ(message({"put", "k", "--file="}),
            "invalid value '' for '--file <FILE>': a path may not be empty");
  // A word that begins with '-' after an option: what a value must be, where none can begin so.
  EXPECT_EQ(message({"put", "k", "--limit", "-3"}),
            "a value is required for '--limit <LIMIT>', and '-3' is not one: it takes a whole "
            "number from 0 to 4294967295");
  // A text option has no rule about its contents to quote, so the message explains why the word
  // was not taken instead of saying what would be.
  EXPECT_EQ(message({"put", "k", "--name", "-3"}),
            "the word '-3' after '--name <NAME>' begins with '-', so it is not taken as its value");
  // Below the root --version is not declared, so the option itself is unexpected and the attached
  // value is left out. On the root, in the next check, the option is known and only its value is
  // at fault.
  EXPECT_EQ(message({"put", "--version=x"}), "unexpected argument '--version' found");
  EXPECT_EQ(message({"--version=x"}), "unexpected value 'x' for '--version': it takes no value");
  EXPECT_EQ(message({"--help=x"}), "unexpected value 'x' for '--help': it takes no value");
  // Characters outside ASCII are repeated as they were typed, not escaped; escapes are kept for
  // bytes that are not valid UTF-8.
  EXPECT_EQ(message({"ñope"}), "unrecognized subcommand 'ñope'");
  EXPECT_EQ(message({"put", "k", "v", "Ω"}), "unexpected argument 'Ω' found");
}

// Looking up something that is not there gives an empty answer instead of reading out of range,
// both on matches never filled and on indexes or levels past the end.
TEST(Matches, ADefaultConstructedOneAndQueriesPastTheDeclaredArgumentsAnswerNothing) {
  const Matches none;
  EXPECT_EQ(none.depth(), 0u);
  // Even level(0) does not exist yet, so what comes back is a stand-alone level with an empty
  // command word.
  EXPECT_EQ(none.level(0).command().word, "");
  EXPECT_EQ(none.subcommand_of(0), nullptr);
  const std::vector<std::string> words{"tool", "put", "k", "--force"};
  Matches m;
  ASSERT_FALSE(match(tool, words, m));
  const CommandMatch& put = m.level(1);
  // The first index that belongs to no argument of put, which catches a comparison that is off by
  // one; the others in the loop lie further out, up to npos, the largest.
  const std::size_t past = put.command().arg_list.size();
  for (const std::size_t index :
       {past, past + 1, std::size_t{31}, std::size_t{64}, CommandMatch::npos}) {
    EXPECT_FALSE(put.text(index)) << index;
    EXPECT_FALSE(put.number(index)) << index;
    EXPECT_FALSE(put.flag(index)) << index;
    EXPECT_TRUE(put.list(index).empty()) << index;
    // At such an index at() still returns something that can be read, marked Absent just like a
    // declared argument that got nothing.
    EXPECT_EQ(put.at(index).source, ValueSource::Absent) << index;
  }
  // The line has two levels, the root and put, so level 5 is answered with the same empty command.
  EXPECT_EQ(m.level(5).command().word, "");
}

// Scripts test the codes, so a released one is never renamed, reused or dropped: the engine's
// list must be the committed one, new codes appended to both.
TEST(ErrorCodes, AreTheCommittedListInOrder) {
  // SOURCE_DIR is a string literal supplied by the build, joined to the path by the compiler, so
  // the test finds the file whatever directory it is run from.
  std::ifstream committed{SOURCE_DIR "/tests/error_codes.txt"};
  ASSERT_TRUE(committed) << "tests/error_codes.txt";
  std::vector<std::string> released;
  for (std::string line; std::getline(committed, line);) {
    // Empty lines and lines that start with # are notes for readers of the list, not codes.
    if (!line.empty() && line.front() != '#') released.push_back(line);
  }
  std::vector<std::string> listed;
  for (const ErrorCode& code : kErrorCodes) listed.emplace_back(code.code);
  // Compares order as well as contents, so inserting a code in the middle fails just as removing
  // one does.
  EXPECT_EQ(listed, released);
  // Every code is kebab case, and names one reason of the kind it says.
  for (const ErrorCode& code : kErrorCodes) {
    // Checked on its own because the loop over the characters would accept an empty code without
    // looking at anything.
    EXPECT_FALSE(code.code.empty());
    for (const char c : code.code)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << code.code;
    // Goes from the reason back to the code. If two entries shared a reason, only one of their
    // codes could come back and the other would fail.
    EXPECT_EQ(code_of(code.reason), code.code);
  }
}

// The code and kind a failure carries agree with the list, for failures of every reason.
TEST(ErrorCodes, EveryErrorCarriesTheCodeAndKindOfItsReason) {
  // Each line is chosen to fail for a reason that no other line here gives, which the count at the
  // end relies on. A line added here must bring a new reason with it.
  const std::vector<std::vector<std::string>> lines = {{},
                                                       {"--help"},
                                                       {"-V"},
                                                       {"nope"},
                                                       {"put"},
                                                       {"put", "k", "--nope"},
                                                       {"put", "k", "-z"},
                                                       {"put", "k", "--force=1"},
                                                       {"put", "k", "--count"},
                                                       {"put", "k", "--name", "-x"},
                                                       {"put", "k", "--count", "x"},
                                                       {"put", "k", "--force", "--force"},
                                                       {"put", "k", "--force", "--quiet"},
                                                       {"bare", "x"},
                                                       {"put", std::string{"\xff"}}};
  std::set<ErrorReason> seen;
  // Copied, not taken by reference, because the program name is put in front and the table is
  // const.
  for (std::vector<std::string> words : lines) {
    words.insert(words.begin(), "tool");
    Matches m;
    const auto error = match(tool, words, m);
    ASSERT_TRUE(error) << words.size();
    // The kind stored in the error must be the one its reason maps to, so the two cannot drift
    // apart.
    EXPECT_EQ(error->kind, kind_of(error->reason)) << error->message;
    EXPECT_EQ(error->code(), code_of(error->reason));
    seen.insert(error->reason);
  }
  // A set keeps one entry for each reason, so two lines that failed for the same reason would
  // leave it smaller than the table. This catches a line that no longer fails the way it was meant
  // to.
  EXPECT_EQ(seen.size(), lines.size());
}

// What UTF-8 is, read by one rule: matching's check of a word, decoding for the printers and the
// declaration check (at compile time) agree on every edge of it.
struct Utf8Row {
  std::string_view bytes;
  std::size_t length;  // of the sequence the bytes begin with; 0 for none
  char32_t code_point;
};
constexpr Utf8Row kUtf8Rows[] = {
    {"a", 1, U'a'},
    {"\xC2\x80", 2, U'\u0080'},
    {"\xDF\xBF", 2, U'\u07FF'},
    {"\xE0\xA0\x80", 3, U'\u0800'},
    {"\xED\x9F\xBF", 3, U'\uD7FF'},
    {"\xEF\xBF\xBF", 3, U'\uFFFF'},
    {"\xF0\x90\x80\x80", 4, U'\U00010000'},
    {"\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
    {"\xC0\x80", 0, 0},          // overlong NUL
    {"\xC1\xBF", 0, 0},          // overlong
    {"\xE0\x9F\xBF", 0, 0},      // overlong
    {"\xED\xA0\x80", 0, 0},      // a surrogate
    {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong
    {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
    {"\xF5\x80\x80\x80", 0, 0},
    {"\x80", 0, 0},          // a continuation byte alone
    {"\xE2\x82", 0, 0},      // cut short
    {"\xE2\x28\xA1", 0, 0},  // a second byte that continues nothing
};
static_assert(std::all_of(std::begin(kUtf8Rows), std::end(kUtf8Rows), [](const Utf8Row& row) {
  return utf8_sequence_length(row.bytes) == row.length;
}));

TEST(Text, Utf8IsOneRuleForMatchingDecodingAndTheCheck) {
  const auto escaped = [](const std::string& bytes) {
    std::string out;
    append_escaped(out, bytes, false);
    return out;
  };
  for (const Utf8Row& row : kUtf8Rows) {
    const Decoded decoded = decode_utf8(row.bytes, 0);
    EXPECT_EQ(decoded.length, row.length) << escaped(std::string{row.bytes});
    EXPECT_EQ(decoded.code_point, row.code_point) << escaped(std::string{row.bytes});
    EXPECT_EQ(is_valid_utf8(row.bytes), row.length == row.bytes.size())
        << escaped(std::string{row.bytes});
  }
}

TEST(Text, EscapesWhatWouldGarbleALine) {
  std::string out;
  // The length 13 is given because the text contains a zero byte, at which a string built from the
  // literal alone would end. The three bytes of the dash are valid UTF-8 and pass unchanged, while
  // the lone \xff after them is written as an escape.
  append_escaped(out, std::string{"a\"b\\\n\r\t\0\x1b\xe2\x80\x94\xff", 13}, true);
  EXPECT_EQ(out, "a\\\"b\\\\\\n\\r\\t\\0\\u{1b}\xe2\x80\x94\\xff");
  EXPECT_TRUE(is_valid_utf8("\xe2\x80\x94"));
  // Cut off one byte short: a sequence that announces three bytes must not be accepted, or read
  // past, at the end of the text.
  EXPECT_FALSE(is_valid_utf8("\xe2\x80"));
  EXPECT_FALSE(is_valid_utf8("\xc0\xaf"));          // overlong
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));      // surrogate
  EXPECT_FALSE(is_valid_utf8("\xf4\x90\x80\x80"));  // above U+10FFFF
  // Words of every length up to a few chunks, with one stray byte at each place.
  for (std::size_t length = 1; length <= 20; ++length) {
    // Every position is tried because a check that takes several bytes at a time can go wrong at
    // the edge of a chunk or in the shorter remainder. With 8 bytes a chunk, for example, a word
    // of 20 has two chunks and 4 bytes left over.
    for (std::size_t at = 0; at < length; ++at) {
      std::string word(length, 'a');
      // The same word is accepted before the byte is changed, so the refusal that follows can only
      // come from that byte.
      EXPECT_TRUE(is_valid_utf8(word));
      word[at] = '\xff';
      EXPECT_FALSE(is_valid_utf8(word)) << length << " " << at;
    }
  }
}

}  // namespace
