#include "generate/bounded_source.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace cmdline::generate {
namespace {

// A field of a line of the answer: a control would break the line, so none is kept.
void append_field(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? ' ' : c;
  }
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// In the process asking the source: its answer, a line per suggestion, down `fd`. Whatever it
// writes itself goes nowhere, and it ends without running the program's exit handlers.
[[noreturn]] void answer_in_child(CompletionSource source, const ValueQuery& query, int fd) {
  if (const int nowhere = ::open("/dev/null", O_RDWR); nowhere >= 0) {
    ::dup2(nowhere, 0);
    ::dup2(nowhere, 1);
    ::dup2(nowhere, 2);
  }
  std::string out;
  try {
    for (const Suggestion& suggestion : source(query)) {
      append_field(out, suggestion.word);
      out += '\t';
      append_field(out, suggestion.description);
      out += '\n';
    }
  } catch (...) {
    ::_exit(1);
  }
  ::_exit(write_all(fd, out) ? 0 : 1);
}

using Clock = std::chrono::steady_clock;

// Reads `fd` until its end, the deadline or the limit; whether it came to its end.
bool read_answer(int fd, std::string& out, Clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
    if (out.size() > kSourceAnswerLimit) return false;
  }
}

// Waits for the child until the deadline, which the read shares: a child that closed its end of
// the pipe (or handed it on) and then blocks gets no more time than one that keeps writing.
// Past the deadline it is killed. Whether it ended of itself with status 0; a child the
// program does not wait for (SIGCHLD ignored, so it is reaped unseen) counts as failed.
bool ended_well(pid_t child, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (done == 0 && Clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    if (done == 0) {
      const timespec pause{0, 1'000'000};  // a millisecond, then look again
      ::nanosleep(&pause, nullptr);
    }
  }
}

}  // namespace

std::vector<Suggestion> ask_bounded(CompletionSource source, const ValueQuery& query) {
  if (source == nullptr) return {};
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return {};
  }
  if (child == 0) {
    ::close(ends[0]);
    answer_in_child(source, query, ends[1]);
  }
  ::close(ends[1]);
  const Clock::time_point deadline = Clock::now() + kSourceDeadline;
  std::string answer;
  const bool whole = read_answer(ends[0], answer, deadline);
  ::close(ends[0]);
  // A child cut short is killed at once; one that came to its end has what is left of the time.
  const bool ended = ended_well(child, whole ? deadline : Clock::now());
  if (!whole || !ended) return {};
  std::vector<Suggestion> out;
  for (std::string_view rest{answer}; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    out.push_back({std::string{line.substr(0, tab)}, std::string{line.substr(tab + 1)}});
  }
  return out;
}

}  // namespace cmdline::generate
