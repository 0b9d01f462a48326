/*
 * Buffers characters between standard streams and a file descriptor. Input is refilled by one
 * successful read at a time, retried after a signal or a wait in poll; output collects in a string
 * that leaves only through a flush.
 */
#include "tools/fd_stream.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "tools/fd_write.hpp"

namespace kite::tools {

FdInput::int_type FdInput::underflow() {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(buffer_[0]);
    }
    if (got == 0) return traits_type::eof();
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd stream{fd_, POLLIN, 0};
      if (poll(&stream, 1, -1) >= 0 || errno == EINTR) continue;
    }
    error_ = errno;
    throw std::system_error(error_, std::generic_category());
  }
}

FdOutput::int_type FdOutput::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize FdOutput::xsputn(const char* text, std::streamsize size) {
  pending_.append(text, static_cast<std::size_t>(size));
  return size;
}

int FdOutput::sync() {
  const bool written = write_all(fd_, pending_);
  // Dropped even when the write failed: part of the text may already be out, and a second flush
  // would repeat it.
  pending_.clear();
  return written ? 0 : -1;
}

}  // namespace kite::tools
