// Every document holds every argument to the same facts: for each argument of kite's, quill's
// and the engine's own test trees, what help, the manual pages, the Markdown reference, the
// grammar's JSON, the tool schemas and completion show of it is read back from each and held to
// the argument's facts, a fact at a time. A fact one document drops fails here, naming the
// document, the command and the argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/arg_facts.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "examples/quill/tree.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/tool_schema.hpp"
#include "tool_grammar.hpp"

namespace {

using namespace cmdline;
using cmdline::generate::JsonValue;

// The root is held by reference, so the tables it names must outlive the array below. The program
// name stands for the root's word in paths, page names and headings.
struct NamedTree {
  std::string_view program;
  const Command& root;
};

// The address of an element here is the key under which manual_entry, reference_entry and
// grammar_argument keep what they generated, so a Place must point into this array and not at a
// copy of an element.
const NamedTree kTrees[] = {
    {"kite", kite::cli::root_command()},
    {"quill", quill::kRoot},
    {"tool", testing_grammar::tool},
    {"bk", testing_grammar::bk},
};

// name_of(Fact) indexes its names by these values, so the two orders must agree. A new fact also
// needs an entry in kFacts, for the tests loop over that list and not over the enumeration.
enum class Fact {
  LongName,
  ShortName,
  ValueName,
  Kind,
  Choices,
  Default,
  Repetition,
  Required,
  Global,
  Excludes,
  Help,
  Environment,
  Bounds,
};
// The checks and the coverage test at the end both walk this list, so a fact missing from it is
// neither compared nor reported as unchecked.
constexpr Fact kFacts[] = {Fact::LongName, Fact::ShortName, Fact::ValueName,  Fact::Kind,
                           Fact::Choices,  Fact::Default,   Fact::Repetition, Fact::Required,
                           Fact::Global,   Fact::Excludes,  Fact::Help,       Fact::Environment,
                           Fact::Bounds};

// The order matches the names in name_of(Document), which are found by the enumerator's value.
enum class Document { Help, Manual, Reference, Grammar, ToolSchema, Completion };
constexpr Document kDocuments[] = {Document::Help,    Document::Manual,     Document::Reference,
                                   Document::Grammar, Document::ToolSchema, Document::Completion};

std::string_view name_of(Document document) {
  constexpr std::string_view names[] = {"help",         "manual page", "reference",
                                        "grammar JSON", "tool schema", "completion"};
  return names[static_cast<std::size_t>(document)];
}
std::string_view name_of(Fact fact) {
  constexpr std::string_view names[] = {
      "long name", "short name", "value name", "kind", "choices",     "default", "repetition",
      "required",  "global",     "excludes",   "help", "environment", "bounds"};
  return names[static_cast<std::size_t>(fact)];
}

// What a document leaves out on purpose, and why; every other fact it must show wherever an
// argument has it.
struct LeftOut {
  Document document;
  Fact fact;
  std::string_view why;
};
// A row does two things: it skips the comparison of that pair, and it excuses the pair from the
// coverage check that closes the first test. A pair for which no argument yields a check needs a
// row here, or that check fails.
constexpr LeftOut kLeftOut[] = {
    {Document::Help, Fact::Kind, "help names the value, the usage shows no kind"},
    {Document::Help, Fact::Global, "a global is listed in the help of each command below"},
    {Document::Help, Fact::Excludes, "help is the short form; the pages list exclusions"},
    {Document::Manual, Fact::Kind, "the page names the value, not its kind"},
    {Document::Reference, Fact::Kind, "the reference names the value, not its kind"},
    {Document::ToolSchema, Fact::LongName, "a tool's property is named by the id"},
    {Document::ToolSchema, Fact::ShortName, "a tool's property is named by the id"},
    {Document::ToolSchema, Fact::ValueName, "a tool's property is named by the id"},
    {Document::ToolSchema, Fact::Global, "a global is a property of each tool below"},
    {Document::Completion, Fact::ValueName, "a candidate is a word to type"},
    {Document::Completion, Fact::Kind, "a candidate is a word to type"},
    {Document::Completion, Fact::Default, "a candidate is a word to type"},
    {Document::Completion, Fact::Repetition, "a repeatable argument stays offered, as tested"},
    {Document::Completion, Fact::Required, "a candidate is a word to type"},
    {Document::Completion, Fact::Global, "a global is offered below, as an entry"},
    {Document::Completion, Fact::Excludes, "an excluded argument is left out, as tested"},
    {Document::Help, Fact::Bounds, "help is the short form; its text says the range"},
    {Document::ToolSchema, Fact::Environment, "a call gives its values itself"},
    {Document::Completion, Fact::Environment, "a candidate is a word to type"},
    {Document::Completion, Fact::Bounds, "a candidate is a word to type"},
};

// "From 1 to 5.", the kind's own limit standing for a bound not declared.
std::string bounds_sentence(const ArgFacts& arg) {
  // The kind is dereferenced, so the argument must take a value; the callers ask for this sentence
  // once a bound is declared. With a least of "1" and no most, the text is "From 1 to " and then
  // the kind's own upper limit.
  const ValueKindRule& rule = rule_of(*arg.kind);
  return "From " + arg.least.value_or(number_text(rule.least)) + " to " +
         arg.most.value_or(number_text(rule.most)) + ".";
}

bool left_out(Document document, Fact fact) {
  return std::any_of(std::begin(kLeftOut), std::end(kLeftOut), [&](const LeftOut& row) {
    return row.document == document && row.fact == fact;
  });
}

// The separator goes before each part but the first: {"a", "b"} with ", " gives "a, b", one part
// stands alone, and no parts give an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i)
    out += (i > 0 ? std::string{between} : "") + parts[i];
  return out;
}
std::vector<std::string> strings(std::span<const std::string_view> words) {
  return {words.begin(), words.end()};
}
std::string code(std::string_view text) {
  return "`" + std::string{text} + "`";
}
std::vector<std::string> coded(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& word : words) out.push_back(code(word));
  return out;
}

// The sentence the pages and the reference tell a repetition with (the same words in each).
std::string repetition_sentence(Repetition repetition) {
  // Once has no sentence. The callers test for it beforehand, because an empty piece would be
  // found in any text and so check nothing.
  switch (repetition) {
    case Repetition::Once:
      return "";
    case Repetition::EachValueKept:
      return "May be given again; each value is kept.";
    case Repetition::LaterPositionals:
      return "Takes every positional word that follows; options among them are read as options.";
    case Repetition::RestOfLine:
      return "Takes every word that follows.";
    case Repetition::Counted:
      return "May be given again; the times are counted.";
    case Repetition::LastWins:
      return "May be given again; the last value given is the one taken.";
  }
  return "";
}

// Roff read back as the text it shows: escapes and font changes undone, a line each.
std::string plain_roff(std::string_view roff) {
  // Undoes backslash escapes alone. Macro lines such as ".TP", ".I" and ".SH" come through as they
  // are, and manual_entry relies on them to find where an entry begins and ends.
  std::string out;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    // A backslash that ends the text has nothing after it to read, so it is copied like any other
    // character.
    if (roff[i] != '\\' || i + 1 == roff.size()) {
      out += roff[i];
      continue;
    }
    const char next = roff[++i];
    if (next == '-') {
      out += '-';
    } else if (next == 'e') {
      out += '\\';
    } else if (next == 'f') {
      // Steps over the one letter that names the font, leaving the loop's own increment to pass on
      // to the text after it.
      ++i;  // \fB, \fR, \fI
    } else if (next == '&') {
    } else if (next == '[' && roff.substr(i + 1, 1) == "u") {
      // \[uXXXX]: the character, as UTF-8.
      const std::size_t close = roff.find(']', i);
      // Here i stands on '[', so the digits begin at i + 2 and there are close - i - 2 of them.
      // For \[u2014] the bracket closes at i + 6, which gives four digits, read as hexadecimal.
      const auto code = static_cast<char32_t>(
          std::stoul(std::string{roff.substr(i + 2, close - i - 2)}, nullptr, 16));
      append_utf8(out, code);
      // Moves to the closing bracket, which the loop's increment then passes.
      i = close;
    } else {
      // An escape not handled above keeps its backslash, so it shows up in a failed comparison
      // instead of vanishing.
      out += '\\';
      out += next;
    }
  }
  return out;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // The bound includes text.size(), so a text that ends in a newline gives a last empty line:
  // "a\n" becomes "a" and "". An empty text gives one empty line.
  while (at <= text.size()) {
    // With no newline left, find gives npos and min turns it into the end of the text; `at` then
    // lands one past the end, which stops the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// One command path of a tree, and what it accepts.
struct Place {
  const NamedTree* tree;
  // The commands from the root down, the root at index 0. words() and page_name() start at index 1
  // because the program name stands for the root.
  std::vector<const Command*> chain;
  // Set when the command or one above it is hidden, since places_of hands the mark down. It
  // decides the heading level looked for in the reference, and whether a manual page, a tool and
  // completions are checked.
  bool hidden = false;
  CommandPath path() const { return CommandPath{tree->program, chain}; }
  std::string words() const {
    std::string out{tree->program};
    for (std::size_t i = 1; i < chain.size(); ++i) out += " " + std::string{chain[i]->word};
    return out;
  }
};

std::vector<Place> places_of(const NamedTree& tree) {
  std::vector<Place> out;
  // A std::function, so that the lambda can call itself by name. It lists a command before its
  // subcommands, depth first.
  const std::function<void(Place)> visit = [&](Place here) {
    out.push_back(here);
    for (const Command& sub : here.chain.back()->subcommand_list) {
      // Each subcommand gets its own copy of the place, so the words pushed for one branch do not
      // show up in the chain of its siblings.
      Place below = here;
      // The chain keeps the address of the command in its table and not of a copy: tool_property
      // compares these pointers with those in Tool::path.
      below.chain.push_back(&sub);
      below.hidden = here.hidden || sub.is_hidden;
      visit(below);
    }
  };
  visit(Place{&tree, {&tree.root}, false});
  return out;
}

// A document's entry for one argument: the text it shows of it, and the usage line beside.
struct Entry {
  std::optional<std::string> text;  // none when the document has no entry for the argument
  // The command's usage line, kept apart from the entry because that is where help and the pages
  // show whether an argument is required.
  std::string usage;
};

// What a document must show of a fact of `arg`, as a piece of its entry or of its usage line;
// none when the argument has no such fact.
struct Expected {
  // Looked for as a substring, so the pieces carry the brackets, blanks or cell borders around a
  // value where the bare value might match by chance.
  std::string piece;
  bool in_usage = false;
};

// ---- help ----

// How an option's value is shown beside its name, without the blank before it ("<X> <Y>",
// "[=<WHEN>]"); a positional's is its value name.
std::string value_shown(const ArgFacts& arg) {
  // A value part of " <X> <Y>" loses its leading blank, while "[=<WHEN>]" has none to lose and is
  // returned whole.
  if (arg.form == ArgForm::Positional) return arg.value_name;
  return arg.value_part.starts_with(' ') ? arg.value_part.substr(1) : arg.value_part;
}

// "--[no-]index" for a negatable flag, its long name for any other.
std::string negatable_names(const ArgFacts& arg) {
  // Cuts the leading "--" and puts "--[no-]" in its place. A negatable flag must therefore have a
  // long name: substr(2) throws on an empty string.
  return arg.negatable ? "--[no-]" + arg.long_name.substr(2) : arg.long_name;
}

// Rebuilds the left column of a help line, which help_entry uses to find the argument. It must
// follow the help's layout to the character, or the argument is reported as having no entry.
std::string help_left(const ArgFacts& arg) {
  if (arg.form == ArgForm::Positional) {
    std::string left = arg.required ? "<" + arg.value_name + ">" : "[" + arg.value_name + "]";
    return is_list(arg.repetition) ? left + "..." : left;
  }
  // Four blanks take the place of a short name and its comma ("-v, "), so long names line up. A
  // counted flag with both names gives "-v, --verbose...".
  std::string left = arg.short_name.empty() ? "    " : arg.short_name;
  if (!arg.short_name.empty() && !arg.long_name.empty()) left += ", ";
  left += negatable_names(arg);
  // value_part brings its own separator, a blank or "[=", so nothing is put between the name and
  // the value.
  if (arg.kind) left += arg.value_part;
  // A negatable flag gets no dots even when it may be repeated; in_help makes the same exception,
  // and the two must stay in step.
  if (arg.repetition != Repetition::Once && !arg.negatable) left += "...";
  return left;
}

Entry help_entry(const Place& place, const ArgFacts& arg) {
  const std::string help = help_text(place.path());
  Entry entry;
  for (const std::string& line : lines_of(help)) {
    if (line.starts_with("Usage: ")) entry.usage = line;
    // Two blanks or the end of the line must follow the left column, so an argument "--in" does
    // not take the line of "--index". The entry is this one line, so the facts of the argument
    // must stand on it too.
    if (line.starts_with("  " + help_left(arg) + "  ") || line == "  " + help_left(arg)) {
      entry.text = line;
    }
  }
  return entry;
}

// Gives the text help must show for a fact, or none when the argument lacks it, and then nothing
// is compared. in_manual falls back on this function for the names, the value name, the required
// mark and the help text, so a change to those pieces changes what the manual pages are held to as
// well.
std::optional<Expected> in_help(Fact fact, const ArgFacts& arg) {
  switch (fact) {
    case Fact::LongName:
      if (!arg.long_name.empty()) return Expected{negatable_names(arg)};
      break;
    case Fact::ShortName:
      // With a long name beside it the piece is "-v, ", comma included, which ties the short name
      // to the names column.
      if (!arg.short_name.empty())
        return Expected{arg.long_name.empty() ? arg.short_name : arg.short_name + ", "};
      break;
    case Fact::ValueName:
      if (arg.kind) return Expected{value_shown(arg)};
      break;
    case Fact::Choices:
      if (!arg.choices.empty()) {
        return Expected{"[possible values: " + joined(strings(arg.choices), ", ") + "]"};
      }
      break;
    case Fact::Default:
      if (arg.default_value) return Expected{"[default: " + std::string{*arg.default_value} + "]"};
      break;
    case Fact::Repetition:
      // A negatable flag's two names say how a repeat is read.
      if (arg.repetition != Repetition::Once && !arg.negatable) return Expected{"..."};
      break;
    case Fact::Required:
      // A positional is checked either way, since its brackets tell the two cases apart: "<FILE>"
      // when required, "[FILE]" when not.
      if (arg.form == ArgForm::Positional) {
        return Expected{arg.required ? "<" + arg.value_name + ">" : "[" + arg.value_name + "]",
                        true};
      }
      // The blank in front keeps the name from matching in the middle of another word. An option
      // that is not required yields no check here.
      if (arg.required) return Expected{" " + arg.shown_name, true};
      break;
    case Fact::Help:
      if (!arg.help.empty()) return Expected{std::string{arg.help}};
      break;
    case Fact::Environment:
      if (!arg.env_name.empty()) return Expected{"[env: " + std::string{arg.env_name} + "]"};
      break;
    default:
      break;
  }
  return std::nullopt;
}

// ---- manual pages ----

std::string page_name(const Place& place) {
  // Joins the program and the command words with '-': program p with the words a and b gives
  // "p-a-b.1". The result must equal the file name of the generated page, by which manual_entry
  // looks it up.
  std::string out{place.tree->program};
  for (std::size_t i = 1; i < place.chain.size(); ++i)
    out += "-" + std::string{place.chain[i]->word};
  return out + ".1";
}

Entry manual_entry(const Place& place, const ArgFacts& arg) {
  // Kept for the whole run, one set of pages for each tree, so the pages are not generated again
  // for each argument.
  static std::map<const NamedTree*, std::map<std::string, std::string>> pages;
  auto& of_tree = pages[place.tree];
  // An empty map means that this tree's pages have not been made yet.
  if (of_tree.empty()) {
    for (const auto& page : generate::manual_pages(place.tree->root, place.tree->program, "today"))
      of_tree[page.file_name] = plain_roff(page.text);
  }
  Entry entry;
  const auto page = of_tree.find(page_name(place));
  // Without a page the entry has no text, which check_text_document reports as a missing entry.
  if (page == of_tree.end()) return entry;
  const std::vector<std::string> lines = lines_of(page->second);
  // A positional's names line is the macro ".I" and the name, since plain_roff leaves macros in
  // place. An option's line is put together below.
  std::string names = arg.form == ArgForm::Positional ? ".I " + arg.shown_name : "";
  if (arg.form != ArgForm::Positional) {
    // Its names as given, those help shows among them, then its value.
    for (const std::string& name : {arg.short_name, negatable_names(arg)}) {
      // An absent name is skipped together with its separator: no short name and "--all" give
      // "--all", not ", --all".
      if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
    }
    for (const OtherSpelling& other : arg.other_names) {
      if (other.shown) names += ", " + other.spelled;
    }
    if (arg.kind) names += arg.value_part;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The usage is read from the second line after the SYNOPSIS heading. The blank put before it
    // lets a piece such as " --name" match at the start of that line too.
    if (lines[i] == ".SH SYNOPSIS" && i + 2 < lines.size()) entry.usage = " " + lines[i + 2];
    // An entry starts where the line after ".TP" equals the names exactly. Testing i == 0 first
    // keeps lines[i - 1] within the vector.
    if (i == 0 || lines[i - 1] != ".TP" || lines[i] != names) continue;
    std::string text = lines[i];
    for (std::size_t k = i + 1;
         k < lines.size() && lines[k] != ".TP" && !lines[k].starts_with(".SH"); ++k) {
      // The body runs to the next ".TP" or section heading. Line break macros are dropped and the
      // other lines keep their newlines, so an expected sentence has to stand whole on one line of
      // the page.
      if (lines[k] != ".br") text += "\n" + lines[k];
    }
    entry.text = text;
  }
  return entry;
}

// Handles the facts that the pages word in their own way and leaves the rest to in_help, whose
// pieces are the same in both documents.
std::optional<Expected> in_manual(Fact fact, const ArgFacts& arg, const Place& place) {
  switch (fact) {
    case Fact::Choices:
      if (!arg.choices.empty())
        return Expected{"One of: " + joined(strings(arg.choices), ", ") + "."};
      return std::nullopt;
    case Fact::Default:
      if (arg.default_value) return Expected{"Default: " + std::string{*arg.default_value} + "."};
      return std::nullopt;
    case Fact::Repetition:
      if (arg.repetition != Repetition::Once) return Expected{repetition_sentence(arg.repetition)};
      return std::nullopt;
    case Fact::Global:
      if (arg.inherited_from) {
        // inherited_from is an index into the chain, so one more element than that makes the path
        // of the declaring command: index 0 takes the root alone.
        const CommandPath owner{place.tree->program,
                                std::span(place.chain).first(*arg.inherited_from + 1)};
        return Expected{"An option of " + path_text(owner) +
                        ", accepted by every command below it."};
      }
      if (arg.global) return Expected{"Accepted by every command below this one too."};
      return std::nullopt;
    case Fact::Excludes:
      if (!arg.excludes.empty())
        return Expected{"Cannot be used with " + joined(arg.excludes, ", ") + "."};
      return std::nullopt;
    case Fact::Environment:
      if (!arg.env_name.empty()) {
        return Expected{"Taken from the environment variable " + std::string{arg.env_name} +
                        " when not given."};
      }
      return std::nullopt;
    case Fact::Bounds:
      if (arg.least || arg.most) return Expected{bounds_sentence(arg)};
      return std::nullopt;
    default:
      return in_help(fact, arg);
  }
}

// ---- the reference ----

Entry reference_entry(const Place& place, const ArgFacts& arg) {
  static std::map<const NamedTree*, std::string> references;
  // Generated at the first argument of a tree and reused afterwards; an empty string means not
  // generated yet.
  std::string& reference = references[place.tree];
  if (reference.empty())
    reference = generate::markdown_reference(place.tree->root, place.tree->program);
  Entry entry;
  const std::string heading = (place.hidden ? "### " : "## ") + place.words() + "\n";
  // The heading is matched with a newline on both sides. That way "## a" is found neither inside
  // "### a" nor at the start of "## a b".
  const std::size_t begins = reference.find("\n" + heading);
  if (begins == std::string::npos) return entry;
  // The search starts one past the newline before this heading, so the section does not end at its
  // own heading. When no other heading follows, both finds give npos, min keeps it, and substr
  // takes the rest of the text.
  const std::size_t ends =
      std::min(reference.find("\n## ", begins + 1), reference.find("\n### ", begins + 1));
  const std::string section = reference.substr(begins, ends - begins);
  // Rebuilds the names cell of the argument's table row. The short name is put in front only when
  // there is a long name too; with a single name, shown_name stands alone.
  std::string names =
      arg.short_name.empty() || arg.long_name.empty() ? "" : code(arg.short_name) + ", ";
  names += code(arg.shown_name);
  for (const OtherSpelling& other : arg.other_names) {
    if (other.shown) names += ", " + code(other.spelled);
  }
  for (const std::string& line : lines_of(section)) {
    if (line.starts_with("Usage: ")) entry.usage = line;
    // The cell borders on both sides make this a match of the whole names cell, so a row whose
    // names merely begin the same way is not taken.
    if (line.starts_with("| " + names + " | ")) entry.text = line;
  }
  return entry;
}

// Gives the Markdown form of each fact. Unlike in_manual it does not fall back on in_help, because
// names and values stand in backquotes here and several facts have a table cell of their own.
std::optional<Expected> in_reference(Fact fact, const ArgFacts& arg, const Place& place) {
  switch (fact) {
    case Fact::LongName:
      // Looks for shown_name, the form from which reference_entry builds the names cell.
      if (!arg.long_name.empty()) return Expected{code(arg.shown_name)};
      return std::nullopt;
    case Fact::ShortName:
      if (!arg.short_name.empty())
        return Expected{arg.long_name.empty() ? code(arg.short_name) : code(arg.short_name) + ", "};
      return std::nullopt;
    case Fact::ValueName:
      if (arg.kind)
        return Expected{arg.form == ArgForm::Positional ? "<" + arg.value_name + ">"
                                                        : value_shown(arg)};
      return std::nullopt;
    case Fact::Choices:
      if (!arg.choices.empty()) {
        return Expected{"One of: " + joined(coded(strings(arg.choices)), ", ") + "."};
      }
      return std::nullopt;
    case Fact::Default:
      // The borders make this the whole cell: a default of 5 is sought as "| `5` |", so a 5 in the
      // help text does not count.
      if (arg.default_value) return Expected{"| " + code(*arg.default_value) + " |"};
      return std::nullopt;
    case Fact::Repetition:
      if (arg.repetition != Repetition::Once) return Expected{repetition_sentence(arg.repetition)};
      return std::nullopt;
    case Fact::Required:
      // For a positional the answer is read from the row's yes or no cell, whereas a required
      // option is looked for in the usage line.
      if (arg.form == ArgForm::Positional) return Expected{arg.required ? "| yes |" : "| no |"};
      if (arg.required) return Expected{" " + arg.shown_name, true};
      return std::nullopt;
    case Fact::Global:
      if (arg.inherited_from) {
        const CommandPath owner{place.tree->program,
                                std::span(place.chain).first(*arg.inherited_from + 1)};
        return Expected{"An option of " + code(path_text(owner)) +
                        ", accepted by every command below it."};
      }
      if (arg.global) return Expected{"Accepted by every command below this one too."};
      return std::nullopt;
    case Fact::Excludes:
      // The exclusions are compared as one full cell, so a name too many, a missing one or another
      // order fails.
      if (!arg.excludes.empty()) return Expected{"| " + joined(coded(arg.excludes), ", ") + " |"};
      return std::nullopt;
    case Fact::Help:
      // Compared as markdown_text writes the help and not as declared, since the reference holds
      // the converted text.
      if (!arg.help.empty()) return Expected{generate::markdown_text(arg.help)};
      return std::nullopt;
    case Fact::Environment:
      if (!arg.env_name.empty()) {
        return Expected{"Taken from the environment variable " + code(arg.env_name) +
                        " when not given."};
      }
      return std::nullopt;
    case Fact::Bounds:
      if (arg.least || arg.most) {
        // The same sentence as bounds_sentence, but with each number in backquotes, which is why
        // it is built separately.
        const ValueKindRule& rule = rule_of(*arg.kind);
        return Expected{"From " + code(arg.least.value_or(number_text(rule.least))) + " to " +
                        code(arg.most.value_or(number_text(rule.most))) + "."};
      }
      return std::nullopt;
    // kLeftOut excuses the reference from this fact, so the case is here to complete the switch.
    case Fact::Kind:
      return std::nullopt;
  }
  return std::nullopt;
}

// ---- the grammar's JSON ----

const JsonValue* grammar_argument(const Place& place, const ArgFacts& arg) {
  // The parsed grammars live for the whole run and a std::map does not move its elements, so the
  // pointers returned from here stay valid after the call.
  static std::map<const NamedTree*, JsonValue> grammars;
  JsonValue& grammar = grammars[place.tree];
  // A new JsonValue is Null, which marks a tree whose grammar has not been read yet.
  if (grammar.is(JsonValue::Type::Null)) {
    // The result is dereferenced without a test, so the generated grammar has to be JSON that
    // read_json accepts.
    grammar = *generate::read_json(generate::grammar_json(place.tree->root, place.tree->program));
  }
  const JsonValue* command = grammar.find("root");
  // Goes down one level for each word of the chain. A word not found leaves `command` null, which
  // ends the loop and gives a null result, reported by the test as a missing entry.
  for (std::size_t i = 1; i < place.chain.size() && command != nullptr; ++i) {
    const JsonValue* found = nullptr;
    for (const JsonValue& sub : command->find("commands")->items) {
      if (sub.find("word")->text == place.chain[i]->word) found = &sub;
    }
    command = found;
  }
  if (command == nullptr) return nullptr;
  for (const JsonValue& argument : command->find("arguments")->items) {
    if (argument.find("id")->text == arg.id) return &argument;
  }
  return nullptr;
}

// The member `key` of the argument's object written as the test reads it: a string as itself,
// true and false, null as "null", an array as its items joined with ','.
std::string member(const JsonValue& object, std::string_view key) {
  const JsonValue* value = object.find(key);
  // An absent member reads as "(none)" and one that holds null as "null", because the grammar uses
  // both and grammar_expects tells them apart.
  if (value == nullptr) return "(none)";
  switch (value->type) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
      return value->boolean ? "true" : "false";
    case JsonValue::Type::Array: {
      std::vector<std::string> items;
      // Items are read by their text, so this suits arrays of strings such as choices and ids.
      for (const JsonValue& item : value->items) items.push_back(item.text);
      return joined(items, ",");
    }
    default:
      return value->text;
  }
}

// Each fact the grammar shows, as the members it sets: "member=value" a piece.
std::vector<std::string> grammar_expects(Fact fact, const ArgFacts& arg,
                                         const std::vector<ArgFacts>& own) {
  const auto or_null = [](const std::string& text) { return text.empty() ? "null" : text; };
  // For marks that are written when set and left out otherwise, so the unset form is "(none)".
  // Members written in both cases, such as "required", expect "false" instead.
  const auto mark = [](bool set) { return set ? "true" : "(none)"; };
  switch (fact) {
    case Fact::LongName:
      return {"long=" + or_null(arg.long_name)};
    case Fact::ShortName:
      return {"short=" + or_null(arg.short_name)};
    case Fact::ValueName:
      return {"value_name=" + or_null(arg.value_name)};
    case Fact::Kind:
      return {"value_kind=" + (arg.kind ? std::string{arg.kind_name} : "null")};
    case Fact::Choices:
      return {"choices=" + (arg.choices.empty() ? "(none)" : joined(strings(arg.choices), ","))};
    case Fact::Default:
      return {"default=" + (arg.default_value ? std::string{*arg.default_value} : "null")};
    case Fact::Repetition:
      // One repetition is spread over four members. RestOfLine, for example, expects
      // takes_rest=true while many and counted are absent; EachValueKept expects takes_rest=false
      // and many=true.
      return {std::string{"list="} + (is_list(arg.repetition) ? "true" : "false"),
              std::string{"takes_rest="} +
                  (arg.repetition == Repetition::RestOfLine ? "true" : "false"),
              std::string{"many="} + mark(arg.repetition == Repetition::EachValueKept ||
                                          arg.repetition == Repetition::LaterPositionals),
              std::string{"counted="} + mark(arg.repetition == Repetition::Counted)};
    case Fact::Required:
      return {std::string{"required="} + (arg.required ? "true" : "false")};
    case Fact::Global:
      return {std::string{"global="} + mark(arg.global)};
    case Fact::Excludes: {
      // Declared one way: each argument it excludes names it, or it names that one.
      std::vector<std::string> pieces;
      // excluded_ids names the arguments excluded from either side, but a declaration may state it
      // on one side alone. Only those found among the command's own arguments give a piece.
      for (const std::string_view other : arg.excluded_ids) {
        for (const ArgFacts& them : own) {
          if (them.id != other) continue;
          const auto names = [](const ArgFacts& a, std::string_view id) {
            const auto& ids = a.arg->conflicting_ids;
            return std::find(ids.begin(), ids.end(), id) != ids.end();
          };
          // This piece names no member of the JSON. The "excludes " prefix tells grammar_shows to
          // look at both arguments' conflict lists; its expected value is true when either
          // declaration names the other.
          pieces.push_back(std::string{"excludes "} + std::string{other} + "=" +
                           (names(arg, other) || names(them, arg.id) ? "true" : "false"));
        }
      }
      return pieces;
    }
    case Fact::Help:
      return {"help=" + std::string{arg.help}};
    case Fact::Environment:
      return {"env=" + (arg.env_name.empty() ? std::string{"(none)"} : std::string{arg.env_name})};
    case Fact::Bounds:
      return {"least=" + arg.least.value_or("(none)"), "most=" + arg.most.value_or("(none)")};
  }
  return {};
}

// What the grammar shows of the piece's member; for an exclusion, whether either argument
// names the other among `siblings`, the command's arguments.
std::string grammar_shows(const JsonValue& object, const std::string& piece,
                          const JsonValue& siblings) {
  // The key ends at the first '=', so a value that holds one itself is no trouble: "help=a=b" has
  // the key "help".
  const std::size_t equals = piece.find('=');
  const std::string key = piece.substr(0, equals);
  if (key.starts_with("excludes ")) {
    // Nine is the length of "excludes ", blank included; what is left is the other argument's id.
    const std::string other = key.substr(9);
    const auto names = [](const JsonValue& a, const std::string& id) {
      for (const JsonValue& item : a.find("conflicts_with")->items) {
        if (item.text == id) return true;
      }
      return false;
    };
    const std::string id = object.find("id")->text;
    // Starts with what this argument says of the other, then adds what the other says of this one,
    // since one of the two is enough.
    bool either = names(object, other);
    for (const JsonValue& them : siblings.items) {
      if (them.find("id")->text == other) either = either || names(them, id);
    }
    return key + "=" + (either ? "true" : "false");
  }
  // Rebuilds the piece in the form "member=value", so the test can compare expected and shown as
  // plain strings.
  return key + "=" + member(object, key);
}

// ---- tool schemas ----

struct ToolProperty {
  // The whole input schema of the tool and not just the property's part, because "required" and
  // the exclusions in "allOf" stand at its top level.
  JsonValue schema;
  // The name as the tool gives it, which may differ from the argument's id when it is qualified,
  // altered or numbered.
  std::string property;
};

std::optional<ToolProperty> tool_property(const Place& place, const ArgFacts& arg) {
  for (const generate::Tool& tool : generate::tools_of(place.tree->root)) {
    // Both sides are pointers to commands, so this asks for the very same commands in the tables
    // and not for equal words. A command that is no tool finds no match, and its arguments get no
    // schema check.
    if (tool.path != place.chain) continue;
    for (const generate::ToolArgument& argument : tool.arguments) {
      // Compared by declaration, because the property name may not be the id.
      if (argument.arg != arg.arg) continue;
      // One a call cannot give is described as such, its facts not shown (tool_schema.cpp).
      if (argument.placement == generate::Placement::Never) return std::nullopt;
      return ToolProperty{*generate::read_json(generate::input_schema(tool)), argument.property};
    }
  }
  return std::nullopt;
}

// Each fact the schema shows, as what the test reads of it against what the facts say.
std::vector<std::pair<std::string, std::string>> schema_checks(Fact fact, const ArgFacts& arg,
                                                               const ToolProperty& tool) {
  const JsonValue& property = *tool.schema.find("properties")->find(tool.property);
  const JsonValue* items = property.find("items");
  // For a list, the type, the choices and the bounds describe one value and stand under "items";
  // the description and the default stay on the property itself.
  const JsonValue& value = items != nullptr ? *items : property;
  const auto has = [](const JsonValue& object, std::string_view key) {
    return object.find(key) != nullptr ? "yes" : "no";
  };
  switch (fact) {
    case Fact::Kind:
      // A counted flag is given as a number of times, so its schema type says nothing of a value
      // kind.
      if (!arg.kind || arg.repetition == Repetition::Counted) break;
      {
        // A number the schema may also take as digits in a string: the first of its forms.
        const JsonValue* forms = value.find("anyOf");
        const JsonValue& first =
            forms != nullptr && !forms->items.empty() ? forms->items[0] : value;
        const JsonType json = rule_of(*arg.kind).json;
        return {{member(first, "type"), json == JsonType::Integer  ? "integer"
                                        : json == JsonType::Number ? "number"
                                                                   : "string"}};
      }
    case Fact::Choices:
      // Without "enum" the found side becomes empty, the same as joining no choices. An enum on an
      // argument that declares no choices is thus reported as well.
      return {{member(value, "enum") == "(none)" ? "" : member(value, "enum"),
               joined(strings(arg.choices), ",")}};
    case Fact::Default:
      if (arg.form == ArgForm::Flag) break;  // false, or 0 times, stands for a flag left out
      // Compares only whether a default is there, not its value.
      return {{has(property, "default"), arg.default_value ? "yes" : "no"}};
    case Fact::Repetition:
      return {{member(property, "type") == "array" ? "list" : "single",
               is_list(arg.repetition) ? "list" : "single"}};
    case Fact::Required: {
      const JsonValue* required = tool.schema.find("required");
      bool listed = false;
      // The conditional makes a copy of the list or an empty vector, and the loop keeps that
      // temporary alive to its end, so a schema without "required" simply lists nothing.
      for (const JsonValue& item :
           required != nullptr ? required->items : std::vector<JsonValue>{}) {
        listed = listed || item.text == tool.property;
      }
      return {{listed ? "required" : "optional", arg.required ? "required" : "optional"}};
    }
    case Fact::Excludes: {
      std::vector<std::pair<std::string, std::string>> checks;
      const JsonValue* all = tool.schema.find("allOf");
      for (const std::string_view other : arg.excluded_ids) {
        bool ruled = false;
        // An exclusion is a rule of the form {"not": {"required": [a, b]}}. Rules in "allOf"
        // without "not" state something else and are passed over.
        for (const JsonValue& rule : all != nullptr ? all->items : std::vector<JsonValue>{}) {
          const JsonValue* never = rule.find("not");
          if (never == nullptr) continue;
          // member joins the two names with a comma, so both orders are tried. The other argument
          // is looked for by its id.
          const std::string both = member(*never, "required");
          ruled = ruled || both == tool.property + "," + std::string{other} ||
                  both == std::string{other} + "," + tool.property;
        }
        // The found text says "ruled out" or "allowed", so a failure names the other argument and
        // what the schema lets through.
        checks.push_back({std::string{other} + (ruled ? " ruled out" : " allowed"),
                          std::string{other} + " ruled out"});
      }
      return checks;
    }
    case Fact::Bounds: {
      // The bounds declared, on the number's JSON form (the first of its forms).
      if (!arg.least && !arg.most) break;
      const JsonValue* forms = value.find("anyOf");
      const JsonValue& first = forms != nullptr && !forms->items.empty() ? forms->items[0] : value;
      // Bounds are compared as text, so the schema must write a number with the same digits as the
      // facts: "1" and "1.0" would differ. A bound that is not declared is not checked.
      std::vector<std::pair<std::string, std::string>> checks;
      if (arg.least)
        checks.push_back({"minimum=" + member(first, "minimum"), "minimum=" + *arg.least});
      if (arg.most)
        checks.push_back({"maximum=" + member(first, "maximum"), "maximum=" + *arg.most});
      return checks;
    }
    case Fact::Help:
      // An argument without help compares two empty strings, so a description that the schema
      // makes up from the declaration is not held against it.
      return {{arg.help.empty() ? "" : member(property, "description"), std::string{arg.help}}};
    default:
      break;
  }
  return {};
}

// ---- completion ----

std::vector<Candidate> offered(const Place& place, const std::string& typed) {
  // Builds the line as a shell would hand it over, with the word being typed last. For program p,
  // command a and "--x" the words are p, a, --x, and the index passed is 2.
  std::vector<std::string> words{std::string{place.tree->program}};
  for (std::size_t i = 1; i < place.chain.size(); ++i) words.emplace_back(place.chain[i]->word);
  words.push_back(typed);
  return complete(place.tree->root, words, words.size() - 1);
}

std::vector<std::pair<std::string, std::string>> completion_checks(Fact fact, const ArgFacts& arg,
                                                                   const Place& place) {
  const auto described = [&](const std::string& word) {
    for (const Candidate& candidate : offered(place, word)) {
      // The word must match exactly, since a typed "--in" may also bring up longer candidates. The
      // description goes into the result, so one comparison covers both the offer and its help
      // text.
      if (candidate.word == word) return "offered: " + candidate.description;
    }
    return std::string{"not offered"};
  };
  const std::string help = "offered: " + std::string{arg.help};
  switch (fact) {
    case Fact::LongName:
      // Leaving the switch gives no checks, so an argument without a long name does not count as
      // having tried this fact.
      if (arg.long_name.empty()) break;
      return {{described(arg.long_name), help}};
    case Fact::ShortName:
      if (arg.short_name.empty()) break;
      return {{described(arg.short_name), help}};
    case Fact::Help:
      if (arg.long_name.empty()) break;
      return {{described(arg.long_name), help}};
    case Fact::Choices: {
      if (arg.choices.empty() || arg.long_name.empty()) break;
      std::vector<std::string> words;
      // Typing "--name=" asks for the values, and the candidates come back with that prefix.
      // Joining them compares the order too, and an extra candidate fails like a missing one.
      // Positionals and options without a long name are not checked here.
      for (const Candidate& candidate : offered(place, arg.long_name + "="))
        words.push_back(candidate.word);
      std::vector<std::string> choices;
      for (const std::string_view choice : arg.choices)
        choices.push_back(arg.long_name + "=" + std::string{choice});
      return {{joined(words, " "), joined(choices, " ")}};
    }
    default:
      break;
  }
  return {};
}

// ---- the table ----

// One check: the document, the fact, where, and what was found against what the facts say.
struct Finding {
  Document document;
  Fact fact;
  std::string where;
  std::string found;
  std::string expected;
};

// Holds one argument to its entry in one of the three text documents: it finds the entry, asks for
// the expected piece of each fact and looks for that piece in the entry or the usage line.
// Mismatches are added to `findings`, and `tried` gathers the pairs that were really compared.
void check_text_document(Document document, const Place& place, const ArgFacts& arg,
                         std::vector<Finding>& findings,
                         std::set<std::pair<Document, Fact>>& tried) {
  const Entry entry = document == Document::Help     ? help_entry(place, arg)
                      : document == Document::Manual ? manual_entry(place, arg)
                                                     : reference_entry(place, arg);
  const std::string where = place.words() + ": " + arg.shown_name;
  // Without an entry there is no text to search, so one finding stands for the argument instead of
  // one for each fact.
  if (!entry.text) {
    findings.push_back({document, Fact::LongName, where, "no entry", "an entry"});
    return;
  }
  for (const Fact fact : kFacts) {
    if (left_out(document, fact)) continue;
    const std::optional<Expected> expected = document == Document::Help ? in_help(fact, arg)
                                             : document == Document::Manual
                                                 ? in_manual(fact, arg, place)
                                                 : in_reference(fact, arg, place);
    if (!expected) continue;
    // Marked only after an expected piece is known, so a fact that no argument has stays untried
    // and fails the coverage check.
    tried.insert({document, fact});
    const std::string& text = expected->in_usage ? entry.usage : *entry.text;
    if (text.find(expected->piece) == std::string::npos) {
      findings.push_back({document, fact, where, text, expected->piece});
    }
  }
}

// Walks the trees, places and arguments, and holds each argument to the documents that should show
// it. Mismatches are collected and reported after the walk, so one run shows them together and the
// first does not hide the rest.
TEST(ArgumentFacts, EveryDocumentShowsEveryFactOfEveryArgument) {
  std::vector<Finding> findings;
  std::set<std::pair<Document, Fact>> tried;
  std::size_t arguments = 0;
  for (const NamedTree& tree : kTrees) {
    for (const Place& place : places_of(tree)) {
      ArgumentFacts known;
      // What the command accepts takes in the options inherited from commands above; `own` is what
      // it declares itself, where the grammar's exclusions are looked up.
      const std::vector<ArgFacts> accepted = known.accepted(place.path());
      const std::vector<ArgFacts>& own = known.declared(*place.chain.back());
      for (const ArgFacts& arg : accepted) {
        // Counted before anything is skipped, so hidden and built-in arguments are in the total,
        // and an inherited option counts once at each command that accepts it.
        ++arguments;
        const std::string where = place.words() + ": " + arg.shown_name;
        // A hidden option is in no help, page, reference or completion: its grammar is the
        // generated tests' (names_test), as every document that leaves it out is.
        if (arg.hidden) continue;
        check_text_document(Document::Help, place, arg, findings, tried);
        // Built-in options are named once at the top of the reference, and written in no
        // grammar or schema: the engine gives them.
        if (arg.builtin) continue;
        // A hidden command is held to help and the reference but not to a manual page, a tool
        // schema or completion.
        if (!place.hidden) check_text_document(Document::Manual, place, arg, findings, tried);
        check_text_document(Document::Reference, place, arg, findings, tried);
        // The grammar writes a global at the command that declares it, so an inherited one is
        // checked there and not again at each command below.
        if (!arg.inherited_from) {
          const JsonValue* object = grammar_argument(place, arg);
          if (object == nullptr) {
            findings.push_back({Document::Grammar, Fact::LongName, where, "no entry", "an entry"});
          } else {
            for (const Fact fact : kFacts) {
              if (left_out(Document::Grammar, fact)) continue;
              tried.insert({Document::Grammar, fact});
              for (const std::string& piece : grammar_expects(fact, arg, own)) {
                // grammar_shows needs the JSON of the command's other arguments, as an exclusion
                // may be written on their side. They are copied into an array made for this
                // purpose.
                JsonValue siblings;
                siblings.type = JsonValue::Type::Array;
                for (const ArgFacts& mine : own) {
                  if (const JsonValue* other = grammar_argument(place, mine))
                    siblings.items.push_back(*other);
                }
                const std::string shown = grammar_shows(*object, piece, siblings);
                if (shown != piece)
                  findings.push_back({Document::Grammar, fact, where, shown, piece});
              }
            }
          }
        }
        if (!place.hidden) {
          // Nothing comes back for a command that is no tool or an argument that a call cannot
          // give; the schema is then not checked for it.
          if (const auto tool = tool_property(place, arg)) {
            for (const Fact fact : kFacts) {
              if (left_out(Document::ToolSchema, fact)) continue;
              for (const auto& [found, expected] : schema_checks(fact, arg, *tool)) {
                tried.insert({Document::ToolSchema, fact});
                if (found != expected) {
                  findings.push_back({Document::ToolSchema, fact, where, found, expected});
                }
              }
            }
          }
          for (const Fact fact : kFacts) {
            if (left_out(Document::Completion, fact)) continue;
            for (const auto& [found, expected] : completion_checks(fact, arg, place)) {
              tried.insert({Document::Completion, fact});
              if (found != expected) {
                findings.push_back({Document::Completion, fact, where, found, expected});
              }
            }
          }
        }
      }
    }
  }
  // Guards against passing by doing nothing: were the trees or the argument lists to come out
  // empty, the loops above would find no mismatch.
  EXPECT_GT(arguments, 250u);
  for (const Finding& finding : findings) {
    ADD_FAILURE() << name_of(finding.document) << ", " << name_of(finding.fact) << ", "
                  << finding.where << ":\n  found:    " << finding.found
                  << "\n  expected: " << finding.expected;
  }
  // Each fact a document does not leave out was held to at least one argument that has it, so
  // no row of the table stands unchecked.
  for (const Document document : kDocuments) {
    // A new fact or document fails here until some argument in the trees has it or kLeftOut
    // excuses the pair.
    for (const Fact fact : kFacts) {
      if (left_out(document, fact)) continue;
      EXPECT_TRUE(tried.count({document, fact}) != 0)
          << name_of(document) << " was never held to the " << name_of(fact)
          << " of an argument: give a tree an argument with it, or list it as left out";
    }
  }
}

// What a command shows of itself beside its arguments: its shown aliases, in each document that
// describes it.
TEST(ArgumentFacts, EveryDocumentShowsTheShownAliases) {
  for (const NamedTree& tree : kTrees) {
    const std::string reference = generate::markdown_reference(tree.root, tree.program);
    std::map<std::string, std::string> pages;
    // Kept by file name, so the page of a place can be found through page_name.
    for (const auto& page : generate::manual_pages(tree.root, tree.program, "today")) {
      pages[page.file_name] = plain_roff(page.text);
    }
    for (const Place& place : places_of(tree)) {
      std::vector<std::string> shown;
      for (const Alias& alias : place.chain.back()->alias_list) {
        // Aliases that are not marked as shown are passed over, and a command with no shown alias
        // is skipped below.
        if (alias.shown) shown.emplace_back(alias.word);
      }
      if (shown.empty()) continue;
      // A command's aliases are listed beside its word in the help of the command above, so the
      // last element is cut from the chain. This takes a command with shown aliases to be below
      // the root; at the root itself no chain would be left.
      const Place parent{place.tree, {place.chain.begin(), place.chain.end() - 1}, false};
      const std::string help = help_text(parent.path());
      EXPECT_NE(
          help.find("  " + std::string{place.chain.back()->word} + ", " + joined(shown, ", ")),
          std::string::npos)
          << place.words() << "\n"
          << help;
      if (!place.hidden) {
        // A page that was not made reads as an empty string through operator[], so the expectation
        // fails with the page's name.
        EXPECT_NE(pages[page_name(place)].find("Also called " + joined(shown, ", ") + "."),
                  std::string::npos)
            << page_name(place);
      }
      // The reference has the same sentence as the manual page, but with each alias in backquotes,
      // and hidden commands are held to it too.
      EXPECT_NE(reference.find("Also called " + joined(coded(shown), ", ") + "."),
                std::string::npos)
          << place.words();
    }
  }
}

}  // namespace
