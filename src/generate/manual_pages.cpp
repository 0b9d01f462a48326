// Manual pages in roff, a page for each visible command path.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "cmdline/arg_facts.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "generate/arg_sentences.hpp"
#include "generate/command_walk.hpp"
#include "generate/documents.hpp"

namespace cmdline::generate {
namespace {

using detail::every_command;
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
             ArgumentFacts& facts)
      : reached_(reached),
        command_(reached.command()),
        root_(*reached.chain.front()),
        program_(program),
        all_(all),
        accepted_(facts.accepted(reached.path(program))) {}

  ManualPage page(std::string_view date) {
    header(date);
    name();
    synopsis();
    description();
    arguments();
    options();
    environment();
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

  // An argument the command accepts, with its help and each fact a sentence says, a line each.
  std::string described(const ArgFacts& arg) const {
    std::string text = roff(arg.help);
    for (const Sentence& sentence : sentences_of(arg, reached_.path(program_))) {
      if (!text.empty()) text += "\n.br\n";
      text += roff(std::string{sentence.lead} + joined(sentence.words, sentence.between) +
                   std::string{sentence.tail});
    }
    return text;
  }

  // The entries of `arg`s that `wanted` keeps: those without a heading first, then a
  // subsection for each heading, in the order the headings first appear (as help lists them).
  template <class Wanted, class Entry>
  std::string by_heading(Wanted wanted, Entry entry) const {
    std::string section;
    std::vector<std::string_view> headings;
    for (const ArgFacts& arg : accepted_) {
      if (!wanted(arg)) continue;
      if (arg.heading.empty()) {
        section += entry(arg);
      } else if (std::find(headings.begin(), headings.end(), arg.heading) == headings.end()) {
        headings.push_back(arg.heading);
      }
    }
    for (const std::string_view heading : headings) {
      section += ".SS " + roff(heading) + "\n";
      for (const ArgFacts& arg : accepted_) {
        if (wanted(arg) && arg.heading == heading) section += entry(arg);
      }
    }
    return section;
  }

  void arguments() {
    const std::string section =
        by_heading([](const ArgFacts& arg) { return arg.form == ArgForm::Positional; },
                   [&](const ArgFacts& arg) {
                     return ".TP\n.I " + roff(arg.shown_name) + "\n" + described(arg) + "\n";
                   });
    if (!section.empty()) out_ += ".SH ARGUMENTS\n" + section;
  }

  // Its own options, the global ones of the commands above, then the built-in ones.
  void options() {
    out_ += ".SH OPTIONS\n";
    out_ += by_heading(
        [](const ArgFacts& arg) { return arg.form != ArgForm::Positional && !arg.hidden; },
        [&](const ArgFacts& arg) {
          return ".TP\n" + names_of(arg) + "\n" +
                 (arg.builtin ? roff(arg.help) + "." : described(arg)) + "\n";
        });
  }

  // An option's short form, long name, the other names help shows and its value name, in bold
  // and italics.
  static std::string names_of(const ArgFacts& arg) {
    std::string names;
    const auto add = [&](const std::string& name) {
      names += (names.empty() ? "\\fB" : ", \\fB") + roff(name) + "\\fR";
    };
    if (!arg.short_name.empty()) add(arg.short_name);
    if (!arg.long_name.empty()) {
      add(arg.negatable ? "--[no-]" + arg.long_name.substr(2) : arg.long_name);
    }
    for (const OtherSpelling& other : arg.other_names) {
      if (other.shown) add(other.spelled);
    }
    // The value as usage shows it (" <NAME>", "[=<WHEN>]", " <X> <Y>"), the names in italics.
    if (arg.kind) {
      const bool apart = arg.value_part.starts_with(' ');
      // Appended piece by piece: g++ 12 at -O3 misreads a literal put before a string as an
      // overlapping copy.
      if (apart) names += ' ';
      names.append("\\fI")
          .append(roff(std::string_view{arg.value_part}.substr(apart ? 1 : 0)))
          .append("\\fR");
    }
    return names;
  }

  // The environment variables its arguments fall back on, each with the argument it stands for.
  void environment() {
    std::string section;
    for (const ArgFacts& arg : accepted_) {
      if (arg.env_name.empty()) continue;
      section += ".TP\n.B " + roff(arg.env_name) + "\n" +
                 roff("The value of " + arg.shown_name + " when it is not given.") + "\n";
    }
    if (!section.empty()) out_ += ".SH ENVIRONMENT\n" + section;
  }

  // The visible commands right below this one.
  std::vector<const Reached*> children() const {
    std::vector<const Reached*> out;
    for (const std::size_t at : reached_.below) {
      if (!all_[at].hidden) out.push_back(&all_[at]);
    }
    return out;
  }

  // The commands below, those without a heading first, then a subsection for each heading.
  void commands() {
    std::string section;
    std::vector<std::string_view> headings;
    const auto entry = [&](const Reached& child) {
      return ".TP\n.B " + roff(child.command().word) + "\n" + roff(child.command().about_text) +
             "\n.br\nSee \\fB" + roff(page_name(child, program_)) + "\\fR(1).\n";
    };
    const std::vector<const Reached*> below = children();
    for (const Reached* child : below) {
      const std::string_view heading = child->command().heading_text;
      if (heading.empty()) {
        section += entry(*child);
      } else if (std::find(headings.begin(), headings.end(), heading) == headings.end()) {
        headings.push_back(heading);
      }
    }
    for (const std::string_view heading : headings) {
      section += ".SS " + roff(heading) + "\n";
      for (const Reached* child : below) {
        if (child->command().heading_text == heading) section += entry(*child);
      }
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
  std::string_view program_;
  const std::vector<Reached>& all_;
  std::vector<ArgFacts> accepted_;  // what the command accepts, as help lists it
  std::string out_;
};

}  // namespace

std::vector<ManualPage> manual_pages(const Command& root, std::string_view program,
                                     std::string_view date) {
  const std::vector<Reached> all = every_command(root);
  ArgumentFacts facts;
  std::vector<ManualPage> pages;
  for (const Reached& reached : all) {
    if (!reached.hidden) pages.push_back(PageWriter{reached, program, all, facts}.page(date));
  }
  return pages;
}

}  // namespace cmdline::generate
