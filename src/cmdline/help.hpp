// Help, usage and version texts. Declared texts are written byte for byte; with a Style of a
// width, help is wrapped at blanks to fit it, and with colour its headings and names are marked.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/names.hpp"
#include "cmdline/style.hpp"

namespace cmdline {

// A command as reached from the root: the name the program was started under and the chain of
// declarations from the root (first) to the command (last).
struct CommandPath {
  std::string_view program_name;
  std::span<const Command* const> chain;

  const Command& last() const { return *chain.back(); }
};

// The global options and flags of the commands above the last of `path`, which it accepts too.
std::vector<const Arg*> inherited_globals(const CommandPath& path);

// "kite live start", as a person would type it; the program's name escaped as words are in
// messages (it comes from outside), the declared words as they stand.
std::string path_text(const CommandPath& path);

// "kite live start [OPTIONS] <ID>": the path, [OPTIONS] when it has options or flags, its
// positionals (<REQUIRED>, [OPTIONAL], [LIST]...), and <COMMAND> or [COMMAND].
std::string usage_line(const CommandPath& path);

// About text, usage, then sections for commands (visible ones, in declaration order),
// positionals by position, and options and flags in declaration order with help and default.
std::string help_text(const CommandPath& path, const Style& style = {});

// The help of the command that `words` (declared words below the root, as Error::command_words
// holds them) lead to from `root`; the root's own help if they lead nowhere.
std::string help_text(const Command& root, std::string_view program_name,
                      std::span<const std::string> words, const Style& style = {});

// "kite 1.11.14".
std::string version_line(const CommandPath& path);

}  // namespace cmdline
