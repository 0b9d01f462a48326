// The whole kite command tree: the root's top-level commands, in declaration order, and the
// check that they and the command model agree.
#pragma once

#include <algorithm>
#include <array>

#include "cli/commands/hooks.hpp"
#include "cli/commands/live.hpp"
#include "cli/commands/messaging.hpp"
#include "cli/declared_model.hpp"
#include "cli/model.hpp"

namespace kite::cli::grammar {

// The lambda runs during constant evaluation and joins the tables as messaging commands, then
// live, then hooks; the + 1 makes room for live_command. Moving a block shifts the indexes after
// it and breaks the match with Commands::Variant.
inline constexpr auto top_level_commands = [] {
  std::array<cmdline::Command, messaging_commands.size() + 1 + hook_commands.size()> all{};
  auto next = std::copy(messaging_commands.begin(), messaging_commands.end(), all.begin());
  *next++ = live_command;
  std::copy(hook_commands.begin(), hook_commands.end(), next);
  return all;
}();

}  // namespace kite::cli::grammar

template <>
inline constexpr std::span<const cmdline::Command> kite::cli::declarations_of<kite::cli::Commands> =
    kite::cli::grammar::top_level_commands;
template <>
inline constexpr std::span<const cmdline::Command>
    kite::cli::declarations_of<kite::cli::LiveCommands> = kite::cli::grammar::live_subcommands;

// The check of Commands compares only the address and size of the table under live, so the live
// entries need an assertion of their own.
static_assert(kite::cli::declarations_match<kite::cli::LiveCommands>());
static_assert(kite::cli::declarations_match<kite::cli::Commands>());

constexpr cmdline::Command kite::cli::Commands::declare_subcommands(cmdline::Command root) {
  return root.subcommands(grammar::top_level_commands);
}
