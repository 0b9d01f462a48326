// A small command group of its own, for the compile-fail checks: two records, declared in
// whatever order a check needs.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "cli/declared_model.hpp"

namespace probe {

using kite::cli::Field;

struct Ping {
  std::string target;
  std::optional<std::uint64_t> count;
  static constexpr std::string_view name = "Ping";
  static constexpr auto fields() {
    return std::tuple{Field{"target", &Ping::target}, Field{"count", &Ping::count}};
  }
};

struct PluginSessionStart {
  static constexpr std::string_view name = "PluginSessionStart";
  static constexpr auto fields() { return std::tuple{}; }
};

struct Group {
  using Variant = std::variant<PluginSessionStart, Ping>;
  Variant value;
};

inline constexpr cmdline::Arg ping_args[] = {
    cmdline::positional("target").required(),
    cmdline::option("count", cmdline::ValueKind::U64),
};

}  // namespace probe
