// The walk over a declared tree that the manual pages and the reference share: every command
// with the chain of declarations that reaches it.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"

namespace cmdline::generate::detail {

// A command with the chain of declarations that leads to it from the root.
struct Reached {
  std::vector<const Command*> chain;
  bool hidden = false;             // it, or a command above it, is hidden
  std::vector<std::size_t> below;  // where the commands right below it stand in every_command()

  const Command& command() const { return *chain.back(); }
  CommandPath path(std::string_view program) const { return CommandPath{program, chain}; }
};

// Every command of the tree, the root first, each before the commands below it.
std::vector<Reached> every_command(const Command& root);

std::string joined(const std::vector<std::string>& parts, std::string_view between);

std::vector<std::string> shown_aliases(const Command& command);

}  // namespace cmdline::generate::detail
