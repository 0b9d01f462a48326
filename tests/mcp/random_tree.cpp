// A program on the engine whose tree is made from a seed: `random_tree SEED mcp` serves its
// commands as MCP tools, for a client test that judges generated calls of generated trees by a
// strict validator and by the server. The trees hold every kind and form of argument, defaults
// and bounds, values left out, attached, several, split or the last one winning, caps on
// repeats, names after one dash or '+', short names alone, hidden options, conflicts of flags,
// counts and options, globals, ids shared down a path, command words that are numbers, aliases,
// positionals above a command, commands that read options first, take positionals or a subcommand,
// or external commands, and roots that answer an empty line with help; a tree the declaration check
// refuses is made again from the next seed.
#include <cstdint>
#include <deque>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/tree.hpp"
#include "generate/mcp_server.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;

constexpr std::string_view kChoices[] = {"red", "green", "run", "5"};
constexpr std::string_view kIds[] = {"id", "name", "level", "mode", "all", "path", "x"};
constexpr std::string_view kWords[] = {"run", "go", "5", "list", "a-b", "x"};

class TreeMaker {
 public:
  explicit TreeMaker(std::uint32_t seed) : random_(seed) {}

  Command root() { return command("tool", 0); }

 private:
  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }

  Arg argument(std::string_view id, bool last_positional, bool has_subcommands) {
    static constexpr ValueKind kKinds[] = {ValueKind::Text, ValueKind::Path,  ValueKind::U32,
                                           ValueKind::U64,  ValueKind::I32,   ValueKind::I64,
                                           ValueKind::F64,  ValueKind::Choice};
    const int form = static_cast<int>(pick(6));
    if (form == 0) {
      return named_as(chance(20) ? cmdline::flag(id).last_one_wins() : cmdline::flag(id));
    }
    if (form == 1) {
      return named_as(chance(30) ? cmdline::flag(id).counted().given_at_most(3)
                                 : cmdline::flag(id).counted());
    }
    const ValueKind kind = kKinds[pick(std::size(kKinds))];
    Arg arg = form <= 3 ? cmdline::option(id, kind) : cmdline::positional(id, kind);
    if (kind == ValueKind::Choice) arg = arg.choices(kChoices);
    if (kind == ValueKind::U32 && chance(40)) arg = arg.between(std::uint32_t{1}, std::uint32_t{9});
    if (kind == ValueKind::I32 && chance(40)) arg = arg.between(-3, 40);
    if (kind == ValueKind::F64 && chance(40)) arg = arg.between(-1.5, 2.5);
    if (form == 3) arg = chance(30) ? arg.many().given_at_most(2) : arg.many();
    // The shapes a value may take beyond one word.
    if (form == 2 && chance(40)) {
      switch (pick(6)) {
        case 0:
          arg = arg.optional_value(kind == ValueKind::Choice ? "red" : "2");
          break;
        case 1:
          arg = arg.attached();
          break;
        case 2:
          arg = arg.values(2);
          break;
        case 3:
          arg = arg.values_until_option(1, cmdline::kAnyCount);
          break;
        case 4:
          arg = arg.split_at(',');
          break;
        default:
          arg = arg.last_one_wins();
          break;
      }
    }
    if (form >= 4 && last_positional && chance(30)) {
      arg = kind == ValueKind::Text && chance(50) && !has_subcommands ? arg.rest() : arg.many();
    }
    if (chance(25)) {
      arg = arg.required();
    } else if (chance(25) && !arg.takes_rest) {
      switch (kind) {
        case ValueKind::Choice:
          arg = arg.defaults_to("green");
          break;
        case ValueKind::Text:
        case ValueKind::Path:
          arg = arg.defaults_to("d");
          break;
        default:
          arg = arg.defaults_to("2");
          break;
      }
    }
    if (arg.is_named() && has_subcommands && chance(20)) arg = arg.global();
    return named_as(arg);
  }

  // How a named argument is named: by its long name, after one dash, after '+', by a short
  // name alone, or hidden from help.
  Arg named_as(Arg arg) {
    if (!arg.is_named()) return arg;
    switch (pick(8)) {
      case 0:
        return arg.single_dash();
      case 1:
        return arg.plus_name();
      case 2:
        return arg.no_long_name().short_form(static_cast<char>('a' + pick(26)));
      case 3:
        return arg.short_form(static_cast<char>('a' + pick(26)));
      case 4:
        return arg.hidden();
      default:
        return arg;
    }
  }

  Command command(std::string_view word, int depth) {
    Command made = cmdline::command(word);
    const bool subcommands = depth < 3 && chance(depth == 0 ? 90 : 40);
    std::vector<Arg>& args = arg_lists_.emplace_back();
    const std::size_t count = pick(5);
    bool optional_seen = false;
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view id = kIds[pick(std::size(kIds))];
      bool taken = false;
      for (const Arg& other : args) taken = taken || other.id == id;
      if (taken) id = keep(std::string{id} + std::to_string(i));
      Arg arg = argument(id, i + 1 == count, subcommands);
      if (!arg.is_named()) {
        // A required positional stands before every optional one; a list is the last.
        if (optional_seen && arg.is_required) arg.is_required = false;
        if (!arg.must_be_given()) optional_seen = true;
        for (const Arg& other : args) {
          if (!other.is_named() && (other.takes_many || other.takes_rest)) {
            arg.takes_many = false;
          }
        }
      }
      args.push_back(arg);
    }
    // Conflicts between named arguments of the command.
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (!args[i].is_named() || !chance(35)) continue;
      const std::size_t j = pick(args.size());
      if (j == i || !args[j].is_named()) continue;
      auto& ids = conflicts_.emplace_back();
      ids.push_back(args[j].id);
      args[i].conflicting_ids = ids;
    }
    made = made.args(args);
    if (depth == 0 || chance(30)) made = made.help_when_empty();
    if (chance(10)) made = made.options_first();
    if (subcommands && chance(10)) made = made.positionals_or_subcommands();
    if (chance(5)) made = made.external_subcommands();
    if (subcommands) {
      std::vector<Command>& subs = command_lists_.emplace_back();
      const std::size_t sub_count = 1 + pick(3);
      for (std::size_t i = 0; i < sub_count; ++i) {
        const std::string_view sub_word = kWords[(i + pick(2)) % std::size(kWords)];
        bool taken = false;
        for (const Command& other : subs) taken = taken || other.word == sub_word;
        if (taken) continue;
        Command sub = command(sub_word, depth + 1);
        if (chance(20)) {
          auto& aliases = alias_lists_.emplace_back();
          aliases.push_back({keep(std::string{sub_word} + "-alias"), false});
          sub = sub.aliases(aliases);
        }
        subs.push_back(sub);
      }
      made = made.subcommands(subs);
      if (chance(30)) made = made.subcommand_required();
    }
    return made;
  }

  std::mt19937 random_;
  std::deque<std::string> texts_;
  std::deque<std::vector<Arg>> arg_lists_;
  std::deque<std::vector<std::string_view>> conflicts_;
  std::deque<std::vector<Command>> command_lists_;
  std::deque<std::vector<cmdline::Alias>> alias_lists_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (words.size() != 3 || words[2] != "mcp") {
    std::cerr << "usage: random_tree SEED mcp\n";
    return 2;
  }
  const auto seed = static_cast<std::uint32_t>(std::stoul(words[1]));
  // The maker keeps what the tree points into, so it lives as long as the server.
  for (std::uint32_t attempt = 0; attempt < 1000; ++attempt) {
    TreeMaker maker{seed * 1000 + attempt};
    const Command root = maker.root();
    if (!cmdline::Tree{root}.faults().empty()) continue;
    return cmdline::generate::serve_tools({root, "tool", "1.0"}, std::cin, std::cout);
  }
  std::cerr << "random_tree: no sound tree from seed " << seed << "\n";
  return 1;
}
