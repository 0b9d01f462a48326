// An option added to a declaration but not to its record: must not compile.
#include "group.hpp"

namespace probe {
inline constexpr cmdline::Arg ping_args_with_extra[] = {
    cmdline::positional("target").required(),
    cmdline::option("count", cmdline::ValueKind::U64),
#ifndef KITE_SOUND
    cmdline::flag("loud"),
#endif
};
inline constexpr cmdline::Command table[] = {
    cmdline::command("plugin-session-start"),
    cmdline::command("ping").args(ping_args_with_extra),
};
}  // namespace probe

template <>
inline constexpr std::span<const cmdline::Command> kite::cli::declarations_of<probe::Group> =
    probe::table;
static_assert(kite::cli::declarations_match<probe::Group>());
