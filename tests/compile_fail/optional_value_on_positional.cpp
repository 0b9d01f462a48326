// A constant tree whose positional may leave its value out, which only an option attaching it
// can (--color or --color=never): must not compile.
#include "cmdline/declaration_check.hpp"

namespace probe {
#ifndef KITE_SOUND
inline constexpr cmdline::Arg args[] = {cmdline::positional("color").optional_value("auto")};
#else
inline constexpr cmdline::Arg args[] = {cmdline::option("color").optional_value("auto")};
#endif
inline constexpr cmdline::Command root = cmdline::command("tool").args(args);
}  // namespace probe

static_assert(cmdline::sound_declaration<probe::root>());
