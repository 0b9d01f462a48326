// A counted flag read into a bool, which would drop how many times it was given: must not
// compile.
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "cmdline/record.hpp"

constexpr cmdline::Arg kRunArgs[] = {cmdline::flag("verbose").short_form('v').counted()};
constexpr cmdline::Command kRun = cmdline::command("run").args(kRunArgs);

struct Run {
  static constexpr const cmdline::Command& declaration = kRun;
  static constexpr std::string_view name = "Run";
#ifndef KITE_SOUND
  bool verbose = false;
#else
  std::uint32_t verbose = 0;
#endif
  static constexpr auto fields() {
    return std::tuple{cmdline::Field{"verbose", &Run::verbose}};
  }
};

std::optional<Run> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<Run>(match);
}
