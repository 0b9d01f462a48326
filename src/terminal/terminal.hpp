// Text for a person at a terminal, laid out for the stream it goes to: the width to wrap at and
// whether to colour, decided from the stream and the environment as programs are expected to,
// and a failure or request shown with them in one call. This layer asks the system (isatty,
// the terminal's size); the engine's core below it reads no environment and no stream.
#pragma once

#include <string>

#include "cmdline/declare.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/style.hpp"

namespace cmdline::terminal {

// The layout for text written to the file descriptor `fd`: on a terminal, wrapped at its width
// (COLUMNS when set to a positive number, else the terminal's own size, at most 100 columns)
// and coloured; elsewhere, written as declared. Colour is on whenever CLICOLOR_FORCE is set
// and not "0"; otherwise off when the stream is not a terminal, when NO_COLOR is set and not
// empty, or when TERM is "dumb".
Style style_for(int fd);

// What a program shows when its parse against `root` did not give a command: where, what and
// with which exit status.
struct Reply {
  int fd = 2;  // 1 for help and version asked for; 2 for help given nothing, and for mistakes
  int status = 2;
  std::string text;  // laid out for `fd` by style_for
};

// The reply to `error` from a parse against `root`: the help it leads to, the version line, or
// the failure rendered with its tip, usage and pointer to help.
Reply reply_to(const Command& root, const Error& error);

// The process's own environment, as matching looks variables up (Environment): the value of a
// variable that is set, empty ones included. Its texts live as long as the environment is not
// changed.
Environment process_environment() noexcept;

}  // namespace cmdline::terminal
