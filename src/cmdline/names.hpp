// The naming conventions the engine applies to every argument, stated once, so a table only
// states its id: an option's or flag's long name is "--" and the id with every '_' written '-'
// (or the name given with long_name(), written the same way; long_name_char() is the rule); its
// value name, shown as <NAME> in usage and messages, is the id in upper case.
#pragma once

#include <string>
#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline {

// How an argument is named in messages: "<ID>", "--timeout <TIMEOUT>", "--all", "-1".
std::string display_name(const Arg& arg);

// What an option's value is shown as after its name, as getopt_long's manual writes them:
// " <NAME>"; "[=<NAME>]" when it may be left out, "=<NAME>" when given attached only; " <X> <Y>"
// for several each time, " <NAME>..." for every word up to the next option; empty for a flag.
std::string value_part(const Arg& arg);

// How an argument's value is named in usage lines: its id in upper case ("REPLY_TO").
std::string value_name(std::string_view id);
// The name its value number `k` (from 0) is shown by: the one declared for it among several
// (value_names), else the one declared for all (value_name), else its kind's (a kind of its own
// may name one: "DURATION"), else the id's.
std::string value_name(const Arg& arg, std::size_t k);
// The name that stands for its values as a whole ("N" for .value_name("N")): the one declared
// for its one value, else its kind's, else the id's; usage and messages of an option of several
// values show each value's own (value_part).
std::string value_name(const Arg& arg);

// The argument's long name without its dashes ("reply-to" for id reply_to, or the declared
// long name written the same way).
std::string long_name(const Arg& arg);
std::string long_name(std::string_view id);

// The long name as given: "--reply-to", "-name" after one dash, "+vb" after '+'; empty for a
// positional and for an option or flag with a short name alone.
std::string long_spelling(const Arg& arg);
// A name of `kind` as given ("--colour" for NameKind::Long and "colour"), '_' written '-'.
std::string spelling(NameKind kind, std::string_view name);
// The option's or flag's own name as given: its long name, else its short one.
std::string own_spelling(const Arg& arg);
// The short name as given: "-m"; empty for an argument without one.
std::string short_spelling(const Arg& arg);

}  // namespace cmdline
