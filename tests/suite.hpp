// The parse-check suite's entry: hands a table of named cases to GoogleTest and turns its
// verdict into the exit status.
#pragma once

#include <span>
#include <string_view>

namespace kite::suite {

struct Case {
  std::string_view name;
  void (*body)();
  const char* file = __builtin_FILE();
  int line = __builtin_LINE();
};

inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 101;

// Registers `cases` in table order under the suite name "cli_parse", lets GoogleTest read its
// own options from the command line and run what they select. Returns kExitPassed when every
// selected case passed (or help was asked for) and kExitFailed when a case failed or an option
// was not one GoogleTest knows.
int run_suite(std::span<const Case> cases, int argc, char** argv);

}  // namespace kite::suite
