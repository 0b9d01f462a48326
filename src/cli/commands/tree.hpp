// The whole kite command tree: the root and its 29 top-level commands, in declaration order.
#pragma once

#include <algorithm>
#include <array>

#include "cli/commands/hooks.hpp"
#include "cli/commands/live.hpp"
#include "cli/commands/messaging.hpp"
#include "cli/model.hpp"

namespace kite::cli::grammar {

inline constexpr auto top_level_commands = [] {
  std::array<cmdline::Command, messaging_commands.size() + 1 + hook_commands.size()> all{};
  auto next = std::copy(messaging_commands.begin(), messaging_commands.end(), all.begin());
  *next++ = live_command;
  std::copy(hook_commands.begin(), hook_commands.end(), next);
  return all;
}();

}  // namespace kite::cli::grammar

constexpr cmdline::Command kite::cli::Commands::declare_subcommands(cmdline::Command root) {
  return root.subcommands(grammar::top_level_commands);
}
