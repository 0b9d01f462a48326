// The walk over a declared tree that the manual pages and the reference share: every command
// with the chain of declarations that reaches it, and which of a command's arguments exclude
// each other.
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

// Which arguments of a command exclude each other, both ways, worked out once for the command
// so that a command of many arguments is not looked over again for each.
class Exclusions {
 public:
  explicit Exclusions(const Command& command) : command_(command) {
    const auto& args = command.arg_list;
    std::unordered_map<std::string_view, std::size_t> by_id;
    for (std::size_t i = 0; i < args.size(); ++i) by_id.emplace(args[i].id, i);
    for (std::size_t i = 0; i < args.size(); ++i) {
      for (const std::string_view id : args[i].conflicting_ids) {
        const auto other = by_id.find(id);
        if (other == by_id.end() || other->second == i) continue;
        partners_[i].insert(other->second);
        partners_[other->second].insert(i);
      }
    }
  }

  // The display names of the arguments the argument `arg` cannot be given with, in the order
  // declared.
  std::vector<std::string> of(const Arg& arg) const {
    std::vector<std::string> out;
    const auto found = partners_.find(static_cast<std::size_t>(&arg - command_.arg_list.data()));
    if (found == partners_.end()) return out;
    for (const std::size_t other : found->second) {
      out.push_back(display_name(command_.arg_list[other]));
    }
    return out;
  }

 private:
  const Command& command_;
  std::unordered_map<std::size_t, std::set<std::size_t>> partners_;
};

}  // namespace cmdline::generate::detail
