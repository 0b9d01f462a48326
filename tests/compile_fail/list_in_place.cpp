// A list given in braces in place would leave the declaration pointing at a temporary: must not
// compile, and say to declare the list first.
#include "cmdline/declare.hpp"

constexpr cmdline::Arg kArgs[] = {cmdline::flag("x")};
#ifndef KITE_SOUND
constexpr cmdline::Command kRoot = cmdline::command("tool").args({cmdline::flag("x")});
#else
constexpr cmdline::Command kRoot = cmdline::command("tool").args(kArgs);
#endif
static_assert(kRoot.arg_list.size() == 1);
