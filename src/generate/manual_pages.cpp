// Manual pages in roff, a page for each visible command path.
#include <string>
#include <unordered_map>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "generate/command_walk.hpp"
#include "generate/documents.hpp"

namespace cmdline::generate {
namespace {

using detail::every_command;
using detail::Exclusions;
using detail::joined;
using detail::Reached;
using detail::shown_aliases;

// The name of a command path's page, without its section: "kite-live-start".
std::string page_name(const Reached& reached, std::string_view program) {
  std::string out{program};
  for (std::size_t i = 1; i < reached.chain.size(); ++i) {
    out += "-";
    out += reached.chain[i]->word;
  }
  return out;
}

// What the pages read of a command more than once, worked out once per command of the tree:
// which of its arguments exclude each other and which are global.
struct CommandFacts {
  explicit CommandFacts(const Command& command) : exclusions(command) {
    for (const Arg& arg : command.arg_list) {
      if (arg.is_global) globals.push_back(&arg);
    }
  }
  Exclusions exclusions;
  std::vector<const Arg*> globals;
};
class FactsOfCommands {
 public:
  const CommandFacts& of(const Command& command) {
    return known_.try_emplace(&command, command).first->second;
  }

 private:
  std::unordered_map<const Command*, CommandFacts> known_;
};

// Text for a roff line: backslashes and hyphens escaped, characters outside ASCII as \[uXXXX]
// (bytes that are not UTF-8 as U+FFFD), controls as blanks, and a "\&" before a leading '.' or
// '\'' so the line is not read as a request.
std::string roff(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode_utf8(text, at);
    const char32_t code = d.length == 0 ? U'\uFFFD' : d.code_point;
    at += d.length == 0 ? 1 : d.length;
    if (code == '\\') {
      out += "\\e";
    } else if (code == '-') {
      out += "\\-";
    } else if (code < 0x20 || code == 0x7f) {
      out += ' ';
    } else if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      out += "\\[u";
      append_hex(out, static_cast<std::uint32_t>(code), 4, true);
      out += ']';
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// A manual page, a section at a time.
class PageWriter {
 public:
  PageWriter(const Reached& reached, std::string_view program, const std::vector<Reached>& all,
             FactsOfCommands& facts)
      : reached_(reached),
        command_(reached.command()),
        root_(*reached.chain.front()),
        own_level_(reached.chain.size() - 1),
        program_(program),
        all_(all),
        facts_(facts) {}

  ManualPage page(std::string_view date) {
    header(date);
    name();
    synopsis();
    description();
    arguments();
    options();
    commands();
    version();
    see_also();
    return {page_name(reached_, program_) + ".1", std::move(out_)};
  }

 private:
  void header(std::string_view date) {
    // The date stands in a quoted argument: only what a date is written with, the rest blanks.
    std::string plain_date;
    for (const char c : date) {
      const bool dates = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                         (c >= 'a' && c <= 'z') || c == '-' || c == ' ' || c == ',' || c == '.';
      plain_date += dates ? c : ' ';
    }
    out_ += ".TH " + roff(upper_case(page_name(reached_, program_))) + " 1 \"" + plain_date +
            "\" \"" + roff(program_) + " " + roff(root_.version_text) + "\" \"User Commands\"\n";
    // Command words, options and values are typed as they stand: never hyphenated.
    out_ += ".nh\n";
  }

  void name() {
    const std::string_view about = command_.about_text;
    out_ += ".SH NAME\n" + roff(page_name(reached_, program_)) + " \\- " +
            roff(about.empty() ? path_text(reached_.path(program_)) : about) + "\n";
  }

  void synopsis() {
    const std::string path = path_text(reached_.path(program_));
    const std::string usage = usage_line(reached_.path(program_));
    out_ += ".SH SYNOPSIS\n.B " + roff(path) + "\n";
    if (usage.size() > path.size()) out_ += roff(usage.substr(path.size() + 1)) + "\n";
  }

  void description() {
    if (!command_.about_text.empty()) {
      out_ += ".SH DESCRIPTION\n" + roff(command_.about_text) + "\n";
    }
    if (const auto aliases = shown_aliases(command_); !aliases.empty()) {
      out_ += ".PP\nAlso called " + roff(joined(aliases, ", ")) + ".\n";
    }
  }

  // An argument of `owner` (this command or one above it, for a global), with its help,
  // default, list mark and exclusions, a line each.
  std::string described(const Arg& arg, std::size_t owner_level) const {
    const Command& owner = *reached_.chain[owner_level];
    std::string text = roff(arg.help_text);
    const auto sentence = [&](const std::string& more) {
      if (!text.empty()) text += "\n.br\n";
      text += more;
    };
    if (arg.default_text) sentence("Default: " + roff(*arg.default_text) + ".");
    if (arg.takes_rest) sentence("Takes every word that follows.");
    if (!arg.choice_list.empty()) {
      std::vector<std::string> choices;
      for (const std::string_view choice : arg.choice_list) choices.emplace_back(choice);
      sentence("One of: " + roff(joined(choices, ", ")) + ".");
    }
    if (arg.takes_many && arg.is_named()) sentence("May be given again; each value is kept.");
    if (arg.takes_many && !arg.is_named()) {
      sentence("Takes every positional word that follows; options among them are read as options.");
    }
    if (arg.is_counted) sentence("May be given again; the times are counted.");
    if (arg.is_global && &owner == &command_) {
      sentence("Accepted by every command below this one too.");
    } else if (arg.is_global) {
      const CommandPath declared_by{program_, std::span(reached_.chain).first(owner_level + 1)};
      sentence("An option of " + roff(path_text(declared_by)) +
               ", accepted by every command below it.");
    }
    if (const auto excluded = facts_.of(owner).exclusions.of(arg); !excluded.empty()) {
      sentence("Cannot be used with " + roff(joined(excluded, ", ")) + ".");
    }
    return text;
  }

  void arguments() {
    std::string section;
    for (const Arg& arg : command_.arg_list) {
      if (!arg.is_named()) {
        section += ".TP\n.I " + roff(display_name(arg)) + "\n" + described(arg, own_level_) + "\n";
      }
    }
    if (!section.empty()) out_ += ".SH ARGUMENTS\n" + section;
  }

  void options() {
    out_ += ".SH OPTIONS\n";
    for (const Arg& arg : command_.arg_list) {
      if (arg.is_named())
        out_ += ".TP\n" + names_of(arg) + "\n" + described(arg, own_level_) + "\n";
    }
    // The global options of the commands above, which this one accepts too.
    for (std::size_t level = 0; level < own_level_; ++level) {
      for (const Arg* arg : facts_.of(*reached_.chain[level]).globals) {
        out_ += ".TP\n" + names_of(*arg) + "\n" + described(*arg, level) + "\n";
      }
    }
    for (const BuiltinOption& builtin : kBuiltinOptions) {
      if (has_builtin(command_, builtin)) {
        out_ += ".TP\n" + names_of(builtin.arg) + "\n" + roff(builtin.arg.help_text) + ".\n";
      }
    }
  }

  // An option's short form, long name and value name, in bold and italics.
  static std::string names_of(const Arg& arg) {
    std::string names = "\\fB";
    if (arg.short_name != '\0') names += roff(std::string{'-', arg.short_name}) + "\\fR, \\fB";
    names += roff("--" + long_name(arg)) + "\\fR";
    if (arg.takes_value()) names += " \\fI<" + roff(value_name(arg.id)) + ">\\fR";
    return names;
  }

  // The visible commands right below this one.
  std::vector<const Reached*> children() const {
    std::vector<const Reached*> out;
    for (const std::size_t at : reached_.below) {
      if (!all_[at].hidden) out.push_back(&all_[at]);
    }
    return out;
  }

  void commands() {
    std::string section;
    for (const Reached* child : children()) {
      section += ".TP\n.B " + roff(child->command().word) + "\n" +
                 roff(child->command().about_text) + "\n.br\nSee \\fB" +
                 roff(page_name(*child, program_)) + "\\fR(1).\n";
    }
    if (!section.empty()) out_ += ".SH COMMANDS\n" + section;
  }

  void version() {
    out_ += ".SH VERSION\n" +
            roff(root_.version_text.empty() ? "unversioned" : root_.version_text) + "\n";
  }

  void see_also() {
    std::vector<std::string> pages;
    if (reached_.chain.size() > 1) {
      Reached parent = reached_;
      parent.chain.pop_back();
      pages.push_back(page_name(parent, program_));
    }
    for (const Reached* child : children()) pages.push_back(page_name(*child, program_));
    if (pages.empty()) return;
    out_ += ".SH SEE ALSO\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      out_ += ".BR " + roff(pages[i]) + " (1)" + (i + 1 < pages.size() ? " ,\n" : "\n");
    }
  }

  const Reached& reached_;
  const Command& command_;
  const Command& root_;
  std::size_t own_level_;  // where the command stands in its chain: 0 for the root
  std::string_view program_;
  const std::vector<Reached>& all_;
  FactsOfCommands& facts_;
  std::string out_;
};

}  // namespace

std::vector<ManualPage> manual_pages(const Command& root, std::string_view program,
                                     std::string_view date) {
  const std::vector<Reached> all = every_command(root);
  FactsOfCommands facts;
  std::vector<ManualPage> pages;
  for (const Reached& reached : all) {
    if (!reached.hidden) pages.push_back(PageWriter{reached, program, all, facts}.page(date));
  }
  return pages;
}

}  // namespace cmdline::generate
