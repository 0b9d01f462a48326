// Prints the completion script of the engine's own test grammar for the shell named by argv[1],
// so a test can prove the scripts follow whatever tree they are made from.
#include <iostream>

#include "generate/completion.hpp"
#include "tool_grammar.hpp"

int main(int argc, char** argv) {
  const auto shell = cmdline::shell_named(argc > 1 ? argv[1] : "");
  if (!shell) return 2;
  std::cout << cmdline::completion_script(cmdline::testing_grammar::tool, "tool", *shell);
  return std::cout.flush() ? 0 : 1;
}
