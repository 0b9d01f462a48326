// One parse of a line on a generated grammar, counted by callgrind (bench/growth.sh): the
// engine and CLI11 on the same grammar and line, and kite's own parse of long lines.
//   growth engine|cli11 options|words|depth N   a grammar of N options, N subcommand words or N
//                                                levels, and a line of ten words that reaches
//                                                its far end
//   growth kite N                                `kite live amend-signoff quill` and N-4 words
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/parser.hpp"

namespace {

using Words = std::vector<std::string>;

// A grammar as names, built the same way for both libraries.
struct Grammar {
  std::string kind;
  std::size_t size = 0;
  std::deque<std::string> names;  // stable addresses: the engine's declarations view them
  Words line;
};

Grammar generate(const std::string& kind, std::size_t size) {
  Grammar g{kind, size, {}, {"tool"}};
  const char letter = kind == "options" ? 'o' : kind == "words" ? 'c' : 'l';
  for (std::size_t i = 0; i < size; ++i) g.names.push_back(letter + std::to_string(i));
  if (kind == "options") {
    // The last option, then four more with their values: ten words.
    g.line.push_back("--" + g.names.back());
    g.line.push_back("v");
    for (std::size_t i = 0; i < 4; ++i) {
      g.line.push_back("--" + g.names[i]);
      g.line.push_back("v");
    }
  } else {
    // The last word, or the path to the deepest command, then items of its list up to ten words.
    if (kind == "words") {
      g.line.push_back(g.names.back());
    } else {
      for (std::size_t i = 1; i < size; ++i) g.line.push_back(g.names[i]);
    }
    while (g.line.size() < 11) g.line.push_back("item");
  }
  return g;
}

// Kept out of line so that callgrind counts exactly the parse (--toggle-collect).
template <class Parse>
[[gnu::noinline]] bool counted_parse(Parse& parse) {
  return parse();
}

int engine(const Grammar& g) {
  static const cmdline::Arg items[] = {cmdline::positional("items").rest()};
  std::vector<cmdline::Arg> args;
  std::vector<cmdline::Command> subcommands;
  std::deque<cmdline::Command> levels;  // each level's only subcommand, for depth
  cmdline::Command root = cmdline::command("tool");
  if (g.kind == "options") {
    for (const std::string& name : g.names) args.push_back(cmdline::option(name));
    root = root.args(args);
  } else if (g.kind == "words") {
    for (const std::string& name : g.names) subcommands.push_back(cmdline::command(name));
    subcommands.back() = subcommands.back().args(items);
    root = root.subcommands(subcommands);
  } else {
    // From the deepest up: each level holds the one below.
    cmdline::Command below = cmdline::command(g.names.back()).args(items);
    for (std::size_t i = g.size - 1; i-- > 0;) {
      levels.push_front(below);
      below = cmdline::command(g.names[i]).subcommands({&levels.front(), 1});
    }
    root = below;
  }
  const cmdline::Tree tree{root};
  if (!tree.faults().empty()) return 2;
  cmdline::Matches matches;
  auto parse = [&] { return !cmdline::match(tree.view(), g.line, matches); };
  parse();  // the room for the matches, taken once
  return counted_parse(parse) ? 0 : 1;
}

int cli11(const Grammar& g) {
  CLI::App app{"tool"};
  std::string value;
  Words items;
  if (g.kind == "options") {
    for (const std::string& name : g.names) app.add_option("--" + name, value);
  } else if (g.kind == "words") {
    for (std::size_t i = 0; i < g.size; ++i) {
      CLI::App* sub = app.add_subcommand(g.names[i]);
      if (i + 1 == g.size) sub->add_option("items", items);
    }
  } else {
    CLI::App* level = &app;
    for (std::size_t i = 1; i < g.size; ++i) level = level->add_subcommand(g.names[i]);
    level->add_option("items", items);
  }
  Words reversed(g.line.rbegin(), g.line.rend() - 1);  // CLI11 takes the words last first
  auto parse = [&] {
    Words words = reversed;
    try {
      app.parse(words);
      return true;
    } catch (const CLI::ParseError&) {
      return false;
    }
  };
  parse();
  return counted_parse(parse) ? 0 : 1;
}

int kite_line(std::size_t length) {
  Words words{"kite", "live", "amend-signoff", "quill"};
  while (words.size() < length) words.push_back("word" + std::to_string(words.size() % 100));
  auto parse = [&] { return kite::cli::Cli::try_parse_args(words).has_value(); };
  parse();
  return counted_parse(parse) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view{argv[1]} == "kite") return kite_line(std::stoul(argv[2]));
  if (argc != 4) return 2;
  const Grammar g = generate(argv[2], std::stoul(argv[3]));
  return std::string_view{argv[1]} == "cli11" ? cli11(g) : engine(g);
}
