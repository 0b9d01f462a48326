// The parse-check suite: 48 named checks of the kite command-line grammar.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "check.hpp"
#include "cli/parse.hpp"
#include "suite.hpp"

namespace {

using namespace kite::check;
using kite::cli::Cli;
using kite::cli::Commands;
using kite::cli::LiveCommands;

// Parses a whole line, program name included, down to its subcommand. The position defaults are
// filled in where the case calls this function and are handed on to both unwraps, so a failure is
// reported at the case's own line and not in here.
Commands parse_command(std::vector<std::string> args, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  // A line the grammar refuses ends the case here, with the parse error in the message. A line
  // that parses but leaves the command absent ends it in the next statement instead.
  Cli cli = unwrap(Cli::try_parse_args(args), file, line);
  return unwrap(std::move(cli.command), file, line);
}

// Messaging commands.

void parse_setup() {
  // The command must be kept in a named local: expect_variant returns a reference into it, which
  // would dangle if the command were a temporary.
  const Commands cmd = parse_command({"kite", "setup", "testid"});
  const auto& setup = expect_variant<Commands::Setup>(cmd, "Setup");
  assert_eq(setup.id, "testid");
  // No mode word was given, so this is the default that the parser fills in.
  assert_eq(setup.mode, "listen");
}

// The second positional replaces the default mode. "wait" differs from "listen", so a parser that
// ignored the word would fail here.
void parse_setup_with_mode() {
  const Commands cmd = parse_command({"kite", "setup", "testid", "wait"});
  const auto& setup = expect_variant<Commands::Setup>(cmd, "Setup");
  assert_eq(setup.id, "testid");
  assert_eq(setup.mode, "wait");
}

// Pins what a bare poll means: each default is checked, so a changed default in the grammar fails
// this case.
void parse_poll_minimal() {
  const Commands cmd = parse_command({"kite", "poll", "myid"});
  const auto& poll = expect_variant<Commands::Poll>(cmd, "Poll");
  assert_eq(poll.id, "myid");
  assert_eq(poll.mode, "listen");
  // The text is the condition as the failure report will show it. assert_true receives only the
  // resulting bool, so the two must be changed together.
  assert_true(!poll.setup, "!setup");
  assert_true(!poll.live, "!live");
  assert_true(!poll.psyche, "!psyche");
  assert_eq(poll.timeout, 500);
}

// The mode is given as "listen", the same as the default, so this shows that the word is accepted
// ahead of the flags, not that it overrides anything. The timeout stays at 500 because none of the
// three flags touches it.
void parse_poll_all_flags() {
  const Commands cmd =
      parse_command({"kite", "poll", "myid", "listen", "--setup", "--live", "--psyche"});
  const auto& poll = expect_variant<Commands::Poll>(cmd, "Poll");
  assert_eq(poll.id, "myid");
  assert_eq(poll.mode, "listen");
  assert_true(poll.setup, "setup");
  assert_true(poll.live, "live");
  assert_true(poll.psyche, "psyche");
  assert_eq(poll.timeout, 500);
}

void parse_poll_session_id() {
  const Commands cmd = parse_command({"kite", "poll", "myid", "--session-id", "abc-123-uuid"});
  const auto& poll = expect_variant<Commands::Poll>(cmd, "Poll");
  assert_eq(poll.id, "myid");
  // some("abc-123-uuid") is an optional of const char*. It converts to the field's type because
  // assert_eq deduces its type from the left operand alone.
  assert_eq(poll.session_id, some("abc-123-uuid"));
}

void parse_doctor() {
  const Commands cmd = parse_command({"kite", "doctor"});
  const auto& doctor = expect_variant<Commands::Doctor>(cmd, "Doctor");
  assert_true(!doctor.fix, "!fix");
}

// Together with parse_doctor this shows that the flag decides the field: false without it, true
// with it.
void parse_doctor_fix() {
  const Commands cmd = parse_command({"kite", "doctor", "--fix"});
  const auto& doctor = expect_variant<Commands::Doctor>(cmd, "Doctor");
  assert_true(doctor.fix, "fix");
}

// Both positionals are filled in order, target and then from, while the options that were not
// given stay absent or false.
void parse_send() {
  const Commands cmd = parse_command({"kite", "send", "target", "from"});
  const auto& send = expect_variant<Commands::Send>(cmd, "Send");
  assert_eq(send.target, "target");
  assert_eq(send.from, some("from"));
  assert_eq(send.reply_to, none);
  assert_true(!send.deferred, "!deferred");
}

// A missing sender must come out as none, not as an empty text, so that code reading the record
// can tell the two apart.
void parse_send_without_from() {
  const Commands cmd = parse_command({"kite", "send", "target"});
  const auto& send = expect_variant<Commands::Send>(cmd, "Send");
  assert_eq(send.target, "target");
  assert_eq(send.from, none);
  assert_eq(send.reply_to, none);
  assert_true(!send.deferred, "!deferred");
}

// The word after --reply-to belongs to that option. It must not slip into the free second
// positional, which is why from is checked to be none.
void parse_send_with_reply_to() {
  const Commands cmd = parse_command({"kite", "send", "target", "--reply-to", "myid"});
  // The longer label only changes the failure message; the variant looked for is still Send.
  const auto& send = expect_variant<Commands::Send>(cmd, "Send with --reply-to");
  assert_eq(send.target, "target");
  assert_eq(send.from, none);
  assert_eq(send.reply_to, some("myid"));
  assert_true(!send.deferred, "!deferred");
}

// The flag takes no value and may follow the positionals without disturbing them.
void parse_send_deferred() {
  const Commands cmd = parse_command({"kite", "send", "target", "from", "--deferred"});
  const auto& send = expect_variant<Commands::Send>(cmd, "Send with --deferred");
  assert_eq(send.target, "target");
  assert_eq(send.from, some("from"));
  assert_eq(send.reply_to, none);
  assert_true(send.deferred, "deferred");
}

// The alias has no variant of its own. "deliver target from" gives the same Send record as "send
// target from", so code that handles the command cannot tell which word was typed.
void parse_deliver_alias() {
  const Commands cmd = parse_command({"kite", "deliver", "target", "from"});
  const auto& send = expect_variant<Commands::Send>(cmd, "Send (via deliver alias)");
  assert_eq(send.target, "target");
  assert_eq(send.from, some("from"));
  assert_eq(send.reply_to, none);
  assert_true(!send.deferred, "!deferred");
}

// Ring takes the same two words as Send but is a variant of its own, so expecting Send here would
// fail.
void parse_ring() {
  const Commands cmd = parse_command({"kite", "ring", "target", "from"});
  const auto& ring = expect_variant<Commands::Ring>(cmd, "Ring");
  assert_eq(ring.target, "target");
  assert_eq(ring.from, some("from"));
}

void parse_ring_without_from() {
  const Commands cmd = parse_command({"kite", "ring", "target"});
  const auto& ring = expect_variant<Commands::Ring>(cmd, "Ring");
  assert_eq(ring.target, "target");
  assert_eq(ring.from, none);
}

// As with deliver, the alias leaves no trace: "ask" comes out as a Ring.
void parse_ask_alias() {
  const Commands cmd = parse_command({"kite", "ask", "target", "from"});
  const auto& ring = expect_variant<Commands::Ring>(cmd, "Ring (via ask alias)");
  assert_eq(ring.target, "target");
  assert_eq(ring.from, some("from"));
}

// The old command must still parse, into a record of its own. The first word is the sender and the
// second the optional my_id.
void parse_reply_deprecated() {
  const Commands cmd = parse_command({"kite", "reply", "sender", "myid"});
  const auto& reply = expect_variant<Commands::Reply>(cmd, "Reply (deprecated)");
  assert_eq(reply.sender, "sender");
  assert_eq(reply.my_id, some("myid"));
}

void parse_list() {
  const Commands cmd = parse_command({"kite", "list"});
  const auto* list = cmd.get_if<Commands::List>();
  // The null test has to come first: && stops there when another variant was parsed, before the
  // pointer is followed. The message is fixed text, so a failure here does not show which field
  // differed.
  assert_true_else(
      list != nullptr && !list->all && !list->offline && !list->here && !list->verbose,
      "assertion failed: matches!(cli.command.unwrap(), Commands::List\n    { all: false, offline: false, here: false, verbose: false })");
}

void parse_stop_id() {
  const Commands cmd = parse_command({"kite", "stop", "myid"});
  const auto& stop = expect_variant<Commands::Stop>(cmd, "Stop");
  assert_eq(stop.id, some("myid"));
  assert_true(!stop.all, "!all");
}

// --all stands in for the id: the line parses without one, and the id stays none instead of taking
// some placeholder text.
void parse_stop_all() {
  const Commands cmd = parse_command({"kite", "stop", "--all"});
  const auto& stop = expect_variant<Commands::Stop>(cmd, "Stop");
  assert_eq(stop.id, none);
  assert_true(stop.all, "all");
}

// The session id may be left out, and the parser then reports it as absent. Any fallback is up to
// the code that runs the command.
void parse_cleanup_session() {
  const Commands cmd = parse_command({"kite", "cleanup-session"});
  const auto& cleanup = expect_variant<Commands::CleanupSession>(cmd, "CleanupSession");
  assert_eq(cleanup.session_id, none);
}

void parse_cleanup_session_with_id() {
  const Commands cmd = parse_command({"kite", "cleanup-session", "sess123"});
  const auto& cleanup = expect_variant<Commands::CleanupSession>(cmd, "CleanupSession");
  assert_eq(cleanup.session_id, some("sess123"));
}

void parse_gsd_setup() {
  const Commands cmd = parse_command({"kite", "gsd-setup"});
  // Being this variant is all there is to check, so the pointer is only compared with null.
  assert_true_else(cmd.get_if<Commands::GsdSetup>() != nullptr,
                   "assertion failed: matches!(cli.command.unwrap(), Commands::GsdSetup)");
}

void parse_reboot() {
  const Commands cmd = parse_command({"kite", "reboot", "myid"});
  const auto& reboot = expect_variant<Commands::Reboot>(cmd, "Reboot");
  assert_eq(reboot.id, some("myid"));
}

// The id is optional for reboot, so the bare command is a valid line and not a parse error.
void parse_reboot_without_id() {
  const Commands cmd = parse_command({"kite", "reboot"});
  const auto& reboot = expect_variant<Commands::Reboot>(cmd, "Reboot");
  assert_eq(reboot.id, none);
}

void parse_stash() {
  const Commands cmd = parse_command({"kite", "stash", "myid"});
  const auto& stash = expect_variant<Commands::Stash>(cmd, "Stash");
  assert_eq(stash.id, "myid");
  assert_eq(stash.has_psyche, none);
}

void parse_stash_with_psyche() {
  // The third word is an ordinary positional, not a flag: the text itself is stored in the field,
  // so the expected value is the word and not true.
  const Commands cmd = parse_command({"kite", "stash", "myid", "has_psyche"});
  const auto& stash = expect_variant<Commands::Stash>(cmd, "Stash");
  assert_eq(stash.id, "myid");
  assert_eq(stash.has_psyche, some("has_psyche"));
}

void parse_session_resume() {
  const Commands cmd = parse_command({"kite", "session-resume"});
  assert_true_else(cmd.get_if<Commands::SessionResume>() != nullptr,
                   "assertion failed: matches!(cli.command.unwrap(), Commands::SessionResume)");
}

// Live commands.

void parse_live_start() {
  // A live line has two levels: Commands::Live holds a LiveCommands value, and expect_live opens
  // both before returning the inner record.
  const Commands cmd = parse_command({"kite", "live", "start", "waffle"});
  const auto& start = expect_live<LiveCommands::Start>(cmd, "Live Start");
  assert_eq(start.id, "waffle");
  assert_eq(start.period, none);
  assert_true(!start.pulse_psyche, "!pulse_psyche");
}

void parse_live_start_period() {
  const Commands cmd = parse_command({"kite", "live", "start", "waffle", "--period", "600"});
  const auto& start = expect_live<LiveCommands::Start>(cmd, "Live Start");
  assert_eq(start.id, "waffle");
  // some(600) is an optional int, converted to the type of period before the comparison, so the
  // case need not spell out that type.
  assert_eq(start.period, some(600));
  assert_true(!start.pulse_psyche, "!pulse_psyche");
}

// The 480-second default belongs to the tool that runs the agent, not to the grammar: a start
// without --period must leave the period absent so that the tool's own default applies, and an
// explicit 480 must come through as given.
void live_start_default_period_is_480() {
  const Commands bare = parse_command({"kite", "live", "start", "quill"});
  // Comparing with none is what tells an absent option from a filled-in default. If the grammar
  // supplied 480 itself, this check would fail with Some(480), while the explicit case below would
  // still pass.
  assert_eq(expect_live<LiveCommands::Start>(bare, "Live Start").period, none);
  const Commands given = parse_command({"kite", "live", "start", "quill", "--period", "480"});
  assert_eq(expect_live<LiveCommands::Start>(given, "Live Start").period, some(480));
}

// 60 is well below the default of 480 and must arrive unchanged, neither raised to it nor replaced
// by it.
void live_start_period_60_threads_through() {
  const Commands cmd = parse_command({"kite", "live", "start", "quill", "--period", "60"});
  const auto& start = expect_live<LiveCommands::Start>(cmd, "Live Start");
  assert_eq(start.id, "quill");
  assert_eq(start.period, some(60));
  assert_true(!start.pulse_psyche, "!pulse_psyche");
}

void live_start_pulse_psyche_default_false() {
  const Commands cmd = parse_command({"kite", "live", "start", "quill"});
  const auto& start = expect_live<LiveCommands::Start>(cmd, "Live Start");
  // The message names the expected default, because the bare condition would not say which line
  // led to it.
  assert_true_else(!start.pulse_psyche, "bare start must default pulse_psyche=false");
}

void live_start_pulse_psyche_flag_parses() {
  const Commands cmd = parse_command({"kite", "live", "start", "quill", "--pulse-psyche"});
  const auto& start = expect_live<LiveCommands::Start>(cmd, "Live Start");
  assert_true_else(start.pulse_psyche, "--pulse-psyche must parse to true");
}

// Revive is a separate record from Start with its own pulse_psyche field, so the flag has to be
// checked on it separately.
void live_revive_pulse_psyche_flag_parses() {
  const Commands cmd = parse_command({"kite", "live", "revive", "quill", "--pulse-psyche"});
  const auto& revive = expect_live<LiveCommands::Revive>(cmd, "Live Revive");
  assert_true_else(revive.pulse_psyche, "--pulse-psyche must parse to true on revive");
}

// Here the flag follows two positionals. Only the flag is checked; where "src" and "new" end up is
// not tested by this case.
void live_fork_pulse_psyche_flag_parses() {
  const Commands cmd = parse_command({"kite", "live", "fork", "src", "new", "--pulse-psyche"});
  const auto& fork = expect_live<LiveCommands::Fork>(cmd, "Live Fork");
  assert_true_else(fork.pulse_psyche, "--pulse-psyche must parse to true on fork");
}

void parse_live_stop() {
  const Commands cmd = parse_command({"kite", "live", "stop", "myid"});
  // This is LiveCommands::Stop, not the top-level Commands::Stop. The outer command is Live, so
  // expect_variant with Commands::Stop would refuse this line.
  const auto& stop = expect_live<LiveCommands::Stop>(cmd, "Live Stop");
  assert_eq(stop.id, some("myid"));
  assert_true(!stop.all, "!all");
}

void parse_live_stop_all() {
  const Commands cmd = parse_command({"kite", "live", "stop", "--all"});
  const auto& stop = expect_live<LiveCommands::Stop>(cmd, "Live Stop");
  assert_eq(stop.id, none);
  assert_true(stop.all, "all");
}

void parse_live_list() {
  const Commands cmd = parse_command({"kite", "live", "list"});
  // The predicate makes the four flags part of the match. When one is wrong, the failure prints
  // the whole parsed command, so the offending flag can be read from the message.
  expect_live<LiveCommands::List>(cmd, "Live List", [](const LiveCommands::List& list) {
    return !list.all && !list.offline && !list.here && !list.verbose;
  });
}

void parse_live_commune() {
  const Commands cmd = parse_command({"kite", "live", "commune", "selfid"});
  const auto& commune = expect_live<LiveCommands::Commune>(cmd, "Live Commune");
  assert_eq(commune.self_id, some("selfid"));
}

// Without the word the command still parses and self_id is none, so the code that runs it has to
// cope with a missing id.
void parse_live_commune_no_id() {
  const Commands cmd = parse_command({"kite", "live", "commune"});
  const auto& commune = expect_live<LiveCommands::Commune>(cmd, "Live Commune");
  assert_eq(commune.self_id, none);
}

// The first word after the subcommand goes to self_id and the rest are gathered into message:
// "quill" is the id, then "extra", "work" and "done" follow in the order typed.
void parse_live_amend_signoff() {
  const Commands cmd =
      parse_command({"kite", "live", "amend-signoff", "quill", "extra", "work", "done"});
  const auto& amend = expect_live<LiveCommands::AmendSignoff>(cmd, "Live AmendSignoff");
  assert_eq(amend.self_id, "quill");
  // The words stay separate elements and are not joined into one text. The braces work because the
  // right-hand parameter takes its type from the field.
  assert_eq(amend.message, {"extra", "work", "done"});
}

void parse_live_pulse_wait() {
  const Commands cmd = parse_command({"kite", "live", "pulse-wait", "120"});
  const auto& wait = expect_live<LiveCommands::PulseWait>(cmd, "Live PulseWait");
  // The word "120" arrives as a number; the conversion is done by the parser, not by the case.
  assert_eq(wait.seconds, 120);
}

void parse_live_list_psyches() {
  const Commands cmd = parse_command({"kite", "live", "list-psyches"});
  // The overload without a predicate accepts any value of the variant. The returned reference is
  // not needed: a wrong variant throws, so reaching the end of the function is the pass.
  expect_live<LiveCommands::ListPsyches>(cmd, "Live ListPsyches");
}

void parse_live_psyche_download() {
  const Commands cmd = parse_command({"kite", "live", "psyche-download", "selfid"});
  const auto& download = expect_live<LiveCommands::PsycheDownload>(cmd, "Live PsycheDownload");
  assert_eq(download.self_id, some("selfid"));
}

void parse_live_clear_psyche() {
  const Commands cmd = parse_command({"kite", "live", "clear-psyche", "selfid"});
  const auto& clear = expect_live<LiveCommands::ClearPsyche>(cmd, "Live ClearPsyche");
  assert_eq(clear.self_id, some("selfid"));
}

// Revive follows the same rule as Start: a period that was not given stays absent and is not
// replaced by a number.
void parse_live_revive() {
  const Commands cmd = parse_command({"kite", "live", "revive", "myid"});
  const auto& revive = expect_live<LiveCommands::Revive>(cmd, "Live Revive");
  assert_eq(revive.id, "myid");
  assert_eq(revive.period, none);
  assert_true(!revive.pulse_psyche, "!pulse_psyche");
}

void parse_live_revive_period() {
  const Commands cmd = parse_command({"kite", "live", "revive", "myid", "--period", "300"});
  const auto& revive = expect_live<LiveCommands::Revive>(cmd, "Live Revive");
  assert_eq(revive.id, "myid");
  assert_eq(revive.period, some(300));
  assert_true(!revive.pulse_psyche, "!pulse_psyche");
}

// Rejection.

void reject_unknown_subcommand() {
  // The parser is called directly because parse_command would turn the expected error into a
  // failure of this case.
  const auto result = Cli::try_parse_args({"kite", "foobar"});
  // Any error satisfies this check. The kind and the wording for the same line are pinned in
  // check_test.cpp.
  assert_true_else(!result.has_value(), "unknown subcommand 'foobar' should fail to parse");
}

// Builds a table entry from a function's name: #body turns the name into text and &body takes the
// address, so the reported name cannot drift from the function it runs. The macro is undefined
// again right after the table.
#define CASE(body)    \
  kite::suite::Case { \
#body, &body      \
  }

// Sorted by name in byte order, the order in which they are registered and reported.
constexpr std::array kCases{
    CASE(live_fork_pulse_psyche_flag_parses),
    CASE(live_revive_pulse_psyche_flag_parses),
    CASE(live_start_default_period_is_480),
    CASE(live_start_period_60_threads_through),
    CASE(live_start_pulse_psyche_default_false),
    CASE(live_start_pulse_psyche_flag_parses),
    CASE(parse_ask_alias),
    CASE(parse_cleanup_session),
    CASE(parse_cleanup_session_with_id),
    CASE(parse_deliver_alias),
    CASE(parse_doctor),
    CASE(parse_doctor_fix),
    CASE(parse_gsd_setup),
    CASE(parse_list),
    CASE(parse_live_amend_signoff),
    CASE(parse_live_clear_psyche),
    CASE(parse_live_commune),
    CASE(parse_live_commune_no_id),
    CASE(parse_live_list),
    CASE(parse_live_list_psyches),
    CASE(parse_live_psyche_download),
    CASE(parse_live_pulse_wait),
    CASE(parse_live_revive),
    CASE(parse_live_revive_period),
    CASE(parse_live_start),
    CASE(parse_live_start_period),
    CASE(parse_live_stop),
    CASE(parse_live_stop_all),
    CASE(parse_poll_all_flags),
    CASE(parse_poll_minimal),
    CASE(parse_poll_session_id),
    CASE(parse_reboot),
    CASE(parse_reboot_without_id),
    CASE(parse_reply_deprecated),
    CASE(parse_ring),
    CASE(parse_ring_without_from),
    CASE(parse_send),
    CASE(parse_send_deferred),
    CASE(parse_send_with_reply_to),
    CASE(parse_send_without_from),
    CASE(parse_session_resume),
    CASE(parse_setup),
    CASE(parse_setup_with_mode),
    CASE(parse_stash),
    CASE(parse_stash_with_psyche),
    CASE(parse_stop_all),
    CASE(parse_stop_id),
    CASE(reject_unknown_subcommand),
};

#undef CASE

// The array takes its size from the list, so a dropped entry would otherwise go unnoticed. Adding
// or removing a case means changing this number as well.
static_assert(kCases.size() == 48);
// Compares neighbouring entries by name alone. For example, parse_list comes before
// parse_live_amend_signoff because 's' sorts before 'v', and parse_doctor before parse_doctor_fix
// because a prefix sorts first.
static_assert(std::ranges::is_sorted(kCases, {}, &kite::suite::Case::name),
              "cases are registered in byte order of their names");
// adjacent_find sees only equal neighbours. That is enough here because the order checked above
// puts equal names side by side; reaching the end means there is no such pair.
static_assert(std::ranges::adjacent_find(kCases, {}, &kite::suite::Case::name) == kCases.end(),
              "case names are unique");

}  // namespace

// The cases do nothing until run_suite is given the table and the command line. Its result becomes
// the exit status of the process.
int main(int argc, char** argv) {
  return kite::suite::run_suite(kCases, argc, argv);
}
