// The same program serving its own completion through the generators (kite-generate): with
// TOOL_COMPLETE naming a shell it answers the shell's adapter instead of parsing.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "generate/completion.hpp"
#include "tool_tree.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (const auto answer = cmdline::generate::completion_answer(
          tool::kRoot, "tool", "TOOL_COMPLETE", std::getenv("TOOL_COMPLETE"), words)) {
    (answer->to_error ? std::cerr : std::cout) << answer->text;
    return answer->status;
  }
  std::cout << "set TOOL_COMPLETE to a shell's name to complete\n";
  return 0;
}
