// Every fact about an argument that a reader shows, worked out once from its declaration and
// the command that declares it: help, the manual pages, the reference, the grammar's JSON, the
// tool schemas and completion format these facts, and none works one out for itself. A new
// fact is a member here and a line in each document that shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"

namespace cmdline {

// How often an argument may be given, and what giving it again does.
enum class Repetition : unsigned char {
  Once,              // at most once
  EachValueKept,     // an option given again, each value kept ("-x a -x b")
  LaterPositionals,  // a positional that takes every later positional word, options among
                     // them read as options
  RestOfLine,        // a positional that takes every word that follows
  Counted,           // a flag given again, the times counted
  LastWins,          // given again, the latest value replaces the one before
};

constexpr Repetition repetition_of(const Arg& arg) noexcept {
  if (arg.is_counted) return Repetition::Counted;
  if (arg.last_wins) return Repetition::LastWins;
  if (arg.takes_rest) return Repetition::RestOfLine;
  if (arg.takes_many)
    return arg.is_named() ? Repetition::EachValueKept : Repetition::LaterPositionals;
  return Repetition::Once;
}

// Whether values are gathered into a list (a positional list or an option given again).
constexpr bool is_list(Repetition repetition) noexcept {
  return repetition == Repetition::EachValueKept || repetition == Repetition::LaterPositionals ||
         repetition == Repetition::RestOfLine;
}

// A name an option or flag answers to beside its own, as given ("--colour", "-C", "-name").
struct OtherSpelling {
  std::string spelled;
  bool shown = false;  // help lists it beside the argument ("[aliases: --colour]")
};

struct ArgFacts {
  const Arg* arg = nullptr;  // the declaration the facts are of
  std::string_view id;
  ArgForm form = ArgForm::Positional;
  // "--reply-to", "-name" or "+vb" as given; empty for a positional and for an option or flag
  // with a short name alone.
  std::string long_name;
  std::string short_name;                  // "-m"; empty for none
  std::vector<OtherSpelling> other_names;  // in the order declared
  bool hidden = false;     // accepted, but left out of help, pages, the reference and completion
  std::string value_name;  // "REPLY_TO"; empty for a flag
  std::string shown_name;  // as messages name it: "--timeout <TIMEOUT>", "<ID>", "<WORDS>..."
  std::optional<ValueKind> kind;  // none for a flag
  // The kind's name, as the grammar's JSON and the guard name it ("u64", "duration"); empty for
  // a flag.
  std::string_view kind_name;
  const OwnKind* own_kind = nullptr;  // for a kind of the program's own
  // How the value is given after the name, as usage shows it: " <NAME>", "[=<WHEN>]" (it may be
  // left out), "=<PATH>" (attached only), " <X> <Y>", " <TO>..."; empty for a flag.
  std::string value_part;
  std::optional<std::string_view> bare_value;  // what the option alone stands for
  bool attached_only = false;                  // its value is given attached only
  // Words each time it is given: from least to most (kAnyCount for no bound), up to the next
  // option word when until_option.
  std::uint32_t least_values = 1;
  std::uint32_t most_values = 1;
  bool until_option = false;
  std::optional<char> delimiter;            // what splits each value word into several
  std::optional<std::uint32_t> most_times;  // the most times it may be given
  std::span<const std::string_view> choices;
  std::optional<std::string_view> default_value;
  // A number's declared least and most values, as a line gives them ("-20", "0.5"); none for
  // the kind's own limit.
  std::optional<std::string> least;
  std::optional<std::string> most;
  // The environment variable it takes its value from when not given; empty for none.
  std::string_view env_name;
  bool negatable = false;  // a flag "--no-" and its long name turns off
  Repetition repetition = Repetition::Once;
  bool required = false;  // it must be given (Arg::must_be_given)
  bool global = false;    // every command below the one declaring it accepts it too
  // For a global of a command above the one whose arguments these are: that command's level
  // on the path (0 for the root); none for the command's own arguments and the built-ins.
  std::optional<std::size_t> inherited_from;
  bool builtin = false;  // -h/--help or -V/--version, which the engine gives
  // The shown names of the arguments it may not be given with (either naming the other), in
  // the order declared.
  std::vector<std::string> excludes;
  std::vector<std::string_view> excluded_ids;  // the same arguments by id
  std::string_view help;
  // The heading help and the pages list it under; empty for the usual one.
  std::string_view heading;
};

// The facts of the arguments of a tree, each command's worked out once, when first asked for:
// a tree of many commands below one of many arguments is not looked over again for each.
class ArgumentFacts {
 public:
  // The arguments `command` declares, in the order declared.
  const std::vector<ArgFacts>& declared(const Command& command);

  // Every argument the last command of `path` accepts, in the order help lists them: its own,
  // the globals of the commands above (the root's first), then the built-in options it has.
  std::vector<ArgFacts> accepted(const CommandPath& path);

 private:
  std::unordered_map<const Command*, std::vector<ArgFacts>> known_;
};

// A number's least and most values as documents show them, the kind's own limit standing for
// one not declared; none when it declares neither.
struct ShownBounds {
  std::string least;
  std::string most;
};
std::optional<ShownBounds> shown_bounds(const ArgFacts& arg);

// The facts of one argument alone, excluding nothing: a built-in option, or a declaration seen
// apart from its command.
ArgFacts facts_of(const Arg& arg);

}  // namespace cmdline
