// An option given many times read into one text, which would keep one of its values: must not
// compile.
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "cmdline/record.hpp"

constexpr cmdline::Arg kRunArgs[] = {cmdline::option("tag").short_form('t').many()};
constexpr cmdline::Command kRun = cmdline::command("run").args(kRunArgs);

struct Run {
  static constexpr const cmdline::Command& declaration = kRun;
  static constexpr std::string_view name = "Run";
#ifndef KITE_SOUND
  std::optional<std::string_view> tag;
#else
  std::vector<std::string_view> tag;
#endif
  static constexpr auto fields() {
    return std::tuple{cmdline::Field{"tag", &Run::tag}};
  }
};

std::optional<Run> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<Run>(match);
}
