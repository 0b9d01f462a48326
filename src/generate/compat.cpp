#include "generate/compat.hpp"

#include <algorithm>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"

namespace cmdline {
namespace {

// ---- the grammar, typed ----

struct ArgInfo {
  std::string id;
  ArgForm form = ArgForm::Positional;
  std::string long_name;          // "--name"; empty for a positional
  std::string short_name;         // "-n"; empty for none
  std::optional<ValueKind> kind;  // none for a flag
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
  std::vector<std::string> aliases;
  bool subcommand_required = false;
  bool help_when_empty = false;
  std::vector<ArgInfo> args;
  std::vector<CommandInfo> commands;
};

template <class Enum, std::size_t N>
std::optional<Enum> enum_named(std::string_view name, const Enum (&all)[N]) {
  for (const Enum value : all) {
    if (json_name(value) == name) return value;
  }
  return std::nullopt;
}
constexpr ArgForm kForms[] = {ArgForm::Positional, ArgForm::Option, ArgForm::Flag};
constexpr ValueKind kKinds[] = {ValueKind::Text, ValueKind::Path, ValueKind::U64, ValueKind::U32};

// Reads the layout grammar_json() writes into the typed form, naming the first thing that does
// not fit.
class Reader {
 public:
  std::optional<std::string> problem;

  std::optional<CommandInfo> grammar(const JsonValue& document) {
    if (!document.is(JsonValue::Type::Object)) return fault("the document is not a JSON object");
    const JsonValue* version = document.find("schema_version");
    if (version == nullptr || !version->is(JsonValue::Type::Number)) {
      return fault("no schema_version: not a command-line grammar in JSON");
    }
    if (version->text != std::to_string(kGrammarSchemaVersion)) {
      return fault("schema_version " + version->text + ", but this reads version " +
                   std::to_string(kGrammarSchemaVersion));
    }
    const JsonValue* root = document.find("root");
    if (root == nullptr) return fault("no root command");
    return command(*root, "root");
  }

 private:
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

  bool text(const JsonValue& object, std::string_view name, const std::string& where,
            std::string& out, bool nullable = false) {
    const JsonValue* value = member(object, name, JsonValue::Type::String, where, nullable);
    if (value == nullptr) return false;
    out = value->text;
    return true;
  }

  bool flag(const JsonValue& object, std::string_view name, const std::string& where, bool& out) {
    const JsonValue* value = member(object, name, JsonValue::Type::Bool, where);
    if (value == nullptr) return false;
    out = value->boolean;
    return true;
  }

  std::optional<ArgInfo> arg(const JsonValue& value, const std::string& where) {
    if (!value.is(JsonValue::Type::Object)) return fault(where + ": an argument is not an object");
    ArgInfo info;
    if (!text(value, "id", where, info.id)) return std::nullopt;
    const std::string here = where + " argument " + info.id;
    std::string form;
    std::string kind;
    if (!text(value, "form", here, form) || !text(value, "long", here, info.long_name, true) ||
        !text(value, "short", here, info.short_name, true) ||
        !text(value, "value_kind", here, kind, true) ||
        !flag(value, "required", here, info.required) ||
        !flag(value, "takes_rest", here, info.takes_rest) ||
        !text(value, "help", here, info.help)) {
      return std::nullopt;
    }
    const auto known_form = enum_named(form, kForms);
    if (!known_form) return fault(here + ": unknown form \"" + form + "\"");
    info.form = *known_form;
    if (!kind.empty()) {
      info.kind = enum_named(kind, kKinds);
      if (!info.kind) return fault(here + ": unknown value kind \"" + kind + "\"");
    }
    const JsonValue* default_value = member(value, "default", JsonValue::Type::String, here, true);
    const JsonValue* conflicts = member(value, "conflicts_with", JsonValue::Type::Array, here);
    if (default_value == nullptr || conflicts == nullptr) return std::nullopt;
    if (default_value->is(JsonValue::Type::String)) info.default_value = default_value->text;
    for (const JsonValue& conflict : conflicts->items) {
      if (!conflict.is(JsonValue::Type::String)) {
        return fault(here + ": a conflict is not a string");
      }
      info.conflicts.push_back(conflict.text);
    }
    return info;
  }

  std::optional<CommandInfo> command(const JsonValue& value, const std::string& where) {
    if (!value.is(JsonValue::Type::Object)) return fault(where + ": a command is not an object");
    CommandInfo info;
    if (!text(value, "word", where, info.word)) return std::nullopt;
    const std::string here = where == "root" ? info.word : where + " " + info.word;
    const JsonValue* aliases = member(value, "aliases", JsonValue::Type::Array, here);
    const JsonValue* args = member(value, "arguments", JsonValue::Type::Array, here);
    const JsonValue* commands = member(value, "commands", JsonValue::Type::Array, here);
    if (!text(value, "about", here, info.about) || !flag(value, "hidden", here, info.hidden) ||
        !flag(value, "subcommand_required", here, info.subcommand_required) ||
        !flag(value, "help_when_empty", here, info.help_when_empty) || aliases == nullptr ||
        args == nullptr || commands == nullptr) {
      return std::nullopt;
    }
    for (const JsonValue& alias : aliases->items) {
      std::string alias_word;
      if (!alias.is(JsonValue::Type::Object)) return fault(here + ": an alias is not an object");
      if (!text(alias, "word", here + " alias", alias_word)) return std::nullopt;
      info.aliases.push_back(std::move(alias_word));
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

// ---- comparing ----

// How much a value kind accepts: each accepts every word the ones before it accept.
int breadth(ValueKind kind) {
  switch (kind) {
    case ValueKind::U32:
      return 0;
    case ValueKind::U64:
      return 1;
    case ValueKind::Path:
      return 2;
    case ValueKind::Text:
      break;
  }
  return 3;
}

std::string shown_name(const ArgInfo& arg) {
  if (arg.form != ArgForm::Positional) return arg.long_name;
  std::string name(1, '<');
  name.append(value_name(arg.id)).push_back('>');
  return name;
}

std::string_view article_and_form(ArgForm form) {
  switch (form) {
    case ArgForm::Option:
      return "an option";
    case ArgForm::Flag:
      return "a flag";
    case ArgForm::Positional:
      break;
  }
  return "a positional";
}

// A command's arguments filed for lookup: by long name, by id, and positionals by place.
struct ArgIndex {
  explicit ArgIndex(const CommandInfo& command) {
    for (const ArgInfo& arg : command.args) {
      by_id.emplace(arg.id, &arg);
      if (arg.form == ArgForm::Positional) {
        place.emplace(&arg, positionals.size());
        positionals.push_back(&arg);
      } else {
        by_long.emplace(arg.long_name, &arg);
      }
    }
  }
  const ArgInfo* long_named(const std::string& name) const {
    const auto found = by_long.find(name);
    return found == by_long.end() ? nullptr : found->second;
  }
  const ArgInfo* with_id(const std::string& id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
  }
  std::unordered_map<std::string, const ArgInfo*> by_long;
  std::unordered_map<std::string, const ArgInfo*> by_id;
  std::vector<const ArgInfo*> positionals;
  std::unordered_map<const ArgInfo*, std::size_t> place;
};

// Pairs of ids that exclude each other, either naming the other.
struct Exclusions {
  explicit Exclusions(const CommandInfo& command) {
    for (const ArgInfo& arg : command.args) {
      for (const std::string& other : arg.conflicts) pairs.insert(key(arg.id, other));
    }
  }
  static std::string key(const std::string& a, const std::string& b) {
    return a < b ? a + '\0' + b : b + '\0' + a;
  }
  bool exclude(const std::string& a, const std::string& b) const {
    return pairs.count(key(a, b)) != 0;
  }
  std::unordered_set<std::string> pairs;
};

class Comparison {
 public:
  std::vector<GrammarChange> changes;

  void commands(const CommandInfo& before, const CommandInfo& after,
                std::vector<std::string>& path) {
    aliases(before, after, path);
    if (before.about != after.about) add("about-changed", path, "about text changed");
    if (before.hidden != after.hidden) {
      add("hidden-changed", path, after.hidden ? "now hidden from help" : "now shown in help");
    }
    if (!before.subcommand_required && after.subcommand_required) {
      add("subcommand-required", path, "now requires a subcommand");
    } else if (before.subcommand_required && !after.subcommand_required) {
      add("subcommand-optional", path, "no longer requires a subcommand");
    }
    if (before.help_when_empty != after.help_when_empty) {
      add("help-when-empty-changed", path,
          after.help_when_empty ? "now shows help when given nothing"
                                : "no longer shows help when given nothing");
    }
    arguments(before, after, path);
    const auto words_before = words_of(before);
    const auto words_after = words_of(after);
    for (const CommandInfo& sub : before.commands) {
      const auto found = words_after.find(sub.word);
      if (found == words_after.end()) {
        add("command-removed", path, "command '" + sub.word + "' removed");
        continue;
      }
      const CommandInfo& same = *found->second;
      if (same.word != sub.word) {
        add("command-became-alias", path,
            "command '" + sub.word + "' is now an alias of '" + same.word + "'");
      }
      path.push_back(same.word);
      commands(sub, same, path);
      path.pop_back();
    }
    for (const CommandInfo& sub : after.commands) {
      if (words_before.count(sub.word) == 0) {
        add("command-added", path, "command '" + sub.word + "' added");
      }
    }
  }

 private:
  void add(std::string_view code, const std::vector<std::string>& path, std::string what) {
    GrammarChange change;
    change.code = code;
    for (const ChangeCode& known : kChangeCodes) {
      if (known.code == code) change.breaking = known.breaking;
    }
    change.path = path;
    for (const std::string& word : path) {
      if (!change.where.empty()) change.where += ' ';
      change.where += word;
    }
    change.what = std::move(what);
    changes.push_back(std::move(change));
  }

  // The subcommands of `parent` by every word that selects them: their own words first, so a
  // word that is one command's and another's alias selects the first.
  static std::unordered_map<std::string, const CommandInfo*> words_of(const CommandInfo& parent) {
    std::unordered_map<std::string, const CommandInfo*> out;
    for (const CommandInfo& sub : parent.commands) out.emplace(sub.word, &sub);
    for (const CommandInfo& sub : parent.commands) {
      for (const std::string& alias : sub.aliases) out.emplace(alias, &sub);
    }
    return out;
  }

  void aliases(const CommandInfo& before, const CommandInfo& after,
               const std::vector<std::string>& path) {
    const auto words = [](const CommandInfo& command) {
      std::unordered_set<std::string> out{command.word};
      out.insert(command.aliases.begin(), command.aliases.end());
      return out;
    };
    const auto now = words(after);
    const auto then = words(before);
    for (const std::string& alias : before.aliases) {
      if (now.count(alias) == 0) add("alias-removed", path, "alias '" + alias + "' removed");
    }
    for (const std::string& alias : after.aliases) {
      if (then.count(alias) == 0) add("alias-added", path, "alias '" + alias + "' added");
    }
  }

  // The argument of `after` that stands for `arg` of `before`: the same long name, else the same
  // id (an option that became a positional), else for a positional the one at its place.
  static const ArgInfo* counterpart(const ArgIndex& before, const ArgIndex& after,
                                    const ArgInfo& arg) {
    if (arg.form != ArgForm::Positional) {
      if (const ArgInfo* same = after.long_named(arg.long_name)) return same;
      return after.with_id(arg.id);
    }
    if (const ArgInfo* same = after.with_id(arg.id); same != nullptr) return same;
    const std::size_t place = before.place.at(&arg);
    return place < after.positionals.size() ? after.positionals[place] : nullptr;
  }

  void arguments(const CommandInfo& before, const CommandInfo& after,
                 const std::vector<std::string>& path) {
    const ArgIndex old_index{before};
    const ArgIndex new_index{after};
    std::unordered_set<const ArgInfo*> matched;
    for (const ArgInfo& arg : before.args) {
      const ArgInfo* now = counterpart(old_index, new_index, arg);
      const std::string name = shown_name(arg);
      if (now == nullptr || !matched.insert(now).second) {
        add("argument-removed", path,
            (arg.form == ArgForm::Positional ? std::string{"positional"}
                                             : std::string{json_name(arg.form)}) +
                " " + name + " removed");
        continue;
      }
      if (arg.form == ArgForm::Positional && now->form == ArgForm::Positional) {
        const std::size_t old_place = old_index.place.at(&arg);
        const std::size_t new_place = new_index.place.at(now);
        if (old_place != new_place) {
          add("positional-moved", path,
              "positional " + name + " moved from place " + std::to_string(old_place + 1) + " to " +
                  std::to_string(new_place + 1));
        } else if (now->id != arg.id) {
          add("positional-renamed", path, "positional " + name + " renamed " + shown_name(*now));
        }
      }
      argument(arg, *now, path);
    }
    // What is new: a positional before one that was there shifts it; otherwise new arguments
    // break lines only where they must be given.
    std::size_t last_old_place = 0;
    for (const ArgInfo* arg : new_index.positionals) {
      if (matched.count(arg) != 0) last_old_place = new_index.place.at(arg) + 1;
    }
    for (const ArgInfo& arg : after.args) {
      if (matched.count(&arg) != 0) continue;
      const std::string name = shown_name(arg);
      if (arg.form == ArgForm::Positional && new_index.place.at(&arg) < last_old_place) {
        add("positional-inserted", path, "new positional " + name + " before one that was there");
      } else if (arg.required) {
        add("required-added", path, "new required argument " + name);
      } else {
        add("argument-added", path, "new optional argument " + name);
      }
    }
    conflicts(before, after, path);
  }

  void argument(const ArgInfo& before, const ArgInfo& after, const std::vector<std::string>& path) {
    const std::string name = shown_name(before);
    if (before.form != after.form) {
      const bool flag_to_option = before.form == ArgForm::Flag && after.form == ArgForm::Option;
      add(flag_to_option ? "flag-became-option" : "form-changed", path,
          name + " turned from " + std::string{article_and_form(before.form)} + " into " +
              std::string{article_and_form(after.form)});
      return;
    }
    if (before.form != ArgForm::Positional && before.long_name != after.long_name) {
      add("option-renamed", path, name + " renamed " + after.long_name);
    }
    if (!before.short_name.empty() && before.short_name != after.short_name) {
      add("short-removed", path, name + ": short name " + before.short_name + " removed");
    } else if (before.short_name.empty() && !after.short_name.empty()) {
      add("short-added", path, name + ": short name " + after.short_name + " added");
    }
    if (before.kind && after.kind && *before.kind != *after.kind) {
      const std::string from{json_name(*before.kind)};
      const std::string to{json_name(*after.kind)};
      if (breadth(*after.kind) < breadth(*before.kind)) {
        add("kind-narrowed", path, name + ": value kind narrowed from " + from + " to " + to);
      } else {
        add("kind-widened", path, name + ": value kind widened from " + from + " to " + to);
      }
    }
    if (!before.required && after.required) add("became-required", path, name + " made required");
    if (before.required && !after.required) {
      add("no-longer-required", path, name + " no longer required");
    }
    if (before.default_value != after.default_value) {
      const auto shown = [](const std::optional<std::string>& value) {
        return value ? "'" + *value + "'" : std::string{"none"};
      };
      add("default-changed", path,
          name + ": default changed from " + shown(before.default_value) + " to " +
              shown(after.default_value));
    }
    if (before.takes_rest != after.takes_rest) {
      add("list-changed", path,
          name + (after.takes_rest ? " now takes the rest of the line"
                                   : " no longer takes the rest of the line"));
    }
    if (before.help != after.help) add("help-changed", path, name + ": help text changed");
  }

  // Pairs of arguments that existed before: excluding each other now and not then breaks lines
  // that gave both; the reverse frees them.
  void conflicts(const CommandInfo& before, const CommandInfo& after,
                 const std::vector<std::string>& path) {
    const Exclusions then{before};
    const Exclusions now{after};
    const ArgIndex old_index{before};
    const ArgIndex new_index{after};
    const auto report = [&](const CommandInfo& in, const Exclusions& other, const ArgIndex& index,
                            std::string_view code, std::string_view what) {
      std::unordered_set<std::string> seen;
      for (const ArgInfo& arg : in.args) {
        for (const std::string& id : arg.conflicts) {
          if (old_index.with_id(arg.id) == nullptr || old_index.with_id(id) == nullptr ||
              new_index.with_id(arg.id) == nullptr || new_index.with_id(id) == nullptr ||
              other.exclude(arg.id, id) || !seen.insert(Exclusions::key(arg.id, id)).second) {
            continue;
          }
          const ArgInfo* them = index.with_id(id);
          add(code, path,
              std::string{what} + shown_name(arg) + " and " + (them ? shown_name(*them) : id));
        }
      }
    };
    report(after, then, new_index, "conflict-added", "new conflict between ");
    report(before, now, old_index, "conflict-removed", "conflict removed between ");
  }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const GrammarChange& change) {
  return out << (change.breaking ? "breaking " : "compatible ") << change.code << ' '
             << change.where << ": " << change.what;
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
    std::vector<std::string> path{before->word};
    comparison.commands(*before, *after, path);
    return comparison.changes;
  } catch (...) {
    return std::string{"out of memory"};
  }
}

std::string changes_json(const std::vector<GrammarChange>& changes, std::string_view baseline) {
  std::size_t breaking = 0;
  for (const GrammarChange& change : changes) breaking += change.breaking ? 1 : 0;
  std::string out;
  {
    JsonObject report{out};
    report.key("schema_version") += "1";
    report.text("baseline", baseline);
    report.key("breaking") += std::to_string(breaking);
    report.key("compatible") += std::to_string(changes.size() - breaking);
    std::string& list = report.key("changes");
    list += '[';
    for (std::size_t i = 0; i < changes.size(); ++i) {
      list += i == 0 ? "\n" : ",\n";  // a change a line
      JsonObject item{list};
      item.text("code", changes[i].code);
      item.text("severity", changes[i].breaking ? "breaking" : "compatible");
      item.texts("command_path", changes[i].path);
      item.text("what", changes[i].what);
    }
    list += changes.empty() ? "]" : "\n]";
  }
  out += '\n';
  return out;
}

}  // namespace cmdline
