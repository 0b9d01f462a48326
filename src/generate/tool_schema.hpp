// Every command that runs something, as a typed tool for agents: a name, a description, a JSON
// Schema (2020-12) of the object a call gives and one of the result it gets, made from the
// declaration tables, so a call can be checked by the same rules that parse a line
// (tool_call.hpp turns one into words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
  // String: the JSON Schema of a kind of the program's own, which a value holds to as well.
  std::string_view own_schema;
  bool counted = false;       // WholeNumber: the times a counted flag is given
  std::size_t max_items = 0;  // an array: the most values it may hold (0 for no bound)
  // An array: the values it takes each time, when more than one ("--point X Y"): the array
  // holds exactly that many, the first given attached and the others as the words after it.
  std::uint32_t per_time = 1;
};

// The most times a call may give a counted flag: ample for any count, and it keeps the line a
// call makes short. The schema states it, and the server holds calls to it.
inline constexpr std::uint64_t kMostCounted = 255;

ArgumentShape shape_of(const Arg& arg) noexcept;

// Whether a call gives `arg` as the fixed count of values it takes each time, an array.
bool takes_values_together(const Arg& arg) noexcept;

// Where a call's value for an argument stands on the line it makes.
enum class Placement : unsigned char {
  Named,      // "--name=value" or "--flag": no value can be read as anything else
  AfterDash,  // a positional of the tool's own command, after "--": every word is a value
  // A positional of a command above the tool's own: it stands before the next command word,
  // where "--" cannot go, so a value that looks like an option or is one of that command's
  // words (a subcommand, an alias, "help") would be read as that and is refused.
  BeforeCommand,
  Never,  // the tool cannot give it (ToolArgument::never_because says why): a list above the
          // tool's command that takes the rest of the line, command words too; ...
};

// One argument of a tool: the property that gives it and where it is declared.
struct ToolArgument {
  // The argument's id; qualified by its command's word ("live.all") when a command nearer the
  // tool declares the same id; a character a property name may not hold is written '_', and a
  // name taken already gets a number. At most kLongestName characters.
  std::string property;
  std::size_t level = 0;  // index in Tool::path
  const Arg* arg = nullptr;
  Placement placement = Placement::Named;
  // For Placement::Never, why, as a phrase after the argument's name ("takes the rest of the
  // line, the command words after it too").
  std::string_view never_because;
};

// The arguments a call along `path` (the commands from the root down) may give, the nearest
// command's first, with their property names: the one place that names properties, for the
// tools and for documents that name arguments by property. Hidden options and flags are left
// out.
std::vector<ToolArgument> arguments_along(std::span<const Command* const> path);

// The words a value placed before the command below `command` may not be, for it would be read
// as one of them: its subcommands' words and aliases, and the help command.
bool is_command_word_of(const Command& command, std::string_view word);

// A visible command that runs something (it needs no subcommand, and it either declares
// arguments or does not answer an empty line with help). Hidden commands, what lies below them,
// and aliases are left out.
struct Tool {
  std::string name;                     // the command words joined by '_': "live_start"
  std::vector<const Command*> path;     // the commands from the root down to the tool's own
  std::vector<ToolArgument> arguments;  // the arguments of every command on the path
  const Command& command() const { return *path.back(); }
  // The argument a property names, or null.
  const ToolArgument* argument(std::string_view property) const;

  std::unordered_map<std::string, std::size_t> by_property;  // index in `arguments`
};

// The longest tool or property name: at most 64 characters, as clients take them.
inline constexpr std::size_t kLongestName = 64;
inline constexpr std::size_t kLongestToolName = kLongestName;

// Names made unique as they are taken: a name taken already gets "_2", "_3", ... (its stem cut
// so the whole stays within kLongestName). Each stem keeps its next number, so taking n names
// costs time in proportion to n whatever they are.
class UniqueNames {
 public:
  std::string take(std::string name);

 private:
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, std::uint64_t> next_;
};

// The tools of the tree under `root`, in the order the tables declare the commands. Names are
// unique: each character but a letter or a digit is written '_', so '_' is the one separator
// ("live_pulse_wait"), and a name taken already gets a number.
std::vector<Tool> tools_of(const Command& root);

// The JSON Schema (2020-12) of the arguments object of a call to `tool`, as one line of JSON:
// a property per argument with its help text as description (or one made from what the
// declaration says) and its default as default; the required ones in "required"; no other
// property; arguments that exclude each other may not both be given; a positional only after
// those before it; a value that cannot stand where the line puts it is refused.
std::string input_schema(const Tool& tool);

// The JSON Schema of every tool's structured result: the parse document
// (docs/parse.schema.json), without the members that name the document itself.
std::string_view output_schema();

// The tool list as an MCP server gives it: {"tools": [{"name", "title", "description",
// "inputSchema", "outputSchema", "annotations"}, ...]}, one line of JSON.
std::string tools_json(const Command& root);
std::string tools_json(std::span<const Tool> tools);

}  // namespace cmdline::generate
