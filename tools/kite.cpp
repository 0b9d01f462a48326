// kite: parses its own command line with the kite grammar and shows what came of it. It runs
// nothing; what the real tool does with a command lies elsewhere.
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "generate/completion.hpp"
#include "terminal/terminal.hpp"
#include "tools/fd_write.hpp"

namespace {

constexpr int kStdout = 1;
constexpr int kStderr = 2;

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  using kite::tools::write_and_exit_status;
  const std::vector<std::string> words(argv, argv + argc);
  // A shell's adapter asks for completion through KITE_COMPLETE; the engine answers it.
  if (const auto answer =
          cmdline::generate::completion_answer(kite::cli::root_command(), "kite", "KITE_COMPLETE",
                                               std::getenv("KITE_COMPLETE"), words)) {
    return write_and_exit_status(answer->to_error ? kStderr : kStdout, answer->text, answer->status,
                                 "kite");
  }
  const auto parsed = kite::cli::Cli::try_parse_args(words);
  if (parsed) {
    std::string text;
    if (parsed->command) text = kite::cli::debug_text(*parsed->command) + "\n";
    return write_and_exit_status(kStdout, text, 0, "kite");
  }
  // Help, the version or a mistake, laid out for the stream it goes to.
  const cmdline::terminal::Reply reply =
      cmdline::terminal::reply_to(kite::cli::root_command(), parsed.error());
  return write_and_exit_status(reply.fd, reply.text, reply.status, "kite");
}
