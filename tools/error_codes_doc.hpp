// The reference of error codes, docs/errors.md: every code the engine lists, with its kind,
// its meaning, and a kite command line that gives it with the message kite shows; and the codes
// of a tool call the MCP server refuses.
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

// The reference in Markdown: the engine's codes with their examples, then the codes of a tool
// call refused before it becomes a line (generate/tool_call.hpp).
std::string error_codes_doc();

// The same codes as one line of JSON, for scripts and agents: {"codes": [{"code", "kind",
// "meaning", "source" ("parse" or "tool-call"), "example": {"words", "message"} or null}]}.
std::string error_codes_json();

}  // namespace kite::tools
