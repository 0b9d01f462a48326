// A generated command of 10,000 subcommands whose last word repeats an earlier one: matching it
// as a constant tree must not compile, and the message must name the fault.
#include "cmdline/parser.hpp"
#include "generated_trees.hpp"

namespace probe {
#ifdef KITE_SOUND
inline constexpr auto words = generated::names<10000>('c');
#else
inline constexpr auto words = generated::names<10000>('c', "c42");
#endif
inline constexpr auto subs = generated::commands(words);
inline constexpr cmdline::Command root = cmdline::command("tool").subcommands(subs);
}  // namespace probe

const cmdline::TreeView& tree = cmdline::constant_tree<probe::root>;
