/*
 * Works out how text for a stream is laid out, and turns a failed parse into the text, descriptor
 * and exit status to answer with. reply_to picks the descriptor first and asks style_for about
 * that one, so help sent to stderr is laid out for stderr even when stdout is a pipe. style_for
 * combines the colour and width rules, which read the environment at each call and keep no state.
 */
#include "terminal/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "cmdline/help.hpp"

namespace cmdline::terminal {
namespace {

constexpr std::size_t kWidestText = 100;
constexpr int kStdout = 1;
constexpr int kStderr = 2;

bool set_and_not(const char* name, std::string_view unless) {
  const char* value = std::getenv(name);
  return value != nullptr && std::string_view{value} != unless;
}

// The order sets the precedence: CLICOLOR_FORCE is asked first, so it colours even a pipe and
// outweighs NO_COLOR and TERM.
bool wants_colour(bool terminal) {
  if (set_and_not("CLICOLOR_FORCE", "0")) return true;
  if (!terminal) return false;
  if (set_and_not("NO_COLOR", "")) return false;
  const char* term = std::getenv("TERM");
  return !(term != nullptr && std::string_view{term} == "dumb");
}

std::size_t terminal_width(int fd) {
  if (const char* columns = std::getenv("COLUMNS")) {
    const std::string_view text{columns};
    std::size_t value = 0;
    // The whole of COLUMNS must be a number: "120" gives 120, while "80x", "0" or a number too
    // large falls through to the terminal's size.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && end == text.data() + text.size() && value > 0) return value;
  }
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

Style style_for(int fd) {
  const bool terminal = isatty(fd) == 1;
  Style style;
  style.colour = wants_colour(terminal);
  // A terminal 200 columns wide gives 100; off a terminal the width stays as Style sets it.
  if (terminal) style.width = std::min(terminal_width(fd), kWidestText);
  return style;
}

Reply reply_to(const Command& root, const Error& error) {
  const auto help = [&](int fd, int status) {
    return Reply{fd, status, help_text(root, error.program, error.command_words, style_for(fd))};
  };
  switch (error.kind) {
    case ErrorKind::HelpRequested:
      return help(kStdout, 0);
    case ErrorKind::HelpOnEmpty:
      return help(kStderr, 2);
    case ErrorKind::VersionRequested:
      return Reply{kStdout, 0, error.message};
    default:
      return Reply{kStderr, 2, render(error, style_for(kStderr))};
  }
}

Environment process_environment() noexcept {
  return Environment{[](const void*, std::string_view name) -> std::optional<std::string_view> {
                       // getenv wants a terminated name; a name with a NUL in it names none.
                       if (name.find('\0') != std::string_view::npos) return std::nullopt;
                       const std::string terminated{name};
                       const char* value = std::getenv(terminated.c_str());
                       if (value == nullptr) return std::nullopt;
                       // The view points into the environment, not into `terminated`, which ends
                       // with this call.
                       return std::string_view{value};
                     },
                     nullptr};
}

}  // namespace cmdline::terminal
