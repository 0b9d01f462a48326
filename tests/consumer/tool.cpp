// A program on the engine alone: parses main()'s arguments against its own tree, and shows
// help, the version or a mistake laid out for the stream each goes to.
#include <iostream>
#include <string>
#include <vector>

#include "cmdline/parser.hpp"
#include "terminal/terminal.hpp"
#include "tool_tree.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  cmdline::Matches matches;
  if (const auto error = cmdline::match(tool::kRoot, words, matches)) {
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(tool::kRoot, *error);
    (reply.fd == 1 ? std::cout : std::cerr) << reply.text;
    return reply.status;
  }
  const cmdline::CommandMatch& copy = matches.level(1);
  std::cout << "copy " << *copy.text(copy.index_of("source")) << ", depth "
            << *copy.number(copy.index_of("depth"))
            << (*copy.flag(copy.index_of("dry_run")) ? ", dry run" : "") << '\n';
  return 0;
}
