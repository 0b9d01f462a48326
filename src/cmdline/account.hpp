// How each word of a command line was read: an account that matching keeps when asked, for
// programs that explain a parse or complete a line.
#pragma once

#include <string_view>
#include <vector>

namespace cmdline {

enum class WordRole : unsigned char {
  Program,         // the first word, the program's name
  Command,         // a command word or alias, also after "help"; `command` is the declared word
  HelpCommand,     // the word "help" standing for a command
  Option,          // an option or flag, or a cluster of short ones: `arguments`, in order
  Value,           // the value of `arguments[0]`, in the word after its option
  Positional,      // the value of the positional `arguments[0]`
  ListItem,        // a further value of the list `arguments[0]`
  Separator,       // "--": every later word is a positional value
  HelpRequest,     // -h or --help (alone or in a cluster)
  VersionRequest,  // -V or --version
  Stopped,         // where matching stopped with a failure
  Unread,          // after a failure or request, or never reached
  External,        // a word naming an external command; the words after it are its own
};

// "program", "command", "help-command", "option", "value", "positional", "list-item",
// "separator", "help-request", "version-request", "stopped", "unread", "external".
std::string_view name_of(WordRole role) noexcept;

struct WordReading {
  WordRole role = WordRole::Unread;
  std::string_view command;                 // for Command: the declared word
  std::vector<std::string_view> arguments;  // ids of the arguments the word gives or fills
  bool value_attached = false;              // an option word that holds its value (--n=v, -nv)
};

// One reading per word of the line, in order.
using WordAccount = std::vector<WordReading>;

}  // namespace cmdline
