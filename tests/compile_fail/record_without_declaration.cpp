// A record added to the group with no declaration for it: must not compile.
#include "group.hpp"

namespace probe {
inline constexpr cmdline::Command table[] = {
    cmdline::command("plugin-session-start"),
#ifdef KITE_SOUND
    cmdline::command("ping").args(ping_args),
#endif
};
}  // namespace probe

template <>
inline constexpr std::span<const cmdline::Command> kite::cli::declarations_of<probe::Group> =
    probe::table;
static_assert(kite::cli::declarations_match<probe::Group>());
