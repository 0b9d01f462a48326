// The words the declaration tables are written in.
#pragma once

#include <array>
#include <string_view>

#include "cmdline/declare.hpp"

namespace kite::cli::grammar {

using cmdline::command;
using cmdline::flag;
using cmdline::option;
using cmdline::positional;
using enum cmdline::ValueKind;

}  // namespace kite::cli::grammar
