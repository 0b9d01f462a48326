/*
 * Writes a declared command tree as indented JSON by walking it depth first through a single
 * JsonWriter. A value follows its key at once, array elements are announced with item(), and every
 * open() needs its matching close(). Common members are always written, as null, false or an empty
 * list where there is nothing to say, because the reader in grammar_reader.cpp refuses an object
 * that lacks one. Rarer members appear only where they hold something. A new or renamed key must
 * also enter that reader's member lists, since it refuses names it does not know.
 */
#include "generate/grammar_json.hpp"

#include <optional>

#include "cmdline/arg_facts.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {

// The reader finds a form by comparing its text with these names, so they must stay distinct, and
// changing one makes files already written unreadable.
std::string_view json_name(ArgForm form) noexcept {
  switch (form) {
    case ArgForm::Positional:
      return "positional";
    case ArgForm::Option:
      return "option";
    case ArgForm::Flag:
      return "flag";
  }
  // Reached only by a value outside the enumerators.
  return "positional";
}

std::string_view json_name(ValueKind kind) noexcept {
  return rule_of(kind).name;
}

namespace {

void write_arg(JsonWriter& w, const ArgFacts& arg) {
  // Turns an empty name into null. The view points into the string passed in, so that string must
  // outlive the write; the calls below pass members of `arg`.
  const auto text = [](const std::string& spelled) {
    return spelled.empty() ? std::nullopt : std::optional<std::string_view>(spelled);
  };
  w.open('{');
  w.key("id");
  w.string(arg.id);
  w.key("form");
  w.string(json_name(arg.form));
  w.key("long");
  w.optional(text(arg.long_name));
  w.key("short");
  w.optional(text(arg.short_name));
  w.key("value_name");
  w.optional(text(arg.value_name));
  w.key("value_kind");
  // Null when the argument has no kind, which the reader demands of a flag and refuses for other
  // forms. A kind of the program's own goes out under its own name, and the reader takes a sound
  // name it does not know as such a kind.
  w.optional(arg.kind ? std::optional<std::string_view>(arg.kind_name) : std::nullopt);
  w.key("required");
  w.boolean(arg.required);
  w.key("default");
  // Passed on without text(), so an empty default is not mistaken for no default.
  w.optional(arg.default_value);
  w.key("list");
  w.boolean(is_list(arg.repetition));
  w.key("takes_rest");
  w.boolean(arg.repetition == Repetition::RestOfLine);
  // As declared, one way: the layout is the declaration, and a reader works out both ways.
  w.key("conflicts_with");
  w.strings(arg.arg->conflicting_ids);
  w.key("help");
  w.string(arg.help);
  // The kinds beyond a single value, written only where they hold, so a grammar without them
  // reads as it always has.
  if (!arg.choices.empty()) {
    w.key("choices");
    w.strings(arg.choices);
  }
  const auto mark = [&](std::string_view name, bool set) {
    if (!set) return;
    w.key(name);
    w.boolean(true);
  };
  mark("many", arg.repetition == Repetition::EachValueKept ||
                   arg.repetition == Repetition::LaterPositionals);
  mark("counted", arg.repetition == Repetition::Counted);
  mark("global", arg.global);
  // Bounds as the words a line would give them, so a number keeps every digit.
  const auto bound = [&](std::string_view name, const std::optional<std::string>& value) {
    if (!value) return;
    w.key(name);
    w.string(*value);
  };
  bound("least", arg.least);
  bound("most", arg.most);
  // How the value is given and a repeat taken, beyond one word each time.
  if (arg.bare_value) {
    w.key("bare_value");
    w.string(*arg.bare_value);
  }
  mark("attached_only", arg.attached_only);
  // The two counts are written together as soon as either differs from 1 or the values run until
  // an option. One or more values without a bound gives least_values 1 and most_values null.
  if (arg.least_values != 1 || arg.most_values != 1 || arg.until_option) {
    w.key("least_values");
    w.number(arg.least_values);
    w.key("most_values");
    if (arg.most_values == kAnyCount) {
      // Null stands for no bound, and the reader turns it back into kAnyCount.
      w.optional(std::nullopt);
    } else {
      w.number(arg.most_values);
    }
  }
  mark("until_option", arg.until_option);
  if (!arg.arg->value_name_list.empty()) {
    w.key("value_names");
    w.strings(arg.arg->value_name_list);
  }
  if (arg.delimiter) {
    w.key("delimiter");
    // A view of the one stored character, with its length given because no terminator follows it.
    w.string(std::string_view{&*arg.delimiter, 1});
  }
  mark("last_wins", arg.repetition == Repetition::LastWins);
  if (arg.most_times) {
    w.key("most_times");
    w.number(*arg.most_times);
  }
  // Names beyond its own and a hidden mark, written only where declared.
  if (!arg.other_names.empty()) {
    w.key("names");
    w.open('[');
    for (const OtherSpelling& other : arg.other_names) {
      w.item();
      w.open('{');
      w.key("name");
      w.string(other.spelled);
      w.key("shown");
      w.boolean(other.shown);
      w.close('}');
    }
    w.close(']');
  }
  mark("hidden", arg.hidden);
  // The reader refuses an empty "env", so the key is left out when there is no variable. The same
  // holds for "heading" below.
  if (!arg.env_name.empty()) {
    w.key("env");
    w.string(arg.env_name);
  }
  mark("negatable", arg.negatable);
  if (!arg.heading.empty()) {
    w.key("heading");
    w.string(arg.heading);
  }
  w.close('}');
}

// Writes a command and, by calling itself, those below it, so the nesting of the JSON follows the
// tree. The same `facts` serves the whole walk.
void write_command(JsonWriter& w, const Command& command, ArgumentFacts& facts) {
  w.open('{');
  w.key("word");
  w.string(command.word);
  w.key("about");
  w.string(command.about_text);
  w.key("hidden");
  w.boolean(command.is_hidden);
  w.key("aliases");
  w.open('[');
  for (const Alias& alias : command.alias_list) {
    w.item();
    w.open('{');
    w.key("word");
    w.string(alias.word);
    w.key("shown");
    w.boolean(alias.shown);
    w.close('}');
  }
  w.close(']');
  w.key("subcommand_required");
  w.boolean(command.requires_subcommand);
  w.key("help_when_empty");
  w.boolean(command.shows_help_when_empty);
  // The shapes beyond the common one, written only where they hold.
  const auto mark = [&](std::string_view name, bool set) {
    if (!set) return;
    w.key(name);
    w.boolean(true);
  };
  mark("positionals_or_subcommand", command.positionals_or_subcommand);
  mark("options_first", command.options_before_positionals);
  mark("external_subcommands", command.takes_external);
  mark("old_style_letters", command.old_style_letters);
  if (!command.heading_text.empty()) {
    w.key("heading");
    w.string(command.heading_text);
  }
  w.key("arguments");
  w.open('[');
  for (const ArgFacts& arg : facts.declared(command)) {
    w.item();
    write_arg(w, arg);
  }
  w.close(']');
  // Written even for a command with nothing below it, as an empty list.
  w.key("commands");
  w.open('[');
  for (const Command& sub : command.subcommand_list) {
    w.item();
    write_command(w, sub, facts);
  }
  w.close(']');
  w.close('}');
}

}  // namespace

std::string grammar_json(const Command& root, std::string_view program) {
  std::string out;
  JsonWriter w{out, JsonWriter::Layout::Indented};
  w.open('{');
  // The version comes first so that a reader of another layout can stop at it before meeting
  // members it does not know.
  w.key("schema_version");
  w.number(kGrammarSchemaVersion);
  w.key("program");
  w.string(program);
  w.key("version");
  // A program without a version text gets null and not an empty string.
  w.optional(root.version_text.empty() ? std::nullopt
                                       : std::optional<std::string_view>(root.version_text));
  w.key("root");
  ArgumentFacts facts;
  write_command(w, root, facts);
  w.close('}');
  return out + "\n";
}

}  // namespace cmdline::generate
