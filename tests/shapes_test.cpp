// Values beyond one word per option (left out, attached only, several, up to the next option,
// split), how repeats are taken, and the shapes of commands (positionals or a subcommand,
// options before the first positional, external commands), on trees of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"

namespace {

using namespace cmdline;

constexpr std::string_view kWhen[] = {"auto", "always", "never"};
constexpr std::string_view kXY[] = {"X", "Y"};
constexpr Arg kDrawArgs[] = {
    option("color").choices(kWhen).optional_value("auto").help("When to colour"),
    option("git_dir", ValueKind::Path).short_form('g').attached(),
    option("point", ValueKind::U32).value_names(kXY).many(),
    option("to").short_form('t').values_until_option(1, kAnyCount),
    option("pair").values(2),
    option("some").values_until_option(0, 2),
    option("tag").split_at(',').many(),
    option("level", ValueKind::U32).short_form('l').last_one_wins(),
    flag("verbose").short_form('v').counted().given_at_most(3),
    option("shade").short_form('s').optional_value("grey"),
    positional("file").many(),
};
constexpr Command kDraw = command("draw").args(kDrawArgs);

// pass NAME, or pass git ...: its positionals or a subcommand.
constexpr Arg kGitArgs[] = {positional("words").rest()};
constexpr Arg kPassArgs[] = {positional("name").required()};
constexpr Command kPassCommands[] = {command("git").args(kGitArgs), command("ls")};
constexpr Command kPass =
    command("pass").args(kPassArgs).subcommands(kPassCommands).positionals_or_subcommands();

// ssh HOST CMD...: the first positional ends the reading of options.
constexpr Arg kSshArgs[] = {flag("x").short_form('x'), positional("host").required(),
                            positional("command").rest()};
constexpr Command kSsh = command("ssh").args(kSshArgs).options_first();

// A tool whose unknown subcommand words are plugins it runs itself.
constexpr Arg kToolArgs[] = {flag("quiet").short_form('q')};
constexpr Command kToolCommands[] = {command("init")};
constexpr Command kTool =
    command("tool").args(kToolArgs).subcommands(kToolCommands).external_subcommands();

// tar's first word without a dash: its letters are short options, values from the words after.
constexpr Arg kTarArgs[] = {
    flag("extract").short_form('x'),
    flag("create").short_form('c'),
    flag("verbose").short_form('v').counted(),
    option("file").short_form('f'),
    option("blocking", ValueKind::U32).short_form('b'),
    positional("names").many(),
};
constexpr Command kTar = command("tar").args(kTarArgs).old_style();

// Values of a number kind that reads "-5" as a value, several at a time.
constexpr Arg kPlotArgs[] = {
    option("at", ValueKind::I32).values(2),
    option("nums", ValueKind::I64).values_until_option(1, 3),
    option("shifts", ValueKind::F64).split_at(',').many(),
};
constexpr Command kPlot = command("plot").args(kPlotArgs);

constexpr Command kRootCommands[] = {kDraw, kPass, kSsh, kTool, kTar, kPlot};
// Options of several values at the root: one the commands below share, one they do not.
constexpr Arg kRootArgs[] = {option("span").short_form('S').values(2),
                             option("around").short_form('A').values(2).global()};
constexpr Command kRoot = command("shapes").args(kRootArgs).subcommands(kRootCommands);

std::vector<std::string> line(std::initializer_list<const char*> words) {
  std::vector<std::string> out{"shapes"};
  for (const char* word : words) out.emplace_back(word);
  return out;
}

// The values each argument of the deepest command received: "id=a|b" for those given.
std::string received(const Matches& m) {
  const CommandMatch& cm = m.level(m.depth() - 1);
  std::string out;
  for (std::size_t i = 0; i < cm.command().arg_list.size(); ++i) {
    const Arg& arg = cm.command().arg_list[i];
    if (cm.at(i).source != ValueSource::Given) continue;
    if (!out.empty()) out += ' ';
    out += arg.id;
    out += '=';
    if (arg.form == ArgForm::Flag) {
      out += std::to_string(cm.count(i));
      continue;
    }
    const ValueList values = cm.values(i);
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (k > 0) out += '|';
      out += values[k];
    }
  }
  return out;
}

struct Parsed {
  std::vector<const char*> words;
  std::string wanted;  // received(), or the error code and the word it names
};

class ShapesTest : public ::testing::TestWithParam<Parsed> {};

// Each line read through the constant tree and through one built at run time alike.
TEST_P(ShapesTest, ReadsAsConventionalToolsDo) {
  const Parsed& row = GetParam();
  std::vector<std::string> words{"shapes"};
  for (const char* word : row.words) words.emplace_back(word);
  for (const bool constant : {true, false}) {
    Matches m;
    const Tree built{kRoot};
    const std::optional<Error> error =
        constant ? match(constant_tree<kRoot>, words, m) : match(built.view(), words, m);
    const std::string got =
        error ? std::string{error->code()} + " " + error->word + ": " + error->message
              : received(m);
    EXPECT_EQ(got, row.wanted) << (constant ? "constant tree" : "tree built at run time");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShapesTest,
    ::testing::Values(
        // A value that may be left out: only attached does it take one.
        Parsed{{"draw", "--color"}, "color=auto"}, Parsed{{"draw", "--color=never"}, "color=never"},
        Parsed{{"draw", "--color", "never"}, "color=auto file=never"},
        Parsed{{"draw", "-s"}, "shade=grey"}, Parsed{{"draw", "-sblue"}, "shade=blue"},
        Parsed{{"draw", "-s", "blue"}, "shade=grey file=blue"},
        Parsed{{"draw", "-vs"}, "verbose=1 shade=grey"},
        Parsed{{"draw", "--color=pink"},
               "invalid-choice pink: invalid value 'pink' for '--color[=<COLOR>]': expected one "
               "of 'auto', 'always', 'never'"},
        // Attached only.
        Parsed{{"draw", "--git-dir=/r"}, "git_dir=/r"}, Parsed{{"draw", "-g/r"}, "git_dir=/r"},
        Parsed{{"draw", "--git-dir", "/r"},
               "value-not-attached --git-dir: a value is required for '--git-dir=<GIT_DIR>', "
               "attached to it: the next word is not taken as its value"},
        // Several values each time, collected over the times given.
        Parsed{{"draw", "--point", "1", "2", "--point", "3", "4"}, "point=1|2|3|4"},
        Parsed{{"draw", "--point=1", "2"}, "point=1|2"},
        Parsed{{"draw", "--point", "1"},
               "too-few-values : '--point <X> <Y>' takes 2 values but 1 was supplied"},
        Parsed{{"draw", "--point", "1", "--color"},
               "too-few-values : '--point <X> <Y>' takes 2 values but 1 was supplied"},
        Parsed{{"draw", "--point"},
               "missing-value : a value is required for '--point <X> <Y>' but none was supplied"},
        Parsed{{"draw", "--point", "1", "x"},
               "invalid-value x: invalid value 'x' for '--point <X> <Y>': expected a whole number "
               "from 0 to 4294967295"},
        Parsed{{"draw", "--pair", "k", "-v"},
               "too-few-values : '--pair <PAIR> <PAIR>' takes 2 values but 1 was supplied"},
        Parsed{{"draw", "--pair", "k", "-w"},
               "dash-value -w: the word '-w' after '--pair <PAIR> <PAIR>' begins with '-', so it "
               "is not taken as its value"},
        // Every word up to the next option word, within its bounds.
        Parsed{{"draw", "--to", "a", "b", "c", "--color"}, "color=auto to=a|b|c"},
        Parsed{{"draw", "-t", "a", "b", "--", "c"}, "to=a|b file=c"},
        Parsed{{"draw", "--to", "-v"},
               "missing-value : a value is required for '--to <TO>...' but none was supplied"},
        Parsed{{"draw", "--some", "a", "b", "c"}, "some=a|b file=c"},
        Parsed{{"draw", "--some", "-v"}, "some= verbose=1"},
        // Split at a delimiter, each piece a value of its kind.
        Parsed{{"draw", "--tag", "a,b", "--tag=c"}, "tag=a|b|c"},
        Parsed{{"draw", "--tag", "a,,b"}, "tag=a||b"},
        // The last one wins; at most N times.
        Parsed{{"draw", "-l", "1", "--level", "2", "-l3"}, "level=3"},
        Parsed{{"draw", "-vvv"}, "verbose=3"},
        Parsed{{"draw", "-vv", "-vv"},
               "given-too-often -vv: the argument '--verbose' cannot be used more than 3 times"},
        // An option of several values above: read below when global, else named nowhere here.
        Parsed{{"draw", "--around", "a", "b", "x"}, "file=x"},
        Parsed{{"draw", "-A", "a", "b", "x"}, "file=x"},
        Parsed{{"draw", "--span", "a", "b"},
               "unknown-option --span: unexpected argument '--span' found"},
        // A negative number is a value where the kind reads one, each of several too.
        Parsed{{"plot", "--at", "-1", "-2"}, "at=-1|-2"},
        Parsed{{"plot", "--nums", "1", "-2", "-.5"},
               "invalid-value -.5: invalid value '-.5' for "
               "'--nums <NUMS>...': expected a whole number from -9223372036854775808 to "
               "9223372036854775807"},
        Parsed{{"plot", "--nums", "-2", "3"}, "nums=-2|3"},
        Parsed{{"plot", "--shifts", "-3,-0.5"}, "shifts=-3|-0.5"},
        Parsed{{"plot", "--at", "1", "-x"},
               "dash-value -x: the word '-x' after '--at <AT> <AT>' begins with '-', so it is not "
               "taken as its value"},
        Parsed{{"draw", "-S", "a", "b"}, "dash-positional -S: unexpected argument '-S' found"}));

INSTANTIATE_TEST_SUITE_P(
    CommandShapes, ShapesTest,
    ::testing::Values(
        // Positionals or a subcommand: a subcommand given, NAME is not asked for; a positional
        // given, a later subcommand word is a positional (and one too many here).
        Parsed{{"pass", "email"}, "name=email"},
        Parsed{{"pass", "git", "push", "-f"}, "words=push|-f"}, Parsed{{"pass", "ls"}, ""},
        Parsed{{"pass", "--", "git"}, "name=git"},
        Parsed{{"pass", "email", "ls"}, "unexpected-word ls: unexpected argument 'ls' found"},
        Parsed{{"pass"},
               "required-missing : the following required argument was not provided: <NAME>"},
        // The first positional ends the reading of options.
        Parsed{{"ssh", "-x", "host", "ls", "-x"}, "x=1 host=host command=ls|-x"},
        Parsed{{"ssh", "host", "-x"}, "host=host command=-x"},
        // External commands: the word and every word after it.
        Parsed{{"tool", "init"}, ""},
        Parsed{{"tool", "-q", "sync-notes", "--all", "-q"}, "quiet=1"},
        // Old-style letters: the first word only, each letter a short option, values in order.
        Parsed{{"tar", "xvf", "a.tar"}, "extract=1 verbose=1 file=a.tar"},
        Parsed{{"tar", "cvfb", "a.tar", "20", "x", "y"},
               "create=1 verbose=1 file=a.tar blocking=20 names=x|y"},
        Parsed{{"tar", "-xvf", "a.tar"}, "extract=1 verbose=1 file=a.tar"},
        Parsed{{"tar", "xvf", "a.tar", "-v", "n"}, "extract=1 verbose=2 file=a.tar names=n"},
        Parsed{{"tar", "x", "xf"}, "extract=1 names=xf"},
        Parsed{{"tar", "xf"},
               "missing-value : a value is required for '--file <FILE>' but none was supplied"},
        Parsed{{"tar", "xqf", "a"}, "unknown-option -q: unexpected argument '-q' found"},
        Parsed{{"tar", "cfb", "a", "many"},
               "invalid-value many: invalid value 'many' for '--blocking <BLOCKING>': expected a "
               "whole number from 0 to 4294967295"}));

TEST(ExternalCommand, HoldsItsWordAndItsWords) {
  const std::vector<std::string> words = line({"tool", "-q", "sync-notes", "--all", "x"});
  Matches m;
  ASSERT_FALSE(match(constant_tree<kRoot>, words, m));
  const auto external = m.external();
  ASSERT_TRUE(external);
  EXPECT_EQ(external->word, "sync-notes");
  ASSERT_EQ(external->words.size(), 2u);
  EXPECT_EQ(external->words[0], "--all");
  EXPECT_EQ(external->words[1], "x");
  // The next parse into the same matches takes none, and says so.
  ASSERT_FALSE(match(constant_tree<kRoot>, line({"tool", "init"}), m));
  EXPECT_FALSE(m.external());
  // A command that takes no external ones refuses the word as before.
  const std::optional<Error> error = match(constant_tree<kRoot>, line({"nope"}), m);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "unknown-subcommand");
}

TEST(ShapesHelp, ShowsHowEachValueIsGiven) {
  const Command* chain[] = {&kRoot, &kRootCommands[0]};
  const std::string help = help_text(CommandPath{"shapes", chain});
  for (const char* shown :
       {"--color[=<COLOR>]", "-g, --git-dir=<GIT_DIR>", "--point <X> <Y>...", "-t, --to <TO>...",
        "--pair <PAIR> <PAIR>", "--some [<SOME>...]", "--tag <TAG>...", "[alone: auto]",
        "[split at ',']", "-l, --level <LEVEL>..."}) {
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
  }
}

struct Faulty {
  const char* name;
  Command root;
  const char* fault;
};

constexpr std::string_view kTwoNames[] = {"A", "B"};
constexpr Arg kOptionalPositional[] = {positional("p").optional_value("x")};
constexpr Arg kOptionalFlag[] = {flag("f").optional_value("x")};
constexpr Arg kOptionalTwo[] = {option("o").optional_value("x").values(2)};
constexpr Arg kOptionalRefused[] = {option("o", ValueKind::U32).optional_value("x")};
constexpr Arg kAttachedPositional[] = {positional("p").attached()};
constexpr Arg kNoValues[] = {option("o").values(0)};
constexpr Arg kLeastOverMost[] = {option("o").values_until_option(3, 2)};
constexpr Arg kNamesOtherCount[] = {option("o").value_names(kTwoNames).values(3)};
constexpr Arg kSeveralDefault[] = {option("o").values(2).defaults_to("1 2")};
constexpr Arg kSeveralPositional[] = {positional("p").values(2)};
constexpr Arg kDelimiterFlag[] = {flag("f").split_at(',')};
constexpr Arg kDelimiterDash[] = {option("o").split_at('-')};
constexpr std::string_view kSplitChoices[] = {"a", "b:c"};
constexpr Arg kDelimiterInChoice[] = {option("o").choices(kSplitChoices).split_at(':')};
constexpr Arg kLastWinsMany[] = {option("o").many().last_one_wins()};
constexpr Arg kAtMostOnce[] = {option("o").given_at_most(2)};
constexpr Arg kOnePositional[] = {positional("p")};
constexpr Arg kOneFlag[] = {flag("f")};
constexpr Command kOneSub[] = {command("s")};
constexpr Arg kNoShorts[] = {flag("all"), positional("p")};

// Each contradiction is named, with what to fix, at run time as at compile time.
TEST(ShapesDeclaration, RefusesTheContradictions) {
  const Faulty rows[] = {
      {"optional value on a positional", command("t").args(kOptionalPositional),
       "t: a value that may be left out, but not an option that takes one value each time "
       "(declare optional_value() on an option without attached(), values() or split_at()): p"},
      {"optional value on a flag", command("t").args(kOptionalFlag), "not an option"},
      {"optional value and two", command("t").args(kOptionalTwo), "may be left out"},
      {"bare value its kind refuses", command("t").args(kOptionalRefused), "may be left out"},
      {"attached positional", command("t").args(kAttachedPositional),
       "t: a value given attached only, but not an option that takes one value each time: p"},
      {"no values", command("t").args(kNoValues), "a count of values that is none"},
      {"least over most", command("t").args(kLeastOverMost), "a count of values"},
      {"names of another count", command("t").args(kNamesOtherCount), "a count of values"},
      {"N values with a default", command("t").args(kSeveralDefault), "a default is one value"},
      {"several on a positional", command("t").args(kSeveralPositional), "one positional each"},
      {"delimiter on a flag", command("t").args(kDelimiterFlag), "a delimiter on other"},
      {"delimiter '-'", command("t").args(kDelimiterDash), "a delimiter on other"},
      {"delimiter a choice holds", command("t").args(kDelimiterInChoice),
       "one that a choice holds (the choice could never be given): o"},
      {"last wins and many", command("t").args(kLastWinsMany), "last_one_wins() with many()"},
      {"at most, given once", command("t").args(kAtMostOnce), "given_at_most()"},
      {"either without subcommands", command("t").args(kOnePositional).positionals_or_subcommands(),
       "t: positionals_or_subcommands() without both"},
      {"either without positionals", command("t").subcommands(kOneSub).positionals_or_subcommands(),
       "without both"},
      {"options first without positionals", command("t").args(kOneFlag).options_first(),
       "options_first() without positionals"},
      {"external beside positionals",
       command("t").args(kOnePositional).subcommands(kOneSub).external_subcommands(),
       "external_subcommands() beside positionals"},
      {"old style without short options", command("t").args(kNoShorts).old_style(),
       "t: old_style() letters on a command with subcommands, or without a short option"},
      {"old style with subcommands", command("t").args(kTarArgs).subcommands(kOneSub).old_style(),
       "old_style() letters on a command with subcommands"},
  };
  for (const Faulty& row : rows) {
    const std::vector<std::string> faults = check_declaration(row.root);
    ASSERT_EQ(faults.size(), 1u) << row.name;
    EXPECT_NE(faults[0].find(row.fault), std::string::npos) << row.name << ": " << faults[0];
    // A tree built at run time with the fault answers every line with it.
    const Tree tree{row.root};
    Matches m;
    const std::vector<std::string> words{"t"};
    const std::optional<Error> error = match(tree.view(), words, m);
    ASSERT_TRUE(error) << row.name;
    EXPECT_EQ(error->code(), "faulty-declaration") << row.name;
  }
}

TEST(ShapesDeclaration, SoundShapesPass) {
  EXPECT_TRUE(check_declaration(kRoot).empty());
  static_assert(sound_declaration<kRoot>());
}

// The guard names each change of how values are given, repeats taken and commands shaped,
// with its severity: a grammar read back as written has none.
constexpr Arg kGuardBefore[] = {
    option("color").optional_value("auto"),
    option("shade").optional_value("grey"),
    option("dir"),
    option("git_dir").attached(),
    option("pair").values(2),
    option("to").values_until_option(2, kAnyCount),
    option("tag"),
    option("level").last_one_wins(),
    flag("quiet").last_one_wins(),
    flag("verbose").counted().given_at_most(3),
    option("exclude").many().given_at_most(2),
};
constexpr Arg kGuardAfter[] = {
    option("color"),
    option("shade").optional_value("black"),
    option("dir").attached(),
    option("git_dir"),
    option("pair").values(3),
    option("to").values_until_option(1, kAnyCount),
    option("tag").split_at(','),
    option("level").many(),
    flag("quiet"),
    flag("verbose").counted().given_at_most(2),
    option("exclude").many(),
};
constexpr Arg kWhoArgs[] = {positional("who")};
constexpr Command kGuardSubs[] = {command("sub")};
constexpr Command kGuardBeforeCommands[] = {
    command("e").args(kWhoArgs).subcommands(kGuardSubs).positionals_or_subcommands(),
    command("f").args(kWhoArgs).options_first(), command("g").subcommands(kGuardSubs),
    command("h").args(kTarArgs).old_style()};
constexpr Command kGuardAfterCommands[] = {
    command("e").args(kWhoArgs).subcommands(kGuardSubs), command("f").args(kWhoArgs),
    command("g").subcommands(kGuardSubs).external_subcommands(), command("h").args(kTarArgs)};
constexpr Command kGuardBeforeRoot =
    command("t").args(kGuardBefore).subcommands(kGuardBeforeCommands);
constexpr Command kGuardAfterRoot = command("t").args(kGuardAfter).subcommands(kGuardAfterCommands);

std::vector<std::string> change_codes(const std::string& from, const std::string& to) {
  const auto changes = generate::compare_grammars(from, to);
  EXPECT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> out;
  if (changes) {
    for (const auto& change : *changes) {
      out.push_back(std::string{generate::name_of(change.code)} +
                    (generate::is_breaking(change.code) ? "! " : " ") + change.where +
                    (change.argument.empty() ? "" : " " + change.argument));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ShapesGuard, NamesEachChangeWithItsSeverity) {
  static_assert(sound_declaration<kGuardBeforeRoot>() && sound_declaration<kGuardAfterRoot>());
  const std::string before = generate::grammar_json(kGuardBeforeRoot, "t");
  const std::string after = generate::grammar_json(kGuardAfterRoot, "t");
  using Codes = std::vector<std::string>;
  EXPECT_EQ(change_codes(before, before), Codes{});
  EXPECT_EQ(change_codes(after, after), Codes{});
  EXPECT_EQ(
      change_codes(before, after),
      (Codes{"bare-value-changed! t --shade", "became-attached-only! t --dir",
             "became-single! t --quiet", "command-shape-changed! t e", "command-shape-changed! t f",
             "command-shape-changed! t h", "delimiter-changed! t --tag", "external-added t g",
             "no-longer-attached-only t --git-dir", "repeat-changed! t --level",
             "times-narrowed! t --verbose", "times-widened t --exclude",
             "value-count-changed! t --pair", "value-count-widened t --to",
             "value-optional-changed! t --color"}));
  EXPECT_EQ(change_codes(after, before),
            (Codes{"bare-value-changed! t --shade", "became-attached-only! t --git-dir",
                   "became-repeatable t --quiet", "command-shape-changed! t e",
                   "command-shape-changed! t f", "command-shape-changed! t h",
                   "delimiter-changed! t --tag", "external-removed! t g",
                   "no-longer-attached-only t --dir", "repeat-changed! t --level",
                   "times-narrowed! t --exclude", "times-widened t --verbose",
                   "value-count-changed! t --pair", "value-count-changed! t --to",
                   "value-optional-changed! t --color"}));
}

TEST(ShapesGuard, TheGrammarWritesEachOnlyWhereItHolds) {
  const std::string json = generate::grammar_json(kRoot, "shapes");
  for (const std::string_view member :
       {R"("bare_value": "auto")", R"("attached_only": true)", R"("least_values": 2)",
        R"("most_values": null)", R"("until_option": true)", R"("value_names": ["X", "Y"])",
        R"("delimiter": ",")", R"("last_wins": true)", R"("most_times": 3)",
        R"("positionals_or_subcommand": true)", R"("options_first": true)",
        R"("external_subcommands": true)", R"("old_style_letters": true)"}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
  // A member that does not fit its argument is refused as the file is read.
  std::string wrong = json;
  wrong.replace(wrong.find(R"("attached_only": true)"), 21, R"("most_times": 2)");
  const auto refused = generate::compare_grammars(wrong, json);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().reason.find("\"most_times\" is for an argument that may be given"),
            std::string::npos)
      << refused.error().reason;
}

// A slot counts an argument's times, and places its values among all those of the line, in 32
// bits: the most a line may hold is the most those hold, and one more past it is refused (a
// given-too-often error) rather than wrapped to a small count. A line that reaches it takes
// over 4 GiB of letters, so the rule is checked where it lives, at its edge.
TEST(Repeats, ACountPastWhatASlotHoldsIsRefusedNotWrapped) {
  static_assert(detail::kMostTimesGiven == 4'294'967'295U);
  struct Case {
    std::size_t held;
    bool one_more;
  };
  constexpr Case kCases[] = {
      {0, true},
      {1, true},
      {detail::kMostTimesGiven - 1, true},  // the last time that still fits
      {detail::kMostTimesGiven, false},     // one more would wrap the count to 0
      {detail::kMostTimesGiven + std::size_t{1}, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(detail::holds_one_more(c.held, detail::kMostTimesGiven), c.one_more) << c.held;
  }
}

}  // namespace
