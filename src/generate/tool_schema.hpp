// Every command that runs something, as a typed tool for agents: a name, a description and a
// JSON Schema (2020-12) of the object a call gives, made from the declaration tables, so a call
// can be checked by the same rules that parse a line (tool_call.hpp turns one into words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"

namespace cmdline::generate {

// How a call gives one argument in JSON. shape_of() is the one place that knows what each form
// and kind of argument looks like there: a new kind is one case in it, and the schema and the
// reading of calls follow from the shape.
struct ArgumentShape {
  enum class Json : unsigned char {
    Boolean,      // true gives the flag, false leaves it out
    WholeNumber,  // a JSON integer, or the same number as a string of decimal digits
    String,
    Number,  // a JSON number (a double)
  };
  Json value = Json::String;
  bool array = false;          // the call gives a list of such values
  std::size_t min_length = 0;  // String: the fewest characters a value may hold
  // WholeNumber and Number: the least and most value (for Number, only those declared).
  Bound least;
  Bound most;
  // String: the words a value may be (a choice), none for any word.
  std::span<const std::string_view> choices;
  bool counted = false;  // WholeNumber: the times a counted flag is given
};

// The most times a call may give a counted flag: ample for any count, and it keeps the line a
// call makes short.
inline constexpr std::uint64_t kMostCounted = 255;

ArgumentShape shape_of(const Arg& arg) noexcept;

// One argument of a tool: the property that gives it and where it is declared.
struct ToolArgument {
  std::string property;   // the argument's id; qualified by its command's word ("live.all") when
                          // a command nearer the tool declares the same id
  std::size_t level = 0;  // index in Tool::path
  const Arg* arg = nullptr;
};

// A visible command that runs something (it needs no subcommand, and it either declares
// arguments or does not answer an empty line with help). Hidden commands, what lies below them,
// and aliases are left out.
struct Tool {
  std::string name;                     // the command words joined by '_': "live_start"
  std::vector<const Command*> path;     // the commands from the root down to the tool's own
  std::vector<ToolArgument> arguments;  // the arguments of every command on the path
  const Command& command() const { return *path.back(); }
};

// A tool's name: at most 64 characters, each a letter, a digit, '_' or '-'.
inline constexpr std::size_t kLongestToolName = 64;

// The tools of the tree under `root`, in the order the tables declare the commands. Names are
// unique: a word with other characters has them written '_', and a name taken already gets a
// number.
std::vector<Tool> tools_of(const Command& root);

// The JSON Schema (2020-12) of the arguments object of a call to `tool`, as one line of JSON:
// a property per argument with its help text as description and its default as default; the
// required ones in "required"; no other property; arguments that exclude each other may not
// both be given; a positional only after those before it.
std::string input_schema(const Tool& tool);

// The tool list as an MCP server gives it: {"tools": [{"name", "description",
// "inputSchema"}, ...]}, one line of JSON.
std::string tools_json(const Command& root);

}  // namespace cmdline::generate
