// The `live` command, which follows the messaging commands, and its subcommands.
#pragma once

#include "cli/commands/vocabulary.hpp"
#include "cli/model.hpp"

namespace kite::cli::grammar {

// One row per argument and per command, as in the tables they come from.
// clang-format off
inline constexpr std::string_view pulse_psyche_reference = "260523-648: see LiveCommands::Start";

// period has no default, so the handler can tell "not given" from any number, 0 included. The full
// help for pulse_psyche stands here; revive and fork only point to it through
// pulse_psyche_reference.
inline constexpr cmdline::Arg live_start_args[] = {
    positional("id").required(),
    option("period", U64),
    flag("pulse_psyche").help("260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume turn. When unset (default), cadence wakes fire only the echo-commune gate"),
};

// Both rows are optional and no conflict is declared, so `live stop`, `live stop a` and `live stop
// a --all` all parse, and the handler decides what each means.
inline constexpr cmdline::Arg live_stop_args[] = {
    positional("id"),
    flag("all"),
};

// Holds argument names as declared, without dashes, and must match the "all" row below. The live_
// prefix keeps it apart from excludes_all in messaging.hpp, which shares this namespace.
inline constexpr std::string_view live_excludes_all[] = {"all"};
// With neither --all nor --offline only online agents are meant; the two together are refused.
// --here and --verbose combine with either.
inline constexpr cmdline::Arg live_list_args[] = {
    flag("all").help("Include offline live agents alongside online ones"),
    flag("offline").help("Show only offline live agents (mutually exclusive with --all)").conflicts_with(live_excludes_all),
    flag("here").help("Filter live agents by current-cwd repo-name overlap (project_history)"),
    flag("verbose").help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` line per agent"),
};

// There is no row for the message, since the body comes from stdin.
inline constexpr cmdline::Arg live_commune_args[] = {
    positional("self_id"),
};

// A missing or non-numeric word fails in the parse, before any waiting starts.
inline constexpr cmdline::Arg live_pulse_wait_args[] = {
    positional("seconds", U64).required(),
};

inline constexpr cmdline::Arg live_psyche_download_args[] = {
    positional("self_id"),
};

inline constexpr cmdline::Arg live_clear_psyche_args[] = {
    positional("self_id"),
};

// Both are required because the marker is kept per pair of agent and project; one alone would not
// name a marker.
inline constexpr cmdline::Arg live_suppress_drift_args[] = {
    positional("self_id").required(),
    positional("project").required(),
};

// Offers the same period and pulse_psyche as live_start_args, with the same kinds; an option added
// to one probably concerns the other.
inline constexpr cmdline::Arg live_revive_args[] = {
    positional("id").required(),
    option("period", U64),
    flag("pulse_psyche").help(pulse_psyche_reference),
};

inline constexpr cmdline::Arg live_boot_spine_args[] = {
    positional("id").required(),
};

// The second bare word is has_psyche, not the message: `live signoff a bye` reads "bye" as
// has_psyche, and a message needs `-m bye`.
inline constexpr cmdline::Arg live_signoff_args[] = {
    positional("id").required(),
    positional("has_psyche"),
    option("message").short_form('m').help("Optional final commune message bundled with signoff"),
};

// rest() takes every word after the id, options included: `live amend-signoff a see -m here` gives
// the message words "see", "-m" and "here". A row added after it would get nothing.
inline constexpr cmdline::Arg live_amend_signoff_args[] = {
    positional("self_id").required(),
    positional("message").rest(),
};

// Source first, then the new id; swapped ids parse just as well. The table takes both as plain
// text, so the conditions in their help have to be checked after the parse.
inline constexpr cmdline::Arg live_fork_args[] = {
    positional("src").required().help("Source agent ID — must have an existing context file in psyches/tracked/"),
    positional("new_id").required().help("New agent ID — must not already have an roost perch"),
    option("period", U64),
    flag("pulse_psyche").help(pulse_psyche_reference),
};

// Whether the option is present selects the kind of output, so it has no default: a default would
// leave no way to ask for the other kinds.
inline constexpr cmdline::Arg live_pick_spec_args[] = {
    option("resolve").help("Resolve a user-typed agent name against project + roost state. When set, output kind is \"resolve\" instead of auto/pick/prompt-new"),
};

// Stands after the argument tables it names and before declare_subcommands, which attaches it to
// `live`.
inline constexpr std::array live_subcommands{
    command("start").args(live_start_args).about("Start a live agent"),
    command("stop").args(live_stop_args).about("Stop a live agent or all live agents"),
    command("list").args(live_list_args).about("List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full info.json dump and pending counts. Use --all to include offline, --offline for offline-only, --here to filter by current repo"),
    command("commune").args(live_commune_args).about("Send a communal update (reads message body from stdin)"),
    command("pulse-wait").args(live_pulse_wait_args).about("Wait for a pulse"),
    command("list-psyches").about("List psyche processes"),
    command("psyche-download").args(live_psyche_download_args).about("Download psyche state"),
    command("clear-psyche").args(live_clear_psyche_args).about("Clear psyche state"),
    command("suppress-drift").args(live_suppress_drift_args).about("Write a per-(self_id, project) drift suppression marker so future psyche-download invocations skip the same-project drift directive (D-09 \"Don't ask again\" option)"),
    command("revive").args(live_revive_args).about("Revive a live agent"),
    command("boot-spine").args(live_boot_spine_args).about("Start the Spine supervisor"),
    command("signoff").args(live_signoff_args).about("Graceful signoff with INIT_SIGNOFF"),
    command("amend-signoff").args(live_amend_signoff_args).about("Amend Psyche context after signoff with additional notes"),
    command("fork").args(live_fork_args).about("Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and {src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against id_validate regex"),
    command("pick-spec").args(live_pick_spec_args).about("Build an AskUserQuestion-ready JSON spec for /qel:live no-arg picker. Without --resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a `resolve` spec describing cross-repo collision state for that name"),
};

// clang-format on

}  // namespace kite::cli::grammar

// A member function can only be defined in a namespace that encloses its class, which grammar does
// not, so grammar is closed above and reopened below. The definition must come before
// live_command, whose constant initializer calls it.
constexpr cmdline::Command kite::cli::LiveCommands::declare_subcommands(cmdline::Command live) {
  // The qualifier is needed because the body looks names up in LiveCommands and kite::cli, not in
  // grammar.
  return live.subcommands(grammar::live_subcommands);
}

namespace kite::cli::grammar {

// Bare `live` shows its help, and no parse succeeds at `live` without one of its subcommands.
inline constexpr cmdline::Command live_command = LiveCommands::declare_subcommands(command("live"))
                                                     .subcommand_required()
                                                     .help_when_empty()
                                                     .about("Live agent subcommands");

}  // namespace kite::cli::grammar
