#include "cmdline/help.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cmdline/arg_facts.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/text.hpp"

namespace cmdline {
namespace {

std::string positional_usage(bool required, std::string_view value_name, Repetition repetition) {
  std::string out = required ? "<" : "[";
  out += value_name;
  out += required ? ">" : "]";
  if (is_list(repetition)) out += "...";
  return out;
}

// "-m, --message <MESSAGE>", the names painted as literals; "..." after one that may be given
// again ("-v, --verbose...", "-x, --exclude <EXCLUDE>..."); "-1" for one with a short name
// alone, "    -name <NAME>" for one named after one dash.
std::string named_usage(const ArgFacts& arg, bool colour) {
  std::string out;
  if (!arg.short_name.empty()) {
    append_painted(out, arg.short_name, Paint::Literal, colour);
    if (!arg.long_name.empty()) out += ", ";
  } else {
    out += "    ";
  }
  // "--[no-]index": a negatable flag's two names, the last given winning (so no "...").
  if (!arg.long_name.empty()) {
    append_painted(out, arg.negatable ? "--[no-]" + arg.long_name.substr(2) : arg.long_name,
                   Paint::Literal, colour);
  }
  out += arg.value_part;
  if (arg.repetition != Repetition::Once && !arg.negatable) out += "...";
  return out;
}

// One entry of a section: the name, perhaps already painted, and its description, which may be
// empty.
struct Row {
  std::string left;
  std::string right;
};

// The rows help lists under one heading.
struct Section {
  std::string_view title;
  std::vector<Row> rows;
};

// Files `row` under `title`: the section of that title, or a new one after the others.
void file_row(std::vector<Section>& sections, std::string_view title, Row row) {
  auto section = std::find_if(sections.begin(), sections.end(),
                              [&](const Section& s) { return s.title == title; });
  if (section == sections.end()) section = sections.insert(sections.end(), Section{title, {}});
  section->rows.push_back(std::move(row));
}

// A description narrower than this goes below its name rather than beside it.
constexpr std::size_t kNarrowestDescription = 20;

// Where descriptions start in a section whose names are `left_width` wide at most.
constexpr std::size_t column_after(std::size_t left_width) {
  return 2 + left_width + 2;
}

// The columns a row's names and the two blanks after them may take at `width` with its
// description beside them: 40% of the width, and 40 columns at any width (40% of the widest a
// terminal's text is laid out at), so a narrower terminal does not squeeze names that fit.
constexpr std::size_t widest_names(std::size_t width) {
  return std::max<std::size_t>(40, width * 2 / 5);
}

// Descriptions stand beside the names, from one column that the widest name sets, where that
// leaves them kNarrowestDescription columns; else each goes below its name. A row whose names
// are wider than widest_names() takes no part in setting the column: it puts its own description
// below, at the column the other rows set, so one long name does not squeeze the section.
void append_section(std::string& out, const Section& section, const Style& style) {
  const std::vector<Row>& rows = section.rows;
  if (rows.empty()) return;
  const std::size_t widest_beside = style.width == 0 ? SIZE_MAX : widest_names(style.width);
  std::size_t left_width = 0;
  bool any_beside = false;
  for (const Row& row : rows) {
    const std::size_t width = display_width(row.left);
    if (width + 2 > widest_beside) continue;
    left_width = std::max(left_width, width);
    any_beside = true;
  }
  const std::size_t column = column_after(left_width);
  const bool beside =
      any_beside && (style.width == 0 || column + kNarrowestDescription <= style.width);
  out += "\n";
  append_painted(out, std::string{section.title} + ":", Paint::Heading, style.colour);
  out += "\n";
  for (const Row& row : rows) {
    out += "  ";
    append_wrapped(out, row.left, 2, 6, style.width);
    if (!row.right.empty()) {
      const std::size_t left = display_width(row.left);
      if (!beside) {
        out += "\n          ";
        append_wrapped(out, row.right, 10, 10, style.width);
      } else if (2 + left + 2 <= column) {
        out.append(column - 2 - left, ' ');
        append_wrapped(out, row.right, column, column, style.width);
      } else {
        out += "\n";
        out.append(column, ' ');
        append_wrapped(out, row.right, column, column, style.width);
      }
    }
    out += "\n";
  }
}

std::string described(const ArgFacts& arg) {
  std::string text{arg.help};
  std::string aliases;
  for (const OtherSpelling& other : arg.other_names) {
    if (!other.shown) continue;
    aliases += aliases.empty() ? "[aliases: " : ", ";
    aliases += other.spelled;
  }
  if (!aliases.empty()) {
    if (!text.empty()) text += " ";
    text += aliases + "]";
  }
  if (arg.default_value) {
    if (!text.empty()) text += " ";
    text += "[default: ";
    text += *arg.default_value;
    text += "]";
  }
  if (arg.bare_value) {
    if (!text.empty()) text += " ";
    text += "[alone: ";
    text += *arg.bare_value;
    text += "]";
  }
  if (arg.delimiter) {
    if (!text.empty()) text += " ";
    text += "[split at '";
    text += *arg.delimiter;
    text += "']";
  }
  if (!arg.env_name.empty()) {
    if (!text.empty()) text += " ";
    text += "[env: ";
    text += arg.env_name;
    text += "]";
  }
  if (const auto bounds = shown_bounds(arg)) {
    if (!text.empty()) text += " ";
    text += "[range: ";
    text += bounds->least;
    text += "..";
    text += bounds->most;
    text += "]";
  }
  if (!arg.choices.empty()) {
    if (!text.empty()) text += " ";
    text += "[possible values: ";
    for (std::size_t k = 0; k < arg.choices.size(); ++k) {
      if (k > 0) text += ", ";
      text += arg.choices[k];
    }
    text += "]";
  }
  return text;
}

}  // namespace

// The global options and flags of the commands above the last of `path`, which it accepts too.
std::vector<const Arg*> inherited_globals(const CommandPath& path) {
  std::vector<const Arg*> globals;
  // Written as level + 1 < size, not level < size - 1, which would wrap round to a huge bound for
  // an empty chain.
  for (std::size_t level = 0; level + 1 < path.chain.size(); ++level) {
    for (const Arg& arg : path.chain[level]->arg_list) {
      if (arg.is_global) globals.push_back(&arg);
    }
  }
  return globals;
}

std::string path_text(const CommandPath& path) {
  // The program's name comes from outside (argv[0]): shown escaped, like any word given.
  std::string out;
  append_escaped(out, path.program_name, false);
  // Starts at 1 because the program name already stands for the root command.
  for (std::size_t i = 1; i < path.chain.size(); ++i) {
    out += " ";
    out += path.chain[i]->word;
  }
  return out;
}

std::string usage_line(const CommandPath& path) {
  // Read from the declarations through the functions the facts are made with (every failure
  // shows a usage line, and working out all the facts of a command would cost each one).
  const Command& command = path.last();
  std::string out = path_text(path);
  const auto shown_named = [](const Arg& a) { return a.is_named() && !a.is_hidden; };
  const auto shown_global = [&] {
    const std::vector<const Arg*> globals = inherited_globals(path);
    return std::any_of(globals.begin(), globals.end(), [&](const Arg* a) { return !a->is_hidden; });
  };
  if (std::any_of(command.arg_list.begin(), command.arg_list.end(), shown_named) ||
      shown_global()) {
    out += " [OPTIONS]";
  }
  // A required option is part of every line that works, so the usage shows it.
  for (const Arg& arg : command.arg_list) {
    if (arg.is_named() && arg.must_be_given()) {
      out += ' ';
      out += display_name(arg);
    }
  }
  // Its positionals or a subcommand: one or the other, "(<NAME> | <COMMAND>)".
  const bool either = command.positionals_or_subcommand && !command.subcommand_list.empty();
  if (either) out += " (";
  bool first = true;
  for (const Arg& arg : command.arg_list) {
    if (!arg.is_named()) {
      if (!first || !either) out += ' ';
      first = false;
      out += positional_usage(arg.must_be_given(), value_name(arg), repetition_of(arg));
    }
  }
  if (either) {
    out += " | <COMMAND>)";
  } else if (!command.subcommand_list.empty()) {
    out += command.requires_subcommand ? " <COMMAND>" : " [COMMAND]";
  }
  return out;
}

std::string help_text(const CommandPath& path, const Style& style) {
  const Command& command = path.last();
  std::string out;
  if (!command.about_text.empty()) {
    append_wrapped(out, command.about_text, 0, 0, style.width);
    out += "\n\n";
  }
  append_painted(out, "Usage:", Paint::Heading, style.colour);
  out += " ";
  append_wrapped(out, usage_line(path), 7, 7, style.width);
  out += "\n";

  // The commands, then the arguments, each under the heading it names or the usual one.
  std::vector<Section> commands{{"Commands", {}}};
  for (const Command& sub : command.subcommand_list) {
    if (sub.is_hidden) continue;
    std::string left = painted(sub.word, Paint::Literal, style.colour);
    for (const Alias& alias : sub.alias_list) {
      if (alias.shown) left += ", " + painted(alias.word, Paint::Literal, style.colour);
    }
    file_row(commands, sub.heading_text.empty() ? "Commands" : sub.heading_text,
             {std::move(left), std::string{sub.about_text}});
  }
  for (const Section& section : commands) append_section(out, section, style);

  std::vector<Section> arguments{{"Arguments", {}}, {"Options", {}}};
  for (const ArgFacts& arg : ArgumentFacts{}.accepted(path)) {
    if (arg.hidden) continue;
    const bool positional = arg.form == ArgForm::Positional;
    const std::string_view usual = positional ? "Arguments" : "Options";
    file_row(arguments, arg.heading.empty() ? usual : arg.heading,
             {positional ? positional_usage(arg.required, arg.value_name, arg.repetition)
                         : named_usage(arg, style.colour),
              described(arg)});
  }
  for (const Section& section : arguments) append_section(out, section, style);
  return out;
}

std::string help_text(const Command& root, std::string_view program_name,
                      std::span<const std::string> words, const Style& style) {
  std::array<const Command*, kMaxDepth + 1> chain{&root};
  std::size_t depth = 1;
  for (const std::string& word : words) {
    if (depth == chain.size()) break;
    const auto& subs = chain[depth - 1]->subcommand_list;
    const auto sub =
        std::find_if(subs.begin(), subs.end(), [&](const Command& c) { return c.word == word; });
    if (sub != subs.end()) {
      chain[depth++] = &*sub;
    } else if (word == kHelpCommandWord && has_help_command(*chain[depth - 1])) {
      chain[depth++] = &kHelpCommand;  // "help help": nothing stands below it
      break;
    } else {
      break;
    }
  }
  return help_text(CommandPath{program_name, std::span<const Command* const>(chain.data(), depth)},
                   style);
}

// Ends with its own newline, and takes the version from the last command of the path, not from the
// root.
std::string version_line(const CommandPath& path) {
  std::string out;
  append_escaped(out, path.program_name, false);
  return out + " " + std::string{path.last().version_text} + "\n";
}

}  // namespace cmdline
