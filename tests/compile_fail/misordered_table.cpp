// A new record appended last, its declaration placed first: must not compile.
#include "group.hpp"

namespace probe {
#ifdef KITE_SOUND
inline constexpr cmdline::Command table[] = {
    cmdline::command("plugin-session-start"),
    cmdline::command("ping").args(ping_args),
};
#else
inline constexpr cmdline::Command table[] = {
    cmdline::command("ping").args(ping_args),
    cmdline::command("plugin-session-start"),
};
#endif
}  // namespace probe

template <>
inline constexpr std::span<const cmdline::Command> kite::cli::declarations_of<probe::Group> =
    probe::table;
static_assert(kite::cli::declarations_match<probe::Group>());
