#include "tools/fd_write.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kite::tools {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // A stream the parent made non-blocking (as Node.js does with pipes) is full for now:
      // wait until it takes more.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd stream{fd, POLLOUT, 0};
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
  const std::string why = std::strerror(errno);
  write_all(2, std::string{program} + ": write error: " + why + "\n");
  return failed_status;
}

}  // namespace kite::tools
