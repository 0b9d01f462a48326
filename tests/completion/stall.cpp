// A program whose sources of values misbehave each way a program's code can: one never
// answers, one crashes, one writes to the terminal what would read as a candidate. A shell must
// complete its line as if they offered nothing (or only what they answered), at once after the
// source's time is up. With no request it prints "parsed" or the error.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/parser.hpp"
#include "generate/completion.hpp"

namespace {

std::vector<cmdline::Suggestion> never_answers(const cmdline::ValueQuery&) {
  for (;;) pause();
}
std::vector<cmdline::Suggestion> crashes(const cmdline::ValueQuery&) {
  std::abort();
}
std::vector<cmdline::Suggestion> noisy(const cmdline::ValueQuery&) {
  std::cout << "value\tleaked\tfrom the source's own output\n" << std::flush;
  std::cerr << "value\tleaked\tfrom the source's own errors\n" << std::flush;
  return {{"shelf-one", "answered"}};
}

constexpr cmdline::Arg kArgs[] = {
    cmdline::option("book").completed_by(never_answers).help("Never answers"),
    cmdline::option("tag").completed_by(crashes).help("Crashes"),
    cmdline::option("shelf").completed_by(noisy).help("Writes to the terminal"),
    cmdline::flag("bold").help("A flag"),
};
constexpr cmdline::Command kRoot = cmdline::command("stall").args(kArgs);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (const auto answer = cmdline::generate::completion_answer(
          kRoot, "stall", "STALL_COMPLETE", std::getenv("STALL_COMPLETE"), words)) {
    (answer->to_error ? std::cerr : std::cout) << answer->text;
    return std::cout.flush() && std::cerr.flush() ? answer->status : 1;
  }
  cmdline::Matches matches;
  const auto error = cmdline::match(kRoot, words, matches);
  std::cout << (error ? error->message : "parsed") << '\n';
  return error ? 2 : 0;
}
