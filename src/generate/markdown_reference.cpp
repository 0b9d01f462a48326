// The Markdown reference: every visible command path, then the hidden ones marked internal.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/arg_facts.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "generate/arg_sentences.hpp"
#include "generate/command_walk.hpp"
#include "generate/documents.hpp"

namespace cmdline::generate {

// Angle brackets become entities only outside backticks, where Markdown could take them for HTML:
// "`<x>` or <y>" gives "`<x>` or &lt;y&gt;". A pipe is escaped inside code too, since a table
// splits its cells before it reads code spans. A line feed becomes a space because a table row has
// to stay on one line.
std::string markdown_text(std::string_view text) {
  std::string out;
  bool in_code = false;
  for (const char c : text) {
    if (c == '`') in_code = !in_code;
    if (c == '|') {
      out += "\\|";
    } else if (c == '<' && !in_code) {
      out += "&lt;";
    } else if (c == '>' && !in_code) {
      out += "&gt;";
    } else {
      out += c == '\n' ? ' ' : c;
    }
  }
  return out;
}

namespace {

using detail::every_command;
using detail::joined;
using detail::Reached;
using detail::shown_aliases;

std::string code(std::string_view text) {
  std::string out(1, '`');
  out.append(text).push_back('`');
  return out;
}

// The argument's help, then what its sentences say that no column of its table shows.
std::string description(const ArgFacts& arg, const CommandPath& path) {
  std::string out = markdown_text(arg.help);
  for (const Sentence& sentence : sentences_of(arg, path)) {
    if (sentence.fact == Told::Default || sentence.fact == Told::Excludes) continue;
    // The space goes in only after earlier text, so an argument without help does not start its
    // cell with a blank.
    if (!out.empty()) out += ' ';
    out += markdown_text(sentence.lead);
    std::vector<std::string> words;
    // Each word is put in code before joining, so that the separator stays outside the backticks.
    for (const std::string& word : sentence.words) words.push_back(code(word));
    out += joined(words, sentence.between);
    out += markdown_text(sentence.tail);
  }
  return out;
}

// Rows of a table under the heading they name, in the order the headings first appear; the
// rows of none first.
class HeadedRows {
 public:
  // The heading is kept as a view, so the text behind it must outlive this object. A heading seen
  // before takes the row at the end of its group, even when rows of other headings came in
  // between.
  void add(std::string_view heading, std::string row) {
    auto at = std::find_if(groups_.begin(), groups_.end(),
                           [&](const auto& group) { return group.first == heading; });
    if (at == groups_.end()) at = groups_.insert(groups_.end(), {heading, {}});
    at->second += row;
  }
  // Each group's table after `header`, the headed ones after their heading in bold.
  std::string tables(std::string_view header) const {
    std::string out;
    for (const auto& [heading, rows] : groups_) {
      // The group without a heading exists from the start and may have no rows; without this test
      // it would print a table header with nothing under it. With no rows at all the result is
      // empty, so callers can append it unconditionally.
      if (rows.empty()) continue;
      if (!heading.empty()) out += "**" + markdown_text(heading) + "**\n\n";
      out += std::string{header} + rows + "\n";
    }
    return out;
  }

 private:
  // Starting with the empty heading keeps its group first, even when a headed row is added before
  // the first plain one.
  std::vector<std::pair<std::string_view, std::string>> groups_{{std::string_view{}, {}}};
};

void markdown_section(std::string& out, const Reached& reached, std::string_view program,
                      std::string_view heading, ArgumentFacts& facts) {
  const Command& command = reached.command();
  const CommandPath path = reached.path(program);
  out += std::string{heading} + " " + path_text(path) + "\n\n";
  if (!command.about_text.empty()) out += markdown_text(command.about_text) + "\n\n";
  out += "Usage: " + code(usage_line(path)) + "\n\n";
  if (const auto aliases = shown_aliases(command); !aliases.empty()) {
    std::vector<std::string> quoted;
    for (const std::string& alias : aliases) quoted.push_back(code(alias));
    out += "Also called " + joined(quoted, ", ") + ".\n\n";
  }
  HeadedRows commands;
  for (const Command& sub : command.subcommand_list) {
    if (sub.is_hidden) continue;
    commands.add(sub.heading_text,
                 "| " + code(sub.word) + " | " + markdown_text(sub.about_text) + " |\n");
  }
  out += commands.tables("| Command | Description |\n|---|---|\n");
  HeadedRows arguments;
  HeadedRows options;
  // Its own arguments and the globals of the commands above; the built-in ones the opening
  // line names once for every command.
  for (const ArgFacts& arg : facts.accepted(path)) {
    if (arg.builtin || arg.hidden) continue;
    // An argument without a default gets an empty cell; the cell itself has to stay, or the later
    // columns would shift.
    const std::string defaults = arg.default_value ? code(*arg.default_value) : "";
    if (arg.form == ArgForm::Positional) {
      arguments.add(arg.heading, "| " + code(arg.shown_name) + " | " +
                                     (arg.required ? "yes" : "no") + " | " + defaults + " | " +
                                     description(arg, path) + " |\n");
      continue;
    }
    std::string names;
    // The short name is written separately only when there is a long one as well; otherwise
    // shown_name alone opens the cell.
    if (!arg.short_name.empty() && !arg.long_name.empty()) names = code(arg.short_name) + ", ";
    names += code(arg.shown_name);
    for (const OtherSpelling& other : arg.other_names) {
      if (other.shown) names += ", " + code(other.spelled);
    }
    std::vector<std::string> excluded;
    for (const std::string& other : arg.excludes) excluded.push_back(code(other));
    options.add(arg.heading, "| " + names + " | " + defaults + " | " + joined(excluded, ", ") +
                                 " | " + description(arg, path) + " |\n");
  }
  out += arguments.tables("| Argument | Required | Default | Description |\n|---|---|---|---|\n");
  out += options.tables("| Option | Default | Excludes | Description |\n|---|---|---|---|\n");
}

}  // namespace

// The list of commands is walked twice, visible ones first and hidden ones after, so a hidden
// command never stands between visible sections. Both passes share one ArgumentFacts, which every
// section is handed by reference.
std::string markdown_reference(const Command& root, std::string_view program) {
  const std::vector<Reached> all = every_command(root);
  ArgumentFacts facts;
  std::string out = "# " + std::string{program} + " command reference\n\n";
  out += "Made from the declared command line";
  if (!root.version_text.empty()) out += " for version " + std::string{root.version_text};
  out += ".";
  for (const BuiltinOption& builtin : kBuiltinOptions) {
    // The sentence below speaks for every command, so an option that depends on a version is left
    // out of it.
    if (builtin.needs_version) continue;
    // The braces build a string of exactly two characters, the dash and the short name: 'h' gives
    // "-h".
    out += " Every command also answers to " + code(std::string{'-', builtin.arg.short_name}) +
           " and " + code("--" + long_name(builtin.arg)) + ".";
  }
  out += "\n\n";
  for (const Reached& reached : all) {
    if (!reached.hidden) markdown_section(out, reached, program, "##", facts);
  }
  bool internal_heading = false;
  for (const Reached& reached : all) {
    if (!reached.hidden) continue;
    // The heading is written with the first hidden command, so a program with none gets no empty
    // chapter. The sections that follow use "###" to nest under it.
    if (!internal_heading) {
      out +=
          "## Internal commands\n\nHidden from help: kept for hooks, wrappers and older callers, "
          "not meant to be typed.\n\n";
      internal_heading = true;
    }
    markdown_section(out, reached, program, "###", facts);
  }
  return out;
}

}  // namespace cmdline::generate
