// A choice read into an enum with fewer enumerators than it has choices: must not compile.
#include <optional>
#include <string_view>
#include <tuple>

#include "cmdline/record.hpp"

enum class Format {
  markdown,
  plain,
#ifdef KITE_SOUND
  org,
#endif
};
constexpr std::string_view kFormats[] = {"markdown", "plain", "org"};
constexpr cmdline::Arg kRunArgs[] = {cmdline::option("format").choices(kFormats)};
constexpr cmdline::Command kRun = cmdline::command("run").args(kRunArgs);

struct Run {
  static constexpr const cmdline::Command& declaration = kRun;
  static constexpr std::string_view name = "Run";
  std::optional<Format> format;
  static constexpr auto fields() { return std::tuple{cmdline::Field{"format", &Run::format}}; }
};

std::optional<Run> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<Run>(match);
}
