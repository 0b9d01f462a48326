/*
 * Flattens a command tree into a list by walking it depth first, and holds small helpers for
 * joining texts and picking the aliases to show.
 */
#include "generate/command_walk.hpp"

#include <functional>

namespace cmdline::generate::detail {

std::vector<Reached> every_command(const Command& root) {
  std::vector<Reached> all;
  const std::function<void(const Reached&)> visit = [&](const Reached& here) {
    const std::size_t at = all.size();
    all.push_back(here);
    for (const Command& sub : here.command().subcommand_list) {
      Reached below{here.chain, here.hidden || sub.is_hidden, {}};
      below.chain.push_back(&sub);
      // Noted before the visit, as size() is the place the child is about to take. Goes through
      // the index because the recursion may reallocate `all`.
      all[at].below.push_back(all.size());
      visit(below);
    }
  };
  visit(Reached{{&root}, false, {}});
  return all;
}

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += between;
    out += parts[i];
  }
  return out;
}

std::vector<std::string> shown_aliases(const Command& command) {
  std::vector<std::string> out;
  for (const Alias& alias : command.alias_list) {
    if (alias.shown) out.emplace_back(alias.word);
  }
  return out;
}

}  // namespace cmdline::generate::detail
