// A generated command of 10,000 options whose last one conflicts with an id no argument has:
// matching it as a constant tree must not compile, and the message must name the id.
#include "cmdline/parser.hpp"
#include "generated_trees.hpp"

namespace probe {
inline constexpr auto ids = generated::names<10000>('o');
#ifdef KITE_SOUND
inline constexpr std::string_view conflicting[] = {"o0"};
#else
inline constexpr std::string_view conflicting[] = {"nowhere"};
#endif
inline constexpr auto options = [] {
  auto declared = generated::options(ids);
  declared.back() = declared.back().conflicts_with(conflicting);
  return declared;
}();
inline constexpr cmdline::Command subs[] = {cmdline::command("wide").args(options)};
inline constexpr cmdline::Command root = cmdline::command("tool").subcommands(subs);
}  // namespace probe

const cmdline::TreeView& tree = cmdline::constant_tree<probe::root>;
