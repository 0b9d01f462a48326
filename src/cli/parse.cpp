#include "cli/parse.hpp"

#include "cli/commands/tree.hpp"
#include "cli/convert.hpp"
#include "cli/version.hpp"
#include "cmdline/parser.hpp"

namespace kite::cli {
namespace {

// The tree is constant data: every parse reads it and none changes it, so building it once at
// compile time costs a parse nothing and shares no state between parses.
constexpr cmdline::Command kRoot =
    Commands::declare_subcommands(cmdline::command("kite")
                                      .version(kVersion)
                                      .about("Carrier kite messaging for Claude Code")
                                      .help_when_empty());

ParseError out_of_memory() noexcept {
  // Only allocation can fail here; the short message fits without allocating.
  ParseError error;
  error.reason = cmdline::ErrorReason::OutOfMemory;
  error.kind = cmdline::kind_of(error.reason);
  error.message = cmdline::message_of(error);
  return error;
}

}  // namespace

const cmdline::Command& root_command() noexcept {
  return kRoot;
}

ParseResult match_and_convert(std::span<const std::string> words, cmdline::Matches& matches,
                              cmdline::WordAccount* account) {
  const cmdline::TreeView& tree = cmdline::constant_tree<kRoot>;
  auto error = account != nullptr ? cmdline::match(tree, words, matches, *account)
                                  : cmdline::match(tree, words, matches);
  if (error) return std::move(*error);
  return convert(matches, kRoot, words);
}

ParseResult Cli::try_parse_args(const std::vector<std::string>& args) {
  try {
    cmdline::MatchesFor<kRoot> matches;
    return match_and_convert(args, matches);
  } catch (...) {
    return out_of_memory();
  }
}

ParseResult Cli::try_parse_args(int argc, const char* const* argv) {
  try {
    std::vector<std::string> args;
    if (argv != nullptr && argc > 0) {
      args.reserve(static_cast<std::size_t>(argc));
      for (int i = 0; i < argc && argv[i] != nullptr; ++i) args.emplace_back(argv[i]);
    }
    return try_parse_args(args);
  } catch (...) {
    return out_of_memory();
  }
}

}  // namespace kite::cli
