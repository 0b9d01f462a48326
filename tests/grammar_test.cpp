// The kite grammar: every command family against tables of argument vectors, the declaration
// tables against the model, and the help listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands/tree.hpp"
#include "cli/parse.hpp"
#include "cli/version.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/style.hpp"

namespace {

using kite::cli::Cli;

// One line of the grammar table. The expected text is compared whole, so a success row fixes each
// field the debug text shows, while a failure row fixes only the kind of error; the wording of
// errors is left to MessageRow.
struct Row {
  std::vector<std::string> args;  // after "kite"
  // The debug text of the parsed command, or "error " and the ParseErrorKind.
  std::string expected;
};

// Every row type of this file names a command line by its words after "kite".
template <class AnyRow>
requires requires(const AnyRow& row) {
  // Limits the printer to types with an args member, so that it takes the three row structs and
  // leaves other types alone.
  row.args;
}
// GoogleTest finds PrintTo through the namespace of the row type and uses it to show the parameter
// of a failing case. It has to stay in the same namespace as the row structs to be found.
void PrintTo(const AnyRow& row, std::ostream* out) {
  *out << "kite";
  // The brackets keep empty words and words with spaces visible: {"setup", "testid", ""} prints as
  // kite [setup] [testid] [].
  for (const std::string& arg : row.args) *out << " [" << arg << "]";
}

// Puts the program name in front, because try_parse_args takes the whole line with "kite" as its
// first word. Callers must leave it out; help_of, further down, takes it included.
kite::cli::ParseResult parse_after_kite(const std::vector<std::string>& args) {
  std::vector<std::string> words{"kite"};
  words.insert(words.end(), args.begin(), args.end());
  return Cli::try_parse_args(words);
}

// Boils a parse down to one string so that success and failure can be compared in the same way.
// The row tests match it against a literal, and EveryArgumentFillsItsField compares two outcomes
// with each other.
std::string outcome(const std::vector<std::string>& args) {
  const auto parsed = parse_after_kite(args);
  if (!parsed) {
    // The kind is written with its own stream operator, so the names in the tables, such as
    // ValueRejected, are the ones that operator prints. Renaming one there means changing the rows
    // here.
    std::ostringstream kind;
    kind << parsed.error().kind;
    return "error " + kind.str();
  }
  // A parse may succeed without a command; the check keeps that case from being dereferenced and
  // gives it a text of its own, which a row expecting a command cannot match.
  return parsed->command ? kite::cli::debug_text(*parsed->command) : "no command";
}

// One fixture serves the Messaging, Hooks, Live and Utf8 tables. They run the same test body and
// differ only in their rows and in the prefix of the test name.
class GrammarRows : public testing::TestWithParam<Row> {};

TEST_P(GrammarRows, ParsesOrFails) {
  EXPECT_EQ(outcome(GetParam().args), GetParam().expected);
}

// The tail of Poll's debug text from the setup field to the closing brace, for rows that give no
// options. A row writes the opening, with id and mode, and adds this. A new field in Poll's debug
// text has to be added here and in the row that spells all fields out.
const std::string kPollDefaults =
    R"(setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })";

// A default replaces a missing word, not an empty one: setup testid gets mode "listen", but setup
// testid "" keeps "". The aliases deliver and ask come out as Send and Ring. 18446744073709551616
// is one more than 64 unsigned bits can hold, so it must be refused and not wrapped to 0. An
// option at the end of the line without its value counts as ValueRejected, not as a missing
// argument. The --all and --offline conflict is tried in both orders.
INSTANTIATE_TEST_SUITE_P(
    Messaging, GrammarRows,
    testing::Values(
        Row{{"setup", "testid"}, R"(Setup { id: "testid", mode: "listen" })"},
        Row{{"setup", "testid", ""}, R"(Setup { id: "testid", mode: "" })"},
        Row{{"setup"}, "error RequiredArgumentMissing"},
        Row{{"poll", "myid"}, R"(Poll { id: "myid", mode: "listen", )" + kPollDefaults},
        Row{{"poll", "--psyche", "myid", "--once", "wait", "--timeout", "0", "--pulse-interval=30",
             "--parent", "p", "--session-id", "s"},
            R"(Poll { id: "myid", mode: "wait", setup: false, live: false, psyche: true, timeout: 0, session_id: Some("s"), pulse_interval: Some(30), parent: Some("p"), once: true })"},
        Row{{"poll", "myid", "--timeout", "-1"}, "error ValueRejected"},
        Row{{"poll", "myid", "--timeout=-1"}, "error ValueRejected"},
        Row{{"poll", "myid", "--timeout", "1e3"}, "error ValueRejected"},
        Row{{"poll", "myid", "--timeout", ""}, "error ValueRejected"},
        Row{{"poll", "myid", "--timeout", "18446744073709551616"}, "error ValueRejected"},
        Row{{"poll", "myid", "--pulse-interval", "abc"}, "error ValueRejected"},
        Row{{"poll", "myid", "--timeout"}, "error ValueRejected"},
        Row{{"send", "target", "--reply-to", "myid"},
            R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
        Row{{"deliver", "target", "from", "--deferred"},
            R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
        Row{{"send", "target", "from", "third"}, "error UnexpectedArgument"},
        Row{{"send", "target", "--deferred=yes"}, "error UnexpectedArgument"},
        Row{{"deliver"}, "error RequiredArgumentMissing"},
        Row{{"ask", "target"}, R"(Ring { target: "target", from: None })"},
        Row{{"ring", "target", "--reply-to", "x"}, "error UnexpectedArgument"},
        Row{{"ring", "target", "--deferred"}, "error UnexpectedArgument"},
        Row{{"list", "--all", "--verbose", "--here"},
            "List { all: true, offline: false, here: true, verbose: true }"},
        Row{{"list", "--offline", "--all"}, "error ArgumentsConflict"},
        Row{{"list", "--all", "--offline"}, "error ArgumentsConflict"},
        Row{{"stop"}, "Stop { id: None, all: false }"},
        Row{{"stop", "myid", "--all"}, R"(Stop { id: Some("myid"), all: true })"},
        Row{{"stop", "myid", "other"}, "error UnexpectedArgument"},
        Row{{"cleanup-session", "--session-id", "x"}, "error UnexpectedArgument"},
        Row{{"signoff", "me", "yes"}, R"(Signoff { id: "me", has_psyche: Some("yes") })"},
        Row{{"signoff"}, "error RequiredArgumentMissing"},
        Row{{"stash"}, "error RequiredArgumentMissing"},
        Row{{"reply", "sender"}, R"(Reply { sender: "sender", my_id: None })"},
        Row{{"reply"}, "error RequiredArgumentMissing"}, Row{{"whoami"}, "Whoami"},
        Row{{"whoami", "extra"}, "error UnexpectedArgument"},
        Row{{"gsd-setup", "extra"}, "error UnexpectedArgument"},
        Row{{"session-resume", "extra"}, "error UnexpectedArgument"},
        Row{{"plugin-session-start"}, "PluginSessionStart"},
        Row{{"plugin-session-start", "extra"}, "error UnexpectedArgument"},
        Row{{"foobar"}, "error SubcommandUnrecognized"},
        Row{{"Send", "x"}, "error SubcommandUnrecognized"}));

// Options of new-alarm count only until the first message word: after "hello", --message-file is
// plain message text, while before any message word it is still an option and needs its value. For
// _psyche-wrapper, 4294967295 is the largest 32-bit unsigned value and the next number is refused.
// Its period "-1" fails as an unexpected argument, because a leading dash makes the word look like
// an option, whereas "x" reaches the number check and is rejected there.
INSTANTIATE_TEST_SUITE_P(
    Hooks, GrammarRows,
    testing::Values(
        Row{{"new-alarm", "me", "5m"},
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })"},
        Row{{"new-alarm", "--message-file", "body.txt", "me", "5m"},
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("body.txt"), message: [] })"},
        Row{{"new-alarm", "me", "5m", "hello", "--message-file", "body.txt"},
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["hello", "--message-file", "body.txt"] })"},
        Row{{"new-alarm", "me", "5m", "--message-file"}, "error ValueRejected"},
        Row{{"new-alarm", "me", "5m", "--message-file", ""}, "error ValueRejected"},
        Row{{"new-alarm", "me"}, "error RequiredArgumentMissing"},
        Row{{"version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
        Row{{"version-remind"}, "error RequiredArgumentMissing"},
        Row{{"version-remind", "a", "b"}, "error UnexpectedArgument"},
        Row{{"hook-subagent-start"}, "HookSubagentStart"},
        Row{{"hook-subagent-stop"}, "HookSubagentStop"}, Row{{"hook-check"}, "HookCheck"},
        Row{{"hook-idle"}, "HookIdle"}, Row{{"hook-prompt"}, "HookPrompt"},
        Row{{"hook-check", "extra"}, "error UnexpectedArgument"},
        Row{{"list-working"}, "ListWorking { self_id: None }"},
        Row{{"list-working", "me", "two"}, "error UnexpectedArgument"},
        Row{{"_psyche-wrapper", "me", "480", "3", "sess"},
            R"(PsycheWrapper { self_id: "me", period: 480, gen: 3, session_name: "sess", pulse_psyche: "0" })"},
        Row{{"_psyche-wrapper", "me", "480", "4294967295", "sess", "yes"},
            R"(PsycheWrapper { self_id: "me", period: 480, gen: 4294967295, session_name: "sess", pulse_psyche: "yes" })"},
        Row{{"_psyche-wrapper", "me", "480", "4294967296", "sess"}, "error ValueRejected"},
        Row{{"_psyche-wrapper", "me", "-1", "3", "sess"}, "error UnexpectedArgument"},
        Row{{"_psyche-wrapper", "me", "x", "3", "sess"}, "error ValueRejected"},
        Row{{"_psyche-wrapper", "me", "480", "3"}, "error RequiredArgumentMissing"},
        Row{{"_psyche-wrapper", "me", "480", "3", "sess", "1", "extra"},
            "error UnexpectedArgument"},
        Row{{"_spine-wrapper", "s", "t"}, R"(SpineWrapper { spine_id: "s", touch_id: "t" })"},
        Row{{"_touch-wrapper", "s", "t"}, R"(TouchWrapper { spine_id: "s", touch_id: "t" })"},
        Row{{"_touch-wrapper", "s"}, "error RequiredArgumentMissing"},
        Row{{"_spine-wrapper", "s", "t", "u"}, "error UnexpectedArgument"},
        Row{{"doctor", "--force"}, "error UnexpectedArgument"},
        Row{{"doctor", "extra"}, "error UnexpectedArgument"},
        Row{{"_echo-commune", "uuid", "--force", "me", "ps", "--forward-to-self"},
            R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "uuid", self_id: "me", psyche_id: "ps" })"},
        Row{{"_echo-commune", "uuid", "me"}, "error RequiredArgumentMissing"},
        Row{{"_echo-commune", "uuid", "me", "ps", "--fix"}, "error UnexpectedArgument"},
        Row{{"_echo-commune", "uuid", "me", "ps", "four"}, "error UnexpectedArgument"}));

// A leading plus is allowed in numbers, so "+7" gives 7, and pulse-wait accepts the largest 64-bit
// value but not the next. The -m option belongs to live signoff alone; the top-level signoff
// refuses it. In amend-signoff the first message word decides: after "note", --all and -m are kept
// as text, but --all straight after the id is taken for an option and refused.
INSTANTIATE_TEST_SUITE_P(
    Live, GrammarRows,
    testing::Values(
        Row{{"live"}, "error HelpOnEmpty"}, Row{{"live", "foobar"}, "error SubcommandUnrecognized"},
        Row{{"live", "start", "quill", "--period", "+7"},
            R"(Live { command: Start { id: "quill", period: Some(7), pulse_psyche: false } })"},
        Row{{"live", "start", "--pulse-psyche", "quill"},
            R"(Live { command: Start { id: "quill", period: None, pulse_psyche: true } })"},
        Row{{"live", "start", "quill", "--period", "-5"}, "error ValueRejected"},
        Row{{"live", "start", "quill", "--period"}, "error ValueRejected"},
        Row{{"live", "start"}, "error RequiredArgumentMissing"},
        Row{{"live", "stop", "myid", "--all"},
            R"(Live { command: Stop { id: Some("myid"), all: true } })"},
        Row{{"live", "stop"}, "Live { command: Stop { id: None, all: false } }"},
        Row{{"live", "list", "--offline", "--here", "--verbose"},
            "Live { command: List { all: false, offline: true, here: true, verbose: true } }"},
        Row{{"live", "list", "--all", "--offline"}, "error ArgumentsConflict"},
        Row{{"live", "list", "--offline", "--all"}, "error ArgumentsConflict"},
        Row{{"live", "commune", "a", "b"}, "error UnexpectedArgument"},
        Row{{"live", "pulse-wait", "18446744073709551615"},
            "Live { command: PulseWait { seconds: 18446744073709551615 } }"},
        Row{{"live", "pulse-wait", "18446744073709551616"}, "error ValueRejected"},
        Row{{"live", "pulse-wait"}, "error RequiredArgumentMissing"},
        Row{{"live", "list-psyches", "extra"}, "error UnexpectedArgument"},
        Row{{"live", "psyche-download"}, "Live { command: PsycheDownload { self_id: None } }"},
        Row{{"live", "clear-psyche"}, "Live { command: ClearPsyche { self_id: None } }"},
        Row{{"live", "suppress-drift", "quill", "proj"},
            R"(Live { command: SuppressDrift { self_id: "quill", project: "proj" } })"},
        Row{{"live", "suppress-drift", "quill"}, "error RequiredArgumentMissing"},
        Row{{"live", "revive", "quill", "--pulse-psyche"},
            R"(Live { command: Revive { id: "quill", period: None, pulse_psyche: true } })"},
        Row{{"live", "boot-spine", "s"}, R"(Live { command: BootSpine { id: "s" } })"},
        Row{{"live", "boot-spine"}, "error RequiredArgumentMissing"},
        Row{{"live", "signoff", "quill", "yes", "-m", "bye"},
            R"(Live { command: Signoff { id: "quill", has_psyche: Some("yes"), message: Some("bye") } })"},
        Row{{"live", "signoff", "quill", "--message", "bye bye"},
            R"(Live { command: Signoff { id: "quill", has_psyche: None, message: Some("bye bye") } })"},
        Row{{"live", "signoff", "quill", "-m"}, "error ValueRejected"},
        Row{{"signoff", "quill", "-m", "bye"}, "error UnexpectedArgument"},
        Row{{"live", "amend-signoff", "quill", "note", "--all", "-m"},
            R"(Live { command: AmendSignoff { self_id: "quill", message: ["note", "--all", "-m"] } })"},
        Row{{"live", "amend-signoff", "quill"},
            R"(Live { command: AmendSignoff { self_id: "quill", message: [] } })"},
        Row{{"live", "amend-signoff", "quill", "--all", "note"}, "error UnexpectedArgument"},
        Row{{"live", "amend-signoff"}, "error RequiredArgumentMissing"},
        Row{{"live", "fork", "src", "new", "--period", "5"},
            R"(Live { command: Fork { src: "src", new_id: "new", period: Some(5), pulse_psyche: false } })"},
        Row{{"live", "fork", "src"}, "error RequiredArgumentMissing"},
        Row{{"live", "pick-spec"}, "Live { command: PickSpec { resolve: None } }"},
        Row{{"live", "pick-spec", "--resolve", "name"},
            R"(Live { command: PickSpec { resolve: Some("name") } })"},
        Row{{"live", "pick-spec", "--resolve"}, "error ValueRejected"},
        Row{{"live", "setup"}, "error SubcommandUnrecognized"}));

// Valid UTF-8 of every length (one to four bytes) is taken as it stands, wherever a word goes.
INSTANTIATE_TEST_SUITE_P(
    Utf8, GrammarRows,
    testing::Values(
        Row{{"send", "café", "Ωmega", "--reply-to", "€uro"},
            R"(Send { target: "café", from: Some("Ωmega"), reply_to: Some("€uro"), deferred: false })"},
        Row{{"setup", "日本", "𝄞"}, R"(Setup { id: "日本", mode: "𝄞" })"},
        Row{{"live", "amend-signoff", "ñ", "é", "€", "𝄞", "a"},
            R"(Live { command: AmendSignoff { self_id: "ñ", message: ["é", "€", "𝄞", "a"] } })"},
        Row{{"new-alarm", "me", "5m", "--message-file", "ñotes/ü.txt", "Привет"},
            R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("ñotes/ü.txt"), message: ["Привет"] })"},
        Row{{"ñandú"}, "error SubcommandUnrecognized"},
        Row{{"live", "stärt"}, "error SubcommandUnrecognized"}));

// Where the reason is the point, the whole message.
struct MessageRow {
  std::vector<std::string> args;  // after "kite"
  // Compared whole and exactly, so any change to the wording, the argument labels or the number
  // limits in a message must be made in these rows too.
  std::string message;
};

class MessageRows : public testing::TestWithParam<MessageRow> {};

// Checks the text alone, not the kind of error, which the GrammarRows tables cover.
TEST_P(MessageRows, SayWhy) {
  const auto parsed = parse_after_kite(GetParam().args);
  // Ends the test here if the line parsed after all, since the next step reads an error that a
  // successful result does not have.
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message, GetParam().message);
}

// Missing arguments are reported together in one message, as _spine-wrapper shows with both of its
// ids. A word with a leading dash is not taken as an option's value, and the message depends on
// that word: after --reply-to, the undeclared "-me" is quoted back with the reason, while the
// declared --deferred gives the plain message that a value is required.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageRows,
    testing::Values(
        MessageRow{{"new-alarm", "me", "5m", "--message-file="},
                   "invalid value '' for '--message-file <MESSAGE_FILE>': a path may not be empty"},
        MessageRow{{"poll", "me", "--timeout", "5s"},
                   "invalid value '5s' for '--timeout <TIMEOUT>': expected a whole number from 0 "
                   "to 18446744073709551615"},
        MessageRow{{"_psyche-wrapper", "me", "1", "4294967296", "s"},
                   "invalid value '4294967296' for '<GEN>': expected a whole number from 0 to "
                   "4294967295"},
        MessageRow{{"ñandú"}, "unrecognized subcommand 'ñandú'"},
        MessageRow{{"send", "x", "--deferred=yes"},
                   "unexpected value 'yes' for '--deferred': it takes no value"},
        MessageRow{{"_spine-wrapper"},
                   "the following required arguments were not provided: <SPINE_ID>, <TOUCH_ID>"},
        MessageRow{{"send", "x", "--reply-to", "-me"},
                   "the word '-me' after '--reply-to <REPLY_TO>' begins with '-', so it is not "
                   "taken as its value"},
        MessageRow{{"send", "x", "--reply-to", "--deferred"},
                   "a value is required for '--reply-to <REPLY_TO>' but none was supplied"}));

// The one declared word a slip must mean: another case, a single dash, an unambiguous
// beginning, or edits within a third of the word; hidden commands and unshown aliases never.
struct SuggestionRow {
  std::vector<std::string> args;  // after "kite"
  std::string suggestion;         // "" for none
};

class SuggestionRows : public testing::TestWithParam<SuggestionRow> {};

// The suggestion is a field of its own in the error, separate from the message. Rows expecting ""
// matter as much as the others: they hold the parser to silence when no single word is clearly
// meant.
TEST_P(SuggestionRows, NameTheWordMeant) {
  const auto parsed = parse_after_kite(GetParam().args);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().suggestion, GetParam().suggestion);
}

// A third of a four-letter word allows one edit. "sedn" is one swap of neighbours away from
// "send", so a swap has to count as a single edit, while "snde" needs two and gets nothing.
// "reebot" is two edits from the six-letter "reboot", just within the limit. "li" begins list,
// live and list-working, so none is offered; "list-p" begins only list-psyches.
INSTANTIATE_TEST_SUITE_P(
    Suggestions, SuggestionRows,
    testing::Values(
        // Edits: within a third of the word's length, and just past it.
        SuggestionRow{{"sedn"}, "send"}, SuggestionRow{{"reebot"}, "reboot"},
        SuggestionRow{{"snde"}, ""}, SuggestionRow{{"lsit"}, "list"}, SuggestionRow{{"xyz"}, ""},
        SuggestionRow{{"live", "strat"}, "start"}, SuggestionRow{{"live", "stat"}, "start"},
        SuggestionRow{{"send", "x", "--defered"}, "--deferred"},
        SuggestionRow{{"live", "list", "--ofline"}, "--offline"},
        // Another case.
        SuggestionRow{{"LIVE"}, "live"}, SuggestionRow{{"Send", "x"}, "send"},
        SuggestionRow{{"list", "--VERBOSE"}, "--verbose"},
        // A long option given one dash.
        SuggestionRow{{"poll", "me", "-timeout", "5"}, "--timeout"},
        SuggestionRow{{"stop", "-all"}, "--all"}, SuggestionRow{{"live", "list", "-all"}, "--all"},
        // The beginning of one word only; of several, none.
        SuggestionRow{{"cleanup"}, "cleanup-session"},
        SuggestionRow{{"send", "x", "--reply"}, "--reply-to"},
        SuggestionRow{{"plugin"}, "plugin-session-start"}, SuggestionRow{{"li"}, ""},
        SuggestionRow{{"live", "s"}, ""}, SuggestionRow{{"live", "psyche"}, "psyche-download"},
        SuggestionRow{{"live", "list-p"}, "list-psyches"},
        // Never a hidden command or an unshown alias.
        SuggestionRow{{"signof", "x"}, ""}, SuggestionRow{{"_psyche"}, ""},
        SuggestionRow{{"delivr", "x"}, ""}, SuggestionRow{{"HOOK-CHECK"}, ""}));

// The declaration tables against the model. The rule for a field is the engine's
// (cmdline/record.hpp, its faults in record_test) and declared_model.hpp applies it to kite's
// groups at compile time (tests/compile_fail shows it refusing each kind of disagreement); here
// the parse shows it holds: every argument of every command reaches its record, each value its
// field.

struct Reached {
  std::vector<std::string> words;  // the command's path below "kite"
  // Points into the declaration tree and does not own it. The pointers are used after collect has
  // returned, so the tree must be one that lasts and not a temporary.
  const cmdline::Command* command;
};

// Walks the tree depth first, a command before its subcommands, and appends to out. Hidden
// commands are taken too, since their arguments must reach their fields just as well.
void collect(const cmdline::Command& command, std::vector<std::string> words,
             std::vector<Reached>& out) {
  // A command that needs a subcommand, as live does, cannot parse by itself, so it is not
  // recorded; the loop below still goes on to its subcommands.
  if (!command.requires_subcommand) out.push_back({words, &command});
  for (const cmdline::Command& sub : command.subcommand_list) {
    // A fresh copy for each subcommand, so that the word of one does not stay in the path of the
    // next.
    std::vector<std::string> below = words;
    below.emplace_back(sub.word);
    collect(sub, std::move(below), out);
  }
}

// The command's line with the argument at `index` given `value` ("" for a flag left out), and
// every other required argument, and every positional before the one given, given "1".
std::vector<std::string> line_with(const Reached& reached, std::size_t index,
                                   std::string_view value) {
  std::vector<std::string> line = reached.words;
  const auto args = reached.command->arg_list;
  // A positional is known only by its place, so whatever stands before the one under test must be
  // filled, even if it is optional. An option has a name and needs only the required positionals.
  const bool given_positional = !args[index].is_named();
  // Positionals go first, in the order they are declared. To try the second one of send with "7",
  // the line becomes send 1 7.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].is_named()) continue;
    if (i == index) {
      line.emplace_back(value);
    } else if (args[i].is_required || (given_positional && i < index)) {
      line.emplace_back("1");
    }
  }
  // Options follow the positionals. That works for new-alarm as well, where message words would
  // swallow a later option: the optional message is filled only when it is itself under test, so
  // --message-file gives new-alarm 1 1 --message-file 7.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Leaves out each option that is neither under test nor required, so that the two lines being
    // compared carry nothing else that could fail or conflict.
    if (!args[i].is_named() || (i != index && !args[i].is_required)) continue;
    // An empty value means the flag is off, which is shown by not naming it at all.
    if (i == index && value.empty()) continue;
    line.push_back("--" + cmdline::long_name(args[i]));
    // A flag is written as its name alone; the text passed for it serves only to say that it is
    // on. An option with a value gets that value as the next word, as in --timeout 7.
    if (args[i].takes_value()) line.emplace_back(i == index ? value : "1");
  }
  return line;
}

// Parses two lines for each argument that differ only in that argument and expects different debug
// texts. For a flag the pair is, for example, stop and stop --all; for a valued option, --timeout
// 1 and --timeout 7.
TEST(Declarations, EveryArgumentFillsItsField) {
  std::vector<Reached> commands;
  collect(kite::cli::root_command(), {}, commands);
  // Guards against passing on nothing: if the walk found no commands, the loops below would check
  // nothing and still succeed.
  ASSERT_GT(commands.size(), 40u);
  for (const Reached& reached : commands) {
    for (std::size_t index = 0; index < reached.command->arg_list.size(); ++index) {
      const cmdline::Arg& arg = reached.command->arg_list[index];
      // Names the command and argument in any failure below, since all the combinations run within
      // a single test.
      SCOPED_TRACE(std::string{reached.command->word} + " " + std::string{arg.id});
      // Digits are values of every kind; the two lines differ only in what the argument got.
      const std::string one = outcome(line_with(reached, index, arg.takes_value() ? "1" : ""));
      // For a flag, "x" is just any text that is not empty; line_with does not put it on the line.
      const std::string other = outcome(line_with(reached, index, arg.takes_value() ? "7" : "x"));
      // Both lines must parse before the comparison means anything: an error text also differs
      // from a command's text and would look like a value that arrived.
      EXPECT_FALSE(one.starts_with("error ")) << one;
      EXPECT_FALSE(other.starts_with("error ")) << other;
      // Equal texts mean that changing the argument changed nothing in the parsed command, so a
      // declared argument is not connected to a field that the debug text shows.
      EXPECT_NE(one, other) << "the value given to " << arg.id << " reaches no field";
    }
  }
}

TEST(Declarations, AreSound) {
  // The checker returns its complaints as a list. Comparing it with an empty list, rather than
  // testing for emptiness, prints the complaints when the test fails.
  EXPECT_EQ(check_declaration(kite::cli::root_command()), std::vector<std::string>{});
}

// Help.

std::string help_of(std::vector<std::string> words) {
  // Help comes back as a failed parse whose message is the help text. A line that parses normally
  // therefore yields an empty string. The words must begin with "kite" here.
  const auto parsed = Cli::try_parse_args(words);
  return parsed ? std::string{} : parsed.error().message;
}

// The command words a help text lists, in order.
std::vector<std::string> listed_commands(const std::string& help) {
  // Collects the first word of each line between the "Commands:" heading and the next empty line.
  // It relies on each command taking exactly one line: a description wrapped onto a second line
  // would add its first word to the list.
  std::vector<std::string> words;
  std::istringstream lines{help};
  std::string line;
  bool in_commands = false;
  while (std::getline(lines, line)) {
    if (line == "Commands:") {
      in_commands = true;
    } else if (line.empty()) {
      // An empty line ends the section, so the options listed in other sections are not mistaken
      // for commands.
      in_commands = false;
    } else if (in_commands) {
      std::istringstream fields{line};
      std::string word;
      fields >> word;
      words.push_back(word);
    }
  }
  return words;
}

TEST(Help, RootListsTheVisibleCommandsInOrder) {
  const std::vector<std::string> expected{
      "setup",     "poll",      "send",           "ring",
      "list",      "whoami",    "stop",           "cleanup-session",
      "gsd-setup", "reboot",    "session-resume", "plugin-session-start",
      "live",      "new-alarm", "list-working",   "doctor"};
  // The option, the help command and the bare program name must all give the same listing. The
  // order counts, because the vectors are compared element by element.
  EXPECT_EQ(listed_commands(help_of({"kite", "--help"})), expected);
  EXPECT_EQ(listed_commands(help_of({"kite", "help"})), expected);
  EXPECT_EQ(listed_commands(help_of({"kite"})), expected);
}

// A visible subcommand added to live or taken away changes this list and also the page count in
// NoLineIsWiderThanTheTerminal.
TEST(Help, LiveListsItsFifteenSubcommandsInOrder) {
  const std::vector<std::string> expected{
      "start",           "stop",         "list",           "commune", "pulse-wait", "list-psyches",
      "psyche-download", "clear-psyche", "suppress-drift", "revive",  "boot-spine", "signoff",
      "amend-signoff",   "fork",         "pick-spec"};
  EXPECT_EQ(listed_commands(help_of({"kite", "live", "--help"})), expected);
  EXPECT_EQ(listed_commands(help_of({"kite", "help", "live"})), expected);
  // A bare kite live is an error of kind HelpOnEmpty, as the Live rows show, yet its message must
  // still carry the full listing.
  EXPECT_EQ(listed_commands(help_of({"kite", "live"})), expected);
}

// A request for version or help is reported through the error side of the result, so a caller has
// to look at the kind to tell it from a real mistake.
TEST(Help, VersionAndHelpComeBackAsRequests) {
  const auto version = Cli::try_parse_args({"kite", "--version"});
  ASSERT_FALSE(version);
  EXPECT_EQ(version.error().kind, kite::cli::ParseErrorKind::VersionRequested);
  EXPECT_EQ(version.error().message, "kite " + std::string{kite::cli::kVersion} + "\n");
  // Help asked for inside a group looks its words up from that group: kite live help start leads
  // to the page of kite live start.
  const auto help = Cli::try_parse_args({"kite", "live", "help", "start"});
  ASSERT_FALSE(help);
  EXPECT_EQ(help.error().kind, kite::cli::ParseErrorKind::HelpRequested);
  // Calling rfind with position 0 can match only at the start, so this is a prefix test. It fixes
  // the description and the usage line and leaves the rest of the page free to change.
  EXPECT_EQ(help.error().message.rfind(
                "Start a live agent\n\nUsage: kite live start [OPTIONS] <ID>\n", 0),
            0u);
}

// The help command answers for itself where it stands, as git's does ("git help help"), and
// the help a terminal writes again from the words of the path is the same text.
TEST(Help, TheHelpCommandHasAHelpOfItsOwn) {
  // The second and third rows reach the same command by two routes, help live help and live help
  // help, and must show the same usage line.
  const struct {
    std::vector<std::string> line;
    std::string usage;
  } rows[] = {
      {{"kite", "help", "help"}, "Usage: kite help [COMMAND]...\n"},
      {{"kite", "help", "live", "help"}, "Usage: kite live help [COMMAND]...\n"},
      {{"kite", "live", "help", "help"}, "Usage: kite live help [COMMAND]...\n"},
  };
  for (const auto& row : rows) {
    const auto parsed = Cli::try_parse_args(row.line);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().kind, kite::cli::ParseErrorKind::HelpRequested);
    cmdline::Matches matches;
    // Calls the engine directly, below the kite layer, to compare the two. The sense is reversed
    // here: match returns something true when there is an error, whereas try_parse_args gives
    // something false.
    const auto error = cmdline::match(kite::cli::root_command(), row.line, matches);
    ASSERT_TRUE(error) << row.line.size();
    EXPECT_EQ(error->reason, cmdline::ErrorReason::HelpRequested);
    EXPECT_EQ(error->message.rfind(
                  "Print the help of the command the words after it lead to\n\n" + row.usage, 0),
              0u)
        << error->message;
    // The kite layer must hand the engine's text on unchanged.
    EXPECT_EQ(parsed.error().message, error->message);
    // The error carries the words of the path it resolved. Rendering the help again from those
    // words must give the same text, which is what lets a caller lay the page out anew later.
    EXPECT_EQ(cmdline::help_text(kite::cli::root_command(), "kite", error->command_words),
              error->message);
  }
  // Nothing stands below it.
  cmdline::Matches matches;
  // The second "help" names the help command itself, which has no subcommands, so the "live" after
  // it cannot be resolved and must be the word the error names.
  const std::vector<std::string> below{"kite", "help", "help", "live"};
  const auto error = cmdline::match(kite::cli::root_command(), below, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, cmdline::ErrorReason::UnknownSubcommand);
  EXPECT_EQ(error->word, "live");
}

// Every command's help holds each of its declared texts whole, so a renderer that wrapped, cut
// or escaped them would show here.
void expect_help_shows_declared_texts(std::vector<std::string> path,
                                      const cmdline::Command& command) {
  std::vector<std::string> words = path;
  words.push_back("--help");
  const std::string help = help_of(words);
  // The trace shows the command the page belongs to, which is the word before "--help": for kite
  // live --help there are three words, and index 1 is "live". The path holds at least "kite", so
  // the index is valid.
  SCOPED_TRACE(words[words.size() - 2]);
  // The page must open with the command's own description followed directly by a line break.
  EXPECT_EQ(help.rfind(std::string{command.about_text} + "\n", 0), 0u);
  for (const cmdline::Arg& arg : command.arg_list) {
    if (!arg.help_text.empty()) {
      EXPECT_NE(help.find(arg.help_text), std::string::npos) << arg.id;
    }
    if (arg.default_text) {
      // A declared default must appear in this exact bracketed form, whether or not the argument
      // has a help text.
      EXPECT_NE(help.find("[default: " + std::string{*arg.default_text} + "]"), std::string::npos);
    }
  }
  for (const cmdline::Command& sub : command.subcommand_list) {
    // A hidden subcommand is not expected in its parent's page, but the recursion below still
    // visits it, so asking for its own help must work.
    if (!sub.is_hidden) {
      EXPECT_NE(help.find(sub.about_text), std::string::npos) << sub.word;
    }
    // Copied so that each subcommand extends its parent's path and not that of the sibling before
    // it.
    auto deeper = path;
    deeper.emplace_back(sub.word);
    expect_help_shows_declared_texts(deeper, sub);
  }
}

TEST(Help, ShowsEveryDeclaredTextWhole) {
  expect_help_shows_declared_texts({"kite"}, kite::cli::root_command());
}

TEST(Help, NeverListsHiddenCommandsOrAliases) {
  const std::string help = help_of({"kite", "--help"});
  // The list mixes whole names, beginnings of names such as "hook-", and words that would open the
  // description of a command that ought to be hidden.
  for (const char* hidden : {"signoff", "stash", "reply", "version-remind", "hook-", "_psyche",
                             "deliver", "ask", "Deprecated", "Hidden:"}) {
    // Catches an entry at the usual two-space indent at the start of a line, even if the name goes
    // on, as "hook-" does in hook-check.
    EXPECT_EQ(help.find(std::string{"\n  "} + hidden), std::string::npos) << hidden;
    // Catches the word after two spaces anywhere in a line, so also in the description column, but
    // only when a space follows it.
    EXPECT_EQ(help.find(std::string{"  "} + hidden + " "), std::string::npos) << hidden;
  }
}

}  // namespace

namespace {

// Every help page of kite (the root, each visible command, live and each of its subcommands)
// fits a terminal of any width from 20 columns up, coloured or not.
void visible_paths(const cmdline::Command& command, std::vector<const cmdline::Command*>& chain,
                   std::vector<std::vector<const cmdline::Command*>>& out) {
  // The chain is shared by the whole walk and holds the commands from the root down to the current
  // one. Each call adds one entry and removes it again at the end, so the caller finds it
  // unchanged.
  chain.push_back(&command);
  // Stores a copy of the chain, which later pushes and pops do not affect.
  out.push_back(chain);
  for (const cmdline::Command& sub : command.subcommand_list) {
    // Skipping a hidden command skips everything below it too.
    if (!sub.is_hidden) visible_paths(sub, chain, out);
  }
  chain.pop_back();
}

class KiteHelpWidths : public testing::TestWithParam<std::size_t> {};

TEST_P(KiteHelpWidths, NoLineIsWiderThanTheTerminal) {
  const std::size_t width = GetParam();
  std::vector<const cmdline::Command*> chain;
  std::vector<std::vector<const cmdline::Command*>> paths;
  visible_paths(kite::cli::root_command(), chain, paths);
  // The root, its 16 visible commands and the 15 subcommands of live make 32 pages. A new visible
  // command must be counted here, and the check also shows that the walk did not miss a branch.
  ASSERT_EQ(paths.size(), 1u + 16u + 15u);
  for (const auto& path : paths) {
    for (const bool colour : {false, true}) {
      // Renders directly with a given width and colour setting instead of going through the
      // parser, so the result does not depend on the terminal the tests run in.
      const std::string help =
          cmdline::help_text(cmdline::CommandPath{"kite", path}, cmdline::Style{width, colour});
      std::istringstream lines{help};
      for (std::string line; std::getline(lines, line);) {
        // Measured in display columns and not with line.size(), because colour sequences and
        // multi-byte characters make the byte count differ from the space a line takes up. The
        // message names the page and quotes the line.
        EXPECT_LE(cmdline::display_width(line), width)
            << cmdline::path_text(cmdline::CommandPath{"kite", path}) << ": [" << line << "]";
      }
    }
  }
}

// 20 is the narrowest width the pages promise to fit, so it is the hardest case. Each width covers
// 64 pages: 32 paths, with and without colour.
INSTANTIATE_TEST_SUITE_P(Widths, KiteHelpWidths, testing::Values(20, 40, 80, 100));

}  // namespace
