/*
 * Runs the header's constexpr fault search at run time and turns each fault found into one line of
 * text, command path first.
 */
#include "cmdline/declaration_check.hpp"

namespace cmdline {

std::vector<std::string> check_declaration(const Command& root) {
  std::vector<std::string> faults;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    std::string line;
    bool first = true;
    f.for_each_path_word([&](std::string_view word) {
      if (!first) line += " ";
      first = false;
      line += word;
    });
    line += ": ";
    line += describe(f.fault);
    if (!f.subject.empty()) {
      line += " ";
      line += f.subject;
    }
    faults.push_back(std::move(line));
    // True lets the search go on, so faults after the first are gathered too.
    return true;
  });
  return faults;
}

}  // namespace cmdline
