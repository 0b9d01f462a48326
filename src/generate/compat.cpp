#include "generate/compat.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {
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
  std::vector<std::string> choices;  // for a choice, in declared order
  bool many = false;
  bool counted = false;
  bool global = false;
  std::vector<std::uint32_t> conflicts;  // places in the command's arguments, in order
  std::uint32_t conflicts_named = 0;     // while reading: how many names wait in the command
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

struct GrammarInfo {
  std::optional<std::string> version;
  CommandInfo root;
};

template <class Enum, std::size_t N>
std::optional<Enum> enum_named(std::string_view name, const Enum (&all)[N]) {
  for (const Enum value : all) {
    if (json_name(value) == name) return value;
  }
  return std::nullopt;
}
constexpr ArgForm kForms[] = {ArgForm::Positional, ArgForm::Option, ArgForm::Flag};
std::optional<ValueKind> kind_named(std::string_view name) {
  for (const ValueKindRule& rule : kValueKinds) {
    if (rule.name == name) return rule.kind;
  }
  return std::nullopt;
}

// The members of each object of the layout, every one required, as the schema has them.
constexpr std::string_view kDocumentMembers[] = {"schema_version", "program", "version", "root"};
constexpr std::string_view kCommandMembers[] = {
    "word",      "about",   "hidden", "aliases", "subcommand_required", "help_when_empty",
    "arguments", "commands"};
constexpr std::string_view kAliasMembers[] = {"word", "shown"};
constexpr std::string_view kArgumentMembers[] = {
    "id",       "form",    "long",    "short",      "value_name",     "value_kind",
    "required", "default", "list",    "takes_rest", "conflicts_with", "help",
    "choices",  "many",    "counted", "global"};
// The argument's members from this one on are written only where they hold something.
constexpr std::size_t kFirstOptionalArgumentMember = 12;

template <std::size_t N>
constexpr std::size_t index_of(const std::string_view (&names)[N], std::string_view name) {
  return static_cast<std::size_t>(std::find(names, names + N, name) - names);
}

template <std::size_t N, class Holds>
constexpr bool each_of(const std::string_view (&names)[N], Holds holds) {
  return std::all_of(names, names + N, holds);
}
constexpr bool named_in(std::string_view name, const auto&... lists) {
  return ((index_of(lists, name) < std::size(lists)) || ...);
}

// The members read are the fields compat.hpp lists as compared or left aside, and no others.
static_assert(
    [] {
      const auto listed = [](std::string_view name) {
        return named_in(name, kComparedFields, kIgnoredFields);
      };
      const auto read = [](std::string_view name) {
        return named_in(name, kDocumentMembers, kCommandMembers, kAliasMembers, kArgumentMembers);
      };
      return each_of(kDocumentMembers, listed) && each_of(kCommandMembers, listed) &&
             each_of(kAliasMembers, listed) && each_of(kArgumentMembers, listed) &&
             each_of(kComparedFields, read) && each_of(kIgnoredFields, read);
    }(),
    "the members the reader reads and the fields compat.hpp lists differ: list each field once");

// Reads the layout grammar_json() writes into the typed form a member at a time, and stops at
// the first thing that does not fit, naming where it stands.
class Reader {
 public:
  explicit Reader(std::string_view text) : in_(text) {}

  const std::optional<std::string>& fault() const { return fault_; }
  const JsonError& error() const { return in_.error(); }
  // Whether a schema_version this reads was read before the reading stopped.
  bool schema_version_read() const { return schema_version_read_; }

  bool grammar(GrammarInfo& out) {
    JsonValue::Type type{};
    if (!in_.peek(type)) return false;
    if (type != JsonValue::Type::Object) return shape("the document is not a JSON object");
    const auto read = [&](std::size_t member) {
      switch (member) {
        case 0: {
          std::string version;
          JsonValue::Type type{};
          if (!in_.peek(type)) return false;
          if (type != JsonValue::Type::Number) return schema_version_missing();
          if (!in_.number(version)) return false;
          schema_version_read_ = version == std::to_string(kGrammarSchemaVersion);
          return schema_version_read_ || shape(wrong_schema_version(version));
        }
        case 1: {
          std::string program;
          return text(program, "program");
        }
        case 2:
          return optional_text(out.version, "version");
        default:
          return command(out.root);
      }
    };
    if (!object(kDocumentMembers, read, "")) return false;
    return in_.end();
  }

  static std::string schema_version_missing_text() {
    return "no schema_version: not a command-line grammar in JSON";
  }
  static std::string wrong_schema_version(std::string_view version) {
    return "schema_version " + excerpt(version) + ", but this reads version " +
           std::to_string(kGrammarSchemaVersion);
  }

 private:
  bool schema_version_missing() { return shape(schema_version_missing_text()); }

  bool shape(std::string what) {
    if (!fault_) fault_ = std::move(what);
    return false;
  }
  bool shape_here(std::string_view what) {
    if (words_.empty()) return shape(std::string{what});
    return shape(here() + ": " + std::string{what});
  }

  // Where the reading stands: the words of the commands read so far, and the argument.
  std::string here() const {
    std::string out;
    for (const std::string* word : words_) {
      if (word->empty()) continue;
      if (!out.empty()) out += ' ';
      out += excerpt(*word);
    }
    if (out.empty()) out = "root";
    if (argument_id_ != nullptr && !argument_id_->empty()) {
      out += " argument " + excerpt(*argument_id_);
    }
    return out;
  }

  // The value here is of `type`; if not, the fault `otherwise` where the reading stands.
  bool is(JsonValue::Type type, std::string_view otherwise) {
    JsonValue::Type found{};
    if (!in_.peek(found)) return false;
    return found == type || shape_here(otherwise);
  }
  bool member_is(JsonValue::Type type, std::string_view name, bool nullable = false) {
    JsonValue::Type found{};
    if (!in_.peek(found)) return false;
    if (found == type || (nullable && found == JsonValue::Type::Null)) return true;
    return shape_here("\"" + std::string{name} + "\" is not of the expected type");
  }

  bool text(std::string& out, std::string_view name) {
    return member_is(JsonValue::Type::String, name) && in_.string(out);
  }
  bool optional_text(std::optional<std::string>& out, std::string_view name) {
    if (!member_is(JsonValue::Type::String, name, true)) return false;
    JsonValue::Type type{};
    in_.peek(type);
    if (type == JsonValue::Type::Null) {
      out.reset();
      return in_.null();
    }
    return in_.string(out.emplace());
  }
  bool flag(bool& out, std::string_view name) {
    return member_is(JsonValue::Type::Bool, name) && in_.boolean(out);
  }

  // The members of an object, each read by `read(index in names)`; all must be there, once.
  template <std::size_t N, class Read>
  bool object(const std::string_view (&names)[N], Read&& read, std::string_view what,
              std::size_t first_optional = N) {
    static_assert(N <= 32);
    if (!in_.open_object()) return false;
    std::uint32_t seen = 0;
    std::string name;
    while (in_.next_member(name)) {
      const std::size_t index = index_of(names, name);
      if (index == N) return shape_here("unknown member \"" + excerpt(name) + "\"");
      if ((seen >> index & 1U) != 0) return in_.fail_at_last(member_given_twice(name));
      seen |= 1U << index;
      if (!read(index)) return false;
    }
    if (in_.failed()) return false;
    for (std::size_t index = 0; index < first_optional; ++index) {
      if ((seen >> index & 1U) != 0) continue;
      if (names[index] == "schema_version") return schema_version_missing();
      if (names[index] == "root") return shape("no root command");
      return shape_here(std::string{what} + "no \"" + std::string{names[index]} + "\"");
    }
    return true;
  }

  template <class ReadItem>
  bool array(std::string_view name, ReadItem&& read_item) {
    if (!member_is(JsonValue::Type::Array, name) || !in_.open_array()) return false;
    while (in_.next_item()) {
      if (!read_item()) return false;
    }
    return !in_.failed();
  }

  bool command(CommandInfo& out) {
    if (!is(JsonValue::Type::Object, "a command is not an object")) return false;
    if (words_.size() == cmdline::kMaxDepth) {
      return shape_here("commands nest deeper than the " + std::to_string(cmdline::kMaxDepth) +
                        " levels a declaration may have");
    }
    words_.push_back(&out.word);
    const auto read = [&](std::size_t member) {
      switch (member) {
        case 0:
          return text(out.word, "word");
        case 1:
          return text(out.about, "about");
        case 2:
          return flag(out.hidden, "hidden");
        case 3:
          return array("aliases", [&] { return alias(out.aliases.emplace_back()); });
        case 4:
          return flag(out.subcommand_required, "subcommand_required");
        case 5:
          return flag(out.help_when_empty, "help_when_empty");
        case 6:
          return array("arguments", [&] { return argument(out.args.emplace_back(), pending_); });
        default:
          return array("commands", [&] { return command(out.commands.emplace_back()); });
      }
    };
    std::string pending_above = std::move(pending_);
    pending_.clear();
    const bool read_whole = object(kCommandMembers, read, "") && settled(out);
    pending_ = std::move(pending_above);
    words_.pop_back();
    return read_whole;
  }

  bool alias(std::string& out) {
    if (!is(JsonValue::Type::Object, "an alias is not an object")) return false;
    const auto read = [&](std::size_t member) {
      bool shown = false;
      return member == 0 ? text(out, "word") : flag(shown, "shown");
    };
    return object(kAliasMembers, read, "alias: ");
  }

  // Reads an argument; the ids it conflicts with wait in `pending` (each after its length)
  // until the command's every argument is known.
  bool argument(ArgInfo& out, std::string& pending) {
    if (!is(JsonValue::Type::Object, "an argument is not an object")) return false;
    argument_id_ = &out.id;
    std::string form;
    std::optional<std::string> long_name;
    std::optional<std::string> short_name;
    std::optional<std::string> kind;
    std::optional<std::string> value_name;
    bool list = false;
    const auto read = [&](std::size_t member) {
      switch (member) {
        case 0:
          return text(out.id, "id");
        case 1:
          return text(form, "form");
        case 2:
          return optional_text(long_name, "long");
        case 3:
          return optional_text(short_name, "short");
        case 4:
          return optional_text(value_name, "value_name");
        case 5:
          return optional_text(kind, "value_kind");
        case 6:
          return flag(out.required, "required");
        case 7:
          return optional_text(out.default_value, "default");
        case 8:
          return flag(list, "list");
        case 9:
          return flag(out.takes_rest, "takes_rest");
        case 10:
          return array("conflicts_with", [&] {
            std::string id;
            if (!is(JsonValue::Type::String, "a conflict is not a string") || !in_.string(id)) {
              return false;
            }
            const auto length = static_cast<std::uint32_t>(id.size());
            pending.append(reinterpret_cast<const char*>(&length), sizeof length).append(id);
            ++out.conflicts_named;
            return true;
          });
        case 11:
          return text(out.help, "help");
        case 12:
          return array("choices", [&] {
            return is(JsonValue::Type::String, "a choice is not a string") &&
                   in_.string(out.choices.emplace_back());
          });
        case 13:
          return flag(out.many, "many");
        case 14:
          return flag(out.counted, "counted");
        default:
          return flag(out.global, "global");
      }
    };
    const bool read_whole = object(kArgumentMembers, read, "", kFirstOptionalArgumentMember) &&
                            sound(out, form, long_name, short_name, kind);
    argument_id_ = nullptr;
    return read_whole;
  }

  // The argument's members agree with its form, as the writer always makes them.
  bool sound(ArgInfo& out, const std::string& form, std::optional<std::string>& long_name,
             std::optional<std::string>& short_name, const std::optional<std::string>& kind) {
    const auto known_form = enum_named(form, kForms);
    if (!known_form) return shape_here("unknown form \"" + excerpt(form) + "\"");
    out.form = *known_form;
    if (kind) {
      out.kind = kind_named(*kind);
      if (!out.kind) return shape_here("unknown value kind \"" + excerpt(*kind) + "\"");
    }
    const bool named = out.form != ArgForm::Positional;
    if (!named && (long_name || short_name)) {
      return shape_here("\"long\" and \"short\" must be null for a positional");
    }
    // Names as a declaration may have them, so that a command line can give them.
    if (named && (!long_name || long_name->compare(0, 2, "--") != 0 ||
                  !cmdline::detail::fit_for_a_long_name(std::string_view{*long_name}.substr(2)))) {
      return shape_here("\"long\" must be \"--\" and a name for an option or flag");
    }
    if (short_name && (short_name->size() != 2 || (*short_name)[0] != '-' ||
                       !cmdline::detail::ascii_letter_or_digit((*short_name)[1]))) {
      return shape_here("\"short\" must be null, or \"-\" and one letter or digit");
    }
    if (out.form == ArgForm::Flag && out.kind) {
      return shape_here("\"value_kind\" must be null for a flag, which takes no value");
    }
    if (out.form != ArgForm::Flag && !out.kind) {
      return shape_here("\"value_kind\" must name a kind for an argument that takes a value");
    }
    if (out.form == ArgForm::Flag && (out.required || out.default_value)) {
      return shape_here("a flag is never required and has no default");
    }
    if (named && out.takes_rest) return shape_here("only a positional takes the rest of the line");
    if (out.takes_rest && out.kind != ValueKind::Text) {
      return shape_here("only a text takes the rest of the line");
    }
    if ((out.kind == ValueKind::Choice) != !out.choices.empty()) {
      return shape_here("\"choices\" must be given for a choice, and only for one");
    }
    std::unordered_set<std::string_view> seen;
    for (const std::string& choice : out.choices) {
      if (!cmdline::detail::fit_for_a_choice(choice))
        return shape_here("a choice is empty or begins with '-'");
      if (!seen.insert(choice).second) {
        return shape_here("\"choices\" lists \"" + excerpt(choice) + "\" twice");
      }
    }
    if (out.counted && out.form != ArgForm::Flag) return shape_here("only a flag is counted");
    if (out.many && (out.form == ArgForm::Flag || out.takes_rest)) {
      return shape_here("\"many\" is for an option or a positional that does not take the rest");
    }
    if (out.global && !named) return shape_here("a positional is never global");
    out.long_name = long_name.value_or("");
    out.short_name = short_name.value_or("");
    return true;
  }

  // The command's arguments and subcommands are each named once, and every conflict names
  // another argument of the command.
  bool settled(CommandInfo& command) {
    std::unordered_map<std::string_view, std::uint32_t> by_id;
    std::unordered_set<std::string_view> names;
    for (std::uint32_t i = 0; i < command.args.size(); ++i) {
      const ArgInfo& arg = command.args[i];
      if (!by_id.emplace(arg.id, i).second) {
        return shape_here("argument id \"" + excerpt(arg.id) + "\" declared twice");
      }
      for (const std::string* name : {&arg.long_name, &arg.short_name}) {
        if (!name->empty() && !names.insert(*name).second) {
          return shape_here("\"" + excerpt(*name) + "\" names two arguments");
        }
      }
    }
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < command.args.size(); ++i) {
      ArgInfo& arg = command.args[i];
      argument_id_ = &arg.id;
      arg.conflicts.reserve(arg.conflicts_named);
      for (std::uint32_t n = 0; n < arg.conflicts_named; ++n) {
        std::uint32_t length = 0;
        std::memcpy(&length, pending_.data() + at, sizeof length);
        const std::string_view id = std::string_view{pending_}.substr(at + sizeof length, length);
        at += sizeof length + length;
        const auto found = by_id.find(id);
        if (found == by_id.end()) {
          return shape_here("\"conflicts_with\" names \"" + excerpt(id) +
                            "\", which the command does not declare");
        }
        if (found->second == i) return shape_here("\"conflicts_with\" names the argument itself");
        arg.conflicts.push_back(found->second);
      }
      std::sort(arg.conflicts.begin(), arg.conflicts.end());
      if (const auto twice = std::adjacent_find(arg.conflicts.begin(), arg.conflicts.end());
          twice != arg.conflicts.end()) {
        return shape_here("\"conflicts_with\" names \"" + excerpt(command.args[*twice].id) +
                          "\" twice");
      }
      argument_id_ = nullptr;
    }
    std::unordered_set<std::string_view> words;
    const auto selects_once = [&](const std::string& word) {
      if (!cmdline::detail::fit_for_a_word(word)) {
        return shape_here("the word \"" + excerpt(word) +
                          "\" cannot select a command: it is empty, begins with '-' or holds a "
                          "blank or control character");
      }
      return words.insert(word).second ||
             shape_here("the word \"" + excerpt(word) + "\" selects two commands");
    };
    for (const CommandInfo& sub : command.commands) {
      for (const std::string& word : sub.aliases) {
        if (!selects_once(word)) return false;
      }
      if (!selects_once(sub.word)) return false;
    }
    return true;
  }

  JsonCursor in_;
  std::optional<std::string> fault_;
  bool schema_version_read_ = false;
  std::vector<const std::string*> words_;  // the words of the commands being read
  const std::string* argument_id_ = nullptr;
  std::string pending_;  // the conflicts of the command being read, by name
};

std::string not_json(const JsonError& error) {
  return "not JSON: " + error.what + " at line " + std::to_string(error.line) + ", column " +
         std::to_string(error.column);
}

// Whether the text is JSON (the reason if not), and what its schema_version says: looked for
// when something did not fit before the version was read, since a text of another layout (or
// none) fails in every way and its version is the reason to give.
std::optional<std::string> layout_problem(std::string_view text) {
  JsonCursor in{text};
  JsonValue::Type type{};
  std::optional<std::string> version;
  if (in.peek(type) && type == JsonValue::Type::Object) {
    std::string name;
    if (in.open_object()) {
      while (in.next_member(name)) {
        JsonValue::Type member{};
        if (name == "schema_version" && in.peek(member) && member == JsonValue::Type::Number) {
          in.number(version.emplace());
        } else {
          in.skip();
        }
      }
    }
  } else {
    in.skip();
  }
  if (in.end()) {
    if (type != JsonValue::Type::Object) return "the document is not a JSON object";
    if (!version) return Reader::schema_version_missing_text();
    if (*version != std::to_string(kGrammarSchemaVersion)) {
      return Reader::wrong_schema_version(*version);
    }
    return std::nullopt;
  }
  return not_json(in.error());
}

Expected<GrammarInfo, std::string> read_grammar(std::string_view text) {
  Reader reader{text};
  GrammarInfo grammar;
  if (reader.grammar(grammar)) return grammar;
  if (!reader.fault()) return not_json(reader.error());
  if (reader.schema_version_read()) return *reader.fault();
  if (const auto problem = layout_problem(text)) return *problem;
  return *reader.fault();
}

// ---- comparing ----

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

ChangeValue text_or_none(const std::optional<std::string>& text) {
  if (text) return *text;
  return {};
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
  const ArgInfo* long_named(std::string_view name) const {
    const auto found = by_long.find(name);
    return found == by_long.end() ? nullptr : found->second;
  }
  const ArgInfo* with_id(std::string_view id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
  }
  std::unordered_map<std::string_view, const ArgInfo*> by_long;
  std::unordered_map<std::string_view, const ArgInfo*> by_id;
  std::vector<const ArgInfo*> positionals;
  std::unordered_map<const ArgInfo*, std::size_t> place;
};

// Whether arguments `a` and `b` of `command` exclude each other (either naming the other).
bool exclude(const CommandInfo& command, std::uint32_t a, std::uint32_t b) {
  const auto names = [&](std::uint32_t from, std::uint32_t to) {
    const auto& list = command.args[from].conflicts;
    return std::binary_search(list.begin(), list.end(), to);
  };
  return names(a, b) || names(b, a);
}

class Comparison {
 public:
  explicit Comparison(std::size_t budget) : budget_(budget) {}

  std::vector<GrammarChange> changes;

  // Whether the changes outgrew the memory they may take.
  bool over_budget() const { return spent_ > budget_; }

  void grammars(const GrammarInfo& before, const GrammarInfo& after) {
    std::vector<std::string> path{before.root.word};
    if (before.version && !after.version) {
      add(ChangeCode::VersionRemoved, path, {}, "no longer answers -V and --version",
          *before.version, {});
    } else if (!before.version && after.version) {
      add(ChangeCode::VersionAdded, path, {}, "now answers -V and --version", {}, *after.version);
    }
    commands(before.root, after.root, path);
  }

 private:
  void commands(const CommandInfo& before, const CommandInfo& after,
                std::vector<std::string>& path) {
    if (over_budget()) return;
    if (before.about != after.about) {
      add(ChangeCode::AboutChanged, path, {}, "about text changed", before.about, after.about);
    }
    if (before.hidden != after.hidden) {
      add(ChangeCode::HiddenChanged, path, {},
          after.hidden ? "now hidden from help" : "now shown in help", before.hidden, after.hidden);
    }
    if (before.subcommand_required != after.subcommand_required) {
      add(after.subcommand_required ? ChangeCode::SubcommandRequired
                                    : ChangeCode::SubcommandOptional,
          path, {},
          after.subcommand_required ? "now requires a subcommand"
                                    : "no longer requires a subcommand",
          before.subcommand_required, after.subcommand_required);
    }
    if (before.help_when_empty != after.help_when_empty) {
      add(ChangeCode::HelpWhenEmptyChanged, path, {},
          after.help_when_empty ? "now shows help when given nothing"
                                : "no longer shows help when given nothing",
          before.help_when_empty, after.help_when_empty);
    }
    arguments(before, after, path);
    const auto words_before = words_of(before);
    const auto words_after = words_of(after);
    // A word that a positional took before and that selects a command now changes what
    // the lines that gave it mean.
    const ArgInfo* positional = nullptr;
    for (const ArgInfo& arg : before.args) {
      if (arg.form == ArgForm::Positional) {
        positional = &arg;
        break;
      }
    }
    for (const CommandInfo& sub : before.commands) {
      const auto found = words_after.find(sub.word);
      if (found == words_after.end()) {
        add(ChangeCode::CommandRemoved, path, {}, "command '" + sub.word + "' removed", sub.word,
            {});
        continue;
      }
      const CommandInfo& same = *found->second;
      if (same.word != sub.word) {
        add(ChangeCode::CommandBecameAlias, path, {},
            "command '" + sub.word + "' is now an alias of '" + same.word + "'", sub.word,
            same.word);
      }
      path.push_back(same.word);
      aliases(sub, same, path, words_before, positional);
      commands(sub, same, path);
      path.pop_back();
    }
    for (const CommandInfo& sub : after.commands) {
      if (words_before.count(sub.word) != 0) continue;
      if (positional != nullptr) {
        add(ChangeCode::CommandOverPositional, path, {},
            "command '" + sub.word + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, sub.word);
      } else {
        add(ChangeCode::CommandAdded, path, {}, "command '" + sub.word + "' added", {}, sub.word);
      }
      if (positional == nullptr) continue;
      for (const std::string& alias : sub.aliases) {
        if (words_before.count(alias) != 0) continue;
        add(ChangeCode::CommandOverPositional, path, {},
            "alias '" + alias + "' of '" + sub.word + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, alias);
      }
    }
    if (positional != nullptr && before.commands.empty() && !after.commands.empty()) {
      add(ChangeCode::CommandOverPositional, path, {},
          "the word 'help' now shows help where " + shown_name(*positional) + " could stand", {},
          std::string{"help"});
    }
  }

  // What each change costs to keep: the memory of its texts.
  void add(ChangeCode code, const std::vector<std::string>& path, std::string argument,
           std::string what, ChangeValue before, ChangeValue after) {
    if (over_budget()) return;
    GrammarChange change;
    change.code = code;
    change.path = path;
    for (const std::string& word : path) {
      if (!change.where.empty()) change.where += ' ';
      change.where += word;
    }
    change.argument = std::move(argument);
    change.what = std::move(what);
    change.before = std::move(before);
    change.after = std::move(after);
    spent_ += sizeof change + change.where.size() * 2 + change.argument.size() +
              change.what.size() + path.size() * sizeof(std::string) + cost(change.before) +
              cost(change.after);
    changes.push_back(std::move(change));
  }
  static std::size_t cost(const ChangeValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text == nullptr ? 0 : text->size();
  }

  // The subcommands of `parent` by every word that selects them.
  static std::unordered_map<std::string_view, const CommandInfo*> words_of(
      const CommandInfo& parent) {
    std::unordered_map<std::string_view, const CommandInfo*> out;
    for (const CommandInfo& sub : parent.commands) {
      out.emplace(sub.word, &sub);
      for (const std::string& alias : sub.aliases) out.emplace(alias, &sub);
    }
    return out;
  }

  // The aliases of a subcommand compared; `parent_words` are those its parent had before, and
  // `positional` the parent's first positional then, if it had one.
  void aliases(const CommandInfo& before, const CommandInfo& after,
               const std::vector<std::string>& path,
               const std::unordered_map<std::string_view, const CommandInfo*>& parent_words,
               const ArgInfo* positional) {
    const auto words = [](const CommandInfo& command) {
      std::unordered_set<std::string_view> out{command.word};
      out.insert(command.aliases.begin(), command.aliases.end());
      return out;
    };
    const auto now = words(after);
    const auto then = words(before);
    for (const std::string& alias : before.aliases) {
      if (now.count(alias) == 0) {
        add(ChangeCode::AliasRemoved, path, {}, "alias '" + alias + "' removed", alias, {});
      }
    }
    for (const std::string& alias : after.aliases) {
      if (then.count(alias) != 0) continue;
      if (positional != nullptr && parent_words.count(alias) == 0) {
        add(ChangeCode::CommandOverPositional, path, {},
            "alias '" + alias + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, alias);
      } else {
        add(ChangeCode::AliasAdded, path, {}, "alias '" + alias + "' added", {}, alias);
      }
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
    // Each argument's counterpart on the other side, by place in its command.
    constexpr auto kNone = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> now_of(before.args.size(), kNone);
    std::vector<std::uint32_t> then_of(after.args.size(), kNone);
    for (std::uint32_t i = 0; i < before.args.size(); ++i) {
      const ArgInfo& arg = before.args[i];
      const ArgInfo* now = counterpart(old_index, new_index, arg);
      const std::string name = shown_name(arg);
      const auto now_place =
          now == nullptr ? kNone : static_cast<std::uint32_t>(now - after.args.data());
      if (now == nullptr || then_of[now_place] != kNone) {
        add(ChangeCode::ArgumentRemoved, path, name,
            (arg.form == ArgForm::Positional ? std::string{"positional"}
                                             : std::string{json_name(arg.form)}) +
                " " + name + " removed",
            name, {});
        continue;
      }
      now_of[i] = now_place;
      then_of[now_place] = i;
      if (arg.form == ArgForm::Positional && now->form == ArgForm::Positional) {
        const std::size_t old_place = old_index.place.at(&arg);
        const std::size_t new_place = new_index.place.at(now);
        if (old_place != new_place) {
          add(ChangeCode::PositionalMoved, path, name,
              "positional " + name + " moved from place " + std::to_string(old_place + 1) + " to " +
                  std::to_string(new_place + 1),
              old_place + 1, new_place + 1);
        } else if (now->id != arg.id) {
          add(ChangeCode::PositionalRenamed, path, name,
              "positional " + name + " renamed " + shown_name(*now), name, shown_name(*now));
        }
      }
      argument(arg, *now, path);
    }
    // What is new: a positional before one that was there shifts it; otherwise new arguments
    // break lines only where they must be given.
    std::size_t last_old_place = 0;
    for (const ArgInfo* arg : new_index.positionals) {
      if (then_of[static_cast<std::size_t>(arg - after.args.data())] != kNone) {
        last_old_place = new_index.place.at(arg) + 1;
      }
    }
    for (std::uint32_t i = 0; i < after.args.size(); ++i) {
      if (then_of[i] != kNone) continue;
      const ArgInfo& arg = after.args[i];
      const std::string name = shown_name(arg);
      if (arg.form == ArgForm::Positional && new_index.place.at(&arg) < last_old_place) {
        add(ChangeCode::PositionalInserted, path, name,
            "new positional " + name + " before one that was there", {}, name);
      } else if (arg.required) {
        add(ChangeCode::RequiredAdded, path, name, "new required argument " + name, {}, name);
      } else {
        add(ChangeCode::ArgumentAdded, path, name, "new optional argument " + name, {}, name);
      }
    }
    conflicts(before, after, now_of, then_of, path);
  }

  void argument(const ArgInfo& before, const ArgInfo& after, const std::vector<std::string>& path) {
    const std::string name = shown_name(before);
    if (before.form != after.form) {
      const bool flag_to_option = before.form == ArgForm::Flag && after.form == ArgForm::Option;
      add(flag_to_option ? ChangeCode::FlagBecameOption : ChangeCode::FormChanged, path, name,
          name + " turned from " + std::string{article_and_form(before.form)} + " into " +
              std::string{article_and_form(after.form)},
          std::string{json_name(before.form)}, std::string{json_name(after.form)});
      return;
    }
    if (before.form != ArgForm::Positional && before.long_name != after.long_name) {
      add(ChangeCode::OptionRenamed, path, name, name + " renamed " + after.long_name,
          before.long_name, after.long_name);
    }
    const auto short_value = [](const std::string& spelling) -> ChangeValue {
      if (spelling.empty()) return {};
      return spelling;
    };
    if (!before.short_name.empty() && before.short_name != after.short_name) {
      add(ChangeCode::ShortRemoved, path, name,
          name + ": short name " + before.short_name + " removed", before.short_name,
          short_value(after.short_name));
    } else if (before.short_name.empty() && !after.short_name.empty()) {
      add(ChangeCode::ShortAdded, path, name, name + ": short name " + after.short_name + " added",
          {}, after.short_name);
    }
    if (before.kind && after.kind && *before.kind != *after.kind) {
      const std::string from{json_name(*before.kind)};
      const std::string to{json_name(*after.kind)};
      if (rule_of(*after.kind).breadth < rule_of(*before.kind).breadth ||
          number_and_choice(*before.kind, *after.kind)) {
        add(ChangeCode::KindNarrowed, path, name,
            name + ": value kind narrowed from " + from + " to " + to, from, to);
      } else {
        add(ChangeCode::KindWidened, path, name,
            name + ": value kind widened from " + from + " to " + to, from, to);
      }
    }
    if (before.required != after.required) {
      add(after.required ? ChangeCode::BecameRequired : ChangeCode::NoLongerRequired, path, name,
          name + (after.required ? " made required" : " no longer required"), before.required,
          after.required);
    }
    if (before.default_value != after.default_value) {
      const auto shown = [](const std::optional<std::string>& value) {
        return value ? "'" + *value + "'" : std::string{"none"};
      };
      add(ChangeCode::DefaultChanged, path, name,
          name + ": default changed from " + shown(before.default_value) + " to " +
              shown(after.default_value),
          text_or_none(before.default_value), text_or_none(after.default_value));
    }
    if (before.takes_rest != after.takes_rest) {
      add(ChangeCode::ListChanged, path, name,
          name + (after.takes_rest ? " now takes the rest of the line"
                                   : " no longer takes the rest of the line"),
          before.takes_rest, after.takes_rest);
    }
    kinds_of_argument(before, after, path, name);
    if (before.help != after.help) {
      add(ChangeCode::HelpChanged, path, name, name + ": help text changed", before.help,
          after.help);
    }
  }

  // A number is no choice and a choice no number: a change between them breaks either way.
  static bool number_and_choice(ValueKind a, ValueKind b) {
    const auto number = [](ValueKind kind) { return rule_of(kind).whole_number; };
    return (a == ValueKind::Choice && number(b)) || (b == ValueKind::Choice && number(a));
  }

  // Choices dropped or added, an argument given again or no longer, reaching the commands
  // below or no longer.
  void kinds_of_argument(const ArgInfo& before, const ArgInfo& after,
                         const std::vector<std::string>& path, const std::string& name) {
    if (before.kind == ValueKind::Choice && after.kind == ValueKind::Choice) {
      const std::unordered_set<std::string_view> had(before.choices.begin(), before.choices.end());
      const std::unordered_set<std::string_view> has(after.choices.begin(), after.choices.end());
      for (const std::string& choice : before.choices) {
        if (!has.contains(choice)) {
          add(ChangeCode::ChoiceRemoved, path, name, name + ": choice '" + choice + "' removed",
              choice, {});
        }
      }
      for (const std::string& choice : after.choices) {
        if (!had.contains(choice)) {
          add(ChangeCode::ChoiceAdded, path, name, name + ": choice '" + choice + "' added", {},
              choice);
        }
      }
    }
    const bool repeated_before = before.many || before.counted;
    const bool repeated_after = after.many || after.counted;
    if (repeated_before != repeated_after) {
      add(repeated_after ? ChangeCode::BecameRepeatable : ChangeCode::BecameSingle, path, name,
          name + (repeated_after ? " may now be given again" : " may no longer be given again"),
          repeated_before, repeated_after);
    }
    if (before.global != after.global) {
      add(after.global ? ChangeCode::GlobalAdded : ChangeCode::GlobalRemoved, path, name,
          name + (after.global ? " now reaches the commands below"
                               : " no longer reaches the commands below"),
          before.global, after.global);
    }
  }

  // Pairs of arguments on both sides, matched through their counterparts as arguments are:
  // excluding each other now and not then breaks lines that gave both; the reverse frees them.
  void conflicts(const CommandInfo& before, const CommandInfo& after,
                 const std::vector<std::uint32_t>& now_of,
                 const std::vector<std::uint32_t>& then_of, const std::vector<std::string>& path) {
    constexpr auto kNone = static_cast<std::uint32_t>(-1);
    // Each pair once: where the first of the two names the other.
    const auto first_mention = [](const CommandInfo& command, std::uint32_t a, std::uint32_t b) {
      const auto& other = command.args[b].conflicts;
      return a < b || !std::binary_search(other.begin(), other.end(), a);
    };
    // The pairs of `in` whose counterparts in `other` did not exclude each other.
    const auto pairs = [&](const CommandInfo& in, const CommandInfo& other,
                           const std::vector<std::uint32_t>& counterpart, bool added) {
      for (std::uint32_t a = 0; a < in.args.size(); ++a) {
        for (const std::uint32_t b : in.args[a].conflicts) {
          if (!first_mention(in, a, b) || counterpart[a] == kNone || counterpart[b] == kNone ||
              exclude(other, counterpart[a], counterpart[b])) {
            continue;
          }
          const std::string name = shown_name(in.args[a]);
          const std::string them = shown_name(in.args[b]);
          if (added) {
            add(ChangeCode::ConflictAdded, path, name,
                "new conflict between " + name + " and " + them, {}, them);
          } else {
            add(ChangeCode::ConflictRemoved, path, name,
                "conflict removed between " + name + " and " + them, them, {});
          }
        }
      }
    };
    pairs(after, before, then_of, true);
    pairs(before, after, now_of, false);
  }

  std::size_t budget_;
  std::size_t spent_ = 0;
};

void write_value(std::string& out, const ChangeValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    append_json_string(out, *text);
  } else if (const auto* place = std::get_if<std::size_t>(&value)) {
    out += std::to_string(*place);
  } else if (const auto* mark = std::get_if<bool>(&value)) {
    out += *mark ? "true" : "false";
  } else {
    out += "null";
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const GrammarChange& change) {
  return out << (change.breaking() ? "breaking " : "compatible ") << name_of(change.code) << ' '
             << change.where << ": " << change.what;
}

Expected<std::vector<GrammarChange>, CompatError> compare_grammars(std::string_view baseline,
                                                                   std::string_view current) {
  using Cause = CompatError::Cause;
  try {
    const auto before = read_grammar(baseline);
    if (!before) return CompatError{Cause::BaselineUnreadable, before.error()};
    const auto after = read_grammar(current);
    if (!after) return CompatError{Cause::CurrentUnreadable, after.error()};
    // The changes may echo long names many times over; they may take some times the memory of
    // the grammars, never more.
    constexpr std::size_t kLeast = std::size_t{1} << 20;
    const std::size_t budget = 4 * (baseline.size() + current.size()) + kLeast;
    Comparison comparison{budget};
    comparison.grammars(*before, *after);
    if (comparison.over_budget()) {
      return CompatError{Cause::TooManyChanges, "the differences would take more than " +
                                                    std::to_string(budget >> 20) +
                                                    " MiB to report"};
    }
    return std::move(comparison.changes);
  } catch (...) {
    return CompatError{Cause::OutOfMemory, "out of memory"};
  }
}

std::string changes_json(const std::vector<GrammarChange>& changes, std::string_view baseline,
                         std::string_view current) {
  std::size_t breaking = 0;
  for (const GrammarChange& change : changes) breaking += change.breaking() ? 1 : 0;
  std::string out;
  {
    JsonObject report{out};
    report.key("schema_version") += "1";
    report.text("baseline", baseline);
    std::string& compared = report.key("current");
    if (current.empty()) {
      compared += "null";
    } else {
      append_json_string(compared, current);
    }
    report.key("breaking") += std::to_string(breaking);
    report.key("compatible") += std::to_string(changes.size() - breaking);
    std::string& list = report.key("changes");
    list += '[';
    for (std::size_t i = 0; i < changes.size(); ++i) {
      list += i == 0 ? "\n" : ",\n";  // a change a line
      const GrammarChange& change = changes[i];
      JsonObject item{list};
      item.text("code", name_of(change.code));
      item.text("severity", change.breaking() ? "breaking" : "compatible");
      item.texts("command_path", change.path);
      std::string& argument = item.key("argument");
      if (change.argument.empty()) {
        argument += "null";
      } else {
        append_json_string(argument, change.argument);
      }
      write_value(item.key("before"), change.before);
      write_value(item.key("after"), change.after);
      item.text("what", change.what);
    }
    list += changes.empty() ? "]" : "\n]";
  }
  out += '\n';
  return out;
}

std::string changes_text(const std::vector<GrammarChange>& changes, std::string_view baseline) {
  std::size_t breaking = 0;
  std::string out;
  for (const GrammarChange& change : changes) {
    breaking += change.breaking() ? 1 : 0;
    out += change.breaking() ? "breaking    " : "compatible  ";
    append_escaped(out, change.where, false);
    out += ": ";
    append_escaped(out, change.what, false);
    out.append(" (").append(name_of(change.code)).append(")\n");
  }
  const std::size_t compatible = changes.size() - breaking;
  out += std::to_string(breaking) + " breaking, " + std::to_string(compatible) +
         " compatible change" + (compatible == 1 ? "" : "s") + " against ";
  append_escaped(out, baseline, false);
  return out += "\n";
}

}  // namespace cmdline::generate
