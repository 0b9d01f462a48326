// A generated command of 10,000 options whose last one repeats an earlier id: matching it as a
// constant tree must not compile, and the message must name the fault, within the compilers'
// default constant-evaluation budgets.
#include "cmdline/parser.hpp"
#include "generated_trees.hpp"

namespace probe {
#ifdef KITE_SOUND
inline constexpr auto ids = generated::names<10000>('o');
#else
inline constexpr auto ids = generated::names<10000>('o', "o17");
#endif
inline constexpr auto options = generated::options(ids);
inline constexpr cmdline::Command subs[] = {cmdline::command("wide").args(options)};
inline constexpr cmdline::Command root = cmdline::command("tool").subcommands(subs);
}  // namespace probe

// Naming the constant tree is enough: its check runs without a static_assert of the user's.
const cmdline::TreeView& tree = cmdline::constant_tree<probe::root>;
