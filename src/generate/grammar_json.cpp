/*
 * Writes a command tree as one indented JSON document by walking it depth first and sending each
 * part to a JsonWriter. grammar_json writes the outer object, write_command writes a command and
 * calls itself for those below it, and write_arg writes one argument. The output follows the order
 * of the calls: a key comes right before its value, item() before each array element, and each
 * open needs its matching close.
 */
#include "generate/grammar_json.hpp"

#include <optional>

#include "cmdline/help.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {

std::string_view json_name(ArgForm form) noexcept {
  switch (form) {
    case ArgForm::Positional:
      return "positional";
    case ArgForm::Option:
      return "option";
    case ArgForm::Flag:
      return "flag";
  }
  // Reached only by a value outside the enumeration. With no default label in the switch,
  // compilers can still warn when a new form is left out.
  return "positional";
}

std::string_view json_name(ValueKind kind) noexcept {
  // The name comes from the rule of the kind, so there is no second list to keep in step.
  return rule_of(kind).name;
}

namespace {

void write_arg(JsonWriter& w, const Arg& arg) {
  w.open('{');
  w.key("id");
  w.string(arg.id);
  w.key("form");
  w.string(json_name(arg.form));
  // The spelling is held in a named local because the optional view passed below only points at
  // it. The short spelling and the value name are held for the same reason.
  const std::string long_spelling = "--" + long_name(arg);
  w.key("long");
  w.optional(arg.is_named() ? std::optional<std::string_view>(long_spelling) : std::nullopt);
  const std::string short_spelling{'-', arg.short_name};
  w.key("short");
  w.optional(arg.short_name != '\0' ? std::optional<std::string_view>(short_spelling)
                                    : std::nullopt);
  const std::string value = value_name(arg.id);
  w.key("value_name");
  w.optional(arg.takes_value() ? std::optional<std::string_view>(value) : std::nullopt);
  w.key("value_kind");
  w.optional(arg.takes_value() ? std::optional<std::string_view>(json_name(arg.kind))
                               : std::nullopt);
  w.key("required");
  // A default fills in for a missing value, so a required argument that has one is written as not
  // required.
  w.boolean(arg.is_required && !arg.default_text);
  w.key("default");
  w.optional(arg.default_text);
  w.key("list");
  // Both ways of taking several values count as a list; "takes_rest" and "many" tell them apart.
  w.boolean(arg.takes_rest || arg.takes_many);
  w.key("takes_rest");
  w.boolean(arg.takes_rest);
  w.key("conflicts_with");
  w.strings(arg.conflicting_ids);
  w.key("help");
  w.string(arg.help_text);
  // The kinds beyond a single value, written only where they hold, so a grammar without them
  // reads as it always has.
  if (!arg.choice_list.empty()) {
    w.key("choices");
    w.strings(arg.choice_list);
  }
  const auto mark = [&](std::string_view name, bool set) {
    if (!set) return;
    w.key(name);
    w.boolean(true);
  };
  mark("many", arg.takes_many);
  mark("counted", arg.is_counted);
  mark("global", arg.is_global);
  w.close('}');
}

void write_command(JsonWriter& w, const Command& command) {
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
  w.key("arguments");
  w.open('[');
  for (const Arg& arg : command.arg_list) {
    w.item();
    write_arg(w, arg);
  }
  w.close(']');
  w.key("commands");
  w.open('[');
  // The recursion ends at commands with an empty list, and declared order is kept.
  for (const Command& sub : command.subcommand_list) {
    w.item();
    write_command(w, sub);
  }
  w.close(']');
  w.close('}');
}

}  // namespace

std::string grammar_json(const Command& root, std::string_view program) {
  std::string out;
  JsonWriter w{out, JsonWriter::Layout::Indented};
  w.open('{');
  w.key("schema_version");
  w.number(kGrammarSchemaVersion);
  w.key("program");
  w.string(program);
  w.key("version");
  // An empty version text means that none was declared, so it is passed on as absent and not as an
  // empty string.
  w.optional(root.version_text.empty() ? std::nullopt
                                       : std::optional<std::string_view>(root.version_text));
  w.key("root");
  write_command(w, root);
  w.close('}');
  // The line break is added once the outer object is closed, so the document ends as a complete
  // line of text.
  return out + "\n";
}

}  // namespace cmdline::generate
