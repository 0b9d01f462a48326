// A program built on the engine, other than kite: the engine's own test grammar, serving
// completion with the one call in its main, so a test can prove any tree completes the same
// way. With no request it prints "parsed" or the error.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cmdline/parser.hpp"
#include "generate/completion.hpp"
#include "tool_grammar.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (const auto answer = cmdline::generate::completion_answer(
          cmdline::testing_grammar::tool, "tool", "TOOL_COMPLETE", std::getenv("TOOL_COMPLETE"),
          words)) {
    (answer->to_error ? std::cerr : std::cout) << answer->text;
    return std::cout.flush() && std::cerr.flush() ? answer->status : 1;
  }
  cmdline::Matches matches;
  const auto error = cmdline::match(cmdline::testing_grammar::tool, words, matches);
  std::cout << (error ? error->message : "parsed") << '\n';
  return error ? 2 : 0;
}
