// kite: parses its own command line with the kite grammar and shows what came of it. It runs
// nothing; what the real tool does with a command lies elsewhere.
#include <iostream>
#include <string>
#include <vector>

#include "cli/parse.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const auto parsed = kite::cli::Cli::try_parse_args(args);
  if (parsed) {
    if (parsed->command) std::cout << *parsed->command << '\n';
    return 0;
  }
  const kite::cli::ParseError& error = parsed.error();
  switch (error.kind) {
    case kite::cli::ParseErrorKind::HelpRequested:
    case kite::cli::ParseErrorKind::VersionRequested:
      std::cout << error.message;
      return 0;
    default:
      std::cerr << cmdline::render(error);
      return 2;
  }
}
