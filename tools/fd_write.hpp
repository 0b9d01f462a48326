// What kite's programs need beyond the library's terminal layout (terminal/terminal.hpp):
// writes that report failure.
#pragma once

#include <string_view>

namespace kite::tools {

// Writes all of `text` to `fd`, waiting whenever a non-blocking `fd` is full; false if any of
// it could not be written.
bool write_all(int fd, std::string_view text);

// Writes `text` to `fd` and returns `status`, or, if the write fails, says so on standard
// error (if it can) and returns `failed_status`.
int write_and_exit_status(int fd, std::string_view text, int status, std::string_view program,
                          int failed_status = 1);

}  // namespace kite::tools
