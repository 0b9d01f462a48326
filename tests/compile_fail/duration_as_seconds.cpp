// A duration read into std::chrono::seconds, which is not the kind's own type (a duration is
// read in milliseconds, which seconds would cut): must not compile.
#include <chrono>
#include <optional>
#include <string_view>
#include <tuple>

#include "cmdline/record.hpp"
#include "cmdline/unit_kinds.hpp"

constexpr cmdline::Arg kWaitArgs[] = {cmdline::option("timeout", cmdline::kDuration).required()};
constexpr cmdline::Command kWait = cmdline::command("wait").args(kWaitArgs);

struct Wait {
  static constexpr const cmdline::Command& declaration = kWait;
  static constexpr std::string_view name = "Wait";
#ifndef KITE_SOUND
  std::chrono::seconds timeout{};
#else
  std::chrono::milliseconds timeout{};
#endif
  static constexpr auto fields() {
    return std::tuple{cmdline::Field{"timeout", &Wait::timeout}};
  }
};

std::optional<Wait> read(const cmdline::CommandMatch& match) {
  return cmdline::read_record<Wait>(match);
}
