// Alarm, hook handler, internal loop and maintenance commands: the last of the top-level
// commands, after `live`.
#pragma once

#include "cli/commands/vocabulary.hpp"

namespace kite::cli::grammar {

// One row per argument and per command, as in the tables they come from.
// clang-format off
inline constexpr cmdline::Arg new_alarm_args[] = {
    positional("self_id").required(),
    positional("time_spec").required(),
    option("message_file", Path).help("Optional path to a file whose contents are used as the alarm body. Takes precedence over stdin when set. Positional message args still win over both (MSYS-safe transports, D-14)"),
    positional("message").rest(),
};

// The one row is required, so a call without it fails in the parse and the handler never has to
// invent a version. The value is plain text: `1.10.9` is not checked for its form here.
inline constexpr cmdline::Arg version_remind_args[] = {
    positional("old").required().help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value from the <qel-version-changelog> block Claude received — the subcommand has no way to infer it otherwise"),
};

// Neither required nor given a default, so the handler has to cope with no id at all, unlike
// new-alarm, where the id must be there.
inline constexpr cmdline::Arg list_working_args[] = {
    positional("self_id"),
};

// Rows are matched by position, so whatever spawns the wrapper must pass them in this order. Only
// the last may be left out: `_psyche-wrapper a 60 2 s` leaves pulse_psyche at "0". It is text and
// not a flag, so a word such as "true" parses too, yet fails the comparison with "1" that its help
// describes and counts as off.
inline constexpr cmdline::Arg psyche_wrapper_args[] = {
    positional("self_id").required(),
    positional("period", U64).required(),
    positional("gen", U32).required(),
    positional("session_name").required(),
    positional("pulse_psyche").defaults_to("0").help("260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via `arg == \"1\"` inside the dispatch arm. Trailing slot per argv ordering `[wrapper, id, period, gen, session_name, pulse_psyche]`"),
};

// Both ids are plain text, so swapping them still parses; the order is a contract with the caller.
inline constexpr cmdline::Arg spine_wrapper_args[] = {
    positional("spine_id").required(),
    positional("touch_id").required(),
};

// Keeps the same ids in the same order as spine_wrapper_args; a change to one order should be
// weighed against the other.
inline constexpr cmdline::Arg touch_wrapper_args[] = {
    positional("spine_id").required(),
    positional("touch_id").required(),
};

inline constexpr cmdline::Arg doctor_args[] = {
    flag("fix").help("Auto-fix issues (clean stale perches, registry entries)"),
};

// The flags can be left out without shifting anything, while the three ids are told apart only by
// their order: session, self, psyche. A new required positional would break callers that pass
// three.
inline constexpr cmdline::Arg echo_commune_args[] = {
    flag("force").help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the `KITE_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay backward compatible"),
    flag("forward_to_self").help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay Psyche-only"),
    positional("session_uuid").required(),
    positional("self_id").required(),
    positional("psyche_id").required(),
};

// The array takes its length from the rows, so adding a command needs no count. hidden() concerns
// what is listed, not what parses: the hook handlers and wrapper loops are still called by these
// exact names, so renaming one means changing its caller too. Rows without args() declare no
// arguments of their own; the hook handlers get their input as JSON on stdin.
inline constexpr std::array hook_commands{
    command("new-alarm").args(new_alarm_args).about("Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $KITE in Phase 18.7)"),
    command("version-remind").args(version_remind_args).about("DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to infinite-loop risk (sentinel rollback → next Stop fires immediately → loop). Subcommand retained for any in-flight invocations from older block payloads; do NOT advertise. Future cleanup: full removal in a later milestone").hidden(),
    command("hook-subagent-start").about("Hidden: SubagentStart hook handler (reads stdin JSON)").hidden(),
    command("hook-subagent-stop").about("Hidden: SubagentStop hook handler (reads stdin JSON)").hidden(),
    command("list-working").args(list_working_args).about("List active working perches"),
    command("_psyche-wrapper").args(psyche_wrapper_args).about("Hidden: Psyche wrapper loop (spawned by live start)").hidden(),
    command("_spine-wrapper").args(spine_wrapper_args).about("Hidden: Spine wrapper loop (spawned by boot-spine)").hidden(),
    command("_touch-wrapper").args(touch_wrapper_args).about("Hidden: Touch health-check loop (spawned by Spine wrapper)").hidden(),
    command("hook-check").about("Hidden: PreToolUse hook handler (reads stdin JSON)").hidden(),
    command("hook-idle").about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hidden(),
    command("hook-prompt").about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden(),
    command("doctor").args(doctor_args).about("Run diagnostic checks on kite/qel health"),
    command("_echo-commune").args(echo_commune_args).about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)").hidden(),
};

// clang-format on

}  // namespace kite::cli::grammar
