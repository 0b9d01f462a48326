// Negatable flags: --NAME and --no-NAME declared once, the last one given winning, read into a
// bool (off unless given on) or a std::optional<bool>, and named so by every document.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"

namespace {

using namespace cmdline;

// Matches command lines against one small tree and checks the text, words or codes that come out,
// first from the parser and then from the declaration check, help, completion, grammar and tool
// calls. kTool carries the global flag and has sync below it, so a matched line has the tool at
// level 0 and sync at level 1. Arguments are looked up by their place in these arrays:
// negatable_flag(1) and kSyncArgs[2] mean index and quiet, so reordering kSyncArgs changes what
// the tests ask.
constexpr Arg kGlobalArgs[] = {flag("color").negatable().global()};
constexpr Arg kSyncArgs[] = {
    flag("xattrs").negatable().help("Keep extended attributes"),
    flag("index").negatable().help("Index what is kept"),
    flag("quiet").short_form('q'),
};
constexpr Command kSyncCommands[] = {command("sync").args(kSyncArgs)};
constexpr Command kTool = command("tool").args(kGlobalArgs).subcommands(kSyncCommands);

// Each Field pairs a declared id with the member that receives it, and read_record fills the
// struct from a matched level. xattrs and index are declared alike but held differently, so one
// line shows both readings.
struct Sync {
  static constexpr const Command& declaration = kSyncCommands[0];
  static constexpr std::string_view name = "Sync";
  bool xattrs = false;
  // Three states: empty when neither name was given, true after --index, false after --no-index.
  // The plain bool above folds the first and the last into false.
  std::optional<bool> index;
  bool quiet = false;
  static constexpr auto fields() {
    return std::tuple{Field{"xattrs", &Sync::xattrs}, Field{"index", &Sync::index},
                      Field{"quiet", &Sync::quiet}};
  }
};

// "xattrs index color" as read, or the failure's code and message.
std::string outcome(std::vector<std::string> words) {
  words.insert(words.begin(), {"tool", "sync"});
  Matches matches;
  if (const auto error = match(constant_tree<kTool>, words, matches)) {
    return std::string{error->code()} + ": " + error->message;
  }
  const auto sync = read_record<Sync>(matches.level(1));
  // Taking an optional lets one lambda print both kinds of field. A plain bool converts to a set
  // optional, so xattrs can show on or off but not "-".
  const auto shown = [](std::optional<bool> set) {
    return set ? (*set ? std::string{"on"} : std::string{"off"}) : std::string{"-"};
  };
  // color belongs to the root, so it has no field in Sync and is read from level 0 by its place,
  // the first of kGlobalArgs.
  return "xattrs=" + shown(sync->xattrs) + " index=" + shown(sync->index) +
         " color=" + shown(matches.level(0).negatable_flag(0));
}

TEST(Negatable, TheLastOfTheTwoNamesGivenWins) {
  struct Row {
    std::vector<std::string> words;
    std::string expected;
  };
  // The refusals pin the name in the message as well: --no-index=yes is reported for '--index',
  // the declared name, while the unknown --no-quiet is reported as typed.
  const Row rows[] = {
      {{}, "xattrs=off index=- color=-"},  // a bool is off, an optional empty
      {{"--xattrs"}, "xattrs=on index=- color=-"},
      {{"--no-xattrs", "--xattrs"}, "xattrs=on index=- color=-"},
      {{"--xattrs", "--no-xattrs"}, "xattrs=off index=- color=-"},
      {{"--index", "--no-index"}, "xattrs=off index=off color=-"},
      {{"--no-index"}, "xattrs=off index=off color=-"},
      {{"--index", "-q", "--index"}, "xattrs=off index=on color=-"},
      // A global one, below the command that declares it.
      {{"--no-color"}, "xattrs=off index=- color=off"},
      // --no- is only for a negatable flag, and takes no value.
      {{"--no-quiet"}, "unknown-option: unexpected argument '--no-quiet' found"},
      {{"--no-index=yes"},
       "value-for-flag: unexpected value 'yes' for '--index': it takes no value"},
      {{"--no-such"}, "unknown-option: unexpected argument '--no-such' found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    EXPECT_EQ(outcome(row.words), row.expected);
  }
}

TEST(Negatable, AFlagTurnedOffInOneLineIsNotTakenForOneTurnedOffInTheNext) {
  Matches matches;  // one room for both lines, as a program parsing many would keep
  const std::vector<std::string> first{"tool", "sync", "--no-index"};
  ASSERT_FALSE(match(constant_tree<kTool>, first, matches));
  // An empty optional is not equal to false, so this also proves that the flag was recorded as
  // given off. Without that, the check after the second line would show nothing.
  EXPECT_EQ(matches.level(1).negatable_flag(1), false);
  const std::vector<std::string> second{"tool", "sync", "-q"};
  ASSERT_FALSE(match(constant_tree<kTool>, second, matches));
  EXPECT_EQ(matches.level(1).negatable_flag(1), std::nullopt);
  // flag() reads false although the line did not give the flag, so negatable_flag() is the one to
  // ask when off and absent must differ.
  EXPECT_EQ(matches.level(1).flag(1), false);
}

constexpr Arg kOnOption[] = {option("level").negatable()};
constexpr Arg kOnCounted[] = {flag("verbose").counted().negatable()};
// This and the next differ only in negatable(), and both get the same fault: being negatable does
// not earn a flag a default.
constexpr Arg kOtherDefault[] = {flag("xattrs").negatable().defaults_to("true")};
constexpr Arg kDefaultNotNegatable[] = {flag("xattrs").defaults_to("true")};

TEST(Negatable, TheDeclarationCheckKeepsItToFlagsOfOneTime) {
  using Faults = std::vector<std::string>;
  const std::string fault = "tool: negatable (--no-NAME) but not a flag of one time: ";
  EXPECT_EQ(check_declaration(command("tool").args(kOnOption)), Faults{fault + "level"});
  // A counted flag given again counts, as a negatable one's last time wins: both faults.
  const Faults counted = check_declaration(command("tool").args(kOnCounted));
  // Stops here on another count, since the next line indexes the list. The text of the second
  // fault is not compared.
  ASSERT_EQ(counted.size(), 2u);
  EXPECT_EQ(counted[0], fault + "verbose");
  EXPECT_EQ(check_declaration(command("tool").args(kOtherDefault)),
            Faults{"tool: a flag with a default or a required mark: xattrs"});
  EXPECT_EQ(check_declaration(command("tool").args(kDefaultNotNegatable)),
            Faults{"tool: a flag with a default or a required mark: xattrs"});
  // A record field of std::optional<bool> holds a negatable flag only.
  EXPECT_EQ(field_problem<std::optional<bool>>(kSyncArgs[1]), "");
  EXPECT_NE(field_problem<std::optional<bool>>(kSyncArgs[2]), "");
}

TEST(Negatable, HelpCompletionGrammarToolsAndTheGuardKnowBothNames) {
  const Command* chain[] = {&kTool, &kSyncCommands[0]};
  const std::string help = help_text(CommandPath{"tool", chain});
  EXPECT_NE(help.find("      --[no-]xattrs"), std::string::npos) << help;
  EXPECT_EQ(help.find("xattrs..."), std::string::npos) << help;
  const std::vector<std::string> line{"tool", "sync", "--no-"};
  std::vector<std::string> offered;
  // 2 is the place in line of the word being completed, "--no-".
  for (const Candidate& candidate : complete(kTool, line, 2)) offered.push_back(candidate.word);
  // Order counts: sync's own flags as declared, then the global one from the root. quiet is absent
  // because it has no --no- name.
  EXPECT_EQ(offered, (std::vector<std::string>{"--no-xattrs", "--no-index", "--no-color"}));
  const std::string grammar = generate::grammar_json(kTool, "tool");
  EXPECT_NE(grammar.find(R"("negatable": true)"), std::string::npos);
  // A call sets it either way; false is --no-NAME, since its default may be on.
  const auto tools_found = generate::tools_of(kTool);
  std::vector<generate::Tool> tools;
  for (const auto& tool : tools_found) {
    if (tool.name == "sync") tools.push_back(tool);
  }
  const auto call = generate::read_json(R"({"xattrs": false, "index": true})");
  const auto words = generate::call_words(tools.at(0), *call);
  ASSERT_TRUE(words) << words.error().message;
  EXPECT_EQ(*words, (std::vector<std::string>{"tool", "sync", "--no-xattrs", "--index"}));
  EXPECT_NE(
      generate::input_schema(tools.at(0))
          .find(
              R"("xattrs":{"description":"Keep extended attributes","type":"boolean","default":false})"),
      std::string::npos)
      << generate::input_schema(tools.at(0));
  // Dropping --no-NAME breaks a line that gave it; adding it breaks none.
  constexpr static Arg plain[] = {flag("xattrs").help("Keep extended attributes"),
                                  flag("index").negatable().help("Index what is kept"),
                                  flag("quiet").short_form('q')};
  constexpr static Command plain_commands[] = {command("sync").args(plain)};
  const std::string before = generate::grammar_json(kTool, "tool");
  // Same tree but for xattrs, which is no longer negatable, so that is the one difference the
  // comparison has to report.
  const std::string after =
      generate::grammar_json(command("tool").args(kGlobalArgs).subcommands(plain_commands), "tool");
  const auto changes = generate::compare_grammars(before, after);
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> codes;
  for (const auto& change : *changes) codes.push_back(std::string{generate::name_of(change.code)});
  EXPECT_NE(std::find(codes.begin(), codes.end(), "negatable-removed"), codes.end());
  const auto back = generate::compare_grammars(after, before);
  ASSERT_TRUE(back);
  // Without this the codes of the first direction would still be in the list for the second
  // search.
  codes.clear();
  for (const auto& change : *back) codes.push_back(std::string{generate::name_of(change.code)});
  EXPECT_NE(std::find(codes.begin(), codes.end(), "negatable-added"), codes.end());
}

}  // namespace
