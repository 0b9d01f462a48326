// The grammar file read into a typed form, member by member, as grammar_json() writes it: what
// the compatibility guard compares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/expected.hpp"

namespace cmdline::generate::detail {

struct ArgInfo {
  std::string id;
  ArgForm form = ArgForm::Positional;
  std::string long_name;          // "--name"; empty for a positional
  std::string short_name;         // "-n"; empty for none
  std::optional<ValueKind> kind;  // none for a flag
  // For a kind of the program's own (ValueKind::Own), its name ("duration"): a file carries no
  // function to read its values.
  std::string own_kind;
  std::optional<std::string> default_value;
  bool required = false;
  bool takes_rest = false;
  std::vector<std::string> choices;  // for a choice, in declared order
  bool many = false;
  bool counted = false;
  bool global = false;
  std::optional<std::string> least;  // a number's declared bounds, as words
  std::optional<std::string> most;
  std::optional<std::string> bare_value;  // what the option alone stands for, if it may be
  bool attached_only = false;
  std::uint32_t least_values = 1;  // words each time it is given
  std::uint32_t most_values = 1;   // kAnyCount for no bound
  bool until_option = false;
  std::vector<std::string> value_names;  // the names its values are shown by, if declared
  std::string value_name;                // the name shown for its value; empty for a flag
  std::optional<std::string> delimiter;  // one character
  bool last_wins = false;
  std::uint32_t most_times = 0;              // 0 for no bound
  bool negatable = false;                    // a flag --no-NAME turns off
  std::optional<std::string> env;            // the environment variable it falls back on
  std::vector<std::string> other_names;      // "--colour", "-C", ... as given, in order
  std::vector<bool> other_names_shown;       // whether help lists each of `other_names`
  bool hidden = false;                       // left out of help, pages and completion
  std::string heading;                       // the heading help lists it under; empty for none
  std::vector<std::uint32_t> conflicts;      // places in the command's arguments, in order
  std::vector<std::string> conflicting_ids;  // as the file names them, in its order
  std::uint32_t conflicts_named = 0;         // while reading: how many names wait in the command
  std::string help;
};

struct CommandInfo {
  std::string word;
  std::string about;
  bool hidden = false;
  std::vector<std::string> aliases;
  std::vector<bool> aliases_shown;  // whether help lists each of `aliases`
  bool subcommand_required = false;
  bool help_when_empty = false;
  bool positionals_or_subcommand = false;
  bool options_first = false;
  bool external_subcommands = false;
  bool old_style_letters = false;
  std::string heading;  // the heading its parent's help lists it under; empty for none
  std::vector<ArgInfo> args;
  std::vector<CommandInfo> commands;
};

struct GrammarInfo {
  std::string program;
  std::optional<std::string> version;
  CommandInfo root;
};

// The grammar `text` holds, or why it cannot be read (not JSON, another layout, a member that
// does not fit, a declaration fault), naming where it stands.
Expected<GrammarInfo, std::string> read_grammar(std::string_view text);

// A bound as the grammar writes it, read by its kind; none written is the kind's own limit (its
// least with `least`, else its most).
Bound bound_of(ValueKind kind, const std::optional<std::string>& text, bool least = true);

}  // namespace cmdline::generate::detail
