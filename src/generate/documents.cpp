/*
 * Turns a declared command tree into manual pages and a Markdown reference. Both entry points
 * first flatten the tree into Reached records, in which a command keeps its chain from the root
 * and whether it is hidden; page names, usage lines, parent links and subcommand lists are then
 * worked out from that chain. Help and about texts pass through roff() or markdown() before they
 * join the output, while the markup around them is added unescaped. The records point into the
 * caller's tree, so it must stay in place and unchanged while a document is built.
 */
#include "generate/documents.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "cmdline/help.hpp"
#include "cmdline/text.hpp"

namespace cmdline {
namespace {

// A command with the chain of declarations that leads to it from the root.
struct Reached {
  // The root stands first and the command itself last. The chain is never empty, since
  // every_command() starts it with the root and only adds to it; command() relies on that.
  std::vector<const Command*> chain;
  bool hidden = false;  // it, or a command above it, is hidden

  const Command& command() const { return *chain.back(); }
  CommandPath path(std::string_view program) const { return CommandPath{program, chain}; }
};

// Every command of the tree, the root first, each before the commands below it.
std::vector<Reached> every_command(const Command& root) {
  std::vector<Reached> all;
  // A std::function because the lambda calls itself. `here` refers to the caller's own record and
  // not to an element of `all`, so the push_back below may reallocate the vector without leaving
  // it dangling.
  const std::function<void(const Reached&)> visit = [&](const Reached& here) {
    all.push_back(here);
    for (const Command& sub : here.command().subcommand_list) {
      Reached below = here;
      below.chain.push_back(&sub);
      // Hiding is inherited: a visible command under a hidden one counts as hidden too.
      below.hidden = here.hidden || sub.is_hidden;
      visit(below);
    }
  };
  // The root starts as not hidden whatever its own mark says, so the program itself is always
  // documented.
  visit(Reached{{&root}, false});
  return all;
}

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += between;
    out += parts[i];
  }
  return out;
}

std::vector<std::string> shown_aliases(const Command& command) {
  std::vector<std::string> out;
  for (const Alias& alias : command.alias_list) {
    if (alias.shown) out.emplace_back(alias.word);
  }
  return out;
}

// The display names of the arguments `arg` cannot be given with, both ways.
std::vector<std::string> excluded_by(const Command& command, const Arg& arg) {
  std::vector<std::string> out;
  for (const Arg& other : command.arg_list) {
    // Compared by address, so `arg` must be an element of this command's arg_list and not a copy
    // of one.
    if (&other != &arg && excludes_each_other(arg, other)) out.push_back(display_name(other));
  }
  return out;
}

// The name of a command path's page, without its section: "kite-live-start".
std::string page_name(const Reached& reached, std::string_view program) {
  std::string out{program};
  // Starts at 1 because the program's name stands in for the root's word: for "kite" and the chain
  // root, live, start the result is "kite-live-start".
  for (std::size_t i = 1; i < reached.chain.size(); ++i) {
    out += "-";
    out += reached.chain[i]->word;
  }
  return out;
}

// ---- roff ----

// Text for a roff line: backslashes, hyphens and characters outside ASCII escaped, and a "\&"
// before a leading '.' or '\'' so the line is not read as a request.
std::string roff(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      out += "\\-";
    } else if (byte < 0x80) {
      // Control characters, newlines among them, become spaces. The result is therefore one roff
      // line, which is why checking its first character alone is enough at the end.
      out += byte < 0x20 ? ' ' : static_cast<char>(byte);
    } else {
      // A UTF-8 sequence as the character it encodes, \[uXXXX].
      std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      // The lead byte gives its low bits and each following byte six more. For C3 A9, 0xC3 & 0x1F
      // is 3, shifted by six is 0xC0, and with 0x29 added is 0xE9, written \[u00E9]. The bound on
      // i + k keeps a sequence cut short from reading past the end.
      char32_t code = byte & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      }
      // One less than the length, since the loop's own ++i takes the last step.
      i += length - 1;
      // The longest result is three characters, six hex digits and a bracket, which fits with its
      // terminator.
      char hex[16];
      std::snprintf(hex, sizeof hex, "\\[u%04X]", static_cast<unsigned>(code));
      out += hex;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// Builds one page from top to bottom. A roff request is recognised only at the start of a line, so
// each section must leave `out` ending in a newline before the next begins. `all` is the whole
// flattened tree, needed to find the commands directly below this one.
ManualPage manual_page(const Reached& reached, std::string_view program, std::string_view date,
                       const std::vector<Reached>& all) {
  const Command& command = reached.command();
  const std::string name = page_name(reached, program);
  const Command& root = *reached.chain.front();
  std::string out;
  // The date as given: hyphens in it are a date's, not minus signs.
  std::string plain_date;
  // The date goes inside a quoted .TH argument, where a quote would end the argument and a
  // backslash would begin an escape; both become spaces.
  for (const char c : date) plain_date += c == '"' || c == '\\' ? ' ' : c;
  out += ".TH " + roff(upper_case(name)) + " 1 \"" + plain_date + "\" \"" + roff(program) + " " +
         roff(root.version_text) + "\" \"User Commands\"\n";
  // NAME needs a description after the dash, so a command without an about text shows its path
  // there.
  out += ".SH NAME\n" + roff(name) + " \\- " +
         roff(command.about_text.empty() ? path_text(reached.path(program)) : command.about_text) +
         "\n";
  out += ".SH SYNOPSIS\n.B " + roff(path_text(reached.path(program))) + "\n";
  const std::string usage = usage_line(reached.path(program));
  const std::string path = path_text(reached.path(program));
  // The usage line is taken to begin with the path, already printed in bold above, so only what
  // follows the path and one space is added. The size check keeps substr() in range when nothing
  // follows.
  if (usage.size() > path.size()) out += roff(usage.substr(path.size() + 1)) + "\n";
  if (!command.about_text.empty()) out += ".SH DESCRIPTION\n" + roff(command.about_text) + "\n";
  const auto add_aliases = [&] {
    if (const auto aliases = shown_aliases(command); !aliases.empty()) {
      out += ".PP\nAlso called " + roff(joined(aliases, ", ")) + ".\n";
    }
  };
  add_aliases();

  const auto describe_arg = [&](const Arg& arg) {
    std::string text = roff(arg.help_text);
    // Adds a sentence on its own output line. The break is left out while the text is empty, so an
    // argument without help does not open with one.
    const auto sentence = [&](const std::string& more) {
      if (!text.empty()) text += "\n.br\n";
      text += more;
    };
    if (arg.default_text) sentence("Default: " + roff(*arg.default_text) + ".");
    if (arg.takes_rest) sentence("Takes every word that follows.");
    if (const auto excluded = excluded_by(command, arg); !excluded.empty()) {
      sentence("Cannot be used with " + roff(joined(excluded, ", ")) + ".");
    }
    return text;
  };
  std::string arguments;
  std::string options;
  for (const Arg& arg : command.arg_list) {
    if (!arg.is_named()) {
      arguments += ".TP\n.I " + roff(display_name(arg)) + "\n" + describe_arg(arg) + "\n";
      continue;
    }
    // The font escapes stay outside roff(), which would turn their backslashes into printed ones.
    // A short m and a long message give \fB\-m\fR, \fB\-\-message\fR.
    std::string names = "\\fB";
    // The braces matter: they make a string of these two characters, where parentheses would ask
    // for 45 copies of the letter, 45 being the code of '-'.
    if (arg.short_name != '\0') names += roff(std::string{'-', arg.short_name}) + "\\fR, \\fB";
    names += roff("--" + long_name(arg)) + "\\fR";
    if (arg.takes_value()) names += " \\fI<" + roff(value_name(arg.id)) + ">\\fR";
    options += ".TP\n" + names + "\n" + describe_arg(arg) + "\n";
  }
  options += ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint help.\n";
  // Depends on this command's own version text, while the header and the VERSION section use the
  // root's.
  if (!command.version_text.empty()) {
    options += ".TP\n\\fB\\-V\\fR, \\fB\\-\\-version\\fR\nPrint version.\n";
  }
  if (!arguments.empty()) out += ".SH ARGUMENTS\n" + arguments;
  out += ".SH OPTIONS\n" + options;

  std::vector<std::string> see_also;
  // The parent comes first in SEE ALSO. It is sure to have a page, since a command below a hidden
  // one gets none itself.
  if (reached.chain.size() > 1) {
    Reached parent = reached;
    parent.chain.pop_back();
    see_also.push_back(page_name(parent, program));
  }
  std::string commands;
  for (const Reached& other : all) {
    // A direct child has a chain exactly one longer that begins with this page's chain. The length
    // is tested first, so std::equal never reads past the end of a shorter chain.
    if (other.hidden || other.chain.size() != reached.chain.size() + 1 ||
        !std::equal(reached.chain.begin(), reached.chain.end(), other.chain.begin())) {
      continue;
    }
    const std::string sub_page = page_name(other, program);
    commands += ".TP\n.B " + roff(other.command().word) + "\n" + roff(other.command().about_text) +
                "\n.br\nSee \\fB" + roff(sub_page) + "\\fR(1).\n";
    see_also.push_back(sub_page);
  }
  if (!commands.empty()) out += ".SH COMMANDS\n" + commands;
  out +=
      ".SH VERSION\n" + roff(root.version_text.empty() ? "unversioned" : root.version_text) + "\n";
  if (!see_also.empty()) {
    out += ".SH SEE ALSO\n";
    for (std::size_t i = 0; i < see_also.size(); ++i) {
      // .BR alternates bold and roman and joins its arguments without spaces, so "kite-live (1) ,"
      // prints as kite-live(1), with the name in bold.
      out += ".BR " + roff(see_also[i]) + " (1)" + (i + 1 < see_also.size() ? " ,\n" : "\n");
    }
  }
  return {name + ".1", out};
}

// ---- Markdown ----

// Text for a Markdown table cell or paragraph: '|' escaped so it never ends a cell, and angle
// brackets outside `code spans` written as entities so they never read as HTML.
std::string markdown(std::string_view text) {
  std::string out;
  bool in_code = false;
  for (const char c : text) {
    // The backtick flips the state and is still copied by the last branch below. So <id> between
    // backticks stays as it is, and outside them becomes &lt;id&gt;.
    if (c == '`') in_code = !in_code;
    if (c == '|') {
      out += "\\|";
    } else if (c == '<' && !in_code) {
      out += "&lt;";
    } else if (c == '>' && !in_code) {
      out += "&gt;";
    } else {
      // A newline would end a table row early, so it becomes a space.
      out += c == '\n' ? ' ' : c;
    }
  }
  return out;
}

std::string code(std::string_view text) {
  std::string out(1, '`');
  out.append(text).push_back('`');
  return out;
}

// Appends one command's section to `out`. Rows are gathered before their table's header is
// written, so a command without subcommands, arguments or options gets no empty table.
void markdown_section(std::string& out, const Reached& reached, std::string_view program,
                      std::string_view heading) {
  const Command& command = reached.command();
  const CommandPath path = reached.path(program);
  out += std::string{heading} + " " + path_text(path) + "\n\n";
  if (!command.about_text.empty()) out += markdown(command.about_text) + "\n\n";
  out += "Usage: " + code(usage_line(path)) + "\n\n";
  if (const auto aliases = shown_aliases(command); !aliases.empty()) {
    std::vector<std::string> quoted;
    for (const std::string& alias : aliases) quoted.push_back(code(alias));
    out += "Also called " + joined(quoted, ", ") + ".\n\n";
  }
  std::string commands;
  for (const Command& sub : command.subcommand_list) {
    if (sub.is_hidden) continue;
    commands += "| " + code(sub.word) + " | " + markdown(sub.about_text) + " |\n";
  }
  if (!commands.empty()) out += "| Command | Description |\n|---|---|\n" + commands + "\n";
  std::string arguments;
  std::string options;
  for (const Arg& arg : command.arg_list) {
    std::string description = markdown(arg.help_text);
    if (arg.takes_rest)
      description += description.empty() ? "Takes every word that follows."
                                         : " Takes every word that follows.";
    const std::string defaults = arg.default_text ? code(*arg.default_text) : "";
    if (!arg.is_named()) {
      arguments += "| " + code(display_name(arg)) + " | " + (arg.is_required ? "yes" : "no") +
                   " | " + defaults + " | " + description + " |\n";
      continue;
    }
    std::string names;
    if (arg.short_name != '\0') names = code(std::string{'-', arg.short_name}) + ", ";
    names += code(display_name(arg));
    std::vector<std::string> excluded;
    for (const std::string& other : excluded_by(command, arg)) excluded.push_back(code(other));
    options += "| " + names + " | " + defaults + " | " + joined(excluded, ", ") + " | " +
               description + " |\n";
  }
  if (!arguments.empty()) {
    out +=
        "| Argument | Required | Default | Description |\n|---|---|---|---|\n" + arguments + "\n";
  }
  if (!options.empty()) {
    out += "| Option | Default | Excludes | Description |\n|---|---|---|---|\n" + options + "\n";
  }
}

}  // namespace

std::vector<ManualPage> manual_pages(const Command& root, std::string_view program,
                                     std::string_view date) {
  // Hidden commands stay in this list and are skipped below; the root comes first, so the
  // program's page is the first returned.
  const std::vector<Reached> all = every_command(root);
  std::vector<ManualPage> pages;
  for (const Reached& reached : all) {
    if (!reached.hidden) pages.push_back(manual_page(reached, program, date, all));
  }
  return pages;
}

std::string markdown_reference(const Command& root, std::string_view program) {
  const std::vector<Reached> all = every_command(root);
  std::string out = "# " + std::string{program} + " command reference\n\n";
  out += "Made from the declared command line";
  if (!root.version_text.empty()) out += " for version " + std::string{root.version_text};
  out += ". Every command also answers to `-h` and `--help`.\n\n";
  for (const Reached& reached : all) {
    if (!reached.hidden) markdown_section(out, reached, program, "##");
  }
  // Set once the heading is written, so it appears a single time, and not at all in a tree without
  // hidden commands. Sections under it use "###" to nest below its "##".
  bool internal_heading = false;
  for (const Reached& reached : all) {
    if (!reached.hidden) continue;
    if (!internal_heading) {
      out +=
          "## Internal commands\n\nHidden from help: kept for hooks, wrappers and older callers, "
          "not meant to be typed.\n\n";
      internal_heading = true;
    }
    markdown_section(out, reached, program, "###");
  }
  return out;
}

}  // namespace cmdline
