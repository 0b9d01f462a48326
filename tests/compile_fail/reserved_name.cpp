// A constant tree whose option takes -h, which every command answers with its help: must not
// compile.
#include "cmdline/declaration_check.hpp"

namespace probe {
#ifndef KITE_SOUND
inline constexpr cmdline::Arg args[] = {cmdline::option("host").short_form('h')};
#else
inline constexpr cmdline::Arg args[] = {cmdline::option("host").short_form('H')};
#endif
inline constexpr cmdline::Command subs[] = {cmdline::command("connect").args(args)};
inline constexpr cmdline::Command root = cmdline::command("tool").subcommands(subs);
}  // namespace probe

static_assert(cmdline::sound_declaration<probe::root>());
