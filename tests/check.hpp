// The checks that case bodies are made of. Each ends its case at the first failure by throwing
// check::Failure with the message and the position of the failing check; the suite entry
// reports it there.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli/parse.hpp"

namespace kite::check {

struct Failure {
  std::string message;
  const char* file;
  int line;
};

[[noreturn]] inline void fail(std::string message, const char* file, int line) {
  throw Failure{std::move(message), file, line};
}

template <class T>
std::optional<T> some(T value) {
  return std::optional<T>(std::move(value));
}
inline constexpr std::nullopt_t none = std::nullopt;

// Equality: the expected value takes the parsed field's type, so a text, a number, some(..),
// none or a braced list all read naturally.
template <class T>
void assert_eq(const T& left, const std::type_identity_t<T>& right,
               const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (left == right) return;
  fail("assertion `left == right` failed\n  left: " + cli::debug_text(left) +
           "\n right: " + cli::debug_text(right),
       file, line);
}

// Truth with the check's own expression: "assertion failed: !deferred".
inline void assert_true(bool holds, std::string_view expression,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (!holds) fail("assertion failed: " + std::string{expression}, file, line);
}

// Truth with a message of its own, and the pattern checks, whose message is fixed.
inline void assert_true_else(bool holds, std::string_view message,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (!holds) fail(std::string{message}, file, line);
}

inline cli::Cli unwrap(cli::ParseResult result, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  if (!result) {
    std::string message = "called `Result::unwrap()` on an `Err` value: ";
    std::ostringstream rendering;
    rendering << result.error();
    fail(message + rendering.str(), file, line);
  }
  return std::move(result).value();
}

inline cli::Commands unwrap(std::optional<cli::Commands> command,
                            const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (!command) fail("called `Option::unwrap()` on a `None` value", file, line);
  return std::move(*command);
}

// The command as variant V, or a failure naming `label` and showing what was parsed instead.
template <class V>
const V& expect_variant(const cli::Commands& command, std::string_view label,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (const V* found = command.get_if<V>()) return *found;
  fail("expected " + std::string{label} + ", got " + cli::debug_text(command), file, line);
}

// A `live` command whose subcommand is variant V and satisfies `accepts`.
template <class V, class Accepts>
const V& expect_live(const cli::Commands& command, std::string_view label, Accepts accepts,
                     const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (const auto* live = command.get_if<cli::Commands::Live>()) {
    if (const V* found = live->command.get_if<V>(); found != nullptr && accepts(*found)) {
      return *found;
    }
  }
  fail("expected " + std::string{label} + ", got " + cli::debug_text(command), file, line);
}

template <class V>
const V& expect_live(const cli::Commands& command, std::string_view label,
                     const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  return expect_live<V>(
      command, label, [](const V&) { return true; }, file, line);
}

}  // namespace kite::check
