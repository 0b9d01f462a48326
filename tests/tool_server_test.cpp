// Commands as tools for agents: the tools and schemas made from the tables, calls made into
// command lines, and the MCP server's answers to good, bad and hostile messages.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"
#include "generate/mcp_server.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"
#include "tool_grammar.hpp"

namespace {

using cmdline::generate::JsonValue;
using cmdline::generate::ToolServer;

// A text that does not parse is recorded as a failure with the text itself, and an empty value
// goes back so that the caller can go on. The check does not stop the test, so later failures
// about missing members may only follow from this one. The tree is moved out of the parse result,
// not copied.
JsonValue json_of(std::string_view text) {
  auto parsed = cmdline::generate::read_json(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? std::move(*parsed) : JsonValue{};
}

// The pointer points into the caller's vector, so that vector must outlive it. This is why the
// tests hold `tools` in a local and never pass the result of tools_of straight in. Callers
// dereference the result at once, so `name` must be a tool of the tree.
const cmdline::generate::Tool* tool_named(const std::vector<cmdline::generate::Tool>& tools,
                                          std::string_view name) {
  for (const cmdline::generate::Tool& tool : tools) {
    if (tool.name == name) return &tool;
  }
  ADD_FAILURE() << "no tool " << name;
  return nullptr;
}

// Keeps the order of the tools, so a comparison with a vector checks the order as well as the
// names.
std::vector<std::string> names_of(const std::vector<cmdline::generate::Tool>& tools) {
  std::vector<std::string> names;
  for (const cmdline::generate::Tool& tool : tools) names.push_back(tool.name);
  return names;
}

// Two trees are used: the small test grammar, whose list is compared whole and in order, and
// kite's own command tree, for which only uniqueness, the allowed characters and a few names are
// checked, so that new commands there need no change here.
TEST(ToolSchema, TheToolsAreTheVisibleCommandsThatRun) {
  // The group needs a subcommand, the root answers an empty line with help, "secret" is hidden
  // and "store" and "add" are aliases: none of them is a tool.
  EXPECT_EQ(names_of(cmdline::generate::tools_of(cmdline::testing_grammar::tool)),
            (std::vector<std::string>{"put", "rest", "group_inner", "bare", "short"}));

  const auto kite = cmdline::generate::tools_of(kite::cli::root_command());
  const auto names = names_of(kite);
  // A set holds each name once, so equal sizes mean that no name is repeated. The same set then
  // answers the lookups below.
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  // One separator: '_' joins the words and stands for each '-' in them.
  const std::regex valid{"^[a-zA-Z0-9_]{1,64}$"};
  for (const std::string& name : names) EXPECT_TRUE(std::regex_match(name, valid)) << name;
  for (const char* present : {"send", "live_start", "live_amend_signoff", "new_alarm"}) {
    EXPECT_EQ(unique.count(present), 1u) << present;
  }
  for (const char* absent : {"kite", "live", "deliver", "hook-check", "_psyche-wrapper"}) {
    EXPECT_EQ(unique.count(absent), 0u) << absent;
  }
}

TEST(ToolSchema, NamesAreMadeValidAndUnique) {
  // Static storage gives the array an address that a constant expression may hold, which the
  // constexpr root built on it needs.
  static constexpr cmdline::Command subs[] = {
      cmdline::command("a b"),
      cmdline::command("a_b"),
      cmdline::command("a.b"),
      cmdline::command(
          "a-very-long-command-word-that-runs-past-the-sixty-four-characters-a-name-may-hold"),
  };
  static constexpr cmdline::Command root = cmdline::command("t").subcommands(subs);
  // The root runs, so it is a tool under its own word, but that word does not lead the names below
  // it. "a b" becomes a_b first; "a_b" and "a.b" come to the same name and are numbered in order,
  // a_b_2 and a_b_3. The long word is cut after 64 characters, which drops the "s" of "characters"
  // and what follows.
  EXPECT_EQ(names_of(cmdline::generate::tools_of(root)),
            (std::vector<std::string>{
                "t", "a_b", "a_b_2", "a_b_3",
                "a_very_long_command_word_that_runs_past_the_sixty_four_character"}));
}

// Properties compared as whole JSON values fail on a missing or an extra member; the chains of
// find() look at one member each. A chain dereferences every step, so a member that is gone ends
// the test program instead of giving a neat failure.
TEST(ToolSchema, EachFormAndKindHasItsShape) {
  const auto tools = cmdline::generate::tools_of(cmdline::testing_grammar::tool);
  const JsonValue put = json_of(cmdline::generate::input_schema(*tool_named(tools, "put")));
  EXPECT_EQ(put.find("$schema")->text, "https://json-schema.org/draft/2020-12/schema");
  // The schema closes the object because call_words refuses a property it does not know: a client
  // that checks against the schema meets the same rule as one that just calls.
  EXPECT_FALSE(put.find("additionalProperties")->boolean);
  const JsonValue& properties = *put.find("properties");
  EXPECT_EQ(json_of(R"({"description": "Which key", "type": "string"})"), *properties.find("key"));
  // Without help, the description is made from what the declaration says.
  EXPECT_EQ(json_of(R"({"description": "<VALUE> of `tool put`: text; default none",
                        "type": "string", "default": "none"})"),
            *properties.find("value"));
  // The raw string needs the delimiter j, since the description ends in a parenthesis followed by
  // a quote, which would close a plain raw string. minLength carries the "not empty" rule into the
  // schema; the parser holds to it too and answers an empty file with invalid-value.
  EXPECT_EQ(json_of(R"j({"description": "--file <FILE> of `tool put`: a path (not empty)",
                         "type": "string", "minLength": 1})j"),
            *properties.find("file"));
  EXPECT_EQ(json_of(R"({"description": "Overwrite", "type": "boolean", "default": false})"),
            *properties.find("force"));
  // A whole number has two forms under anyOf: item 0 is the JSON number, item 1 the string of its
  // digits. Tests that look for the digit pattern rely on this order.
  const JsonValue& count = *properties.find("count");
  EXPECT_EQ(count.find("default")->text, "1");
  // The maximum is compared as text. As a double, 18446744073709551615 would round to 2^64 and
  // could not be told from its neighbours.
  EXPECT_EQ(count.find("anyOf")->items[0].find("maximum")->text, "18446744073709551615");
  EXPECT_EQ(count.find("anyOf")->items[1].find("type")->text, "string");
  // A double holds every whole number only up to 2^53, so a client that keeps numbers as doubles
  // may change a larger one. The string form has to say so, because there the digits arrive as
  // written.
  EXPECT_NE(count.find("anyOf")->items[1].find("description")->text.find("2^53"),
            std::string::npos);
  const JsonValue& limit = *properties.find("limit");
  EXPECT_EQ(limit.find("anyOf")->items[0].find("maximum")->text, "4294967295");
  EXPECT_EQ(json_of(R"(["key"])"), *put.find("required"));
  // quiet excludes force; value is given only after key, which is required anyway.
  EXPECT_EQ(json_of(R"([{"not": {"required": ["quiet", "force"],
                                 "properties": {"quiet": {"const": true},
                                                "force": {"const": true}}}}])"),
            *put.find("allOf"));

  const JsonValue rest = json_of(cmdline::generate::input_schema(*tool_named(tools, "rest")));
  EXPECT_EQ(
      json_of(
          R"j({"description": "<WORDS>... of `tool rest`: a list of text (the rest of the line)",
                         "type": "array", "items": {"type": "string"}})j"),
      *rest.find("properties")->find("words"));
  // A tool without such exclusions has no allOf member at all, not an empty array.
  EXPECT_EQ(rest.find("allOf"), nullptr);
}

TEST(ToolSchema, TheDigitPatternHoldsExactlyTheNumbersInRange) {
  const auto tools = cmdline::generate::tools_of(cmdline::testing_grammar::tool);
  const JsonValue put = json_of(cmdline::generate::input_schema(*tool_named(tools, "put")));
  // Takes the pattern from the string form of the property, item 1 of its anyOf, and compiles it
  // with the default ECMAScript grammar, the dialect JSON Schema patterns are written in.
  const auto pattern_of = [&](const char* property) {
    return std::regex{
        put.find("properties")->find(property)->find("anyOf")->items[1].find("pattern")->text};
  };
  const std::regex u64 = pattern_of("count");
  const std::regex u32 = pattern_of("limit");
  struct Row {
    const char* digits;
    bool in_u64;
    bool in_u32;
  };
  // The rows sit on the edges. 4294967295 is the u32 maximum, here behind leading zeros, which do
  // not count; 4294967296 is one past it. 18446744073709551615 is the u64 maximum,
  // 18446744073709551616 fails on the last digit and 18446744073709551700 on an earlier one.
  // Twenty nines have as many digits as the maximum but are larger, and the next row has one digit
  // more. A single plus sign is allowed, but it needs a digit after it.
  for (const Row& row : std::initializer_list<Row>{
           {"0", true, true},
           {"+7", true, true},
           {"0004294967295", true, true},
           {"4294967296", true, false},
           {"9007199254740993", true, false},
           {"18446744073709551615", true, false},
           {"18446744073709551616", false, false},
           {"18446744073709551700", false, false},
           {"99999999999999999999", false, false},
           {"100000000000000000000", false, false},
           {"", false, false},
           {"+", false, false},
           {"-1", false, false},
           {"++1", false, false},
           {"1 ", false, false},
       }) {
    // regex_search takes a match anywhere in the text, as JSON Schema does, so the pattern must
    // anchor itself at both ends. Without an end anchor "1 " would pass on its first character;
    // regex_match would hide that.
    EXPECT_EQ(std::regex_search(row.digits, u64), row.in_u64) << row.digits;
    EXPECT_EQ(std::regex_search(row.digits, u32), row.in_u32) << row.digits;
  }
}

TEST(ToolCall, WholeNumbersAreWrittenAsTheirDigits) {
  struct Row {
    const char* json;
    // No word means that the number is not whole, so no digits can stand for it.
    std::optional<std::string> word;
  };
  // The value decides, not the spelling: 1.5E+1 is 15, and 1500e-2 is 15 because the exponent
  // takes away just the two zeros. Zero loses its sign and its exponent. 1e400 is whole but comes
  // back as written, not as 401 digits, while 1e-400 is a fraction, however near to zero, and
  // gives no word.
  for (const Row& row : std::initializer_list<Row>{
           {"5", "5"},
           {"18446744073709551616", "18446744073709551616"},
           {"5.0", "5"},
           {"1e3", "1000"},
           {"1.5E+1", "15"},
           {"1500e-2", "15"},
           {"-0", "0"},
           {"0.0e9", "0"},
           {"-7", "-7"},
           {"1e400", "1e400"},
           {"5.5", std::nullopt},
           {"1e-400", std::nullopt},
           {"0.1", std::nullopt},
       }) {
    EXPECT_EQ(cmdline::generate::whole_number_word(row.json), row.word) << row.json;
  }
}

TEST(ToolCall, ArgumentsBecomeTheWordsOfTheLine) {
  const auto tools = cmdline::generate::tools_of(cmdline::testing_grammar::tool);
  struct Row {
    const char* tool;
    const char* arguments;
    // The whole line, starting with the root's word, as call_words returns it.
    std::vector<std::string> words;
  };
  // Options come first and positionals after `--`, so the key "-k" is a value and not an option.
  // An option's value is tied on with `=`, which does the same for "-x" in --name=-x. The order of
  // the members in the object does not matter. A false flag adds no word, an empty string still
  // adds an empty one, and an empty array adds none. 1e1 is written as 10, but digits given as a
  // string, "+5", stay as they are. Without positionals there is no `--`.
  for (const Row& row : std::initializer_list<Row>{
           {"bare", "{}", {"tool", "bare"}},
           {"put",
            R"({"key": "-k", "force": true, "quiet": false, "name": "-x", "count": 1e1})",
            {"tool", "put", "--count=10", "--force", "--name=-x", "--", "-k"}},
           {"put",
            R"({"key": "k", "value": "", "limit": "+5"})",
            {"tool", "put", "--limit=+5", "--", "k", ""}},
           {"rest",
            R"({"words": ["--all", "x"], "head": "h", "loud": true})",
            {"tool", "rest", "--loud", "--", "h", "--all", "x"}},
           {"rest", R"({"head": "h", "words": []})", {"tool", "rest", "--", "h"}},
           {"group_inner", R"({"deep": true})", {"tool", "group", "inner", "--deep"}},
       }) {
    const auto words =
        cmdline::generate::call_words(*tool_named(tools, row.tool), json_of(row.arguments));
    // An assertion, not an expectation: the words are dereferenced next, which is allowed only on
    // success.
    ASSERT_TRUE(words) << row.arguments << ": " << words.error().message;
    EXPECT_EQ(*words, row.words) << row.arguments;
  }
}

TEST(ToolCall, ArgumentsThatAreNoCallAreRefusedWithTheReason) {
  const auto tools = cmdline::generate::tools_of(cmdline::testing_grammar::tool);
  // `property` is the name the caller used, or empty where the arguments as a whole are at fault.
  // `reason` is the complete message, so a change of wording in the generator has to be made here
  // too.
  struct Row {
    const char* tool;
    const char* arguments;
    const char* code;
    const char* property;
    const char* reason;
  };
  // A near miss such as "forse" gets a suggestion, "colour" is close to nothing and gets none. The
  // offending value is quoted back as compact JSON, so ["x", 1] loses its space. The gap is
  // refused because positions are filled in order: with `key` left out, "v" would land in the
  // key's place and the call would mean something else.
  for (const Row& row : std::initializer_list<Row>{
           {"put", R"([])", "arguments-not-object", "", "the arguments are not an object: []"},
           {"put", R"({"key": "k", "colour": 1})", "unknown-property", "colour",
            "the tool 'put' has no property 'colour'"},
           {"put", R"({"key": "k", "forse": true})", "unknown-property", "forse",
            "the tool 'put' has no property 'forse': it must mean 'force'"},
           {"put", R"({"key": 5})", "wrong-type", "key",
            "the property 'key' takes a string, not 5"},
           {"put", R"({"key": "k", "force": "yes"})", "wrong-type", "force",
            R"(the property 'force' takes true or false, not "yes")"},
           {"put", R"({"key": "k", "count": 1.5})", "wrong-type", "count",
            "the property 'count' takes a whole number (or its digits as a string), not 1.5"},
           {"put", R"({"key": "k", "count": null})", "wrong-type", "count",
            "the property 'count' takes a whole number (or its digits as a string), not null"},
           {"rest", R"({"head": "h", "words": "x"})", "wrong-type", "words",
            R"(the property 'words' takes an array of strings, not "x")"},
           {"rest", R"({"head": "h", "words": ["x", 1]})", "wrong-type", "words",
            R"(the property 'words' takes an array of strings, not ["x",1])"},
           {"put", R"({"value": "v"})", "positional-gap", "value",
            "the property 'value' is given without 'key', which comes before it: positions are "
            "filled in order"},
       }) {
    const auto words =
        cmdline::generate::call_words(*tool_named(tools, row.tool), json_of(row.arguments));
    // error() may be read only when there are no words, so a call that is wrongly taken must end
    // the test here.
    ASSERT_FALSE(words) << row.arguments;
    EXPECT_EQ(words.error().message, row.reason) << row.arguments;
    EXPECT_EQ(words.error().code(), row.code) << row.arguments;
    EXPECT_EQ(words.error().property, row.property) << row.arguments;
  }
}

// A tree whose commands above the tool's own declare positionals and the same ids.
namespace placed {
constexpr cmdline::Arg run_args[] = {cmdline::flag("f"), cmdline::option("id")};
// The alias matters for placing values: a positional of the command above that reads "go" would be
// taken as this subcommand.
constexpr cmdline::Alias run_aliases[] = {{"go"}};
constexpr cmdline::Command x_subs[] = {cmdline::command("run").aliases(run_aliases).args(run_args)};
// The two positionals stand before the subcommand's word on the line, with an option of the same
// id as the other levels between them in the table.
constexpr cmdline::Arg x_args[] = {cmdline::positional("p"), cmdline::option("id"),
                                   cmdline::positional("n", cmdline::ValueKind::U32)};
constexpr cmdline::Command root_subs[] = {cmdline::command("x").args(x_args).subcommands(x_subs)};
constexpr cmdline::Arg root_args[] = {cmdline::option("id")};
// The root and its subcommand share the word "x" as well as the option "id", so both of their
// options ask for the property name "x.id" and one of them has to be numbered.
constexpr cmdline::Command root = cmdline::command("x").args(root_args).subcommands(root_subs);
}  // namespace placed

TEST(ToolCall, AValueAboveTheToolsCommandStandsAsItselfOrIsRefused) {
  const auto tools = cmdline::generate::tools_of(placed::root);
  const cmdline::generate::Tool& run = *tool_named(tools, "x_run");
  // Three commands declare "id": each property is its own, the nearest one plain.
  std::vector<std::string> properties;
  for (const auto& argument : run.arguments) properties.push_back(argument.property);
  // The tool's own arguments come first under their plain names, then those of the command above
  // it, then those of the root. "id" is taken by `run`, so the middle one becomes "x.id" and the
  // root's, meeting that name again, "x.id_2".
  EXPECT_EQ(properties, (std::vector<std::string>{"f", "id", "p", "x.id", "n", "x.id_2"}));
  const auto words = cmdline::generate::call_words(
      run, json_of(R"({"p": "-", "n": 5, "f": true, "x.id": "-a", "x.id_2": "b"})"));
  ASSERT_TRUE(words) << words.error().message;
  // The words go from the root down, though the properties are listed from the tool up: the root's
  // --id=b, then the values of the inner x, then `run` and its flag. No `--` can guard the
  // positionals here, because `run` after it would be one more value. A lone "-" is not an option
  // and may stand bare.
  EXPECT_EQ(*words,
            (std::vector<std::string>{"x", "--id=b", "x", "--id=-a", "-", "5", "run", "--f"}));
  // Each of these would be read as something other than the value of `p`: "-f", "--help" and "-V"
  // as options, "run", its alias "go" and "help" as command words. As no `--` can protect them,
  // the call is refused and never turned into a line with another meaning.
  for (const char* arguments : {R"({"p": "-f"})", R"({"p": "--help"})", R"({"p": "run"})",
                                R"({"p": "go"})", R"({"p": "help"})", R"({"p": "-V"})"}) {
    const auto refused = cmdline::generate::call_words(run, json_of(arguments));
    ASSERT_FALSE(refused) << arguments;
    EXPECT_EQ(refused.error().code(), "unplaceable-value") << arguments;
    EXPECT_EQ(refused.error().property, "p") << arguments;
  }
  // The schema refuses what the server refuses: the pattern and the command words.
  const JsonValue schema = json_of(cmdline::generate::input_schema(run));
  const JsonValue& p = *schema.find("properties")->find("p");
  // Three alternatives: the empty string, a lone "-", or a first character other than "-". That
  // covers the option-like values; the command words need the separate `not` below.
  EXPECT_EQ(p.find("pattern")->text, "^(?:$|-$|[^-])");
  EXPECT_EQ(json_of(R"({"enum": ["help", "run", "go"]})"), *p.find("not"));
}

namespace shaped {
// One argument for each case: a fixed count of values, an open count that runs to the next option,
// a hidden flag, and a fixed count of a kind that has negative values.
constexpr cmdline::Arg args[] = {
    cmdline::option("point").values(2),
    cmdline::option("pick").values_until_option(1, cmdline::kAnyCount),
    cmdline::flag("secret").hidden(),
    cmdline::option("shift", cmdline::ValueKind::I32).values(2),
};
constexpr cmdline::Command root = cmdline::command("draw").args(args);
}  // namespace shaped

TEST(ToolCall, ValuesTakenTogetherAreOneArrayOrAPropertyNoCallGivesAndHiddenOnesNone) {
  const auto tools = cmdline::generate::tools_of(shaped::root);
  // The tree has no subcommands, so its root is the first tool; at() throws instead of reading
  // past the end if the list is empty.
  const cmdline::generate::Tool& draw = tools.at(0);
  const auto words = cmdline::generate::call_words(draw, json_of(R"({"point": ["-1", "b"]})"));
  ASSERT_TRUE(words) << words.error().message;
  // Only the first value is tied to the option with `=`, so "-1" can stand there as text. The
  // second is a word of its own and gets no such cover, which is why "-b" in that place is refused
  // below.
  EXPECT_EQ(*words, (std::vector<std::string>{"draw", "--point=-1", "b"}));
  // A negative number stands apart where the kind reads it as a value, as the line reads it.
  const auto shifted = cmdline::generate::call_words(draw, json_of(R"({"shift": [-1, -2]})"));
  ASSERT_TRUE(shifted) << shifted.error().message;
  EXPECT_EQ(*shifted, (std::vector<std::string>{"draw", "--shift=-1", "-2"}));
  cmdline::Matches matches;
  // The words go back through the parser itself. False means no error, so "-2" was read as the
  // second value of --shift and not as an option.
  EXPECT_FALSE(cmdline::match(shaped::root, *shifted, matches));
  struct Row {
    const char* arguments;
    const char* code;
  };
  // An array of the wrong length, one value or none where two are due, counts as a wrong type.
  // That is a different refusal from a value of the right type that has no place on the line.
  for (const Row& row : std::initializer_list<Row>{
           {R"({"point": ["a", "-b"]})", "unplaceable-value"},  // it would be an option
           {R"({"point": ["a"]})", "wrong-type"},
           {R"({"point": []})", "wrong-type"},
           {R"({"pick": ["a"]})", "unplaceable-value"},  // not carried into calls yet
           {R"({"secret": true})", "unknown-property"},  // hidden, as from help
       }) {
    const auto refused = cmdline::generate::call_words(draw, json_of(row.arguments));
    ASSERT_FALSE(refused) << row.arguments;
    EXPECT_EQ(refused.error().code(), row.code) << row.arguments;
  }
  const JsonValue schema = json_of(cmdline::generate::input_schema(draw));
  const JsonValue& point = *schema.find("properties")->find("point");
  // prefixItems gives each place in the array its own schema, so the second can carry the pattern
  // against option-like text. minItems and maxItems fix the length, which prefixItems alone leaves
  // open.
  EXPECT_EQ(point.find("prefixItems")->items.size(), 2u);
  EXPECT_EQ(point.find("prefixItems")->items[1].find("pattern")->text, "^(?:$|-$|[^-])");
  EXPECT_EQ(point.find("minItems")->text, "2");
  EXPECT_EQ(point.find("maxItems")->text, "2");
  const JsonValue& shift = *schema.find("properties")->find("shift");
  // The second number may be negative, so nothing is excluded there. `pick` stays listed but
  // carries a `not`, in step with the refusal above, while the hidden flag is missing from the
  // schema altogether.
  EXPECT_EQ(shift.find("prefixItems")->items[1].find("not"), nullptr);
  EXPECT_NE(schema.find("properties")->find("pick")->find("not"), nullptr);
  EXPECT_EQ(schema.find("properties")->find("secret"), nullptr);
}

TEST(ToolSchema, NamesStayUniqueAndValidInAnyTree) {
  // 20,000 commands whose words share their first 64 characters, and words that differ only in
  // characters a name may not hold: each tool keeps a name of its own.
  std::vector<std::string> words;
  // Cut to 64 characters, these words are all the same, so the names can differ only by a suffix,
  // and the suffix must take the place of some of the letters to stay within 64. Numbering that
  // tried again from 2 for every word would need about 200 million tries here.
  for (int i = 0; i < 20'000; ++i) words.push_back(std::string(64, 'w') + std::to_string(i));
  // These four all come to a_b, so three of them need a number.
  for (const char* word : {"a-b", "a.b", "a_b", "a b"}) words.emplace_back(word);
  std::vector<cmdline::Command> subs;
  for (const std::string& word : words) subs.push_back(cmdline::command(word));
  const cmdline::Command root = cmdline::command("t").subcommands(subs);
  const auto tools = cmdline::generate::tools_of(root);
  ASSERT_EQ(tools.size(), words.size() + 1);  // the root runs too
  std::set<std::string> unique;
  const std::regex valid{"^[a-zA-Z0-9_]{1,64}$"};
  for (const auto& tool : tools) {
    EXPECT_TRUE(std::regex_match(tool.name, valid)) << tool.name;
    unique.insert(tool.name);
  }
  EXPECT_EQ(unique.size(), tools.size());
  // A list whose properties met before (placed::root) reads back with the server's own reader,
  // which refuses a member named twice.
  for (const cmdline::Command* tree : {&placed::root, &kite::cli::root_command()}) {
    const auto list = cmdline::generate::read_json(cmdline::generate::tools_json(*tree));
    ASSERT_TRUE(list) << list.error().what;
    // The counts are compared as well, so a list that reads back well but has lost a tool still
    // fails.
    EXPECT_EQ(list->find("tools")->items.size(), cmdline::generate::tools_of(*tree).size());
  }
}

// A server for the engine's test grammar, and its answers read back as JSON.
class Server : public ::testing::Test {
 protected:
  // The answer to `message`, which must be one line of JSON, a JSON-RPC 2.0 response.
  JsonValue answer(std::string_view message) {
    const std::string text = server_.answer(message);
    EXPECT_FALSE(text.empty()) << message;
    // The first line feed must also be the last character, so there is exactly one and it ends the
    // text. For an empty text both sides wrap to npos and agree, which is why emptiness is checked
    // separately above.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    JsonValue response = json_of(text);
    EXPECT_EQ(response.find("jsonrpc")->text, "2.0") << text;
    // The member must be there even when its value is null, as it is for a message whose id could
    // not be used.
    EXPECT_NE(response.find("id"), nullptr) << text;
    // Exactly one of the two may be present. The comparisons differ only then; with both members
    // or with neither they are equal.
    EXPECT_NE(response.find("result") == nullptr, response.find("error") == nullptr) << text;
    return response;
  }
  // The error code of the answer to `message`, 0 for a result.
  int error_code(std::string_view message) {
    const JsonValue response = answer(message);
    const JsonValue* error = response.find("error");
    return error == nullptr ? 0 : static_cast<int>(error->find("code")->number);
  }
  // To be called once per test, since a second initialize is refused. The version asked for here
  // is one under which batches are not taken; the test of batches sends its own request instead.
  void initialize() {
    answer(R"({"jsonrpc": "2.0", "id": 0, "method": "initialize",
               "params": {"protocolVersion": "2025-06-18", "capabilities": {}}})");
  }
  // Both parts are pasted into the message as they are. `arguments` is JSON text of any type,
  // which lets a test send a string where an object is due; `tool` must need no escaping.
  JsonValue call(std::string_view tool, std::string_view arguments) {
    return answer(cmdline::generate::concat(
        R"({"jsonrpc": "2.0", "id": 1, "method": "tools/call", "params": {"name": ")", tool,
        R"(", "arguments": )", arguments, "}}"));
  }

  // The table to serve, then the name and version that come back in serverInfo.
  ToolServer server_{{cmdline::testing_grammar::tool, "tool", "2.0"}};
};

TEST_F(Server, InitializeAgreesOnAProtocolVersion) {
  struct Row {
    const char* asked;
    const char* agreed;
  };
  // A version the server knows is agreed as asked. An unknown one, older or newer, is no error:
  // the answer names the server's newest, and the client decides whether to go on.
  for (const Row& row : std::initializer_list<Row>{{"2024-11-05", "2024-11-05"},
                                                   {"2025-03-26", "2025-03-26"},
                                                   {"2025-06-18", "2025-06-18"},
                                                   {"2025-11-25", "2025-11-25"},
                                                   {"2023-01-01", "2025-11-25"},
                                                   {"9999-12-31", "2025-11-25"}}) {
    // A new server for each row, because a server takes only one initialize.
    ToolServer fresh{{cmdline::testing_grammar::tool, "tool", "2.0"}};
    const JsonValue response = json_of(fresh.answer(
        std::string{
            R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":")"} +
        row.asked + R"("}})"));
    const JsonValue& result = *response.find("result");
    EXPECT_EQ(result.find("protocolVersion")->text, row.agreed) << row.asked;
    EXPECT_EQ(result.find("serverInfo")->find("name")->text, "tool");
    EXPECT_EQ(result.find("serverInfo")->find("version")->text, "2.0");
    EXPECT_NE(result.find("capabilities")->find("tools"), nullptr);
  }
  // A missing version and missing params are both bad parameters, unlike an unknown version, which
  // gets an offer.
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})"), -32602);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})"), -32602);
  initialize();
  // The request is well formed; it is refused with -32600, not -32602, because the server is
  // already initialized.
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":2,"method":"initialize",
                           "params":{"protocolVersion":"2025-06-18"}})"),
            -32600);
}

TEST_F(Server, OnlyPingIsAnsweredBeforeInitialize) {
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"ping"})"), 0);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"), -32600);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/call",
                           "params":{"name":"bare"}})"),
            -32600);
  // The same server then answers the same tools/list with a result, so it was the state that
  // refused it and not the request.
  initialize();
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"), 0);
}

TEST_F(Server, ToolsListIsWhatKiteGenToolsPrints) {
  initialize();
  const JsonValue response = answer(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
  // Compared whole, so the server cannot drift from the list the generator prints. The answer is
  // kept in a named local because find() gives pointers into it.
  EXPECT_EQ(*response.find("result"),
            json_of(cmdline::generate::tools_json(cmdline::testing_grammar::tool)));
  const JsonValue& put = response.find("result")->find("tools")->items[0];
  EXPECT_EQ(put.find("name")->text, "put");
  EXPECT_EQ(put.find("description")->text, "Put a value");
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":{"cursor":"x"}})"),
            -32602);
}

TEST_F(Server, ACallIsAnsweredWithTheParseOrItsError) {
  initialize();
  // The u64 maximum is sent as a string of digits, the form meant for numbers that a client's
  // doubles would change.
  const JsonValue parsed = call("put", R"({"key": "k", "count": "18446744073709551615"})");
  ASSERT_NE(parsed.find("result"), nullptr);
  const JsonValue& result = *parsed.find("result");
  EXPECT_FALSE(result.find("isError")->boolean);
  const JsonValue& document = *result.find("structuredContent");
  // The text item holds the same document as structuredContent, written out as JSON, for clients
  // that read only text.
  EXPECT_EQ(json_of(result.find("content")->items[0].find("text")->text), document);
  EXPECT_EQ(result.find("content")->items[0].find("type")->text, "text");
  EXPECT_EQ(document.find("outcome")->text, "parsed");
  // The value was given as a string but comes back as a JSON number with every digit kept.
  EXPECT_EQ(json_of(R"({"name": "count", "property": "count", "level": 1,
                        "value": 18446744073709551615, "source": "given"})"),
            document.find("parsed")->find("fields")->items[2]);

  struct Row {
    const char* tool;
    const char* arguments;
    const char* code;
    const char* argument;
    const char* property;
    const char* other_property;
  };
  // Every failure of a call of a known tool is a result the model sees, naming properties:
  // those of the parse and those of a call refused before it became a line.
  for (const Row& row : std::initializer_list<Row>{
           {"put", "{}", "required-missing", "<KEY>", "key", ""},
           {"put", R"({"key": "k", "force": true, "quiet": true})", "conflict", "--quiet", "quiet",
            "force"},
           {"put", R"({"key": "k", "limit": 4294967296})", "invalid-value", "--limit <LIMIT>",
            "limit", ""},
           {"put", R"({"key": "k", "count": -1})", "invalid-value", "--count <COUNT>", "count", ""},
           {"put", R"({"key": "k", "count": "12abc"})", "invalid-value", "--count <COUNT>", "count",
            ""},
           {"put", R"({"key": "k", "file": ""})", "invalid-value", "--file <FILE>", "file", ""},
           {"rest", R"({"loud": true})", "required-missing", "<HEAD>", "head", ""},
           {"put", R"({"key": "k", "loud": true})", "unknown-property", "", "loud", ""},
           {"put", R"({"key": "k", "forse": true})", "unknown-property", "", "forse", ""},
           {"put", R"("key=k")", "arguments-not-object", "", "", ""},
           {"put", R"({"key": 7})", "wrong-type", "<KEY>", "key", ""},
           {"put", R"({"value": "v"})", "positional-gap", "<VALUE>", "value", "key"},
       }) {
    const JsonValue failed = call(row.tool, row.arguments);
    // These are results with isError set, not JSON-RPC errors, so a missing result must stop the
    // test before it is dereferenced.
    ASSERT_NE(failed.find("result"), nullptr) << row.arguments;
    const JsonValue& failure = *failed.find("result");
    EXPECT_TRUE(failure.find("isError")->boolean) << row.arguments;
    const JsonValue& error = *failure.find("structuredContent")->find("error");
    EXPECT_EQ(error.find("code")->text, row.code) << row.arguments;
    EXPECT_EQ(error.find("argument")->text, row.argument) << row.arguments;
    EXPECT_EQ(error.find("property")->text, row.property) << row.arguments;
    EXPECT_EQ(error.find("other_property")->text, row.other_property) << row.arguments;
    EXPECT_FALSE(error.find("message")->text.empty());
    // The document, then one sentence for the model naming the property.
    ASSERT_EQ(failure.find("content")->items.size(), 2u) << row.arguments;
    // For the row without a property the search is for an empty string, which is found at 0, so
    // that row asks only that the second item exists.
    EXPECT_NE(failure.find("content")->items[1].find("text")->text.find(row.property),
              std::string::npos)
        << row.arguments;
  }
  const JsonValue mistyped = call("put", R"({"key": "k", "forse": true})");
  EXPECT_EQ(
      mistyped.find("result")->find("structuredContent")->find("error")->find("suggestion")->text,
      "force");
  // No such tool, or no tool named: refused as parameters, with the name it must mean.
  EXPECT_EQ(answer(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"rets"}})")
                .find("error")
                ->find("message")
                ->text,
            R"(no tool "rets": it must mean "rest")");
  EXPECT_EQ(
      error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"nope"}})"),
      -32602);
  // A hidden command gets the same code as a name that does not exist.
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/call",
                           "params":{"name":"secret"}})"),
            -32602);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{}})"), -32602);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":[]})"), -32602);
}

TEST_F(Server, IdsOfEveryTypeAreEchoedOrRefused) {
  struct Row {
    const char* id;
    const char* echoed;  // the id in the answer, as JSON text
    int code;
  };
  // Strings and whole numbers are taken, and whole is judged by value: 2.5e3 is 2500 and passes,
  // 2.5 and 1.0e-1 do not. A number keeps its own spelling, even with more digits than 64 bits
  // hold. In strings the control characters stay escaped while the surrogate pair comes back as
  // the character itself. A refused id is answered as null, since it cannot be echoed.
  for (const Row& row : std::initializer_list<Row>{
           {"7", "7", 0},
           {"-3", "-3", 0},
           {"18446744073709551616123", "18446744073709551616123", 0},
           {"2.5e3", "2.5e3", 0},
           {"2.5", "null", -32600},
           {"1.0e-1", "null", -32600},
           {R"("abc")", R"("abc")", 0},
           {R"("")", R"("")", 0},
           {R"("q\"\u0000\n\ud83d\ude00")", R"("q\"\u0000\n😀")", 0},
           {"null", "null", -32600},
           {"true", "null", -32600},
           {"false", "null", -32600},
           {"{}", "null", -32600},
           {"[1]", "null", -32600},
       }) {
    const std::string text =
        server_.answer(std::string{R"({"jsonrpc":"2.0","method":"ping","id":)"} + row.id + "}");
    // Looks at the raw text, because the spelling is what counts. The comma after the id closes
    // it, so an answer with 71 would not pass for 7.
    EXPECT_NE(text.find(std::string{R"("id":)"} + row.echoed + ","), std::string::npos)
        << row.id << " -> " << text;
    const JsonValue response = json_of(text);
    const JsonValue* error = response.find("error");
    EXPECT_EQ(error == nullptr ? 0 : static_cast<int>(error->find("code")->number), row.code)
        << row.id;
  }
}

TEST_F(Server, MessagesThatAreNoRequestGetTheirError) {
  struct Row {
    const char* message;
    int code;
  };
  // -32700 is for text that is not JSON, which includes a member named twice, bytes that are not
  // UTF-8 and half of a surrogate pair. -32600 is for JSON that is no request; a batch falls here
  // because no version is agreed yet. -32601 is for an unknown method, and it comes even before
  // initialize, where a known method such as tools/list would get -32600.
  for (const Row& row : std::initializer_list<Row>{
           {"not json", -32700},
           {"{", -32700},
           {R"({"jsonrpc":"2.0","id":1,"method":"ping"} trailing)", -32700},
           {R"({"jsonrpc":"2.0","id":1,"id":2,"method":"ping"})", -32700},
           {"\"\xff\"", -32700},
           {"\xc3\x28", -32700},
           {R"("\ud800")", -32700},
           {"[]", -32600},
           {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", -32600},
           {"42", -32600},
           {"null", -32600},
           {R"({"id":1,"method":"ping"})", -32600},
           {R"({"jsonrpc":"1.0","id":1,"method":"ping"})", -32600},
           {R"({"jsonrpc":2.0,"id":1,"method":"ping"})", -32600},
           {R"({"jsonrpc":"2.0","id":1})", -32600},
           {R"({"jsonrpc":"2.0","id":1,"method":7})", -32600},
           {R"({"jsonrpc":"2.0","id":1,"method":"ping","params":"x"})", -32600},
           {R"({"jsonrpc":"2.0","id":1,"method":"tools/delete"})", -32601},
           {R"({"jsonrpc":"2.0","id":1,"method":""})", -32601},
       }) {
    EXPECT_EQ(error_code(row.message), row.code) << row.message;
  }
  // Notifications and responses are answered with nothing, known or not.
  for (const char* silent : {
           R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
           R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":1}})",
           R"({"jsonrpc":"2.0","method":"no/such/thing"})",
           R"({"jsonrpc":"2.0","id":5,"result":{}})",
           R"({"jsonrpc":"2.0","id":5,"error":{"code":1,"message":"m"}})",
           "",
           "  \r",
       }) {
    EXPECT_EQ(server_.answer(silent), "") << silent;
  }
}

// Lines read from a stream by the server's own loop, with every answer checked.
std::vector<JsonValue> served(const std::string& input, int expected_status = 0) {
  ToolServer server{{cmdline::testing_grammar::tool, "tool", "2.0"}};
  std::istringstream in{input};
  std::ostringstream out;
  EXPECT_EQ(cmdline::generate::serve_tools(server, in, out), expected_status);
  std::vector<JsonValue> answers;
  std::istringstream lines{out.str()};
  for (std::string line; std::getline(lines, line);) answers.push_back(json_of(line));
  return answers;
}

TEST(ServerStream, NestingDeepOrHugeAndInvalidTextAreRefusedAndTheServerGoesOn) {
  // Ping needs no initialize, so this shows in one line that the loop still reads and answers.
  const std::string ping = R"({"jsonrpc":"2.0","id":"after","method":"ping"})";
  // Deep arrays, a long run of braces, a number of three million digits, a string that its two
  // quotes push past the longest message, a stray continuation byte, a byte order mark, and zero
  // bytes. The last needs its length given, as the constructor from a C string would stop at the
  // first zero.
  const std::vector<std::string> hostile{
      std::string(100'000, '['),
      std::string(50'000, '{') + std::string(50'000, '}'),
      cmdline::generate::concat("[", std::string(3'000'000, '1')),
      cmdline::generate::concat("\"", std::string(cmdline::generate::kLongestMessage, 'x'), "\""),
      std::string("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\x80\"}"),
      std::string("\xef\xbb\xbf{}"),
      std::string("\0\0\0", 3),
  };
  for (const std::string& line : hostile) {
    const auto answers = served(line + "\n" + ping + "\n");
    // Exactly two answers: the bad line gets one, however long it is, and is not cut into pieces
    // that are each answered. Failure messages show only the first 40 characters.
    ASSERT_EQ(answers.size(), 2u) << line.substr(0, 40);
    EXPECT_NE(answers[0].find("error"), nullptr) << line.substr(0, 40);
    EXPECT_EQ(answers[1].find("id")->text, "after");
  }
}

TEST(ServerStream, AHugeStringWithinTheLimitIsTakenWhole) {
  const std::string key(1'000'000, 'k');
  // The adjacent literals are joined by the compiler before `+` runs, so the line feed between
  // them ends the first message.
  const auto answers = served(
      R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"put","arguments":{"key":")" +
      key + R"("}}})");  // the last line ends with the input, not a line feed
  ASSERT_EQ(answers.size(), 2u);
  const JsonValue& fields =
      *answers[1].find("result")->find("structuredContent")->find("parsed")->find("fields");
  EXPECT_EQ(fields.items[0].find("value")->text, key);
}

TEST(ServerStream, ABurstOfTenThousandRequestsIsAnsweredInOrder) {
  std::string input =
      R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})"
      "\n";
  constexpr int kRequests = 10'000;
  for (int i = 1; i <= kRequests; ++i) {
    // Half of the requests, the even ones, are pings. Of the odd ones, 1, 101, 201 and so on, 100
    // in all, ask for the list, and the other 4,900 are calls. All carry the same params, which
    // ping and tools/list accept without using them.
    const char* method = i % 2 == 0 ? "ping" : i % 100 == 1 ? "tools/list" : "tools/call";
    input += cmdline::generate::concat(
        R"({"jsonrpc":"2.0","id":)", std::to_string(i), R"(,"method":")", method,
        R"(","params":{"name":"put","arguments":{"key":"k)", std::to_string(i), "\"}}}\n");
  }
  const auto answers = served(input);
  // Checked before the loop, which indexes without bounds. The answer to initialize is at 0, so
  // request i is at index i.
  ASSERT_EQ(answers.size(), static_cast<std::size_t>(kRequests + 1));
  for (int i = 1; i <= kRequests; ++i) {
    ASSERT_EQ(answers[static_cast<std::size_t>(i)].find("id")->text, std::to_string(i));
    ASSERT_NE(answers[static_cast<std::size_t>(i)].find("result"), nullptr) << i;
  }
}

TEST(ServerStream, AMessageOfTheLimitEndingInCarriageReturnAndLineFeedIsTaken) {
  // Builds a valid ping of exactly `size` bytes by filling a string in its params. `size` must be
  // at least the length of head and tail together, as the unsigned subtraction would wrap.
  const auto ping_padded_to = [](std::size_t size) {
    const std::string head = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"p":")";
    const std::string tail = R"("}})";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  const std::string at_limit = ping_padded_to(cmdline::generate::kLongestMessage);
  // The carriage return does not count: the first line has the limit plus that one byte and is
  // taken. The second is one byte longer in the message itself and is refused, and the refusal is
  // -32600, not a parse error.
  const auto answers = served(at_limit + "\r\n" + ping_padded_to(at_limit.size() + 1) + "\r\n");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].find("result"), nullptr);
  EXPECT_EQ(answers[1].find("error")->find("code")->number, -32600);
}

// A stream buffer whose reading fails after what it holds, as a closed descriptor's does.
class FailingInput : public std::streambuf {
 public:
  // The text is moved into the member first and the get area is set on the member, since the
  // characters must stay in place for as long as the stream reads them.
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called only when the get area is used up, so the held text is read in full first. The stream's
  // reading functions catch the exception and set badbit, which tells a failed read from the end
  // of the input.
  int_type underflow() override { throw std::runtime_error("read failed"); }

 private:
  std::string text_;
};

TEST(ServerStream, AFailedReadEndsTheServerWithStatusTwoAndACutLineUnanswered) {
  ToolServer server{{cmdline::testing_grammar::tool, "tool", "2.0"}};
  // One whole line and the start of a second, so the failure comes in the middle of a message.
  FailingInput input{"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n{\"jsonrpc\":"};
  std::istream in{&input};
  std::ostringstream out;
  EXPECT_EQ(cmdline::generate::serve_tools(server, in, out), 2);
  // Compared byte for byte: the ping read before the failure has its answer, and the cut line adds
  // nothing, not even a parse error.
  EXPECT_EQ(out.str(), "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{}}\n");
}

TEST_F(Server, BatchesAreTakenWhereTheAgreedVersionAsksForThem) {
  // Five entries, one of each sort: a request, a notification, a tool call, an initialize, which
  // has no place in a batch, and a value that is no request at all.
  const std::string batch =
      R"([{"jsonrpc":"2.0","id":1,"method":"ping"},{"jsonrpc":"2.0","method":"x/y"},)"
      R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"bare"}},)"
      R"({"jsonrpc":"2.0","id":3,"method":"initialize","params":{"protocolVersion":"x"}}, 5])";
  // Before a version is agreed, none is taken.
  EXPECT_EQ(error_code(batch), -32600);
  // Sent by hand instead of through initialize(), because batches are taken only under this
  // version.
  answer(R"({"jsonrpc": "2.0", "id": 0, "method": "initialize",
             "params": {"protocolVersion": "2025-03-26", "capabilities": {}}})");
  const std::string text = server_.answer(batch);
  // The batch is answered as one line holding one array, not as a line for each entry.
  ASSERT_EQ(text.find('\n'), text.size() - 1) << text;
  const JsonValue answers = json_of(text);
  ASSERT_TRUE(answers.is(JsonValue::Type::Array)) << text;
  ASSERT_EQ(answers.items.size(), 4u) << text;  // the notification gets none
  EXPECT_EQ(answers.items[0].find("id")->text, "1");
  EXPECT_NE(answers.items[0].find("result"), nullptr);
  EXPECT_FALSE(answers.items[1].find("result")->find("isError")->boolean);
  EXPECT_EQ(answers.items[2].find("error")->find("code")->number, -32600);  // initialize
  EXPECT_EQ(answers.items[3].find("error")->find("code")->number, -32600);  // 5
  // An empty batch is an error answered with a single object, while a batch of notifications gets
  // no text at all, not an empty array.
  EXPECT_EQ(error_code("[]"), -32600);
  EXPECT_EQ(server_.answer(R"([{"jsonrpc":"2.0","method":"notifications/initialized"}])"), "");

  // Under a later version the same kind of batch is refused again, so the agreed version decides
  // and not merely the fact that one was agreed.
  ToolServer later{{cmdline::testing_grammar::tool, "tool", "2.0"}};
  later.answer(R"({"jsonrpc": "2.0", "id": 0, "method": "initialize",
                   "params": {"protocolVersion": "2025-06-18"}})");
  EXPECT_NE(later.answer(R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])").find("-32600"),
            std::string::npos);
}

TEST_F(Server, ACallPastTheCapsIsAnErrorResult) {
  initialize();
  std::string words = "[";
  // The `<=` makes one value more than the cap.
  for (std::size_t i = 0; i <= cmdline::generate::kMostCallValues; ++i) words += "\"w\",";
  // Writes the closing bracket over the last comma, so the text is a valid array.
  words.back() = ']';
  const JsonValue many = call("rest", R"({"head": "h", "words": )" + words + "}");
  EXPECT_TRUE(many.find("result")->find("isError")->boolean);
  EXPECT_EQ(many.find("result")->find("structuredContent")->find("error")->find("code")->text,
            "call-too-large");
  // Values within the cap that make an answer past its cap.
  const std::string long_word(4000, 'w');
  words = "[";
  // 6,000 words of 4,000 characters are about 24 million characters. The parse gives its values
  // back, so the answer grows with them.
  for (int i = 0; i < 6000; ++i) words += "\"" + long_word + "\",";
  words.back() = ']';
  const JsonValue large = call("rest", R"({"head": "h", "words": )" + words + "}");
  EXPECT_EQ(large.find("result")->find("structuredContent")->find("error")->find("code")->text,
            "answer-too-long");
  // A message of more values than any call needs is refused before it is read into a tree
  // (commas inside strings are no values).
  std::string tiny = "[";
  for (int i = 0; i < 300'000; ++i) tiny += "1,";
  tiny.back() = ']';
  // A ping takes any params, so the refusal can come only from the 300,000 values. The same number
  // of commas inside one string gets a normal answer.
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"p":)" + tiny + "}}"),
            -32600);
  EXPECT_EQ(error_code(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"p":")" +
                       std::string(300'000, ',') + R"("}})"),
            0);
}

TEST(ServerStream, AFailedWriteEndsTheServerWithStatusOne) {
  ToolServer server{{cmdline::testing_grammar::tool, "tool", "2.0"}};
  std::istringstream in{R"({"jsonrpc":"2.0","id":1,"method":"ping"})"
                        "\n"};
  std::ostringstream out;
  // The stream is bad before the server starts, so the very first answer cannot be written.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(cmdline::generate::serve_tools(server, in, out), 1);
  // With nothing to read and a good output the loop ends at once with 0, which sets the end of the
  // input apart from 1 for a failed write and 2 for a failed read.
  std::istringstream nothing{""};
  std::ostringstream fine;
  EXPECT_EQ(cmdline::generate::serve_tools(server, nothing, fine), 0);
  EXPECT_EQ(fine.str(), "");
}

}  // namespace
