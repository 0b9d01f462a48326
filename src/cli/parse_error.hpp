// The failure value of the parse: the command-line engine's error, under the names callers use.
#pragma once

#include "cmdline/error.hpp"
#include "cmdline/expected.hpp"

namespace kite::cli {

struct Cli;

using ParseErrorKind = cmdline::ErrorKind;
using ParseError = cmdline::Error;
using ParseResult = cmdline::Expected<Cli, ParseError>;

// The kind's name and the error's debug rendering, under this namespace too.
using cmdline::operator<<;

}  // namespace kite::cli
