// What a program at a terminal needs beyond the grammar: how to lay out text for each stream
// (width and colour, decided from the stream and the environment), and writes that report
// failure.
#pragma once

#include <string_view>

#include "cmdline/style.hpp"

namespace kite::tools {

// The layout for text written to `fd`: on a terminal, wrapped at its width (COLUMNS when set,
// else the terminal's own size, at most 100 columns) and coloured; elsewhere, as declared.
// Colour is off when NO_COLOR is set and not empty or TERM is dumb, and on whenever
// CLICOLOR_FORCE is set and not "0".
cmdline::Style style_for(int fd);

// Writes all of `text` to `fd`, waiting whenever a non-blocking `fd` is full; false if any of
// it could not be written.
bool write_all(int fd, std::string_view text);

// Writes `text` to `fd` and returns `status`, or, if the write fails, says so on standard
// error (if it can) and returns `failed_status`.
int write_and_exit_status(int fd, std::string_view text, int status, std::string_view program,
                          int failed_status = 1);

}  // namespace kite::tools
