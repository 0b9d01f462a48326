// A constant tree with one argument more than the matches hold: must not compile.
#include "cmdline/declaration_check.hpp"

namespace probe {
using cmdline::flag;
inline constexpr cmdline::Arg args[] = {
    flag("a0"), flag("a1"), flag("a2"), flag("a3"), flag("a4"), flag("a5"), flag("a6"), flag("a7"),
    flag("a8"), flag("a9"), flag("b0"), flag("b1"), flag("b2"), flag("b3"), flag("b4"),
#ifndef KITE_SOUND
    flag("b5"),
#endif
    flag("b6"),
};
inline constexpr cmdline::Command subs[] = {cmdline::command("wide").args(args)};
inline constexpr cmdline::Command root = cmdline::command("tool").subcommands(subs);
}  // namespace probe

static_assert(cmdline::sound_declaration<probe::root>());
