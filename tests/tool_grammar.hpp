// The engine's own test grammar: a small tool with a little of everything the engine offers.
#pragma once

#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline::testing_grammar {

constexpr Alias put_aliases[] = {{"store"}, {"add", true}};
constexpr std::string_view excludes_force[] = {"force"};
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

}  // namespace cmdline::testing_grammar
