// libFuzzer target: any bytes as a released grammar, compared with the current one, must give
// changes or a reason, never a fault, the same way twice; a grammar that reads compares equal to
// itself, and the report reads back as JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/parse.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"

namespace {

void require(bool holds) {
  if (!holds) __builtin_trap();
}

const std::string& current() {
  static const std::string grammar =
      cmdline::generate::grammar_json(kite::cli::root_command(), "kite");
  return grammar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view baseline{reinterpret_cast<const char*>(data), size};
  const auto first = cmdline::generate::compare_grammars(baseline, current());
  const auto second = cmdline::generate::compare_grammars(baseline, current());
  require(first.has_value() == second.has_value());
  if (!first) {
    require(!first.error().reason.empty() && first.error() == second.error());
    return 0;
  }
  require(*first == *second);
  // Compared with itself, a grammar read once has no changes.
  const auto same = cmdline::generate::compare_grammars(baseline, baseline);
  require(same.has_value() && same->empty());
  // The report as JSON reads back.
  require(cmdline::generate::read_json(cmdline::generate::changes_json(*first, "baseline"))
              .has_value());
  return 0;
}
