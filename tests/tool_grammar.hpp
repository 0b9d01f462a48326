// The engine's own test grammar: a small tool with a little of everything the engine offers.
#pragma once

#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline::testing_grammar {

// Builds two command trees, tool and bk, as compile-time tables. Each is written from the leaves
// up, since a constexpr table can only name what is declared above it: arguments first, then the
// commands that take them, then the root. The tables have internal linkage, so each source file
// that includes them gets its own copies, with their own addresses.
constexpr Alias put_aliases[] = {{"store"}, {"add", true}};
constexpr std::string_view excludes_force[] = {"force"};
// count has a default and so always has a value, while limit and file may be absent. The exclusion
// between quiet and force is written on quiet alone.
constexpr Arg put_args[] = {
    positional("key").required().help("Which key"),
    positional("value").defaults_to("none"),
    option("count", ValueKind::U64).defaults_to("1").help("How many"),
    option("limit", ValueKind::U32),
    option("file", ValueKind::Path),
    flag("force").help("Overwrite"),
    flag("quiet").conflicts_with(excludes_force),
    option("name").short_form('n'),
};
// The flag between the positionals takes no place in their order: head is filled first, then
// words. Once words has begun it also takes option words, so in "rest h a --loud" the last word is
// a list item.
constexpr Arg rest_args[] = {
    positional("head").required(),
    flag("loud"),
    positional("words").rest(),
};
constexpr Arg short_args[] = {
    flag("alpha").short_form('a'),
    flag("beta").short_form('b'),
    option("out").short_form('o'),
};
constexpr Arg inner_args[] = {flag("deep")};
constexpr Command group_subcommands[] = {command("inner").args(inner_args).about("Inner one")};
// group nests one level deeper than its neighbours, and bare declares no arguments at all.
constexpr Command tool_subcommands[] = {
    command("put").aliases(put_aliases).args(put_args).about("Put a value"),
    command("rest").args(rest_args).about("Collect words"),
    command("group")
        .subcommands(group_subcommands)
        .subcommand_required()
        .help_when_empty()
        .about("A group"),
    command("secret").about("Not listed").hidden(),
    command("bare").about("Takes nothing"),
    command("short").args(short_args).about("Short names"),
};
constexpr Command tool = command("tool")
                             .version("2.0")
                             .about("A test tool")
                             .help_when_empty()
                             .subcommands(tool_subcommands);

// A backup tool declaring the kinds of argument beyond a single value: options given again,
// a counted flag, choices, a long name other than the id, options every command accepts and a
// positional list that stops at an option word.
constexpr std::string_view bk_formats[] = {"json", "text", "table"};
constexpr std::string_view bk_modes[] = {"fast", "full"};
// The id and the long name differ for dry: it is typed as --dry-run but read by the id "dry". The
// default of mode is one of bk_modes.
constexpr Arg bk_create_args[] = {
    positional("repo").required().help("The repository"),
    positional("paths").many().help("Folders to back up"),
    option("exclude").short_form('x').many().help("Leave out what matches"),
    option("level", ValueKind::U32).defaults_to("6"),
    option("mode").choices(bk_modes).defaults_to("fast").help("How thorough"),
    flag("dry").long_name("dry-run").short_form('n').help("Change nothing"),
};
constexpr Arg bk_run_args[] = {positional("words").rest()};
constexpr Arg bk_add_args[] = {positional("url").required(), flag("quiet").short_form('q')};
constexpr Command bk_remote_subs[] = {command("add").args(bk_add_args).about("Add a remote")};
constexpr Command bk_subs[] = {
    command("create").args(bk_create_args).about("Create a backup"),
    command("run").args(bk_run_args).about("Run a command"),
    command("remote").subcommands(bk_remote_subs).about("Remotes"),
};
// These are accepted below the root too; their short letters, v and c, are used by no subcommand
// here.
constexpr Arg bk_args[] = {
    flag("verbose").short_form('v').counted().global().help("Say more; again for more still"),
    option("format").choices(bk_formats).defaults_to("text").global(),
    option("config", ValueKind::Path).short_form('c').global(),
};
// Unlike tool, this root declares no version and does not ask for help when empty.
constexpr Command bk = command("bk").about("Back up").args(bk_args).subcommands(bk_subs);

}  // namespace cmdline::testing_grammar
