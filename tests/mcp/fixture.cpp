// Another program built on the engine, serving its commands as MCP tools with one call in its
// main, so a test can prove any tree is served the same way: the engine's test grammar, with
// options on the root that every command's tool takes too ("force" also names one of put's, so
// the root's is "tool.force"), a root that runs when given one of them, and a command with two
// optional positionals.
#include <iostream>
#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "generate/mcp_server.hpp"
#include "tool_grammar.hpp"

namespace {

using cmdline::testing_grammar::tool_subcommands;

constexpr cmdline::Arg pair_args[] = {
    cmdline::positional("first"),
    cmdline::positional("second", cmdline::ValueKind::U32),
};
constexpr cmdline::Command commands[] = {
    tool_subcommands[0],
    tool_subcommands[1],
    tool_subcommands[2],
    tool_subcommands[3],
    tool_subcommands[4],
    tool_subcommands[5],
    cmdline::command("pair").args(pair_args).about("Two optional positionals"),
};
constexpr cmdline::Arg root_args[] = {
    cmdline::option("config", cmdline::ValueKind::Path).help("A configuration file"),
    cmdline::flag("force"),
};
constexpr cmdline::Command root = cmdline::command("tool")
                                      .version("2.0")
                                      .about("A test tool")
                                      .help_when_empty()
                                      .args(root_args)
                                      .subcommands(commands);
static_assert(cmdline::sound_declaration<root>());

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (words.size() == 2 && words[1] == "mcp") {
    return cmdline::generate::serve_tools({root, "tool", "2.0"}, std::cin, std::cout);
  }
  std::cerr << "usage: tool mcp\n";
  return 2;
}
