// The reference of error codes, docs/errors.md: every code the engine lists, with its kind,
// its meaning, and a kite command line that gives it with the message kite shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cmdline/error.hpp"

namespace kite::tools {

// A command line that gives a code, as the words after the program name.
struct CodeExample {
  cmdline::ErrorReason reason;
  std::span<const std::string_view> words;
};

// One example for every code kite's grammar can give; the others (faults of a declaration or
// of the model, limits of memory and size) have none.
std::span<const CodeExample> code_examples();

std::string error_codes_doc();

}  // namespace kite::tools
