// The floor every program A is measured against: each word copied from the C string argv
// holds into a std::string, the least that a record owning its values costs.
#include "program_a.hpp"

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  std::size_t copied = 0;
  for (int i = 0; i < argc; ++i) {
    std::string word{argv[i]};
    copied += word.size();
    asm volatile("" : : "r"(word.data()) : "memory");  // the copy is made, not folded away
  }
  return {.parsed = true, .values = copied};
}
