#include "cmdline/declaration_check.hpp"

namespace cmdline {

std::vector<std::string> check_declaration(const Command& root) {
  std::vector<std::string> faults;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    std::string line;
    for (std::size_t i = 0; i < f.path_size && i < f.path.size(); ++i) {
      if (i > 0) line += " ";
      line += f.path[i];
    }
    line += ": ";
    line += describe(f.fault);
    if (!f.subject.empty()) {
      line += " ";
      line += f.subject;
    }
    faults.push_back(std::move(line));
  });
  return faults;
}

}  // namespace cmdline
