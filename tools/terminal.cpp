/*
 * Picks width and colour for a stream from its descriptor and the environment, and writes text in
 * full through partial and interrupted writes. write_and_exit_status builds on write_all, which
 * leaves the reason for a failure in errno.
 */
#include "tools/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kite::tools {
namespace {

constexpr std::size_t kWidestHelp = 100;

bool set_and_not(const char* name, std::string_view unless) {
  const char* value = std::getenv(name);
  return value != nullptr && std::string_view{value} != unless;
}

bool wants_colour(bool terminal) {
  // The order of these tests decides: CLICOLOR_FORCE=1 gives colour even into a pipe or with
  // NO_COLOR set.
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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // COLUMNS counts only when its whole text is a positive number that fits: "120" is taken,
    // while "120x" and "0" fall through to the terminal's own size.
    if (error == std::errc{} && end == text.data() + text.size() && value > 0) return value;
  }
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

cmdline::Style style_for(int fd) {
  const bool terminal = isatty(fd) == 1;
  cmdline::Style style;
  style.colour = wants_colour(terminal);
  // COLUMNS=250 gives 100 here; off a terminal the width stays as Style sets it.
  if (terminal) style.width = std::min(terminal_width(fd), kWidestHelp);
  return style;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // A stream the parent made non-blocking (as Node.js does with pipes) is full for now:
      // wait until it takes more.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd stream{fd, POLLOUT, 0};
        // An error on the stream also ends the wait, and the repeated write then reports it.
        if (poll(&stream, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int write_and_exit_status(int fd, std::string_view text, int status, std::string_view program,
                          int failed_status) {
  if (write_all(fd, text)) return status;
  // Copied before the next write_all, whose own calls may change errno.
  const std::string why = std::strerror(errno);
  write_all(2, std::string{program} + ": write error: " + why + "\n");
  return failed_status;
}

}  // namespace kite::tools
