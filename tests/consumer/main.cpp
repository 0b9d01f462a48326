// A program built on the kite grammar: parse main()'s arguments and act on the command.
#include <iostream>
#include <variant>

#include "cli/parse.hpp"

int main(int argc, char** argv) {
  const kite::cli::ParseResult parsed = kite::cli::Cli::try_parse_args(argc, argv);
  if (!parsed) {
    const kite::cli::ParseError& error = parsed.error();
    if (error.kind == kite::cli::ParseErrorKind::HelpRequested ||
        error.kind == kite::cli::ParseErrorKind::VersionRequested) {
      std::cout << error.message;  // asked for: standard output, success
      return 0;
    }
    std::cerr << cmdline::render(error);  // a mistake, or help because nothing was given
    return 2;
  }
  const kite::cli::Commands& command = *parsed->command;
  if (const auto* send = command.get_if<kite::cli::Commands::Send>()) {
    std::cout << "send to " << send->target << (send->deferred ? ", deferred" : "") << '\n';
  } else {
    std::visit([](const auto& record) { std::cout << "parsed " << record.name << '\n'; },
               command.value);
  }
  return 0;
}
