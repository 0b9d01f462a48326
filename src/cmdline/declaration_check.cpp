// Checks of a declared tree that matching relies on; meant for the tests of the tables.
#include "cmdline/parser.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "cmdline/help.hpp"
#include "cmdline/matches.hpp"

namespace cmdline {
namespace {

std::string long_name(const Arg& arg) {
  std::string out;
  append_long_name(out, arg);
  return out;
}

void check_args(std::span<const Arg> args, const std::string& where,
                std::vector<std::string>& faults) {
  const auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };
  const auto declares = [&](std::string_view id) {
    return std::any_of(args.begin(), args.end(), [&](const Arg& a) { return a.id == id; });
  };
  bool optional_positional_seen = false;
  std::size_t positionals_after_rest = 0;
  bool rest_seen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& arg = args[i];
    const std::string name = display_name(arg);
    for (std::size_t j = 0; j < i; ++j) {
      const Arg& earlier = args[j];
      if (earlier.id == arg.id) fault("duplicate id " + std::string{arg.id});
      if (arg.is_named() && earlier.is_named() && long_name(earlier) == long_name(arg)) {
        fault("duplicate long name " + name);
      }
      if (arg.short_name != '\0' && earlier.short_name == arg.short_name) {
        fault("duplicate short name for " + name);
      }
    }
    if (!arg.is_named()) {
      if (rest_seen) ++positionals_after_rest;
      if (arg.is_required && optional_positional_seen) {
        fault(name + " is required after an optional positional");
      }
      optional_positional_seen = optional_positional_seen || !arg.is_required;
    }
    if (arg.takes_rest) {
      if (arg.is_named()) fault(name + " takes the rest of the line but is not a positional");
      rest_seen = true;
    }
    if (arg.form == ArgForm::Flag && (arg.default_text || arg.is_required)) {
      fault(name + " is a flag with a default or a required mark");
    } else if (arg.default_text && !checked_value(arg, *arg.default_text)) {
      fault(name + " has an invalid default");
    }
    for (const std::string_view other : arg.conflicting_ids) {
      if (!declares(other)) fault(name + " conflicts with an unknown id " + std::string{other});
    }
  }
  if (positionals_after_rest > 0) fault("a positional follows one that takes the rest of the line");
}

void check_command(const Command& command, std::size_t depth, const std::string& where,
                   std::vector<std::string>& faults) {
  if (depth > kMaxDepth) faults.push_back(where + ": nested deeper than supported");
  if (command.arg_list.size() > kMaxArgsPerCommand) {
    faults.push_back(where + ": more arguments than supported");
  }
  if (!command.words_filed) faults.push_back(where + ": more subcommand words than supported");
  check_args(command.arg_list, where, faults);
  std::vector<std::string_view> words;
  for (const Command& sub : command.subcommand_list) {
    words.push_back(sub.word);
    for (const Alias& alias : sub.alias_list) words.push_back(alias.word);
  }
  std::sort(words.begin(), words.end());
  for (auto dup = std::adjacent_find(words.begin(), words.end()); dup != words.end();
       dup = std::adjacent_find(dup + 1, words.end())) {
    faults.push_back(where + ": duplicate command word " + std::string{*dup});
  }
  for (const Command& sub : command.subcommand_list) {
    check_command(sub, depth + 1, where + " " + std::string{sub.word}, faults);
  }
}

}  // namespace

std::vector<std::string> check_declaration(const Command& root) {
  std::vector<std::string> faults;
  check_command(root, 1, std::string{root.word}, faults);
  return faults;
}

}  // namespace cmdline
