/*
 * Renders the faults found in a declared command tree as text, one line each, in the order found.
 */
#include "cmdline/declaration_check.hpp"

namespace cmdline {

std::string fault_line(const FoundFault& fault) {
  std::string line;
  bool first = true;
  fault.for_each_path_word([&](std::string_view word) {
    if (!first) line += " ";
    first = false;
    line += word;
  });
  line += ": ";
  line += describe(fault.fault);
  // Faults such as TooDeep carry no subject.
  if (!fault.subject.empty()) {
    line += " ";
    line += fault.subject;
  }
  return line;
}

std::vector<std::string> check_declaration(const Command& root) {
  std::vector<std::string> faults;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    faults.push_back(fault_line(f));
    // Returning true continues the search past this fault.
    return true;
  });
  return faults;
}

}  // namespace cmdline
