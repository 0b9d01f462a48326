// Environment fallbacks: an argument the line does not give takes its variable's value, looked up
// through the program's own lookup and checked by the rules a word of the line is; where a value
// came from is kept, and every document names the variable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "generate/compat.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"

namespace {

using namespace cmdline;

// The refusal expected for STOW_MODE=fats spells these words out in this order, so adding or
// reordering one changes that text.
constexpr std::string_view kModes[] = {"fast", "full"};
// Between them these cover the cases a fallback meets: a required option, a bounded number with a
// default, a choice, a path and a positional. Only repo is required, so a row that is to match
// must set STOW_REPO to something or give -r. The order here is the order in which outcome() and
// the explained document list the values.
constexpr Arg kStowArgs[] = {
    option("repo").short_form('r').env("STOW_REPO").required().help("Where backups go"),
    option("level", ValueKind::U32).between(1u, 22u).defaults_to("3").env("STOW_LEVEL"),
    option("mode").choices(kModes).env("STOW_MODE"),
    option("cache", ValueKind::Path).env("STOW_CACHE"),
    positional("target").env("STOW_TARGET"),
};
constexpr Command kStow = command("stow").args(kStowArgs);

// A lookup over a map of the test's own, as a program hands one.
struct Variables {
  // The transparent std::less<> lets find() take the string_view that the lookup is handed,
  // without building a std::string for it.
  std::map<std::string, std::string, std::less<>> values;
  // The result pairs a captureless function with this object's address, so the Variables must stay
  // alive, and where it is, for as long as the lookup is used.
  Environment lookup() const {
    return {[](const void* context, std::string_view name) -> std::optional<std::string_view> {
              const auto& values = static_cast<const Variables*>(context)->values;
              const auto found = values.find(name);
              // A name not in the map gives nullopt, while one set to "" gives an empty view. The
              // two stay distinct here, and it is matching that treats the empty value as not set.
              if (found == values.end()) return std::nullopt;
              // A view into the map's own string, valid while that entry stays unchanged.
              return std::string_view{found->second};
            },
            this};
  }
};

// Each argument as "id=value(source)", or the failure's code and message.
std::string outcome(const Variables& variables, std::vector<std::string> words) {
  // The first word is the program's name. The vector was taken by value, so the row's words stay
  // as written for the trace.
  words.insert(words.begin(), "stow");
  Matches matches;
  if (const auto error = match(constant_tree<kStow>, words, matches, variables.lookup())) {
    // When no variable is to blame environment_variable is empty, which leaves the blank before
    // the colon in "required-missing : ...".
    return std::string{error->code()} + " " + error->environment_variable + ": " + error->message;
  }
  // Level 0 is the root command, and stow has no subcommands, so every value is found here.
  const CommandMatch& m = matches.level(0);
  std::string out;
  for (std::size_t i = 0; i < kStow.arg_list.size(); ++i) {
    // Matched values are indexed as the declaration's arguments are, so the same i gives the id
    // and its value.
    const ArgMatch value = m.at(i);
    // Arguments with no value from any source are left out, which is why mode, cache and target
    // appear in an expected text only where a row supplies them.
    if (value.source == ValueSource::Absent) continue;
    if (!out.empty()) out += ' ';
    out += std::string{kStow.arg_list[i].id} + "=" + std::string{value.text()};
    // Absent was skipped above, so what is neither Given nor Default is printed as coming from the
    // environment.
    out += value.source == ValueSource::Given     ? "(line)"
           : value.source == ValueSource::Default ? "(default)"
                                                  : "(environment)";
  }
  return out;
}

TEST(Environment, AnArgumentNotGivenTakesItsVariableCheckedAsALineWordIs) {
  struct Row {
    std::map<std::string, std::string, std::less<>> variables;
    std::vector<std::string> words;
    std::string expected;
  };
  // For the bounds of level, 7 lies within 1 to 22 and is taken, while 23 is one past the end and
  // is refused. Neither falls back to the default 3, which stands only where the variable is unset
  // or empty.
  const Row rows[] = {
      {{{"STOW_REPO", "/b"}}, {}, "repo=/b(environment) level=3(default)"},
      // The line wins over the variable, the variable over the default.
      {{{"STOW_REPO", "/b"}}, {"-r", "/c"}, "repo=/c(line) level=3(default)"},
      {{{"STOW_REPO", "/b"}, {"STOW_LEVEL", "7"}}, {}, "repo=/b(environment) level=7(environment)"},
      {{{"STOW_REPO", "/b"}, {"STOW_TARGET", "home"}, {"STOW_MODE", "full"}},
       {},
       "repo=/b(environment) level=3(default) mode=full(environment) target=home(environment)"},
      {{{"STOW_REPO", "/b"}, {"STOW_TARGET", "home"}},
       {"etc"},
       "repo=/b(environment)"
       " level=3(default) target=etc(line)"},
      // A required argument is satisfied by its variable, and missing without it.
      {{},
       {},
       "required-missing : the following required argument was not provided: --repo <REPO>"},
      // Each refusal names the variable the value came from, as a word's names the word.
      {{{"STOW_REPO", "b\xff"}},
       {},
       "invalid-utf8 STOW_REPO: invalid UTF-8 in the environment variable STOW_REPO for "
       "'--repo <REPO>': 'b\\xff'"},
      {{{"STOW_REPO", "/b"}, {"STOW_LEVEL", "23"}},
       {},
       "invalid-value STOW_LEVEL: invalid value '23' for '--level <LEVEL>' from the environment "
       "variable STOW_LEVEL: expected a whole number from 1 to 22"},
      {{{"STOW_REPO", "/b"}, {"STOW_MODE", "fats"}},
       {},
       "invalid-choice STOW_MODE: invalid value 'fats' for '--mode <MODE>' from the environment "
       "variable STOW_MODE: expected one of 'fast', 'full'"},
      // A variable set to nothing is taken as not set, as clap and click take it: the default
      // stands, a required argument is missing, and a kind that refuses the empty word is not
      // asked to read it ("STOW_CACHE= stow" is how a shell clears one for a command).
      {{{"STOW_REPO", "/b"}, {"STOW_CACHE", ""}, {"STOW_LEVEL", ""}, {"STOW_MODE", ""}},
       {},
       "repo=/b(environment) level=3(default)"},
      {{{"STOW_REPO", ""}},
       {},
       "required-missing : the following required argument was not provided: --repo <REPO>"},
      {{{"STOW_REPO", "/b"}, {"STOW_TARGET", ""}}, {}, "repo=/b(environment) level=3(default)"},
      // A variable that begins with '-' is a value: no option is read from the environment.
      {{{"STOW_REPO", "-b"}}, {}, "repo=-b(environment) level=3(default)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    // The temporary Variables lives to the end of this full expression, so the address inside its
    // lookup holds during the match, and outcome() returns a string of its own.
    EXPECT_EQ(outcome(Variables{row.variables}, row.words), row.expected);
  }
}

TEST(Environment, NoLookupHandedMeansNoVariableIsRead) {
  const std::vector<std::string> words{"stow"};
  Matches matches;
  // The lookup argument is left out, so repo, required and not on the line, has nowhere to take a
  // value from, whatever the process environment holds.
  const auto error = match(constant_tree<kStow>, words, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, ErrorReason::RequiredMissing);
}

// The member types follow the declaration: repo is required and level has a default, so both are
// plain, while the three that may be absent are optional.
struct Stow {
  static constexpr const Command& declaration = kStow;
  static constexpr std::string_view name = "Stow";
  std::string_view repo;
  std::uint32_t level = 0;
  std::optional<std::string_view> mode;
  std::optional<std::filesystem::path> cache;
  std::optional<std::string_view> target;
  // Each id here must be spelled as in kStowArgs, since it is what ties a member to its argument.
  static constexpr auto fields() {
    return std::tuple{Field{"repo", &Stow::repo}, Field{"level", &Stow::level},
                      Field{"mode", &Stow::mode}, Field{"cache", &Stow::cache},
                      Field{"target", &Stow::target}};
  }
};

TEST(Environment, ARecordReadsAValueFromTheEnvironmentAsOneFromTheLine) {
  // "+9" has a sign so that the test shows the text being read as a number: level must come out as
  // 9. The variables are a named object because repo is a string_view and is read after matching
  // has returned.
  const Variables variables{{{"STOW_REPO", "/b"}, {"STOW_LEVEL", "+9"}}};
  const std::vector<std::string> words{"stow"};
  Matches matches;
  // This passes the declaration as an ordinary argument, where outcome() goes through
  // constant_tree, so both ways of calling match are tried with a lookup.
  ASSERT_FALSE(match(kStow, words, matches, variables.lookup()));
  const auto stow = read_record<Stow>(matches.level(0));
  ASSERT_TRUE(stow);
  EXPECT_EQ(stow->repo, "/b");
  EXPECT_EQ(stow->level, 9u);
}

// A flag takes no value, so a variable's text would have nothing to fill.
constexpr Arg kOnFlag[] = {flag("quiet").env("QUIET")};
constexpr Arg kOnMany[] = {option("tag").many().env("TAGS")};
constexpr Arg kOnRest[] = {positional("words").rest().env("WORDS")};
// In an environment entry '=' ends the name, so no variable could be called "A=B".
constexpr Arg kWithEquals[] = {option("repo").env("A=B")};
// A variable is one value as it stands: one that would be split, or one of several each time.
constexpr Arg kOnSplit[] = {option("tags").split_at(',').env("TAGS")};
// Two values are needed each time, and one variable supplies a single one.
constexpr Arg kOnPair[] = {option("pair").values(2).env("PAIR")};
constexpr Arg kOnUpToThree[] = {option("files").values_until_option(1, 3).env("FILES")};

TEST(Environment, TheDeclarationCheckHoldsWhatAVariableCanStandFor) {
  // The check ends its message with the id of the argument at fault, so each expectation adds just
  // that. Comparing whole lists also shows that one bad argument gives exactly one fault.
  const std::string fault =
      "tool: an environment variable on a flag or a list, or one named with nothing, '=' or a "
      "NUL: ";
  using Faults = std::vector<std::string>;
  EXPECT_EQ(check_declaration(command("tool").args(kOnFlag)), Faults{fault + "quiet"});
  EXPECT_EQ(check_declaration(command("tool").args(kOnMany)), Faults{fault + "tag"});
  EXPECT_EQ(check_declaration(command("tool").args(kOnRest)), Faults{fault + "words"});
  EXPECT_EQ(check_declaration(command("tool").args(kWithEquals)), Faults{fault + "repo"});
  EXPECT_EQ(check_declaration(command("tool").args(kOnSplit)), Faults{fault + "tags"});
  EXPECT_EQ(check_declaration(command("tool").args(kOnPair)), Faults{fault + "pair"});
  EXPECT_EQ(check_declaration(command("tool").args(kOnUpToThree)), Faults{fault + "files"});
  // The same rule holds during compilation, where a fault shows as a text of nonzero size.
  static_assert(first_declaration_fault(command("tool").args(kOnPair)).size != 0);
  // The near case: the arguments used throughout these tests, positional included, give no fault.
  static_assert(first_declaration_fault(command("tool").args(kStowArgs)).size == 0);
}

TEST(Environment, HelpManualPagesReferenceAndGrammarNameTheVariable) {
  // The path from the root to the command whose help is wanted, here the root alone.
  const Command* chain[] = {&kStow};
  const std::string help = help_text(CommandPath{"stow", chain});
  EXPECT_NE(help.find("Where backups go [env: STOW_REPO]"), std::string::npos) << help;
  // The default is shown before the variable, though at matching the variable is tried first.
  EXPECT_NE(help.find("[default: 3] [env: STOW_LEVEL]"), std::string::npos) << help;
  const auto pages = generate::manual_pages(kStow, "stow", "2026-12-16");
  ASSERT_FALSE(pages.empty());
  const std::string& page = pages.front().text;
  // Hyphens of the option name are written as \- in the page, which takes a doubled backslash in
  // this literal.
  EXPECT_NE(page.find(".SH ENVIRONMENT\n.TP\n.B STOW_REPO\nThe value of \\-\\-repo <REPO> when it "
                      "is not given.\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("Taken from the environment variable STOW_LEVEL when not given."),
            std::string::npos);
  const std::string reference = generate::markdown_reference(kStow, "stow");
  EXPECT_NE(reference.find("Taken from the environment variable `STOW_TARGET` when not given."),
            std::string::npos)
      << reference;
  const std::string grammar = generate::grammar_json(kStow, "stow");
  // The match is on exact text, so the space after the colon is part of what the grammar's writer
  // must produce.
  EXPECT_NE(grammar.find(R"("env": "STOW_MODE")"), std::string::npos);
}

// Set against kStowArgs: repo reads another variable, level reads none, cache calls env() twice,
// and mode and target are as before. The expected changes show that the second env() on cache
// replaces the first.
constexpr Arg kRenamedVariable[] = {
    option("repo").short_form('r').env("STOW_REPOSITORY").required().help("Where backups go"),
    option("level", ValueKind::U32).between(1u, 22u).defaults_to("3"),
    option("mode").choices(kModes).env("STOW_MODE"),
    option("cache", ValueKind::Path).env("STOW_CACHE").env("STOW_CACHE_DIR"),
    positional("target").env("STOW_TARGET"),
};

TEST(Environment, TheGuardNamesAVariableDroppedAsBreakingAndOneAddedAsCompatible) {
  const std::string before = generate::grammar_json(kStow, "stow");
  const std::string after = generate::grammar_json(command("stow").args(kRenamedVariable), "stow");
  const auto changes = generate::compare_grammars(before, after);
  // A refused comparison holds no changes, so the test must stop here before the result is
  // dereferenced.
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> codes;
  for (const auto& change : *changes) {
    codes.push_back(std::string{generate::name_of(change.code)} + " " + change.argument +
                    (change.breaking() ? " breaking" : " compatible"));
  }
  // Sorting keeps the expectation free of the order in which the comparison reports its changes.
  std::sort(codes.begin(), codes.end());
  // A renamed variable counts as one removed and one added, since a setup that still sets the old
  // name no longer supplies the value. That gives two changes each for cache and repo and one for
  // level, five in all, and nothing for mode and target.
  EXPECT_EQ(codes, (std::vector<std::string>{
                       "env-added --cache compatible", "env-added --repo compatible",
                       "env-removed --cache breaking", "env-removed --level breaking",
                       "env-removed --repo breaking"}));
}

TEST(Environment, ExplainSaysWhereEachValueCameFrom) {
  const Variables variables{{{"STOW_REPO", "/b"}}};
  // With "etc" on the line for target and STOW_REPO set, a single parse shows all four sources:
  // environment, default, absent and given.
  const std::vector<std::string> words{"stow", "etc"};
  const auto parsed = generate::parse_call(kStow, words, {}, variables.lookup());
  // On failure the document is printed, as it is the account of what went wrong.
  ASSERT_FALSE(parsed.failed) << parsed.document;
  const auto document = generate::read_json(parsed.document);
  ASSERT_TRUE(document);
  std::vector<std::string> sources;
  for (const auto& field : document->find("parsed")->find("fields")->items) {
    sources.push_back(field.find("name")->text + "=" + field.find("source")->text);
  }
  // Unlike outcome(), the document lists arguments without a value too, as "absent", so all five
  // appear in declaration order.
  EXPECT_EQ(sources, (std::vector<std::string>{"repo=environment", "level=default", "mode=absent",
                                               "cache=absent", "target=given"}));
}

}  // namespace
