#include "generate/grammar_json.hpp"

#include <algorithm>
#include <optional>

#include "cmdline/help.hpp"
#include "generate/json.hpp"

namespace cmdline {
namespace {

// ---- writing ----

std::string_view form_name(ArgForm form) {
  switch (form) {
    case ArgForm::Positional:
      return "positional";
    case ArgForm::Option:
      return "option";
    case ArgForm::Flag:
      return "flag";
  }
  return "positional";
}

std::string_view kind_name(ValueKind kind) {
  switch (kind) {
    case ValueKind::Text:
      return "text";
    case ValueKind::Path:
      return "path";
    case ValueKind::U64:
      return "u64";
    case ValueKind::U32:
      return "u32";
  }
  return "text";
}

class Writer {
 public:
  std::string take() { return std::move(out_); }

  void open(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  void close(char bracket) {
    --depth_;
    if (!first_) newline();
    out_ += bracket;
    first_ = false;
  }
  void key(std::string_view name) {
    if (!first_) out_ += ',';
    newline();
    append_json_string(out_, name);
    out_ += ": ";
    first_ = true;
  }
  // Marks the end of a member's value, so the next one is preceded by a comma.
  void done() { first_ = false; }
  void item() {
    if (!first_) out_ += ',';
    newline();
    first_ = true;
  }

  void string(std::string_view text) {
    append_json_string(out_, text);
    done();
  }
  void optional(std::optional<std::string_view> text) {
    if (text) {
      string(*text);
    } else {
      out_ += "null";
      done();
    }
  }
  void boolean(bool value) {
    out_ += value ? "true" : "false";
    done();
  }
  void number(int value) {
    out_ += std::to_string(value);
    done();
  }
  // An array of strings, on one line.
  void strings(const std::vector<std::string>& texts) {
    out_ += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out_ += ", ";
      append_json_string(out_, texts[i]);
    }
    out_ += ']';
    done();
  }

 private:
  void newline() {
    out_ += '\n';
    out_.append(2 * depth_, ' ');
  }
  std::string out_;
  std::size_t depth_ = 0;
  bool first_ = true;
};

void write_arg(Writer& w, const Arg& arg) {
  w.open('{');
  w.key("id");
  w.string(arg.id);
  w.key("form");
  w.string(form_name(arg.form));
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
  w.optional(arg.takes_value() ? std::optional<std::string_view>(kind_name(arg.kind))
                               : std::nullopt);
  w.key("required");
  w.boolean(arg.is_required && !arg.default_text);
  w.key("default");
  w.optional(arg.default_text);
  w.key("list");
  w.boolean(arg.takes_rest);
  w.key("takes_rest");
  w.boolean(arg.takes_rest);
  w.key("conflicts_with");
  w.strings(std::vector<std::string>(arg.conflicting_ids.begin(), arg.conflicting_ids.end()));
  w.key("help");
  w.string(arg.help_text);
  w.close('}');
}

void write_command(Writer& w, const Command& command) {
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
  for (const Command& sub : command.subcommand_list) {
    w.item();
    write_command(w, sub);
  }
  w.close(']');
  w.close('}');
}

// ---- reading ----

struct ArgInfo {
  std::string id;
  std::string form;
  std::string long_name;   // "" for a positional
  std::string short_name;  // "" for none
  std::string kind;        // "" for a flag
  std::optional<std::string> default_value;
  bool required = false;
  bool takes_rest = false;
  std::vector<std::string> conflicts;
  std::string help;
};

struct CommandInfo {
  std::string word;
  std::string about;
  bool hidden = false;
  std::vector<std::pair<std::string, bool>> aliases;  // word, shown
  bool subcommand_required = false;
  std::vector<ArgInfo> args;
  std::vector<CommandInfo> commands;
};

// Reads the layout grammar_json() writes, naming the first thing that does not fit.
class Reader {
 public:
  std::optional<std::string> problem;

  std::optional<CommandInfo> grammar(const JsonValue& document) {
    if (!document.is(JsonValue::Type::Object)) return fault("the document is not a JSON object");
    const JsonValue* version = document.find("schema_version");
    if (version == nullptr || !version->is(JsonValue::Type::Number)) {
      return fault("no schema_version: not a command-line grammar in JSON");
    }
    if (version->number != kGrammarSchemaVersion) {
      return fault("schema_version " + number_text(version->number) + ", but this reads version " +
                   std::to_string(kGrammarSchemaVersion));
    }
    const JsonValue* root = document.find("root");
    if (root == nullptr) return fault("no root command");
    return command(*root, "root");
  }

 private:
  static std::string number_text(double number) {
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  std::nullopt_t fault(std::string what) {
    if (!problem) problem = std::move(what);
    return std::nullopt;
  }

  const JsonValue* member(const JsonValue& object, std::string_view name, JsonValue::Type type,
                          const std::string& where, bool nullable = false) {
    const JsonValue* value = object.find(name);
    if (value == nullptr) {
      fault(where + ": no \"" + std::string{name} + "\"");
      return nullptr;
    }
    if (nullable && value->is(JsonValue::Type::Null)) return value;
    if (!value->is(type)) {
      fault(where + ": \"" + std::string{name} + "\" is not of the expected type");
      return nullptr;
    }
    return value;
  }

  std::optional<std::string> text(const JsonValue& object, std::string_view name,
                                  const std::string& where) {
    const JsonValue* value = member(object, name, JsonValue::Type::String, where);
    if (value == nullptr) return std::nullopt;
    return value->text;
  }

  // A string or null: "" for null.
  std::optional<std::string> text_or_null(const JsonValue& object, std::string_view name,
                                          const std::string& where) {
    const JsonValue* value = member(object, name, JsonValue::Type::String, where, true);
    if (value == nullptr) return std::nullopt;
    return value->text;
  }

  std::optional<bool> flag(const JsonValue& object, std::string_view name,
                           const std::string& where) {
    const JsonValue* value = member(object, name, JsonValue::Type::Bool, where);
    if (value == nullptr) return std::nullopt;
    return value->boolean;
  }

  std::optional<ArgInfo> arg(const JsonValue& value, const std::string& where) {
    if (!value.is(JsonValue::Type::Object)) return fault(where + ": an argument is not an object");
    ArgInfo info;
    const auto id = text(value, "id", where);
    if (!id) return std::nullopt;
    const std::string here = where + " argument " + *id;
    const auto form = text(value, "form", here);
    const auto long_name = text_or_null(value, "long", here);
    const auto short_name = text_or_null(value, "short", here);
    const auto kind = text_or_null(value, "value_kind", here);
    const auto required = flag(value, "required", here);
    const auto takes_rest = flag(value, "takes_rest", here);
    const auto help = text(value, "help", here);
    const JsonValue* default_value = member(value, "default", JsonValue::Type::String, here, true);
    const JsonValue* conflicts = member(value, "conflicts_with", JsonValue::Type::Array, here);
    if (!form || !long_name || !short_name || !kind || !required || !takes_rest || !help ||
        default_value == nullptr || conflicts == nullptr) {
      return std::nullopt;
    }
    if (*form != "positional" && *form != "option" && *form != "flag") {
      return fault(here + ": unknown form \"" + *form + "\"");
    }
    if (!kind->empty() && *kind != "text" && *kind != "path" && *kind != "u64" && *kind != "u32") {
      return fault(here + ": unknown value kind \"" + *kind + "\"");
    }
    info.id = *id;
    info.form = *form;
    info.long_name = *long_name;
    info.short_name = *short_name;
    info.kind = *kind;
    info.required = *required;
    info.takes_rest = *takes_rest;
    info.help = *help;
    if (default_value->is(JsonValue::Type::String)) info.default_value = default_value->text;
    for (const JsonValue& conflict : conflicts->items) {
      if (!conflict.is(JsonValue::Type::String))
        return fault(here + ": a conflict is not a string");
      info.conflicts.push_back(conflict.text);
    }
    return info;
  }

  std::optional<CommandInfo> command(const JsonValue& value, const std::string& where) {
    if (!value.is(JsonValue::Type::Object)) return fault(where + ": a command is not an object");
    CommandInfo info;
    const auto word = text(value, "word", where);
    if (!word) return std::nullopt;
    const std::string here = where == "root" ? *word : where + " " + *word;
    const auto about = text(value, "about", here);
    const auto hidden = flag(value, "hidden", here);
    const auto required = flag(value, "subcommand_required", here);
    const JsonValue* aliases = member(value, "aliases", JsonValue::Type::Array, here);
    const JsonValue* args = member(value, "arguments", JsonValue::Type::Array, here);
    const JsonValue* commands = member(value, "commands", JsonValue::Type::Array, here);
    if (!about || !hidden || !required || aliases == nullptr || args == nullptr ||
        commands == nullptr) {
      return std::nullopt;
    }
    info.word = *word;
    info.about = *about;
    info.hidden = *hidden;
    info.subcommand_required = *required;
    for (const JsonValue& alias : aliases->items) {
      const auto alias_word = text(alias, "word", here + " alias");
      const auto shown = flag(alias, "shown", here + " alias");
      if (!alias_word || !shown) return std::nullopt;
      info.aliases.emplace_back(*alias_word, *shown);
    }
    for (const JsonValue& a : args->items) {
      auto parsed = arg(a, here);
      if (!parsed) return std::nullopt;
      info.args.push_back(std::move(*parsed));
    }
    for (const JsonValue& c : commands->items) {
      auto parsed = command(c, here);
      if (!parsed) return std::nullopt;
      info.commands.push_back(std::move(*parsed));
    }
    return info;
  }
};

// ---- comparing ----

// How much a value kind accepts: each accepts every word the ones before it accept.
int breadth(const std::string& kind) {
  if (kind == "u32") return 0;
  if (kind == "u64") return 1;
  if (kind == "path") return 2;
  return 3;  // text
}

std::string shown_name(const ArgInfo& arg) {
  if (arg.form != "positional") return arg.long_name;
  std::string name(1, '<');
  name.append(value_name(arg.id)).push_back('>');
  return name;
}

class Comparison {
 public:
  std::vector<GrammarChange> changes;

  void commands(const CommandInfo& before, const CommandInfo& after, const std::string& where) {
    aliases(before, after, where);
    if (before.about != after.about) compatible(where, "about text changed");
    if (before.hidden != after.hidden) {
      compatible(where, after.hidden ? "now hidden from help" : "now shown in help");
    }
    if (!before.subcommand_required && after.subcommand_required) {
      breaking(where, "now requires a subcommand");
    }
    arguments(before, after, where);
    for (const CommandInfo& sub : before.commands) {
      const CommandInfo* same = find_command(after, sub.word);
      if (same == nullptr) {
        breaking(where, "command '" + sub.word + "' removed");
        continue;
      }
      if (same->word != sub.word) {
        compatible(where, "command '" + sub.word + "' is now an alias of '" + same->word + "'");
      }
      commands(sub, *same, where + " " + same->word);
    }
    for (const CommandInfo& sub : after.commands) {
      if (find_command(before, sub.word) == nullptr) {
        compatible(where, "command '" + sub.word + "' added");
      }
    }
  }

 private:
  void breaking(const std::string& where, std::string what) {
    changes.push_back({true, where, std::move(what)});
  }
  void compatible(const std::string& where, std::string what) {
    changes.push_back({false, where, std::move(what)});
  }

  // The subcommand of `parent` that `word` selects, by its word or an alias.
  static const CommandInfo* find_command(const CommandInfo& parent, const std::string& word) {
    for (const CommandInfo& sub : parent.commands) {
      if (sub.word == word) return &sub;
    }
    for (const CommandInfo& sub : parent.commands) {
      for (const auto& alias : sub.aliases) {
        if (alias.first == word) return &sub;
      }
    }
    return nullptr;
  }

  void aliases(const CommandInfo& before, const CommandInfo& after, const std::string& where) {
    const auto answers_to = [](const CommandInfo& command, const std::string& word) {
      return command.word == word ||
             std::any_of(command.aliases.begin(), command.aliases.end(),
                         [&](const auto& alias) { return alias.first == word; });
    };
    for (const auto& alias : before.aliases) {
      if (!answers_to(after, alias.first)) breaking(where, "alias '" + alias.first + "' removed");
    }
    for (const auto& alias : after.aliases) {
      if (!answers_to(before, alias.first)) compatible(where, "alias '" + alias.first + "' added");
    }
  }

  static std::vector<const ArgInfo*> positionals(const CommandInfo& command) {
    std::vector<const ArgInfo*> out;
    for (const ArgInfo& arg : command.args) {
      if (arg.form == "positional") out.push_back(&arg);
    }
    return out;
  }

  static const ArgInfo* named(const CommandInfo& command, const std::string& long_name) {
    for (const ArgInfo& arg : command.args) {
      if (arg.form != "positional" && arg.long_name == long_name) return &arg;
    }
    return nullptr;
  }

  // The argument of `after` that stands for `arg` of `before`: the same long name, or the
  // positional at the same place.
  static const ArgInfo* counterpart(const CommandInfo& before, const CommandInfo& after,
                                    const ArgInfo& arg) {
    if (arg.form != "positional") {
      if (const ArgInfo* same = named(after, arg.long_name)) return same;
      // A flag or option that became a positional still stands under its id.
      for (const ArgInfo& other : after.args) {
        if (other.id == arg.id) return &other;
      }
      return nullptr;
    }
    const auto old_places = positionals(before);
    const auto new_places = positionals(after);
    const std::size_t place = static_cast<std::size_t>(
        std::find(old_places.begin(), old_places.end(), &arg) - old_places.begin());
    for (const ArgInfo* other : new_places) {
      if (other->id == arg.id) return other;
    }
    return place < new_places.size() ? new_places[place] : nullptr;
  }

  void arguments(const CommandInfo& before, const CommandInfo& after, const std::string& where) {
    const auto old_places = positionals(before);
    const auto new_places = positionals(after);
    std::vector<const ArgInfo*> matched;
    for (const ArgInfo& arg : before.args) {
      const ArgInfo* now = counterpart(before, after, arg);
      const std::string name = shown_name(arg);
      if (now == nullptr) {
        breaking(where,
                 (arg.form == "positional" ? "positional " : arg.form + " ") + name + " removed");
        continue;
      }
      matched.push_back(now);
      if (arg.form == "positional" && now->form == "positional") {
        const auto place = [](const auto& places, const ArgInfo* a) {
          return std::find(places.begin(), places.end(), a) - places.begin();
        };
        const auto old_place = place(old_places, &arg);
        const auto new_place = place(new_places, now);
        if (old_place != new_place) {
          breaking(where, "positional " + name + " moved from place " +
                              std::to_string(old_place + 1) + " to " +
                              std::to_string(new_place + 1));
        } else if (now->id != arg.id) {
          compatible(where, "positional " + name + " renamed " + shown_name(*now));
        }
      }
      argument(arg, *now, where);
    }
    for (const ArgInfo& arg : after.args) {
      if (std::find(matched.begin(), matched.end(), &arg) != matched.end()) continue;
      const std::string name = shown_name(arg);
      if (arg.required) {
        breaking(where, "new required argument " + name);
      } else {
        compatible(where, "new optional argument " + name);
      }
    }
    conflicts(before, after, where);
  }

  void argument(const ArgInfo& before, const ArgInfo& after, const std::string& where) {
    const std::string name = shown_name(before);
    if (before.form != after.form) {
      const auto a = [](const std::string& form) {
        return (form == "option" ? "an " : "a ") + form;
      };
      breaking(where, name + " turned from " + a(before.form) + " into " + a(after.form));
      return;
    }
    if (before.form != "positional" && before.long_name != after.long_name) {
      breaking(where, name + " renamed " + after.long_name);
    }
    if (!before.short_name.empty() && before.short_name != after.short_name) {
      breaking(where, name + ": short name " + before.short_name + " removed");
    } else if (before.short_name.empty() && !after.short_name.empty()) {
      compatible(where, name + ": short name " + after.short_name + " added");
    }
    if (!before.kind.empty() && !after.kind.empty() && before.kind != after.kind) {
      if (breadth(after.kind) < breadth(before.kind)) {
        breaking(where, name + ": value kind narrowed from " + before.kind + " to " + after.kind);
      } else {
        compatible(where, name + ": value kind widened from " + before.kind + " to " + after.kind);
      }
    }
    if (!before.required && after.required) breaking(where, name + " made required");
    if (before.required && !after.required) compatible(where, name + " no longer required");
    if (before.default_value != after.default_value) {
      const auto shown = [](const std::optional<std::string>& value) {
        return value ? "'" + *value + "'" : std::string{"none"};
      };
      breaking(where, name + ": default changed from " + shown(before.default_value) + " to " +
                          shown(after.default_value));
    }
    if (before.takes_rest != after.takes_rest) {
      breaking(where, name + (after.takes_rest ? " now takes the rest of the line"
                                               : " no longer takes the rest of the line"));
    }
    if (before.help != after.help) compatible(where, name + ": help text changed");
  }

  // Two arguments that could be given together before and cannot now.
  void conflicts(const CommandInfo& before, const CommandInfo& after, const std::string& where) {
    const auto excludes = [](const CommandInfo& command, const std::string& a,
                             const std::string& b) {
      for (const ArgInfo& arg : command.args) {
        const bool names_b =
            std::find(arg.conflicts.begin(), arg.conflicts.end(), b) != arg.conflicts.end();
        const bool names_a =
            std::find(arg.conflicts.begin(), arg.conflicts.end(), a) != arg.conflicts.end();
        if ((arg.id == a && names_b) || (arg.id == b && names_a)) return true;
      }
      return false;
    };
    const auto existed = [&](const std::string& id) {
      return std::any_of(before.args.begin(), before.args.end(),
                         [&](const ArgInfo& arg) { return arg.id == id; });
    };
    for (const ArgInfo& arg : after.args) {
      for (const std::string& other : arg.conflicts) {
        if (!existed(arg.id) || !existed(other) || excludes(before, arg.id, other)) continue;
        const auto them = std::find_if(after.args.begin(), after.args.end(),
                                       [&](const ArgInfo& a) { return a.id == other; });
        breaking(where, "new conflict between " + shown_name(arg) + " and " +
                            (them != after.args.end() ? shown_name(*them) : other));
      }
    }
  }
};

std::optional<CommandInfo> read_grammar(std::string_view text, std::string& problem) {
  const auto document = parse_json(text);
  if (!document) {
    const JsonError& error = document.error();
    problem = "not JSON: " + error.what + " at line " + std::to_string(error.line) + ", column " +
              std::to_string(error.column);
    return std::nullopt;
  }
  Reader reader;
  auto grammar = reader.grammar(*document);
  if (!grammar) problem = reader.problem.value_or("not a grammar");
  return grammar;
}

}  // namespace

std::string grammar_json(const Command& root, std::string_view program) {
  Writer w;
  w.open('{');
  w.key("schema_version");
  w.number(kGrammarSchemaVersion);
  w.key("program");
  w.string(program);
  w.key("version");
  w.optional(root.version_text.empty() ? std::nullopt
                                       : std::optional<std::string_view>(root.version_text));
  w.key("root");
  write_command(w, root);
  w.close('}');
  return w.take() + "\n";
}

Expected<std::vector<GrammarChange>, std::string> compare_grammars(std::string_view baseline,
                                                                   std::string_view current) {
  try {
    std::string problem;
    const auto before = read_grammar(baseline, problem);
    if (!before) return problem;
    const auto after = read_grammar(current, problem);
    if (!after) return "the current grammar: " + problem;
    Comparison comparison;
    comparison.commands(*before, *after, before->word);
    return comparison.changes;
  } catch (...) {
    return std::string{"out of memory"};
  }
}

}  // namespace cmdline
