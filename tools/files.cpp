/*
 * Reads and writes files in steps that report failure as a text and success as an empty one. The
 * first problem is kept, the steps that depend on it are skipped, and an opened descriptor is
 * still closed. Reading examines the open descriptor, not the path, so the file checked is the
 * file read.
 */
#include "tools/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/fd_write.hpp"

namespace kite::tools {
namespace {

// Rounds down: 67108864 bytes give "64 MiB", and anything under 1048576 gives "0 MiB".
std::string mebibytes(std::size_t bytes) {
  return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

std::string read_regular_file(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  // Not blocking: opening a FIFO with no writer would wait for one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat about {};
  std::string problem;
  if (fstat(fd, &about) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(about.st_mode)) {
    // No call has failed here, so errno holds no reason; the directory's text is asked for by its
    // code.
    problem = S_ISDIR(about.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  } else if (static_cast<std::size_t>(about.st_size) > limit) {
    problem = "larger than the " + mebibytes(limit) + " a file may be";
  } else {
    char buffer[1 << 16];
    while (problem.empty()) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        problem = std::strerror(errno);
      } else if (got == 0) {
        break;
      } else if (text.size() + static_cast<std::size_t>(got) > limit) {
        problem = "larger than the " + mebibytes(limit) + " a file may be";  // it grew
      } else {
        text.append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  close(fd);
  if (!problem.empty()) text.clear();
  return problem;
}

std::string write_file_whole(const std::string& dir, const std::string& name,
                             std::string_view text) {
  std::string temporary = dir + "/." + name + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  std::string problem;
  // mkstemp makes the file private; give it the mode any new file gets.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so it is put back at once; a mask of 022 then gives
  // 0666 & ~022 = 0644.
  umask(mask);
  if (fchmod(fd, 0666 & ~mask) != 0) problem = std::strerror(errno);
  if (problem.empty() && !write_all(fd, text)) problem = std::strerror(errno);
  // Forced to disk before the rename, so that the name does not come to stand for contents a crash
  // could still lose.
  if (problem.empty() && fsync(fd) != 0) problem = std::strerror(errno);
  if (close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  if (problem.empty() && std::rename(temporary.c_str(), (dir + "/" + name).c_str()) != 0) {
    problem = std::strerror(errno);
  }
  if (!problem.empty()) unlink(temporary.c_str());
  return problem;
}

}  // namespace kite::tools
