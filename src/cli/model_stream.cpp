// Commands written to streams as their debug text, apart from the rest so a program that never
// uses streams does not link them (and their start-up cost).
#include <ostream>

#include "cli/model.hpp"

namespace kite::cli {

std::ostream& operator<<(std::ostream& out, const LiveCommands& command) {
  return out << debug_text(command);
}

std::ostream& operator<<(std::ostream& out, const Commands& command) {
  return out << debug_text(command);
}

}  // namespace kite::cli
