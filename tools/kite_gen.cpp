// kite-gen: writes what can be made from the kite grammar's declarations: shell completions.
// Its own command line is declared with the same engine.
#include <csignal>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/completion.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "tools/terminal.hpp"

namespace {

using cmdline::command;
using cmdline::positional;

// clang-format off
constexpr cmdline::Arg completion_args[] = {
    positional("shell").required().help("The shell to complete in: bash, zsh or fish"),
};
constexpr cmdline::Command gen_commands[] = {
    command("completion").args(completion_args).about("Print the completion script for kite in a shell"),
};
// clang-format on
constexpr cmdline::Command kGenRoot = command("kite-gen")
                                          .version("1.11.14")
                                          .about("Generate what the kite grammar declares")
                                          .help_when_empty()
                                          .subcommands(gen_commands);
static_assert(cmdline::sound_declaration<kGenRoot>());

constexpr int kStdout = 1;
constexpr int kStderr = 2;
constexpr std::string_view kProgram = "kite-gen";

int fail(std::string_view message) {
  kite::tools::write_all(kStderr, std::string{message});
  return 2;
}

int completion(std::string_view shell_name) {
  const auto shell = cmdline::shell_named(shell_name);
  if (!shell) {
    std::string name;
    return fail("error: unsupported shell '" + std::string{shell_name} +
                "'\n\nSupported shells: " + std::string{cmdline::kSupportedShells} + "\n");
  }
  return kite::tools::write_and_exit_status(
      kStdout, cmdline::completion_script(kite::cli::root_command(), "kite", *shell), 0, kProgram);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> words(argv, argv + argc);
  cmdline::Matches matches;
  if (const auto error = cmdline::match(kGenRoot, words, matches)) {
    if (error->kind == cmdline::ErrorKind::HelpRequested ||
        error->kind == cmdline::ErrorKind::VersionRequested) {
      return kite::tools::write_and_exit_status(kStdout, error->message, 0, kProgram);
    }
    std::string text = cmdline::render(*error, kite::tools::style_for(kStderr));
    if (error->argument_id == "shell") {
      text += "\nSupported shells: " + std::string{cmdline::kSupportedShells} + "\n";
    }
    return fail(text);
  }
  const cmdline::CommandMatch& sub = matches.level(1);
  if (sub.command().word == "completion") return completion(*sub.text(0));
  return fail("error: nothing to do\n");
}
