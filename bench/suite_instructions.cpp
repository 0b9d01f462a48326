// One pass over the suite's vectors, to be counted by callgrind: `parse` parses each vector,
// `floor` copies its words from C strings, as argv holds them, into std::strings: the least that
// producing owned records from main()'s arguments can cost, and the floor bench/peers.sh measures
// against too. bench/instructions.sh runs it and divides by the number of vectors.
#include <cstring>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "suite_vectors.hpp"

namespace {

std::size_t parse_all() {
  std::size_t parsed = 0;
  for (const auto& words : kite_bench::kSuiteVectors) {
    parsed += kite::cli::Cli::try_parse_args(words).has_value() ? 1 : 0;
  }
  return parsed;
}

// The vectors' words as argv holds them, made on first use (in warm_up(), outside the count).
const std::vector<std::vector<const char*>>& as_argv() {
  static const std::vector<std::vector<const char*>> vectors = [] {
    std::vector<std::vector<const char*>> out;
    for (const auto& words : kite_bench::kSuiteVectors) {
      out.emplace_back();
      for (const std::string& word : words) out.back().push_back(word.c_str());
    }
    return out;
  }();
  return vectors;
}

std::size_t copy_all() {
  std::size_t copied = 0;
  for (const auto& words : as_argv()) {
    for (const char* word : words) {
      std::string copy{word};
      copied += copy.size();
      asm volatile("" : : "r"(copy.data()) : "memory");
    }
  }
  return copied;
}

// Two passes outside the count, so that the count leaves out what happens once per program (the
// dynamic linker's first lookups, the first allocations). Two, so that the compiler cannot fold
// this function and counted() into one.
[[gnu::noinline]] std::size_t warm_up(bool floor) {
  std::size_t done = 0;
  for (int pass = 0; pass < 2; ++pass) done += floor ? copy_all() : parse_all();
  return done;
}

// Kept out of line and apart from warm_up() so that callgrind counts exactly the calls inside
// (--toggle-collect).
[[gnu::noinline]] std::size_t counted(bool floor) {
  return floor ? copy_all() : parse_all();
}

}  // namespace

int main(int argc, char** argv) {
  const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
  if (warm_up(floor) == 0) return 1;
  return counted(floor) == 0 ? 1 : 0;
}
