// Standard streams over file descriptors that wait when a stream a parent made non-blocking (as
// Node.js does with pipes) has nothing to read yet or is full, instead of taking that for the
// end of the input or a failed write; for the programs' long-running conversations.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace kite::tools {

// Reads `fd` as it comes; the input ends at the end of the file. A failed read (a closed or
// unreadable descriptor, a directory) throws std::system_error from the read, so a reader that
// asks the buffer itself can tell it from the end, and error() keeps its errno.
class FdInput : public std::streambuf {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  int error() const noexcept { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  std::array<char, 4096> buffer_{};
};

// Keeps what is written until it is flushed, then writes it all to `fd` (write_all); a failed
// write fails the flush.
class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  int fd_;
  std::string pending_;
};

}  // namespace kite::tools
