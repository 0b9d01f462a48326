// Perch and messaging commands: the first of the top-level commands, before `live`.
#pragma once

#include "cli/commands/vocabulary.hpp"

namespace kite::cli::grammar {

// One row per argument and per command, as in the tables they come from.
// clang-format off
inline constexpr cmdline::Arg setup_args[] = {
    positional("id").required(),
    positional("mode").defaults_to("listen"),
};

// Mind the units: timeout is in milliseconds and pulse_interval in seconds, so 500 is half a
// second for one and over eight minutes for the other. timeout has a value even when not typed;
// pulse_interval, session_id and parent may be absent, and their absence has a meaning of its own.
// mode falls back to "listen", as in setup_args, and the two defaults should stay equal.
inline constexpr cmdline::Arg poll_args[] = {
    positional("id").required(),
    positional("mode").defaults_to("listen"),
    flag("setup"),
    flag("live"),
    flag("psyche"),
    option("timeout", U64).defaults_to("500").help("TCP accept timeout in milliseconds (default: 500)"),
    option("session_id").help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
    option("pulse_interval", U64).help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message"),
    option("parent").help("Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition. When set, perch-path writes (info.json, ready, status, inbox/) land under `roost/<parent>/nested/<id>/`. When omitted, behavior is unchanged (flat). Passed by the Psyche wrapper at `src/live/wrapper/mod::poll_psyche`. See `.planning/phases/25.4-.../25.4-CONTEXT.md` (D-02, D-04)"),
    flag("once").help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default behavior is stream mode (long-running, one <EVENT> line per delivery)"),
};

// `deliver` reaches the same command and the same rows as `send`. The entry leaves the alias's
// second field unset.
inline constexpr cmdline::Alias send_aliases[] = {{"deliver"}};
// No row holds the message text: in `send a b`, "b" is read as from, not as a message. The
// declared name reply_to is typed --reply-to, the spelling that the hidden reply command's
// description gives.
inline constexpr cmdline::Arg send_args[] = {
    positional("target").required(),
    positional("from"),
    option("reply_to").help("Reply to a sender"),
    flag("deferred").help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"),
};

// The description of `ring` spells this alias out by hand, so change both together.
inline constexpr cmdline::Alias ring_aliases[] = {{"ask"}};
// Shares send's two positionals in the same order, but has neither --reply-to nor --deferred.
inline constexpr cmdline::Arg ring_args[] = {
    positional("target").required(),
    positional("from"),
};

// Names the argument as declared, so renaming the "all" flag below means renaming it here as well.
inline constexpr std::string_view excludes_all[] = {"all"};
// --offline narrows and --all widens the default of online perches only, so the pair is refused as
// contradictory.
inline constexpr cmdline::Arg list_args[] = {
    flag("all").help("Include offline perches alongside online ones"),
    flag("offline").help("Show only offline perches (mutually exclusive with --all)").conflicts_with(excludes_all),
    flag("here").help("Filter perches by current-cwd repo-name overlap (project_history)"),
    flag("verbose").help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` line per agent"),
};

// The id is optional so that `stop --all` can stand alone; with neither given, the parse still
// succeeds and the handler has to choose.
inline constexpr cmdline::Arg stop_args[] = {
    positional("id"),
    flag("all"),
};

inline constexpr cmdline::Arg cleanup_session_args[] = {
    positional("session_id"),
};

// Without an id the parse succeeds, and the handler sees that none was given.
inline constexpr cmdline::Arg reboot_args[] = {
    positional("id"),
};

// Has the same leading positionals as live_signoff_args, so the bare words of an older call carry
// over to `live signoff` unchanged; only the message option is missing here.
inline constexpr cmdline::Arg signoff_args[] = {
    positional("id").required(),
    positional("has_psyche"),
};

inline constexpr cmdline::Arg stash_args[] = {
    positional("id").required(),
    positional("has_psyche"),
};

// Unlike in send, where replying is an option, the sender is the first bare word here, so an old
// call cannot simply have its command name replaced.
inline constexpr cmdline::Arg reply_args[] = {
    positional("sender").required(),
    positional("my_id"),
};

// `list`, `stop` and `signoff` also exist under `live`, one level down and with tables of their
// own: `stop a` uses stop_args, `live stop a` uses live_stop_args. A change to one does not reach
// the other. The deprecated rows are hidden but kept, so older calls still parse.
inline constexpr std::array messaging_commands{
    command("setup").args(setup_args).about("Register a perch (listener inbox)"),
    command("poll").args(poll_args).about("Poll for incoming messages"),
    command("send").aliases(send_aliases).args(send_args).about("Send a message to a target perch (fire-and-forget)"),
    command("ring").aliases(ring_aliases).args(ring_args).about("Send a message and wait for reply (alias: ask)"),
    command("list").args(list_args).about("List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the full info.json dump and pending counts. Use --all to include offline, --offline for offline-only, --here to filter by current repo (matched via info.json.project_history overlap)"),
    command("whoami").about("Identify which active perch belongs to this session"),
    command("stop").args(stop_args).about("Stop a perch or all perches"),
    command("cleanup-session").args(cleanup_session_args).about("Clean up a session"),
    command("gsd-setup").about("Set up GSD workflow"),
    command("reboot").args(reboot_args).about("Reboot an agent"),
    command("signoff").args(signoff_args).about("Deprecated: use `live signoff` instead").hidden(),
    command("stash").args(stash_args).about("Deprecated: use signoff instead").hidden(),
    command("reply").args(reply_args).about("Deprecated: use `send --reply-to` instead").hidden(),
    command("session-resume").about("Resume a session"),
    command("plugin-session-start").about("Plugin SessionStart hook handler (env var injection + session-resume)"),
};

// clang-format on

}  // namespace kite::cli::grammar
