// What kite-gen makes from the tables: manual pages, the Markdown reference, the grammar as
// JSON, and the guard that compares a grammar with a released one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "generate/compat.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/parse_document.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"
#include "generated_trees.hpp"
#include "small_grammars.hpp"
#include "tool_grammar.hpp"

namespace {

// SOURCE_DIR is a macro the build must define, so the file is found whatever directory the test
// runs from. A file that cannot be opened gives an empty string here, with no failure of its own.
// compare_grammars then refuses that text as not JSON, and the callers' ASSERT_TRUE(changes)
// prints the reason.
std::string released_grammar() {
  std::ifstream in{std::string{SOURCE_DIR} + "/docs/grammar.json", std::ios::binary};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written afresh from the command tree on each call, so it follows the tables without a copy to
// keep in step. Tests that edit the released text compare it with this one, and rely on the two
// being equal before the edit.
std::string current_grammar() {
  return cmdline::generate::grammar_json(kite::cli::root_command(), "kite");
}

// The engine's own test tree as the guard and the documents see it: what the generators are
// held to here, so that a change to kite's grammar fails only kite's own tests.
std::string fixture_grammar() {
  return cmdline::generate::grammar_json(cmdline::testing_grammar::tool, "tool");
}

// `text` with the first `from` after `anchor` replaced by `to`; fails the test if either is
// missing.
std::string edited(std::string text, const std::string& anchor, const std::string& from,
                   const std::string& to) {
  // The anchor picks one argument or command, because members such as `"default": null` stand in
  // many of them. The search for `from` starts at the anchor's first character and not after its
  // end, so `from` may lie inside the anchor: with the anchor `"word": "whoami"` and `from` as
  // `whoami`, the word in the anchor itself is replaced.
  const auto start = text.find(anchor);
  EXPECT_NE(start, std::string::npos) << anchor;
  // EXPECT is used because the ASSERT macros need a function returning void. The early return
  // keeps a missing anchor to one reported failure, since a search starting at npos would find
  // nothing and report a second.
  if (start == std::string::npos) return text;
  const auto at = text.find(from, start);
  EXPECT_NE(at, std::string::npos) << from << " after " << anchor;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every visible command path's page name, from the tree itself.
void visible_pages(const cmdline::Command& command, const std::string& name,
                   std::set<std::string>& out) {
  // The page of the command itself comes first, then those below it, each level joined with a
  // dash: "kite" gives kite.1, its `live` gives kite-live.1, and `list` under that gives
  // kite-live-list.1. A hidden command is not entered at all, so what stands below it is left out
  // too, whatever its own mark.
  out.insert(name + ".1");
  for (const cmdline::Command& sub : command.subcommand_list) {
    if (!sub.is_hidden) visible_pages(sub, name + "-" + std::string{sub.word}, out);
  }
}

TEST(Manual, OnePagePerVisibleCommandPath) {
  const auto pages =
      cmdline::generate::manual_pages(cmdline::testing_grammar::tool, "tool", "2026-12-16");
  std::set<std::string> expected;
  visible_pages(cmdline::testing_grammar::tool, "tool", expected);
  std::multiset<std::string> names;
  for (const auto& page : pages) names.insert(page.file_name);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  EXPECT_EQ(names.size(), expected.size()) << "a page written twice";
  EXPECT_EQ(names.count("tool-secret.1"), 0u);
}

std::string page(const cmdline::Command& root, const std::string& file_name) {
  for (const auto& p : cmdline::generate::manual_pages(root, "tool", "2026-12-16")) {
    if (p.file_name == file_name) return p.text;
  }
  return {};
}
std::string page(const std::string& file_name) {
  return page(cmdline::testing_grammar::tool, file_name);
}

// Texts that would read as roff requests or escapes, or that are not ASCII.
constexpr cmdline::Arg kRoffArgs[] = {
    cmdline::positional("src").help("Source \u2014 a \\path"),
    cmdline::option("mode").help(".TH at the start"),
};
constexpr cmdline::Command kRoffTool = cmdline::command("tool").args(kRoffArgs);

TEST(Manual, PagesShowConflictsDefaultsListsAndTheirSections) {
  const std::string put = page("tool-put.1");
  EXPECT_NE(put.find(".TP\n\\fB\\-\\-quiet\\fR\n"), std::string::npos) << put;
  EXPECT_NE(put.find("Cannot be used with \\-\\-force."), std::string::npos) << put;
  EXPECT_NE(put.find("\\fB\\-\\-count\\fR \\fI<COUNT>\\fR"), std::string::npos) << put;
  EXPECT_NE(put.find("Default: 1."), std::string::npos) << put;
  const std::string rest = page("tool-rest.1");
  EXPECT_NE(rest.find(".I <WORDS>...\nTakes every word that follows."), std::string::npos) << rest;
  const std::string group = page("tool-group.1");
  for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n",
                              ".SH COMMANDS\n", ".SH VERSION\n2.0\n", ".SH SEE ALSO\n"}) {
    EXPECT_NE(group.find(section), std::string::npos) << section;
  }
  EXPECT_NE(group.find("See \\fBtool\\-group\\-inner\\fR(1)."), std::string::npos) << group;
  const std::string escaped = page(kRoffTool, "tool.1");
  EXPECT_NE(escaped.find("Source \\[u2014] a \\epath"), std::string::npos) << escaped;
  EXPECT_NE(escaped.find("\n\\&.TH at the start\n"), std::string::npos) << escaped;
}

TEST(Reference, ListsVisibleCommandsThenTheInternalOnes) {
  const std::string reference =
      cmdline::generate::markdown_reference(cmdline::testing_grammar::tool, "tool");
  const auto internal = reference.find("## Internal commands");
  ASSERT_NE(internal, std::string::npos);
  EXPECT_LT(reference.find("## tool group inner\n"), internal);
  EXPECT_GT(reference.find("### tool secret\n"), internal);
  EXPECT_EQ(reference.find("\n## tool secret\n"), std::string::npos);
  EXPECT_NE(reference.find("| `--quiet` |  | `--force` |"), std::string::npos);
  EXPECT_NE(reference.find("| `<VALUE>` | no | `none` |"), std::string::npos);
}

// The one Markdown escaper: a text never ends a table cell or reads as HTML, and code spans
// keep their angle brackets.
TEST(Reference, MarkdownTextCannotBreakACellOrBecomeHtml) {
  // Traced: outside a code span `|` becomes `\|`, the angle brackets become entities and the
  // newline becomes a space, since a table row is one line. Inside the backticks `<e>` stays as it
  // is, because entities would show literally there, but the bar is still escaped: a Markdown
  // table splits its cells before it reads code spans.
  EXPECT_EQ(cmdline::generate::markdown_text("a|b <c>\nd `<e>|` <f>"),
            "a\\|b &lt;c&gt; d `<e>\\|` &lt;f&gt;");
  EXPECT_EQ(cmdline::generate::markdown_text(""), "");
}

TEST(GrammarJson, IsJsonOfTheWholeTree) {
  const auto document = cmdline::generate::read_json(fixture_grammar());
  ASSERT_TRUE(document);
  const cmdline::generate::JsonValue* root = document->find("root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->find("commands")->items.size(), 6u);  // hidden ones included
  EXPECT_EQ(document->find("schema_version")->number, cmdline::generate::kGrammarSchemaVersion);
}

// The edited baselines further down rest on this test. If the released text and the tree differed
// by themselves, that difference would show up in those lists too, and could stand in front()
// where a row expects the change made by its own edit.
TEST(Compat, TheReleasedGrammarMatchesTheCurrentOne) {
  const auto changes = cmdline::generate::compare_grammars(released_grammar(), current_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  // Compared with an empty vector and not through empty(), so a failure prints the changes
  // themselves.
  EXPECT_EQ(*changes, std::vector<cmdline::generate::GrammarChange>{});
}

// One edit of the released grammar and the first change it must lead to. The edit runs backwards
// in time: `from` is text the current grammar has, and `to` is what the older one is made to have.
// With `from` as whoami and `to` as whoareyou, the comparison sees `whoareyou` removed.
struct EditRow {
  const char* name;
  std::string anchor;  // where in the released grammar
  std::string from;    // what, first after the anchor
  std::string to;      // what the edited baseline holds instead
  bool breaking;
  std::string change;  // "where: what", the first change expected
  std::string_view code;
};

// GoogleTest finds this by the type of the row and uses it to describe the parameter. Without it a
// failing row would be shown as the raw bytes of the struct. It has to stay in the namespace of
// EditRow for that lookup to work.
void PrintTo(const EditRow& row, std::ostream* out) {
  *out << row.name;
}

class CompatRows : public testing::TestWithParam<EditRow> {};

TEST_P(CompatRows, NameTheChangeAndWhetherItBreaks) {
  const EditRow& row = GetParam();
  const std::string baseline = edited(fixture_grammar(), row.anchor, row.from, row.to);
  const auto changes = cmdline::generate::compare_grammars(baseline, fixture_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  ASSERT_FALSE(changes->empty());
  const cmdline::generate::GrammarChange& first = changes->front();
  EXPECT_EQ(first.where + ": " + first.what, row.change);
  EXPECT_EQ(first.breaking(), row.breaking);
  EXPECT_EQ(cmdline::generate::name_of(first.code), row.code) << first;
  bool any_breaking = false;
  for (const auto& change : *changes) any_breaking = any_breaking || change.breaking();
  EXPECT_EQ(any_breaking, row.breaking);
}

// The baseline is the test tree's grammar edited: what it has and the current one lacks is a
// removal, what it lacks is an addition, and so on.
INSTANTIATE_TEST_SUITE_P(
    Edits, CompatRows,
    testing::Values(
        EditRow{"command_removed", R"("word": "bare")", "bare", "bareish", true,
                "tool: command 'bareish' removed", "command-removed"},
        EditRow{"hidden_command_removed", R"("word": "secret")", "secret", "secret-old", true,
                "tool: command 'secret-old' removed", "command-removed"},
        EditRow{"alias_removed", R"("word": "store")", "store", "stash", true,
                "tool put: alias 'stash' removed", "alias-removed"},
        EditRow{"option_renamed", R"("id": "count")", R"("long": "--count")",
                R"("long": "--counts")", true, "tool put: --counts renamed --count",
                "option-renamed"},
        EditRow{"short_name_removed", R"("id": "count")", R"("short": null)", R"("short": "-c")",
                true, "tool put: --count: short name -c removed", "short-removed"},
        EditRow{"kind_narrowed_text_to_number", R"("id": "count")", R"("value_kind": "u64")",
                R"("value_kind": "text")", true,
                "tool put: --count: value kind narrowed from text to u64", "kind-narrowed"},
        EditRow{"kind_narrowed_64_to_32", R"("id": "limit")", R"("value_kind": "u32")",
                R"("value_kind": "u64")", true,
                "tool put: --limit: value kind narrowed from u64 to u32", "kind-narrowed"},
        EditRow{"made_required", R"("id": "key")", R"("required": true)", R"("required": false)",
                true, "tool put: <KEY> made required", "became-required"},
        EditRow{"default_changed", R"("id": "count")", R"("default": "1")", R"("default": "2")",
                true, "tool put: --count: default changed from '2' to '1'", "default-changed"},
        EditRow{"default_added", R"("id": "name")", R"("default": null)", R"("default": "me")",
                true, "tool put: --name: default changed from 'me' to none", "default-changed"},
        // A flag takes no value: the baseline's has no value name or kind.
        EditRow{"flag_turned_into_option", R"("id": "name")",
                R"("form": "option",
            "long": "--name",
            "short": "-n",
            "value_name": "NAME",
            "value_kind": "text")",
                R"("form": "flag",
            "long": "--name",
            "short": "-n",
            "value_name": null,
            "value_kind": null)",
                true, "tool put: --name turned from a flag into an option", "flag-became-option"},
        EditRow{"rest_list_ended", R"("id": "words")", R"("takes_rest": true)",
                R"("takes_rest": false)", true, "tool rest: <WORDS> now takes the rest of the line",
                "list-changed"},
        EditRow{"new_conflict", R"("id": "quiet")", R"("conflicts_with": ["force"])",
                R"("conflicts_with": [])", true,
                "tool put: new conflict between --quiet and --force", "conflict-added"},
        EditRow{"subcommand_now_required", R"("word": "group")", R"("subcommand_required": true)",
                R"("subcommand_required": false)", true, "tool group: now requires a subcommand",
                "subcommand-required"},
        // Compatible.
        EditRow{"version_gained", R"("program")", R"("version": "2.0")", R"("version": null)",
                false, "tool: now answers -V and --version", "version-added"},
        EditRow{"about_changed", R"("word": "put")", "Put a value", "Store a value", false,
                "tool put: about text changed", "about-changed"},
        EditRow{"help_changed", R"("id": "count")", R"("help": "How many")",
                R"("help": "How much")", false, "tool put: --count: help text changed",
                "help-changed"},
        EditRow{"hidden_now_shown", R"("word": "bare")", R"("hidden": false)", R"("hidden": true)",
                false, "tool bare: now shown in help", "hidden-changed"},
        // Any word is a text, so a path (never empty) is narrower; the guard reads the order of
        // kinds from their one table.
        EditRow{"kind_narrowed_text_to_path", R"("id": "file")", R"("value_kind": "path")",
                R"("value_kind": "text")", true,
                "tool put: --file: value kind narrowed from text to path", "kind-narrowed"},
        EditRow{"kind_widened_path_to_text", R"("id": "name")", R"("value_kind": "text")",
                R"("value_kind": "path")", false,
                "tool put: --name: value kind widened from path to text", "kind-widened"},
        EditRow{"kind_widened", R"("id": "count")", R"("value_kind": "u64")",
                R"("value_kind": "u32")", false,
                "tool put: --count: value kind widened from u32 to u64", "kind-widened"},
        // What the typed comparison adds: settings of a command, conflicts freed, short names.
        EditRow{"help_when_empty_added", R"("word": "tool")", R"("help_when_empty": true)",
                R"("help_when_empty": false)", true, "tool: now shows help when given nothing",
                "help-when-empty-changed"},
        EditRow{"subcommand_no_longer_required", R"("word": "tool")",
                R"("subcommand_required": false)", R"("subcommand_required": true)", false,
                "tool: no longer requires a subcommand", "subcommand-optional"},
        EditRow{"conflict_removed", R"("id": "force")", R"("conflicts_with": [])",
                R"("conflicts_with": ["file"])", false,
                "tool put: conflict removed between --force and --file", "conflict-removed"},
        EditRow{"short_name_added", R"("id": "name")", R"("short": "-n")", R"("short": null)",
                false, "tool put: --name: short name -n added", "short-added"},
        EditRow{"no_longer_required", R"("id": "words")", R"("required": false)",
                R"("required": true)", false, "tool rest: <WORDS> no longer required",
                "no-longer-required"},
        // A positional has no long name.
        EditRow{"option_became_positional", R"("id": "limit")",
                R"("form": "option",
            "long": "--limit")",
                R"("form": "positional",
            "long": null)",
                true, "tool put: <LIMIT> turned from a positional into an option",
                "form-changed"}));

// The grammar of any tree a declaration may have is read back: the deepest (64 levels) and a
// long choice list.
TEST(Compat, TheDeepestTreeAndALongChoiceListCompareWithThemselves) {
  const std::string deepest =
      cmdline::generate::grammar_json(generated::Chain<0, 63>::command, "deep");
  const auto deep_changes = cmdline::generate::compare_grammars(deepest, deepest);
  ASSERT_TRUE(deep_changes) << deep_changes.error().reason;
  EXPECT_TRUE(deep_changes->empty());

  static const std::vector<std::string> choices = [] {
    std::vector<std::string> made;
    for (int k = 0; k < 20'000; ++k) {
      made.emplace_back("c");  // appended to, which g++ 12 at -O3 does not misread as an overlap
      made.back() += std::to_string(k);
    }
    return made;
  }();
  static const std::vector<std::string_view> views(choices.begin(), choices.end());
  static const cmdline::Arg args[] = {cmdline::option("mode").choices(views)};
  static const cmdline::Command root = cmdline::command("tool").args(args);
  const std::string many = cmdline::generate::grammar_json(root, "tool");
  const auto changes = cmdline::generate::compare_grammars(many, many);
  ASSERT_TRUE(changes) << changes.error().reason;
  EXPECT_TRUE(changes->empty());
}

TEST(Compat, ANewCommandArgumentOrAliasIsCompatible) {
  // A baseline without put's first alias and with `bare` under an older word.
  std::string baseline = fixture_grammar();
  const auto alias = baseline.find(R"("word": "store")");
  ASSERT_NE(alias, std::string::npos);
  const auto open = baseline.rfind('{', alias);
  const auto next = baseline.find('{', alias);
  baseline.erase(open, next - open);
  baseline = edited(baseline, R"("word": "bare")", "bare", "bare-old");
  const auto changes = cmdline::generate::compare_grammars(baseline, fixture_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> seen;
  for (const auto& change : *changes) {
    seen.push_back((change.breaking() ? "breaking " : "compatible ") + change.where + ": " +
                   change.what);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"compatible tool put: alias 'store' added",
                                            "breaking tool: command 'bare-old' removed",
                                            "compatible tool: command 'bare' added"}));
}

TEST(Compat, AMovedPositionalAndANewRequiredOneBreak) {
  // A baseline whose `put` had no <KEY>: its <VALUE> stood first.
  std::string baseline = fixture_grammar();
  const std::string target = R"(
          {
            "id": "key",
            "form": "positional",
            "long": null,
            "short": null,
            "value_name": "KEY",
            "value_kind": "text",
            "required": true,
            "default": null,
            "list": false,
            "takes_rest": false,
            "conflicts_with": [],
            "help": "Which key"
          },)";
  const auto at = baseline.find(target);
  ASSERT_NE(at, std::string::npos);
  baseline.erase(at, target.size());
  const auto changes = cmdline::generate::compare_grammars(baseline, fixture_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> breaking;
  for (const auto& change : *changes) {
    if (change.breaking()) breaking.push_back(change.where + ": " + change.what);
  }
  EXPECT_EQ(breaking,
            (std::vector<std::string>{"tool put: positional <VALUE> moved from place 1 to 2",
                                      "tool put: new positional <KEY> before one that was there"}));
}

TEST(Compat, MalformedBaselinesAreRefusedWithTheReason) {
  const std::string released = fixture_grammar();
  const auto problem = [&](const std::string& baseline) {
    const auto changes = cmdline::generate::compare_grammars(baseline, fixture_grammar());
    return changes ? std::string{"accepted"} : changes.error().reason;
  };
  EXPECT_EQ(problem(""),
            "not JSON: expected a value, found the end of the text at line 1, column 1");
  EXPECT_EQ(problem(released.substr(0, 200)).rfind("not JSON: ", 0), 0u);
  EXPECT_EQ(problem("[1, 2]"), "the document is not a JSON object");
  EXPECT_EQ(problem(R"({"root": {}})"), "no schema_version: not a command-line grammar in JSON");
  EXPECT_EQ(problem(edited(released, "schema_version", "1", "2")),
            "schema_version 2, but this reads version 1");
  EXPECT_EQ(problem(edited(released, R"("root")", R"("tool")", "7")),
            "root: \"word\" is not of the expected type");
  EXPECT_EQ(problem(edited(released, R"("id": "force")", R"("flag")", R"("switch")")),
            "tool put argument force: unknown form \"switch\"");
  EXPECT_EQ(problem(edited(released, R"("id": "force")", R"("help": )", R"("hint": )")),
            "tool put argument force: unknown member \"hint\"");
  EXPECT_EQ(problem(edited(released, R"("id": "force")", R"("takes_rest": false,)", "")),
            "tool put argument force: no \"takes_rest\"");
  EXPECT_EQ(problem(edited(released, R"("schema_version")", R"("version": "2.0",)", "")),
            "no \"version\"");
  EXPECT_EQ(problem(std::string(200, '[')),
            "not JSON: nested deeper than 160 levels at line 1, column 162");
  // Shapes no declaration may have: a list of numbers that takes the rest of the line, and
  // commands deeper than the levels matching holds.
  const std::string rest_of_numbers =
      edited(released, "\"id\": \"words\",\n            \"form\": \"positional\"",
             "\"value_kind\": \"text\"", "\"value_kind\": \"u64\"");
  EXPECT_EQ(
      problem(rest_of_numbers),
      "tool rest: takes the rest of the line but not as text (values of a kind are many()): words");
  const std::string too_deep =
      cmdline::generate::grammar_json(generated::Chain<0, cmdline::kMaxDepth>::command, "deep");
  EXPECT_EQ(problem(too_deep).rfind("l0 ", 0), 0u) << problem(too_deep);
  EXPECT_NE(
      problem(too_deep).find(": commands nest deeper than the 64 levels a declaration may have"),
      std::string::npos)
      << problem(too_deep);
}

}  // namespace

namespace {

// A parse explained as JSON: how matching read each word, on the engine's test grammar.
std::vector<std::string> roles_of(std::vector<std::string> args) {
  // Word 0 is the program's name, as in argv, so the account of a line begins with "program". The
  // vector is taken by value because it is changed here.
  args.insert(args.begin(), "tool");
  cmdline::WordAccount account;
  cmdline::Matches matches;
  // The result is ignored on purpose: a line that fails to match still leaves its account, and the
  // rows with "stopped" and "unread" depend on that.
  cmdline::match(cmdline::testing_grammar::tool, args, matches, &account);
  std::vector<std::string> roles;
  for (const cmdline::WordReading& reading : account) {
    // Each reading becomes one short text: the role, then `:` and the command if there is one,
    // then the id of each argument the word touched, then `=` if the value stood in the same word.
    // `-nx` gives "option name=", and the bundle `-abo` gives "option alpha beta out", three ids
    // from one word.
    std::string role{cmdline::name_of(reading.role)};
    if (!reading.command.empty()) role.append(":").append(reading.command);
    for (const std::string_view id : reading.arguments) role.append(" ").append(id);
    if (reading.value_attached) role += "=";
    roles.push_back(role);
  }
  return roles;
}

// `roles` has one entry more than `args`, since roles_of puts the program's name in front: the row
// with just "put" expects "program" and "command:put". Words that matching did not reach still
// have their entry, "unread".
struct RolesRow {
  std::vector<std::string> args;   // after the program name
  std::vector<std::string> roles;  // one per word, the program's first
};

// The brackets show where each word begins and ends, so an empty word or one holding spaces can be
// told apart in a failure.
void PrintTo(const RolesRow& row, std::ostream* out) {
  for (const std::string& arg : row.args) *out << " [" << arg << "]";
}

class WordRoles : public testing::TestWithParam<RolesRow> {};

TEST_P(WordRoles, TellHowEachWordWasRead) {
  EXPECT_EQ(roles_of(GetParam().args), GetParam().roles);
}

INSTANTIATE_TEST_SUITE_P(
    Account, WordRoles,
    testing::Values(
        RolesRow{{"store", "k", "--count", "3", "--force"},
                 {"program", "command:put", "positional key", "option count", "value count",
                  "option force"}},
        RolesRow{{"put", "k", "-nx", "--count=2", "--", "-v"},
                 {"program", "command:put", "positional key",
                  "option name=", "option count=", "separator", "positional value"}},
        RolesRow{{"short", "-abo", "x"},
                 {"program", "command:short", "option alpha beta out", "value out"}},
        RolesRow{
            {"rest", "h", "a", "--loud"},
            {"program", "command:rest", "positional head", "positional words", "list-item words"}},
        RolesRow{{"help", "group", "inner"},
                 {"program", "help-command", "command:group", "command:inner"}},
        RolesRow{{"put", "-h", "k"}, {"program", "command:put", "help-request", "unread"}},
        RolesRow{{"-V"}, {"program", "version-request"}},
        // Where matching stopped, and what it never read.
        RolesRow{{"nope", "x"}, {"program", "stopped", "unread"}},
        RolesRow{{"put", "k", "--count", "x", "y"},
                 {"program", "command:put", "positional key", "option count", "stopped count",
                  "unread"}},
        RolesRow{{"put", "k", "--name", "-x"},
                 {"program", "command:put", "positional key", "option name", "stopped"}},
        RolesRow{{"short", "-az"}, {"program", "command:short", "stopped alpha"}},
        RolesRow{{"help", "nope"}, {"program", "help-command", "stopped"}},
        RolesRow{{"put"}, {"program", "command:put"}}));

// Whatever the words, the document is one valid JSON text that keeps each word.
TEST(ParseJson, HostileWordsGiveValidJson) {
  // The first word under test is built with its length, since a string made from the literal alone
  // would end at the NUL. The lines also hold control characters, bytes that are no UTF-8, a
  // three-byte character cut after two, a word of 1 MiB, a program name with an escape sequence,
  // and a line without even a program name.
  const std::vector<std::vector<std::string>> lines = {
      {"tool", "put", std::string{"a\0b", 3}, "\x1b[2J\x07\x7f"},
      {"tool", "put", "bad\xff\xfe", "\xe2\x82"},
      {"tool", "rest", "h", std::string(1 << 20, 'x'), "\"\\"},
      {std::string{"\x1b]0;t\x07"}, "nope"},
      {},
  };
  for (const auto& words : lines) {
    const std::string json =
        cmdline::generate::parse_document(cmdline::testing_grammar::tool, words);
    // Checked before parsing, on the text as a whole: some of the input words are no valid UTF-8,
    // and their bytes must not reach the output as they are.
    EXPECT_TRUE(cmdline::is_valid_utf8(json));
    const auto document = cmdline::generate::read_json(json);
    ASSERT_TRUE(document) << document.error().what;
    const cmdline::generate::JsonValue* read = document->find("words");
    ASSERT_NE(read, nullptr);
    // An assertion, because the loop below indexes `items` by the positions of `words`. The empty
    // line must give an empty list.
    ASSERT_EQ(read->items.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      // A JSON string holds Unicode text, so a word that is valid UTF-8 stands under "word" and
      // must read back to exactly the same bytes. One that is not cannot be a string without being
      // altered, and is given under "bytes" instead.
      if (cmdline::is_valid_utf8(words[i])) {
        EXPECT_EQ(read->items[i].find("word")->text, words[i]);
      } else {
        EXPECT_NE(read->items[i].find("bytes"), nullptr);
      }
    }
  }
}

// A document is safe to print: what would hide itself or the text around it at a terminal is
// written as an escape, which a JSON reader turns back into the same character.
TEST(Json, CharactersThatHideThemselvesAreEscaped) {
  // Each row pairs a text with its exact JSON form, quotes included, with hex digits in lower
  // case. A character beyond U+FFFF needs two escapes. For U+F0001, taking away 0x10000 leaves
  // 0xE0001; its upper ten bits are 0x380, giving 0xD800 + 0x380 = 0xDB80, and its lower ten are
  // 1, giving 0xDC01.
  const std::pair<std::string, std::string> rows[] = {
      {"\u0085", R"("\u0085")"},                // C1 control: next line
      {"x\u009b2J", R"("x\u009b2J")"},          // C1 control: control sequence introducer
      {"a\u202Eb", R"("a\u202eb")"},            // right-to-left override
      {"\u202A\u202C", R"("\u202a\u202c")"},    // embedding and its end
      {"\u2066x\u2069", R"("\u2066x\u2069")"},  // isolate and its end
      {"\u2028\u2029", R"("\u2028\u2029")"},    // line and paragraph separators
      {"\U000F0001", R"("\udb80\udc01")"},      // private use: a surrogate pair
      {"\x1b", R"("\u001b")"},
      // Printable characters stay themselves.
      {"caf\u00e9 \u2192 \U0001F600", "\"caf\u00e9 \u2192 \U0001F600\""},
  };
  // Both directions are checked, so an escape that has the right form but stands for another
  // character would fail at the second comparison. The out string starts empty for each row
  // because append_json_string adds to what is already there.
  for (const auto& [text, written] : rows) {
    std::string out;
    cmdline::generate::append_json_string(out, text);
    EXPECT_EQ(out, written) << text;
    const auto read = cmdline::generate::read_json(out);
    ASSERT_TRUE(read) << out;
    EXPECT_EQ(read->text, text) << out;
  }
}

// Every value of an argument given more than once is in the document: a many() option's and a
// positional list's as arrays (a default as one value), a counted flag's count as a number.
TEST(ParseJson, RepeatedArgumentsKeepEveryValueAndTheirCount) {
  const std::vector<std::string> words{"bk", "-vv", "create", "r", "p1",       "-x",
                                       "a",  "p2",  "-x",     "b", "--verbose"};
  const auto document = cmdline::generate::read_json(
      cmdline::generate::parse_document(cmdline::testing_grammar::bk, words));
  ASSERT_TRUE(document) << document.error().what;
  std::map<std::string, std::string> values;
  for (const auto& field : document->find("parsed")->find("fields")->items) {
    std::string value;
    cmdline::generate::JsonWriter writer{value};
    const cmdline::generate::JsonValue& read = *field.find("value");
    if (read.is(cmdline::generate::JsonValue::Type::Array)) {
      std::vector<std::string> items;
      for (const auto& item : read.items) items.push_back(item.text);
      writer.strings(items);
    } else {
      value = read.text.empty() ? (read.boolean ? "true" : "false") : read.text;
    }
    values[field.find("name")->text] = value;
  }
  EXPECT_EQ(values["verbose"], "3");
  EXPECT_EQ(values["paths"], R"(["p1","p2"])");
  EXPECT_EQ(values["exclude"], R"(["a","b"])");
  EXPECT_EQ(values["mode"], "fast");  // a choice's default, one value
  EXPECT_EQ(values["dry"], "false");
  // Not given: a list of none, a count of none.
  const std::vector<std::string> plain{"bk", "create", "r"};
  const auto bare = cmdline::generate::read_json(
      cmdline::generate::parse_document(cmdline::testing_grammar::bk, plain));
  ASSERT_TRUE(bare);
  for (const auto& field : bare->find("parsed")->find("fields")->items) {
    const std::string& name = field.find("name")->text;
    const cmdline::generate::JsonValue& read = *field.find("value");
    if (name == "verbose") {
      EXPECT_EQ(read.text, "0");
    }
    if (name == "paths" || name == "exclude") {
      EXPECT_TRUE(read.is(cmdline::generate::JsonValue::Type::Array) && read.items.empty()) << name;
    }
  }
}

TEST(ParseJson, AMillionWordListIsKeptWhole) {
  std::vector<std::string> words{"tool", "rest", "h"};
  // resize keeps the three words already there and adds a million copies of "w". `rest` gives `h`
  // to its first positional, so its list must hold 1,000,003 - 3 = 1,000,000 values, the number
  // checked in the last field below.
  words.resize(1'000'003, "w");
  const auto document = cmdline::generate::read_json(
      cmdline::generate::parse_document(cmdline::testing_grammar::tool, words));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->find("words")->items.size(), words.size());
  const auto& fields = document->find("parsed")->find("fields")->items;
  EXPECT_EQ(fields.back().find("value")->items.size(), 1'000'000u);
}

}  // namespace

namespace {

// Every field the grammar's schema names is either compared or listed as not affecting command
// lines, and no field is both.
TEST(Compat, EveryFieldOfTheSchemaIsComparedOrListedAsIrrelevant) {
  std::ifstream in{std::string{SOURCE_DIR} + "/docs/grammar.schema.json", std::ios::binary};
  std::ostringstream text;
  text << in.rdbuf();
  const auto schema = cmdline::generate::read_json(text.str());
  ASSERT_TRUE(schema) << schema.error().what;
  // Collected by walking the schema and not by a list kept here, so a field added to the schema is
  // seen without touching this test.
  std::set<std::string> named;
  const std::function<void(const cmdline::generate::JsonValue&)> walk =
      [&](const cmdline::generate::JsonValue& v) {
        // Takes the member names of a "properties" object wherever it stands, since a JSON Schema
        // nests one for each object it describes. The loops after it go into members and list
        // items alike. The walk is a std::function because a lambda held in an `auto` variable
        // cannot call itself by name.
        if (const cmdline::generate::JsonValue* properties = v.find("properties")) {
          for (const auto& [name, ignored] : properties->members) named.insert(name);
        }
        for (const auto& [name, member] : v.members) walk(member);
        for (const cmdline::generate::JsonValue& item : v.items) walk(item);
      };
  walk(*schema);
  std::set<std::string> listed;
  for (const std::string_view field : cmdline::generate::kComparedFields) {
    // emplace tells whether the name was new. In this loop a false means a field listed twice
    // among the compared ones; in the next it means a repeat there or a field in both lists.
    EXPECT_TRUE(listed.emplace(field).second) << field;
  }
  for (const std::string_view field : cmdline::generate::kIgnoredFields) {
    EXPECT_TRUE(listed.emplace(field).second) << field << " is both compared and ignored";
  }
  // Equality works both ways. A schema field in neither list fails, which forces a decision about
  // whether it matters to command lines, and so does a listed field that the schema no longer
  // names.
  EXPECT_EQ(listed, named);
}

// A baseline with forty thousand positionals compares in one pass (timed in bench/).
TEST(Compat, AHugeBaselineComparesInLinearTime) {
  using kite_tests::one_command_grammar;
  // The number is large enough to matter: pairing each of 40,000 arguments with each of the others
  // would take 1.6 billion steps. The test covers both ends, all the arguments alike and all of
  // them gone, the second giving one change for each.
  const std::string arguments = kite_tests::many_positionals(40000);
  const auto same = cmdline::generate::compare_grammars(one_command_grammar(arguments),
                                                        one_command_grammar(arguments));
  ASSERT_TRUE(same) << same.error().reason;
  EXPECT_TRUE(same->empty());
  const auto none =
      cmdline::generate::compare_grammars(one_command_grammar(arguments), one_command_grammar(""));
  ASSERT_TRUE(none) << none.error().reason;
  EXPECT_EQ(none->size(), 40000u);
  EXPECT_EQ(none->front().code, cmdline::generate::ChangeCode::ArgumentRemoved);
}

// Near pairs: the same kind of edit, breaking where a line that worked stops working.
TEST(Compat, NearEditsDifferInWhetherTheyBreak) {
  using kite_tests::flag_json;
  using kite_tests::positional_json;
  const auto codes = [&](const std::string& before, const std::string& after) {
    const auto changes = cmdline::generate::compare_grammars(
        kite_tests::one_command_grammar(before), kite_tests::one_command_grammar(after));
    EXPECT_TRUE(changes) << changes.error().reason;
    std::vector<std::string> out;
    if (changes) {
      for (const auto& change : *changes) out.emplace_back(cmdline::generate::name_of(change.code));
    }
    return out;
  };
  using Codes = std::vector<std::string>;
  // A conflict between two arguments that existed breaks; one with a new argument does not.
  EXPECT_EQ(
      codes(flag_json("a") + "," + flag_json("b"), flag_json("a", R"("b")") + "," + flag_json("b")),
      Codes{"conflict-added"});
  EXPECT_EQ(codes(flag_json("a"), flag_json("a", R"("b")") + "," + flag_json("b")),
            Codes{"argument-added"});
  // A positional before one that was there shifts it; one after it does not.
  EXPECT_EQ(codes(positional_json("x", false),
                  positional_json("n", false) + "," + positional_json("x", false)),
            (Codes{"positional-moved", "positional-inserted"}));
  EXPECT_EQ(codes(positional_json("x", false),
                  positional_json("x", false) + "," + positional_json("n", false)),
            Codes{"argument-added"});
  // A new argument breaks only where it must be given (a required positional stands before the
  // optional ones: after one it is a declaration fault, which the guard refuses).
  EXPECT_EQ(codes(positional_json("x", true),
                  positional_json("x", true) + "," + positional_json("n", true)),
            Codes{"required-added"});
  // A positional at the same place under another id is the same argument renamed.
  EXPECT_EQ(codes(positional_json("x", false), positional_json("y", false)),
            Codes{"positional-renamed"});
}

// Every code of the list has an edit that gives it: the list holds no code the comparison
// never writes.
TEST(Compat, EveryCodeHasAnEditThatGivesIt) {
  using namespace kite_tests;
  struct Edit {
    std::string before;
    std::string after;
  };
  const auto args = [](const std::string& arguments) { return one_command_grammar(arguments); };
  const auto cmds = [](const std::string& commands) { return commands_grammar(commands); };
  const std::vector<Edit> edits = {
      {cmds(command_json("a") + "," + command_json("b")), cmds(command_json("a"))},
      {cmds(command_json("a", alias_json("x"))), cmds(command_json("a"))},
      {cmds(command_json("a")), cmds(command_json("a") + "," + command_json("b"))},
      {cmds(command_json("a")), cmds(command_json("a", alias_json("x")))},
      {cmds(command_json("old")), cmds(command_json("new", alias_json("old")))},
      {args(flag_json("a")), args("")},
      {args(flag_json("a")), args(option_json("a"))},
      {args(option_json("a")), args(flag_json("a"))},
      {args(option_json("a")), args(option_json("b"))},
      {args(positional_json("x", false)), args(positional_json("y", false))},
      {args(positional_json("x", true)), args(positional_json("x", false))},
      {args(positional_json("x", false)), args(positional_json("x", true))},
      {args(flag_json("a") + "," + flag_json("b")),
       args(flag_json("b", "", "a") + "," + flag_json("a", "", "b"))},
  };
  std::set<std::string> given;
  for (const Edit& edit : edits) {
    const auto changes = cmdline::generate::compare_grammars(edit.before, edit.after);
    ASSERT_TRUE(changes) << changes.error().reason;
    for (const auto& change : *changes) given.emplace(cmdline::generate::name_of(change.code));
  }
  // With the rows and tests above, every code is written by some edit; these are the ones this
  // table adds, so a code that no edit gives shows here.
  for (const std::string_view code :
       {"command-removed", "alias-removed", "command-added", "alias-added", "command-became-alias",
        "argument-removed", "flag-became-option", "form-changed", "positional-renamed",
        "no-longer-required", "became-required", "argument-added", "id-reassigned"}) {
    EXPECT_EQ(given.count(std::string{code}), 1u) << code;
  }
}

// A name and its id are compared as a pair: options that trade names or ids, or a name that
// now gives an id another argument had, make the same line mean something else; an id renamed
// under the same name, with no other argument holding either, is the same argument.
TEST(Compat, OptionsThatTradeNamesOrIdsBreak) {
  using namespace kite_tests;
  const auto codes = [](const std::string& before, const std::string& after) {
    const auto changes = cmdline::generate::compare_grammars(one_command_grammar(before),
                                                             one_command_grammar(after));
    std::vector<std::string> out;
    if (!changes) return std::vector<std::string>{changes.error().reason};
    for (const auto& change : *changes) {
      out.push_back(std::string{cmdline::generate::name_of(change.code)} + " " + change.what);
    }
    return out;
  };
  const std::string from_to = flag_json("from") + "," + flag_json("to");
  EXPECT_EQ(codes(from_to, flag_json("to", "", "from") + "," + flag_json("from", "", "to")),
            (std::vector<std::string>{
                "id-reassigned --from now gives 'to', not 'from': a line that gives it fills "
                "another argument",
                "id-reassigned --to now gives 'from', not 'to': a line that gives it fills "
                "another argument"}));
  // The same trade made by the names.
  EXPECT_EQ(codes(from_to, flag_json("from", "", "to") + "," + flag_json("to", "", "from")).size(),
            2u);
  EXPECT_EQ(codes(flag_json("keep") + "," + flag_json("remove"), flag_json("remove", "", "keep")),
            (std::vector<std::string>{
                "id-reassigned --keep now gives 'remove', not 'keep': a line that gives it fills "
                "another argument",
                "argument-removed flag --remove removed"}));
  EXPECT_EQ(codes(flag_json("all"), flag_json("every", "", "all")), std::vector<std::string>{});
}

// The kinds of argument beyond a single value, before and after an edit of each.
constexpr std::string_view kFastFull[] = {"fast", "full"};
// Shares "fast" with the list before it and has "slow" where that has "full". One edit of `mode`
// therefore both adds a choice and removes one.
constexpr std::string_view kFastSlow[] = {"fast", "slow"};
// Choices that look like numbers. They show that a list of choices is not treated as a number even
// when each of its words would read as one.
constexpr std::string_view kOneTwo[] = {"1", "2"};
// Each argument here has its partner under the same id in kKindsAfter. Of the six, `mode` and
// `verbose` each change in two ways and the others in one, which makes the eight codes expected
// below. `dry` keeps its id and changes only its long name, from --dry-run to --dry.
constexpr cmdline::Arg kKindsBefore[] = {
    cmdline::option("mode").choices(kFastFull),
    cmdline::option("exclude").many(),
    cmdline::flag("verbose").counted().global(),
    cmdline::option("level", cmdline::ValueKind::U32),
    cmdline::option("name"),
    cmdline::flag("dry").long_name("dry-run"),
};
constexpr cmdline::Arg kKindsAfter[] = {
    cmdline::option("mode").choices(kFastSlow),
    cmdline::option("exclude"),
    cmdline::flag("verbose"),
    cmdline::option("level").choices(kOneTwo),
    cmdline::option("name").choices(kOneTwo),
    cmdline::flag("dry"),
};
constexpr cmdline::Command kKindsBeforeRoot = cmdline::command("t").args(kKindsBefore);
constexpr cmdline::Command kKindsAfterRoot = cmdline::command("t").args(kKindsAfter);

TEST(Compat, KindsOfArgumentChangeAsTheyBreak) {
  // Both tables are checked while compiling, so a mistake in a declaration stops the build and
  // does not surface as a puzzling difference between grammars. The roots have to be constexpr for
  // this.
  static_assert(cmdline::sound_declaration<kKindsBeforeRoot>() &&
                cmdline::sound_declaration<kKindsAfterRoot>());
  const std::string before = cmdline::generate::grammar_json(kKindsBeforeRoot, "t");
  const std::string after = cmdline::generate::grammar_json(kKindsAfterRoot, "t");
  // Returns code and argument together, sorted, so the expected lists can be written
  // alphabetically and do not depend on the order in which the comparison visits the arguments.
  const auto codes = [](const std::string& from, const std::string& to) {
    const auto changes = cmdline::generate::compare_grammars(from, to);
    EXPECT_TRUE(changes) << changes.error().reason;
    std::vector<std::string> out;
    if (changes) {
      for (const auto& change : *changes) {
        out.push_back(std::string{cmdline::generate::name_of(change.code)} + " " + change.argument);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  using Codes = std::vector<std::string>;
  // Read back as written, the grammar has no difference with itself.
  EXPECT_EQ(codes(before, before), Codes{});
  // The same check on the larger test grammar. A member that is written but lost or altered in
  // reading would be hard to spot in one comparison of two different grammars, but a grammar
  // against itself must give an empty list.
  EXPECT_EQ(codes(cmdline::generate::grammar_json(cmdline::testing_grammar::bk, "bk"),
                  cmdline::generate::grammar_json(cmdline::testing_grammar::bk, "bk")),
            Codes{});
  // The argument is named as the older side has it: the rename reads --dry-run here and --dry in
  // the reverse direction below. `verbose` gives two codes because it stops being counted and
  // stops being global, and those are separate changes.
  EXPECT_EQ(codes(before, after),
            (Codes{"became-single --exclude", "became-single --verbose", "choice-added --mode",
                   "choice-removed --mode", "global-removed --verbose", "kind-narrowed --level",
                   "kind-narrowed --name", "option-renamed --dry-run"}));
  // Back again: what broke is compatible, but a choice is no number either way.
  EXPECT_EQ(codes(after, before),
            (Codes{"became-repeatable --exclude", "became-repeatable --verbose",
                   "choice-added --mode", "choice-removed --mode", "global-added --verbose",
                   "kind-narrowed --level", "kind-widened --name", "option-renamed --dry"}));
}

TEST(GrammarJson, WritesTheKindsOfArgumentOnlyWhereTheyHold) {
  const std::string json = cmdline::generate::grammar_json(cmdline::testing_grammar::bk, "bk");
  for (const std::string_view member :
       {R"("choices": ["fast", "full"])", R"("value_kind": "choice")", R"("many": true)",
        R"("counted": true)", R"("global": true)", R"("long": "--dry-run")"}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
  const std::string plain = cmdline::generate::grammar_json(cmdline::testing_grammar::tool, "tool");
  for (const std::string_view member : {"choices", "\"many\"", "counted", "global"}) {
    EXPECT_EQ(plain.find(member), std::string::npos) << member;
  }
  // A member that does not fit its argument is refused as the file is read.
  std::string wrong = json;
  wrong.replace(wrong.find(R"("counted": true)"), 15, R"("many": true)");
  const auto refused = cmdline::generate::compare_grammars(wrong, json);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().reason.find("takes many values but is a flag"), std::string::npos)
      << refused.error().reason;
}

TEST(Manual, PagesShowChoicesRepeatsAndTheGlobalsACommandAccepts) {
  const auto pages =
      cmdline::generate::manual_pages(cmdline::testing_grammar::bk, "bk", "2026-12-16");
  const auto page = [&](std::string_view name) {
    for (const auto& one : pages) {
      if (one.file_name == name) return one.text;
    }
    return std::string{};
  };
  const std::string create = page("bk-create.1");
  for (const std::string_view text :
       {"One of: fast, full.", "May be given again; each value is kept.",
        "Takes every positional word that follows; options among them are read as options.",
        "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR", "May be given again; the times are counted.",
        "\\fB\\-n\\fR, \\fB\\-\\-dry\\-run\\fR"}) {
    EXPECT_NE(create.find(text), std::string::npos) << text << "\n" << create;
  }
  EXPECT_NE(page("bk.1").find("Accepted by every command below this one too."), std::string::npos);
  // Below, a global is the option of the command that declares it.
  EXPECT_EQ(create.find("below this one"), std::string::npos) << create;
  EXPECT_NE(create.find("An option of bk, accepted by every command below it."), std::string::npos)
      << create;
}

TEST(ToolSchema, KindsOfArgumentTakeTheirShapeAndMakeTheirWords) {
  using cmdline::generate::ArgumentShape;
  const auto tools = cmdline::generate::tools_of(cmdline::testing_grammar::bk);
  const auto create = std::find_if(tools.begin(), tools.end(),
                                   [](const auto& tool) { return tool.name == "create"; });
  ASSERT_NE(create, tools.end());
  const std::string schema = cmdline::generate::input_schema(*create);
  for (const std::string_view part :
       {R"("mode":{"description":"How thorough","type":"string","enum":["fast","full"])",
        R"("exclude":{"description":"Leave out what matches","type":"array")",
        R"("paths":{"description":"Folders to back up","type":"array")", R"("verbose":{)",
        // Without help, a description is made from the command, the value, its kind and
        // its default.
        R"("format":{"description":"--format <FORMAT> of `bk`: one of json, text, table; )"
        R"(default text","type":"string","enum":["json","text","table"])"}) {
    EXPECT_NE(schema.find(part), std::string::npos) << part << "\n" << schema;
  }
  const ArgumentShape counted = cmdline::generate::shape_of(cmdline::testing_grammar::bk_args[0]);
  EXPECT_EQ(counted.value, ArgumentShape::Json::WholeNumber);
  EXPECT_TRUE(counted.counted);
  // A call: a count is the flag that many times, a list an option a value at a time.
  const auto arguments = cmdline::generate::read_json(
      R"({"repo": "r", "verbose": 2, "exclude": ["a", "b"], "mode": "full", "dry": true})");
  ASSERT_TRUE(arguments);
  const auto words = cmdline::generate::call_words(*create, *arguments);
  ASSERT_TRUE(words) << words.error().message;
  EXPECT_EQ(*words,
            (std::vector<std::string>{"bk", "--verbose", "--verbose", "create", "--exclude=a",
                                      "--exclude=b", "--mode=full", "--dry-run", "--", "r"}));
  const auto too_many = cmdline::generate::read_json(R"({"repo": "r", "verbose": 256})");
  ASSERT_TRUE(too_many);
  EXPECT_FALSE(cmdline::generate::call_words(*create, *too_many));
}

// Scripts test the codes: the list is the committed one, each with its severity.
TEST(Compat, CodesAreTheCommittedListInOrder) {
  std::ifstream committed{std::string{SOURCE_DIR} + "/tests/change_codes.txt"};
  // A file that cannot be opened is reported by name here. Without this it would read as an empty
  // list, and the failure below would look like a difference in the codes.
  ASSERT_TRUE(committed) << "tests/change_codes.txt";
  std::vector<std::string> released;
  for (std::string line; std::getline(committed, line);) {
    // Blank lines and lines starting with `#` are skipped. What remains must be a name, one space
    // and the severity, exactly as the text is put together below, with no spaces at the end.
    if (!line.empty() && line.front() != '#') released.push_back(line);
  }
  std::vector<std::string> listed;
  for (const cmdline::generate::ChangeCodeInfo& code : cmdline::generate::kChangeCodes) {
    listed.push_back(
        std::string{code.name} +
        (code.severity == cmdline::generate::Severity::Breaking ? " breaking" : " compatible"));
  }
  // Compared as vectors, so order and repeats count. A new code needs its line at the same place
  // in the text file as in kChangeCodes, and a changed severity must be written in both.
  EXPECT_EQ(listed, released);
}

// The guide's list is what a user reads the codes from: each code stands under its severity.
TEST(Compat, TheGuideListsEachCodeUnderItsSeverity) {
  std::ifstream file{std::string{SOURCE_DIR} + "/docs/guide.md"};
  ASSERT_TRUE(file) << "docs/guide.md";
  const std::string guide{std::istreambuf_iterator<char>(file), {}};
  const std::size_t breaking = guide.find("\n- breaking: ");
  const std::size_t compatible = guide.find("\n- compatible: ", breaking);
  const std::size_t end = guide.find("A change of kind", compatible);
  ASSERT_NE(breaking, std::string::npos);
  ASSERT_NE(compatible, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string sections[] = {guide.substr(breaking, compatible - breaking),
                                  guide.substr(compatible, end - compatible)};
  for (const cmdline::generate::ChangeCodeInfo& code : cmdline::generate::kChangeCodes) {
    const std::string quoted_code = std::string{"`"}.append(code.name).append("`");
    const bool breaks = code.severity == cmdline::generate::Severity::Breaking;
    EXPECT_NE(sections[breaks ? 0 : 1].find(quoted_code), std::string::npos)
        << code.name << " is not listed as " << (breaks ? "breaking" : "compatible");
    EXPECT_EQ(sections[breaks ? 1 : 0].find(quoted_code), std::string::npos)
        << code.name << " is listed under the other severity";
  }
}

}  // namespace

namespace {

using kite_tests::command_json;
using kite_tests::commands_grammar;
using kite_tests::flag_json;
using kite_tests::one_command_grammar;
using kite_tests::option_json;
using kite_tests::positional_json;

// The codes of every change from `before` to `after`, in order; the reason if either is refused.
std::vector<std::string> codes_between(const std::string& before, const std::string& after) {
  // A refusal comes back as a single entry starting with "refused: " and not as a test failure, so
  // one comparison can expect codes in one test and a refusal in another.
  const auto changes = cmdline::generate::compare_grammars(before, after);
  if (!changes) return {"refused: " + changes.error().reason};
  std::vector<std::string> out;
  for (const auto& change : *changes) out.emplace_back(cmdline::generate::name_of(change.code));
  return out;
}

using Codes = std::vector<std::string>;

// Conflicts are matched through each argument's counterpart, as arguments are: an id renamed
// under the same long name keeps the pair, so a conflict added with it breaks.
TEST(Compat, AConflictIsMatchedThroughTheCounterparts) {
  // The test tree's grammar with put's --force under another id and --quiet free of it.
  const std::string baseline =
      edited(edited(fixture_grammar(), R"("id": "quiet")", R"("conflicts_with": ["force"])",
                    R"("conflicts_with": [])"),
             R"("word": "put")", R"("id": "force")", R"("id": "strong")");
  const auto changes = cmdline::generate::compare_grammars(baseline, fixture_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> breaking;
  for (const auto& change : *changes) {
    if (change.breaking()) breaking.push_back(change.where + ": " + change.what);
  }
  EXPECT_EQ(breaking,
            std::vector<std::string>{"tool put: new conflict between --quiet and --force"});
  // Near: the same renamed id with the conflict already there changes nothing that breaks.
  EXPECT_EQ(
      codes_between(one_command_grammar(flag_json("old", R"("b")", "a") + "," + flag_json("b")),
                    one_command_grammar(flag_json("a", R"("b")") + "," + flag_json("b"))),
      Codes{});
  EXPECT_EQ(codes_between(one_command_grammar(flag_json("old", "", "a") + "," + flag_json("b")),
                          one_command_grammar(flag_json("a", R"("b")") + "," + flag_json("b"))),
            Codes{"conflict-added"});
  // Either side may name the other, and a pair named from both sides is one change.
  EXPECT_EQ(
      codes_between(one_command_grammar(flag_json("a") + "," + flag_json("old", "", "b")),
                    one_command_grammar(flag_json("a", R"("b")") + "," + flag_json("b", R"("a")"))),
      Codes{"conflict-added"});
  EXPECT_EQ(codes_between(one_command_grammar(flag_json("a", R"("old")") + "," +
                                              flag_json("old", R"("a")", "b")),
                          one_command_grammar(flag_json("a") + "," + flag_json("b"))),
            Codes{"conflict-removed"});
}

// Losing -V/--version breaks the lines that asked for it; gaining it breaks none; what it
// prints may change freely.
TEST(Compat, TheVersionIsCompared) {
  using kite_tests::with_version;
  const std::string plain = one_command_grammar("");
  EXPECT_EQ(codes_between(with_version(plain, "1.0"), plain), Codes{"version-removed"});
  EXPECT_EQ(codes_between(plain, with_version(plain, "1.0")), Codes{"version-added"});
  EXPECT_EQ(codes_between(with_version(plain, "1.0"), with_version(plain, "2.0")), Codes{});
  const auto removed = cmdline::generate::compare_grammars(with_version(plain, "1.0"), plain);
  ASSERT_TRUE(removed);
  EXPECT_TRUE(removed->front().breaking());
  EXPECT_EQ(removed->front().before, cmdline::generate::ChangeValue{std::string{"1.0"}});
  EXPECT_EQ(removed->front().after, cmdline::generate::ChangeValue{});
  // The test tree's grammar without its version: the current one gains it.
  const auto gained = cmdline::generate::compare_grammars(
      edited(fixture_grammar(), R"("version")", R"("2.0")", "null"), fixture_grammar());
  ASSERT_TRUE(gained) << gained.error().reason;
  EXPECT_EQ(
      *gained,
      (std::vector<cmdline::generate::GrammarChange>{{cmdline::generate::ChangeCode::VersionAdded,
                                                      {"tool"},
                                                      "tool",
                                                      "",
                                                      "now answers -V and --version",
                                                      {},
                                                      std::string{"2.0"}}}));
}

// A new command word where a positional could stand changes what old lines mean: `t all` gave
// <X> the word "all", and now selects the command. Where no positional stands it is only new.
TEST(Compat, ACommandAddedWhereAPositionalStandsBreaks) {
  const std::string x = positional_json("x", false);
  // Two changes from one added command. A root without subcommands has no `help` word either, so
  // `t help` also used to give its word to <X>. The first subcommand takes both words away. In the
  // next case the root already had a command, `help` was taken before, and only `all` is new.
  EXPECT_EQ(codes_between(commands_grammar("", x), commands_grammar(command_json("all"), x)),
            (Codes{"command-over-positional", "command-over-positional"}));  // and `help`
  EXPECT_EQ(codes_between(commands_grammar(command_json("a"), x),
                          commands_grammar(command_json("a") + "," + command_json("all"), x)),
            Codes{"command-over-positional"});
  // The same addition without a positional. `t all` had no argument to take the word, so no line
  // that worked changes its meaning.
  EXPECT_EQ(codes_between(commands_grammar(command_json("a")),
                          commands_grammar(command_json("a") + "," + command_json("all"))),
            Codes{"command-added"});
  // An alias is a command word too, on a command old or new.
  EXPECT_EQ(codes_between(commands_grammar(command_json("a"), x),
                          commands_grammar(command_json("a", kite_tests::alias_json("all")), x)),
            Codes{"command-over-positional"});
  // The new command brings two words, `b` and its alias `bb`. Each of them is a text <X> could
  // have held, so each gives its own change.
  EXPECT_EQ(codes_between(
                commands_grammar(command_json("a"), x),
                commands_grammar(
                    command_json("a") + "," + command_json("b", kite_tests::alias_json("bb")), x)),
            (Codes{"command-over-positional", "command-over-positional"}));
  EXPECT_EQ(codes_between(commands_grammar(command_json("a")),
                          commands_grammar(command_json("a", kite_tests::alias_json("all")))),
            Codes{"alias-added"});
  // A command word that selected a command before takes nothing from the positional.
  EXPECT_EQ(codes_between(commands_grammar(command_json("old"), x),
                          commands_grammar(command_json("new", kite_tests::alias_json("old")), x)),
            (Codes{"command-became-alias", "command-over-positional"}));
  // This comparison gives a single change, as the codes above show, so front() is the one about
  // `all`. The text names the positional by the name of its value, <X>, which is how a reader of
  // the help knows it.
  const auto changes = cmdline::generate::compare_grammars(
      commands_grammar(command_json("a"), x),
      commands_grammar(command_json("a") + "," + command_json("all"), x));
  ASSERT_TRUE(changes);
  EXPECT_EQ(changes->front().where + ": " + changes->front().what,
            "t: command 'all' added where <X> could stand: the word now selects the command");
}

// The reason is compared in full, so a changed wording in the reader has to be changed in these
// rows as well. The grammars are made from the shared builders with one member altered, which
// leaves that member as the one fault.
struct ShapeRow {
  const char* name;
  std::string grammar;  // a baseline the writer never writes
  std::string reason;
};

// Names the row in a failure; without it the output would show the bytes of a struct made of
// strings.
void PrintTo(const ShapeRow& row, std::ostream* out) {
  *out << row.name;
}

class BaselineShapes : public testing::TestWithParam<ShapeRow> {};

// Each is refused naming the command, the argument and the member; the grammar written right
// (the near row) is read.
TEST_P(BaselineShapes, AreRefusedNamingTheMember) {
  // The other side is a sound grammar with no arguments, so the refusal can come only from the
  // baseline, and the cause checked below has to say so.
  const auto changes =
      cmdline::generate::compare_grammars(GetParam().grammar, one_command_grammar(""));
  ASSERT_FALSE(changes) << GetParam().name << " was read";
  EXPECT_EQ(changes.error().cause, cmdline::generate::CompatError::Cause::BaselineUnreadable);
  EXPECT_EQ(changes.error().reason, GetParam().reason);
  // The same text on both sides must give the same reason. A check that ran only where two
  // grammars differ would let this pair through as equal.
  EXPECT_EQ(codes_between(GetParam().grammar, GetParam().grammar),
            Codes{"refused: " + GetParam().reason});
}

// The plain form of edited(), without an anchor. It replaces the first occurrence in the whole
// text, which is enough because it is given the JSON of a single argument.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Compat, BaselineShapes,
    testing::Values(
        ShapeRow{"option_without_kind",
                 one_command_grammar(replaced(option_json("a"), R"("text")", "null")),
                 "t argument a: \"value_kind\" must name a kind for an argument that takes a "
                 "value"},
        ShapeRow{"positional_without_kind",
                 one_command_grammar(replaced(positional_json("p", false), R"("text")", "null")),
                 "t argument p: \"value_kind\" must name a kind for an argument that takes a "
                 "value"},
        ShapeRow{"flag_with_kind",
                 one_command_grammar(replaced(flag_json("a"), R"("value_kind": null)",
                                              R"("value_kind": "u32")")),
                 "t argument a: \"value_kind\" must be null for a flag, which takes no value"},
        ShapeRow{"option_without_long_name",
                 one_command_grammar(replaced(option_json("a"), R"("--a")", "null")),
                 "t argument a: \"long\" must be \"--\" and a name for an option or flag"},
        ShapeRow{"long_name_without_dashes",
                 one_command_grammar(replaced(flag_json("a"), R"("--a")", R"("a")")),
                 "t argument a: \"long\" must be \"--\" and a name for an option or flag"},
        ShapeRow{"positional_with_long_name",
                 one_command_grammar(replaced(positional_json("p", false), R"("long": null)",
                                              R"("long": "--p")")),
                 "t argument p: \"long\" and \"short\" must be null for a positional"},
        ShapeRow{
            "short_name_of_two_letters",
            one_command_grammar(replaced(flag_json("a"), R"("short": null)", R"("short": "-ab")")),
            "t argument a: \"short\" must be null, or \"-\" and one character"},
        ShapeRow{"required_flag",
                 one_command_grammar(replaced(flag_json("a"), R"("required": false)",
                                              R"("required": true)")),
                 "t: a flag with a default or a required mark: a"},
        ShapeRow{"option_taking_the_rest",
                 one_command_grammar(replaced(option_json("a"), R"("takes_rest": false)",
                                              R"("takes_rest": true)")),
                 "t: takes the rest of the line but is not a positional: a"},
        ShapeRow{"conflict_with_itself", one_command_grammar(flag_json("a", R"("a")")),
                 "t: conflicts with itself or names an id twice: a"},
        ShapeRow{"conflict_with_nothing", one_command_grammar(flag_json("a", R"("zz")")),
                 "t: conflicts with an id the command does not declare: zz"},
        ShapeRow{"conflict_named_twice",
                 one_command_grammar(flag_json("a", R"("b", "b")") + "," + flag_json("b")),
                 "t: conflicts with itself or names an id twice: a"},
        ShapeRow{"id_declared_twice", one_command_grammar(flag_json("a") + "," + option_json("a")),
                 "t: duplicate id a"},
        ShapeRow{"long_name_on_two_arguments",
                 one_command_grammar(flag_json("a") + "," + flag_json("b", "", "a")),
                 "t: duplicate long name a"},
        ShapeRow{"command_word_twice",
                 commands_grammar(command_json("a") + "," +
                                  command_json("b", kite_tests::alias_json("a"))),
                 "t: duplicate command word a"},
        // Words no declaration can have: each is refused as a command word, alias, long name,
        // short name or choice would be when declared.
        ShapeRow{
            "command_word_of_a_nul", commands_grammar(command_json(R"(\u0000)")),
            std::string{
                "t: a command word or alias that holds a blank or control character, is not UTF-8 or begins with '-': "} +
                '\0'},
        ShapeRow{"empty_command_word", commands_grammar(command_json("")),
                 "t: an empty command word or alias"},
        ShapeRow{
            "alias_with_a_blank",
            commands_grammar(command_json("a", kite_tests::alias_json("b c"))),
            "t: a command word or alias that holds a blank or control character, is not UTF-8 or begins with '-': b c"},
        ShapeRow{
            "command_word_of_an_option", commands_grammar(command_json("-a")),
            "t: a command word or alias that holds a blank or control character, is not UTF-8 or begins with '-': -a"},
        ShapeRow{
            "long_name_with_an_escape", one_command_grammar(flag_json("a", "", R"(a\u001b[2J)")),
            "t: a long name that holds a blank, control character or '=', is not UTF-8 or begins with '-': a\x1b[2J"},
        ShapeRow{
            "long_name_of_three_dashes", one_command_grammar(flag_json("a", "", "-a")),
            "t: a long name that holds a blank, control character or '=', is not UTF-8 or begins with '-': -a"},
        ShapeRow{"short_name_of_a_control",
                 one_command_grammar(replaced(flag_json("a"), R"("short": null)",
                                              R"("short": "-\u0001")")),
                 "t: a short name that is not a printable ASCII character other than '-', for a"},
        ShapeRow{
            "empty_choice",
            one_command_grammar(replaced(replaced(option_json("a"), R"("text")", R"("choice")"),
                                         R"("help": "")", R"("help": "", "choices": [""])")),
            "t: choices that are none, empty, begin with '-' or repeat one: a"},
        ShapeRow{
            "choice_of_an_option",
            one_command_grammar(replaced(replaced(option_json("a"), R"("text")", R"("choice")"),
                                         R"("help": "")", R"("help": "", "choices": ["-x"])")),
            "t: choices that are none, empty, begin with '-' or repeat one: a"},
        ShapeRow{"choice_with_an_escape",
                 one_command_grammar(
                     replaced(replaced(option_json("a"), R"("text")", R"("choice")"),
                              R"("help": "")", R"("help": "", "choices": ["red\u001b[31m"])")),
                 "t: a choice that holds a blank or control character or is not UTF-8, for a"},
        ShapeRow{
            "choice_with_a_tab",
            one_command_grammar(replaced(replaced(option_json("a"), R"("text")", R"("choice")"),
                                         R"("help": "")", R"("help": "", "choices": ["a\tb"])")),
            "t: a choice that holds a blank or control character or is not UTF-8, for a"},
        ShapeRow{"choice_twice",
                 one_command_grammar(
                     replaced(replaced(option_json("a"), R"("text")", R"("choice")"),
                              R"("help": "")", R"("help": "", "choices": ["x", "y", "x"])")),
                 "t: choices that are none, empty, begin with '-' or repeat one: a"},
        ShapeRow{"unknown_member",
                 one_command_grammar(replaced(flag_json("a"), R"("help": "")",
                                              R"("help": "", "colour": "red")")),
                 "t argument a: unknown member \"colour\""},
        ShapeRow{"array_for_an_argument", one_command_grammar("0, 0"),
                 "t: an argument is not an object"}));

// A hostile baseline within the size limit is read in memory a small multiple of its size:
// each case runs in a child whose address space is bounded, and must finish there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KITE_BOUNDED_ADDRESS_SPACE 0  // the sanitizers reserve terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KITE_BOUNDED_ADDRESS_SPACE 0
#endif
#endif
#ifndef KITE_BOUNDED_ADDRESS_SPACE
#define KITE_BOUNDED_ADDRESS_SPACE 1
#endif

// Runs `compare` in a child allowed `allowance` bytes of address space beyond what it has, and
// returns its exit status (0: it returned what it should; 9: it ran out of memory).
int bounded_run(std::size_t allowance, const std::function<bool()>& compare) {
  // The first number in Linux's statm is the whole virtual size of the process, in pages. That is
  // the quantity RLIMIT_AS bounds, so the two can be added once the pages are turned into bytes:
  // 5,000 pages of 4,096 bytes are 20,480,000 bytes, and with 16 MiB allowed on top the limit is
  // 37,257,216.
  std::ifstream statm{"/proc/self/statm"};
  std::size_t pages = 0;
  statm >> pages;
  const std::size_t in_use = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // The work runs in a child because the limit covers a whole process, and a lowered hard limit
  // cannot be raised again without privilege. Set in the parent, it would bind the tests that
  // follow. The child starts with a copy of the parent's memory, so the texts captured by
  // `compare` are there already.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{in_use + allowance, in_use + allowance};
    setrlimit(RLIMIT_AS, &limit);
    bool right = false;
    // Under the limit an allocation fails, and `new` reports that by throwing, which is how
    // running out of memory arrives here as status 9. The handler takes exceptions of other types
    // too, so 9 stands for a comparison that did not return.
    try {
      right = compare();
    } catch (...) {
      _exit(9);
    }
    // _exit and not exit: the child must not run the exit handlers or flush the output buffers it
    // has copied from the test program, or its text could appear twice.
    _exit(right ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives 128 plus the signal's number, as a shell does: a segmentation
  // fault, signal 11, gives 139. It cannot be mistaken for the 0 of a run that went well.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Compat, AHostileBaselineIsReadInBoundedMemory) {
  if (!KITE_BOUNDED_ADDRESS_SPACE) GTEST_SKIP() << "sanitizers reserve the address space";
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const auto zeros = [](std::size_t bytes) {  // "0,0,...,0"
    std::string out(bytes | 1, '0');
    for (std::size_t i = 1; i < out.size(); i += 2) out[i] = ',';
    return out;
  };
  const auto refused_with = [](const std::string& baseline, const std::string& reason) {
    const auto changes = cmdline::generate::compare_grammars(baseline, one_command_grammar(""));
    return !changes && changes.error().reason == reason;
  };
  // A member the layout does not have, holding a million numbers.
  std::string numbers = R"({"schema_version": 1, "x": [)";
  numbers.append(zeros(2 * kMiB)).append("]}");
  EXPECT_EQ(bounded_run(16 * kMiB, [&] { return refused_with(numbers, "unknown member \"x\""); }),
            0);
  // The bound bites: the same text read whole into a tree of values does not fit in it.
  EXPECT_NE(
      bounded_run(16 * kMiB, [&] { return cmdline::generate::read_json(numbers).has_value(); }), 0);
  // The same numbers where the arguments stand.
  const std::string arguments = one_command_grammar(zeros(2 * kMiB));
  EXPECT_EQ(bounded_run(16 * kMiB,
                        [&] { return refused_with(arguments, "t: an argument is not an object"); }),
            0);
  // A quarter of a million conflicts with one argument.
  std::string many = "\"b\"";
  while (many.size() < kMiB) many += ", \"b\"";
  const std::string conflicts = one_command_grammar(flag_json("a", many) + "," + flag_json("b"));
  EXPECT_EQ(bounded_run(16 * kMiB,
                        [&] {
                          return refused_with(conflicts,
                                              "t: conflicts with itself or names an id twice: a");
                        }),
            0);
  // A long command word repeated in each of thousands of changes would take gigabytes: the
  // comparison stops and says so.
  std::string flags;
  for (int i = 0; i < 2000; ++i) {
    if (i > 0) flags += ",";
    std::string id = "f";  // appended: g++ 12 misreads "f" + std::string at -O3
    id += std::to_string(i);
    flags += flag_json(id);
  }
  const std::string word(2 * kMiB, 'w');
  const std::string wide = commands_grammar(command_json(word, "", flags));
  const std::string narrow = commands_grammar(command_json(word));
  EXPECT_EQ(bounded_run(64 * kMiB,
                        [&] {
                          const auto changes = cmdline::generate::compare_grammars(wide, narrow);
                          return !changes &&
                                 changes.error().cause ==
                                     cmdline::generate::CompatError::Cause::TooManyChanges;
                        }),
            0);
  // A large grammar that is sound compares within the bound too.
  const std::string large = one_command_grammar(kite_tests::many_positionals(5000));
  EXPECT_EQ(bounded_run(16 * kMiB,
                        [&] {
                          const auto changes = cmdline::generate::compare_grammars(large, large);
                          return changes && changes->empty();
                        }),
            0);
}

// What the guard echoes from a file in an error is cut to a line a person can read.
TEST(Compat, EchoedTextIsCutAndMarked) {
  // A million digits are still a valid JSON number, though far too large for an integer type. The
  // reason shows them as they were written, so the value is echoed from its text.
  const std::string digits(1'000'000, '1');
  std::string baseline = R"({"schema_version": )";
  baseline.append(digits).append("}");
  const auto changes = cmdline::generate::compare_grammars(baseline, one_command_grammar(""));
  ASSERT_FALSE(changes);
  const std::string& reason = changes.error().reason;
  EXPECT_LT(reason.size(), 200u) << reason.substr(0, 300);
  // The cut keeps the first 40 bytes, adds an ellipsis and states the full length, so a reader can
  // tell a cut text from a short one. What follows the value, the version this reads, stays in the
  // message.
  EXPECT_EQ(reason, "schema_version " + digits.substr(0, 40) +
                        "\u2026 (cut: 1000000 bytes in all), but this reads version 1");
  // A member named twice, and a long unknown form.
  const std::string name(100'000, 'n');
  // An object that names the same member twice is refused by the JSON reader itself, before any
  // layout is looked at. The name goes into the message, so the cut has to apply there too.
  std::string twice = "{\"";
  twice.append(name).append("\": 1, \"").append(name).append("\": 2}");
  const auto duplicate = cmdline::generate::read_json(twice);
  ASSERT_FALSE(duplicate);
  EXPECT_LT(duplicate.error().what.size(), 200u);
  EXPECT_NE(duplicate.error().what.find("(cut: 100000 bytes in all)"), std::string::npos);
  // A value from the file reaches the message by another way here, as the form of an argument that
  // is not known. The limit on its length must hold there as well.
  const auto form = cmdline::generate::compare_grammars(
      one_command_grammar(replaced(flag_json("a"), R"("flag")", '"' + name + '"')),
      one_command_grammar(""));
  ASSERT_FALSE(form);
  EXPECT_LT(form.error().reason.size(), 200u);
  // Short texts are shown whole.
  EXPECT_EQ(cmdline::generate::excerpt("short"), "short");
  // 64 bytes are still shown whole, although a text that is cut keeps only 40. A cut adds its own
  // note, so cutting a text slightly over 40 would save nothing.
  EXPECT_EQ(cmdline::generate::excerpt(std::string(64, 'x')), std::string(64, 'x'));
  // A cut never splits a character.
  const std::string accents = [] {
    std::string out;
    // Each of the 50 letters takes two bytes in UTF-8, so the text is 100 bytes long, more than
    // the 64 shown whole above. A cut counted in bytes could fall inside such a letter, and what
    // it left would be no valid UTF-8.
    for (int i = 0; i < 50; ++i) out += "\u00e9";
    return out;
  }();
  EXPECT_TRUE(cmdline::is_valid_utf8(cmdline::generate::excerpt(accents)));
}

// Each change carries the values before and after as fields, and the JSON report holds them.
TEST(Compat, ChangesCarryTheValuesBeforeAndAfter) {
  const auto changes = cmdline::generate::compare_grammars(
      edited(fixture_grammar(), R"("long": "--count")", R"("default": "1")", R"("default": "400")"),
      fixture_grammar());
  ASSERT_TRUE(changes) << changes.error().reason;
  ASSERT_EQ(changes->size(), 1u);
  const cmdline::generate::GrammarChange& change = changes->front();
  EXPECT_EQ(change.argument, "--count");
  EXPECT_EQ(change.before, cmdline::generate::ChangeValue{std::string{"400"}});
  EXPECT_EQ(change.after, cmdline::generate::ChangeValue{std::string{"1"}});
  const auto report =
      cmdline::generate::read_json(cmdline::generate::changes_json(*changes, "old.json"));
  ASSERT_TRUE(report);
  const cmdline::generate::JsonValue& item = report->find("changes")->items.at(0);
  EXPECT_EQ(item.find("code")->text, "default-changed");
  EXPECT_EQ(item.find("argument")->text, "--count");
  EXPECT_EQ(item.find("before")->text, "400");
  EXPECT_EQ(item.find("after")->text, "1");
  EXPECT_TRUE(report->find("current")->is(cmdline::generate::JsonValue::Type::Null));
  // A place, a mark and an absent value keep their JSON types.
  const auto moved = cmdline::generate::compare_grammars(
      one_command_grammar(positional_json("x", false)),
      one_command_grammar(positional_json("n", true) + "," + positional_json("x", true)));
  ASSERT_TRUE(moved);
  const auto typed =
      cmdline::generate::read_json(cmdline::generate::changes_json(*moved, "a", "b"));
  ASSERT_TRUE(typed);
  std::vector<std::string> fields;
  for (const cmdline::generate::JsonValue& each : typed->find("changes")->items) {
    fields.push_back(each.find("code")->text + " " + each.find("before")->text + "/" +
                     each.find("after")->text + " " +
                     std::to_string(static_cast<int>(each.find("before")->type)) +
                     std::to_string(static_cast<int>(each.find("after")->type)));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"positional-moved 1/2 22", "became-required / 11",
                                              "positional-inserted /<N> 03"}));
  EXPECT_EQ(typed->find("current")->text, "b");
}

}  // namespace
