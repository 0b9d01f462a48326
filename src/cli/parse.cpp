#include "cli/parse.hpp"

#include "cli/commands/tree.hpp"
#include "cli/convert.hpp"
#include "cmdline/parser.hpp"

namespace kite::cli {
namespace {

// The tree is constant data: every parse reads it and none changes it, so building it once at
// compile time costs a parse nothing and shares no state between parses.
constexpr cmdline::Command kRoot =
    Commands::declare_subcommands(cmdline::command("kite")
                                      .version("1.11.14")
                                      .about("Carrier kite messaging for Claude Code")
                                      .help_when_empty());

}  // namespace

const cmdline::Command& root_command() noexcept {
  return kRoot;
}

ParseResult Cli::try_parse_args(const std::vector<std::string>& args) {
  try {
    cmdline::Matches matches;
    if (auto error = cmdline::match(kRoot, args, matches)) return std::move(*error);
    return convert(matches, kRoot, args);
  } catch (...) {
    // Only allocation can fail here; the short text needs none.
    return ParseError{ParseErrorKind::ValueRejected, "out of memory", {}, {}, {}};
  }
}

}  // namespace kite::cli
