#include "generate/grammar_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"

namespace cmdline::generate::detail {
namespace {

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
    if (rule.name == name && rule.kind != ValueKind::Own) return rule.kind;
  }
  return std::nullopt;
}

// The members of each object of the layout, every one required, as the schema has them.
constexpr std::string_view kDocumentMembers[] = {"schema_version", "program", "version", "root"};
constexpr std::string_view kCommandMembers[] = {"word",
                                                "about",
                                                "hidden",
                                                "aliases",
                                                "subcommand_required",
                                                "help_when_empty",
                                                "arguments",
                                                "commands",
                                                "positionals_or_subcommand",
                                                "options_first",
                                                "external_subcommands",
                                                "old_style_letters",
                                                "heading"};
// The command's members from this one on are written only where they hold something.
constexpr std::size_t kFirstOptionalCommandMember = 8;
constexpr std::string_view kAliasMembers[] = {"word", "shown"};
constexpr std::string_view kArgumentMembers[] = {
    "id",         "form",          "long",         "short",       "value_name",     "value_kind",
    "required",   "default",       "list",         "takes_rest",  "conflicts_with", "help",
    "choices",    "many",          "counted",      "global",      "least",          "most",
    "bare_value", "attached_only", "least_values", "most_values", "until_option",   "value_names",
    "delimiter",  "last_wins",     "most_times",   "env",         "names",          "hidden",
    "negatable",  "heading"};
constexpr std::string_view kNameMembers[] = {"name", "shown"};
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
        return named_in(name, kDocumentMembers, kCommandMembers, kAliasMembers, kArgumentMembers,
                        kNameMembers);
      };
      return each_of(kDocumentMembers, listed) && each_of(kCommandMembers, listed) &&
             each_of(kAliasMembers, listed) && each_of(kArgumentMembers, listed) &&
             each_of(kNameMembers, listed) && each_of(kComparedFields, read) &&
             each_of(kIgnoredFields, read);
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
        case 1:
          return text(out.program, "program");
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
    std::string why = "\"";  // appended: g++ 12 at -O3 misreads a literal put before a string
    why.append(name).append("\" is not of the expected type");
    return shape_here(why);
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
  // A count of words or times, a whole number that fits 32 bits; with `null_for_any`, null
  // stands for no bound (kAnyCount).
  bool count(std::uint32_t& out, std::string_view name, bool null_for_any = false) {
    JsonValue::Type type{};
    if (!in_.peek(type)) return false;
    if (null_for_any && type == JsonValue::Type::Null) {
      out = cmdline::kAnyCount;
      return in_.null();
    }
    if (!member_is(JsonValue::Type::Number, name)) return false;
    std::string digits;
    if (!in_.number(digits)) return false;
    const auto value = parse_unsigned(digits, 0xFFFFFFFE);
    if (!value) return shape_here("\"" + std::string{name} + "\" must be a count");
    out = static_cast<std::uint32_t>(*value);
    return true;
  }

  // The members of an object, each read by `read(index in names)`; all must be there, once.
  template <std::size_t N, class Read>
  bool object(const std::string_view (&names)[N], Read&& read, std::string_view what,
              std::size_t first_optional = N) {
    static_assert(N <= 64);
    if (!in_.open_object()) return false;
    std::uint64_t seen = 0;
    std::string name;
    while (in_.next_member(name)) {
      const std::size_t index = index_of(names, name);
      if (index == N) return shape_here("unknown member \"" + excerpt(name) + "\"");
      if ((seen >> index & 1U) != 0) return in_.fail_at_last(member_given_twice(name));
      seen |= std::uint64_t{1} << index;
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

  // A heading: a non-empty text, since an argument or command without one writes none.
  bool heading(std::string& out) {
    if (!text(out, "heading")) return false;
    return !out.empty() || shape_here("\"heading\" must not be empty: leave it out for none");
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
          return array("aliases", [&] {
            bool shown = false;
            const bool read = alias(out.aliases.emplace_back(), shown);
            out.aliases_shown.push_back(shown);
            return read;
          });
        case 4:
          return flag(out.subcommand_required, "subcommand_required");
        case 5:
          return flag(out.help_when_empty, "help_when_empty");
        case 6:
          return array("arguments", [&] { return argument(out.args.emplace_back(), pending_); });
        case 7:
          return array("commands", [&] { return command(out.commands.emplace_back()); });
        case 8:
          return flag(out.positionals_or_subcommand, "positionals_or_subcommand");
        case 9:
          return flag(out.options_first, "options_first");
        case 10:
          return flag(out.external_subcommands, "external_subcommands");
        case 11:
          return flag(out.old_style_letters, "old_style_letters");
        default:
          return heading(out.heading);
      }
    };
    std::string pending_above = std::move(pending_);
    pending_.clear();
    const bool read_whole =
        object(kCommandMembers, read, "", kFirstOptionalCommandMember) && settled(out);
    pending_ = std::move(pending_above);
    words_.pop_back();
    return read_whole;
  }

  bool alias(std::string& out, bool& shown) {
    if (!is(JsonValue::Type::Object, "an alias is not an object")) return false;
    const auto read = [&](std::size_t member) {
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
    // The name its values are shown by, as written; the id's when the file gives none.
    const auto shown_value_name = [&] {
      out.value_name = value_name.value_or("");
      return true;
    };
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
        case 15:
          return flag(out.global, "global");
        case 16:
          return optional_text(out.least, "least");
        case 17:
          return optional_text(out.most, "most");
        case 18:
          return optional_text(out.bare_value, "bare_value");
        case 19:
          return flag(out.attached_only, "attached_only");
        case 20:
          return count(out.least_values, "least_values");
        case 21:
          return count(out.most_values, "most_values", true);
        case 22:
          return flag(out.until_option, "until_option");
        case 23:
          return array("value_names", [&] {
            return is(JsonValue::Type::String, "a value name is not a string") &&
                   in_.string(out.value_names.emplace_back());
          });
        case 24:
          return optional_text(out.delimiter, "delimiter");
        case 25:
          return flag(out.last_wins, "last_wins");
        case 26:
          return count(out.most_times, "most_times");
        case 27:
          return optional_text(out.env, "env");
        case 28:
          return array("names", [&] {
            if (!is(JsonValue::Type::Object, "a name is not an object")) return false;
            std::string& name = out.other_names.emplace_back();
            bool shown = false;
            const auto member = [&](std::size_t at) {
              return at == 0 ? text(name, "name") : flag(shown, "shown");
            };
            const bool read = object(kNameMembers, member, "name: ");
            out.other_names_shown.push_back(shown);
            return read;
          });
        case 29:
          return flag(out.hidden, "hidden");
        case 30:
          return flag(out.negatable, "negatable");
        default:
          return heading(out.heading);
      }
    };
    const bool read_whole = object(kArgumentMembers, read, "", kFirstOptionalArgumentMember) &&
                            shown_value_name() && sound(out, form, long_name, short_name, kind);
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
      // Any other name that a kind of one's own may have is one.
      if (!out.kind && sound_kind_name(*kind)) {
        out.kind = ValueKind::Own;
        out.own_kind = *kind;
      }
      if (!out.kind) return shape_here("unknown value kind \"" + excerpt(*kind) + "\"");
    }
    const bool named = out.form != ArgForm::Positional;
    if (!named && (long_name || short_name)) {
      return shape_here("\"long\" and \"short\" must be null for a positional");
    }
    // Names as the layout writes them; what a name may hold is the declaration check's.
    // A long name after "--", one dash or '+', or none beside a short name.
    const auto written = [](const std::string& name) {
      return (name.starts_with("--") && name.size() > 2) ||
             (name.starts_with("-") && name.size() > 2 && name[1] != '-') ||
             (name.starts_with("+") && name.size() > 1);
    };
    if (named && (long_name ? !written(*long_name) : !short_name)) {
      return shape_here("\"long\" must be \"--\" and a name for an option or flag");
    }
    if (short_name && (short_name->size() != 2 || (*short_name)[0] != '-')) {
      return shape_here("\"short\" must be null, or \"-\" and one character");
    }
    if (out.form == ArgForm::Flag && out.kind) {
      return shape_here("\"value_kind\" must be null for a flag, which takes no value");
    }
    if (out.form != ArgForm::Flag && !out.kind) {
      return shape_here("\"value_kind\" must name a kind for an argument that takes a value");
    }
    // What a declaration may not say (a required flag, a list of numbers taking the rest of
    // the line, a choice twice, ...) is the declaration check's to refuse, as for a table: the
    // tree the file declares is held to it once read (grammar_tree.hpp).
    for (const auto* bound : {&out.least, &out.most}) {
      if (*bound && (!out.kind || rule_of(*out.kind).number == NumberForm::None ||
                     !value_of_kind(*out.kind, **bound))) {
        return shape_here("\"least\" and \"most\" must be numbers of the argument's kind");
      }
    }
    if (out.negatable && (out.form != ArgForm::Flag || out.counted)) {
      return shape_here("\"negatable\" is for a flag of one time");
    }
    if (out.env && (out.form == ArgForm::Flag || out.takes_rest || out.many || out.env->empty() ||
                    out.env->find_first_of(std::string_view{"=\0", 2}) != std::string::npos)) {
      return shape_here("\"env\" must name a variable, for an argument of one value");
    }
    if (out.least && out.most &&
        compare_numbers(bound_of(*out.kind, out.least), bound_of(*out.kind, out.most)) > 0) {
      return shape_here("\"least\" is above \"most\"");
    }
    if (!shaped_soundly(out)) return false;
    out.long_name = long_name.value_or("");
    out.short_name = short_name.value_or("");
    return true;
  }

  // How the values are given and repeats taken agree with each other and the form, as a
  // declaration check holds them.
  bool shaped_soundly(const ArgInfo& out) {
    const bool option = out.form == ArgForm::Option;
    const bool several = out.least_values != 1 || out.most_values != 1 || out.until_option;
    if (out.bare_value && (!option || several || out.attached_only || out.delimiter)) {
      return shape_here("\"bare_value\" is for an option of one value each time");
    }
    if (out.attached_only && (!option || several)) {
      return shape_here("\"attached_only\" is for an option of one value each time");
    }
    if (several && (!option || out.most_values == 0 || out.least_values > out.most_values ||
                    (!out.until_option && out.least_values == 0) || out.default_value)) {
      return shape_here(
          "\"least_values\" and \"most_values\" must be a least no greater than "
          "the most, for an option without a default");
    }
    if (out.delimiter && (!option || out.delimiter->size() != 1 || out.default_value)) {
      return shape_here("\"delimiter\" must be one character, for an option without a default");
    }
    if (out.last_wins && (out.many || out.counted || several || out.delimiter || !option)) {
      if (!(out.form == ArgForm::Flag && !out.counted && !out.many)) {
        return shape_here("\"last_wins\" is for an argument that neither collects nor counts");
      }
    }
    if (out.most_times != 0 && !(out.many || out.counted || out.last_wins)) {
      return shape_here("\"most_times\" is for an argument that may be given again");
    }
    return true;
  }

  // The conflicts of the command's arguments found by id, now that every id is known. One that
  // names no argument, the argument itself or one twice, like an id or a name given twice, is
  // the declaration check's to refuse: it is left out here.
  bool settled(CommandInfo& command) {
    std::unordered_map<std::string_view, std::uint32_t> by_id;
    for (std::uint32_t i = 0; i < command.args.size(); ++i) by_id.emplace(command.args[i].id, i);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < command.args.size(); ++i) {
      ArgInfo& arg = command.args[i];
      arg.conflicts.reserve(arg.conflicts_named);
      std::unordered_set<std::string_view> named;
      bool repeated = false;
      for (std::uint32_t n = 0; n < arg.conflicts_named; ++n) {
        std::uint32_t length = 0;
        std::memcpy(&length, pending_.data() + at, sizeof length);
        const std::string_view id = std::string_view{pending_}.substr(at + sizeof length, length);
        at += sizeof length + length;
        const auto found = by_id.find(id);
        if (found != by_id.end() && found->second != i) arg.conflicts.push_back(found->second);
        // As named, but a name given again kept once: enough for the check to refuse it, and
        // a hostile file naming one id a million times is not held a million times.
        const bool again = !named.insert(id).second;
        if (!again || !repeated) arg.conflicting_ids.emplace_back(id);
        repeated = repeated || again;
      }
      std::sort(arg.conflicts.begin(), arg.conflicts.end());
      arg.conflicts.erase(std::unique(arg.conflicts.begin(), arg.conflicts.end()),
                          arg.conflicts.end());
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

}  // namespace

Expected<GrammarInfo, std::string> read_grammar(std::string_view text) {
  Reader reader{text};
  GrammarInfo grammar;
  if (reader.grammar(grammar)) return grammar;
  if (!reader.fault()) return not_json(reader.error());
  if (reader.schema_version_read()) return *reader.fault();
  if (const auto problem = layout_problem(text)) return *problem;
  return *reader.fault();
}

Bound bound_of(ValueKind kind, const std::optional<std::string>& text, bool least) {
  const ValueKindRule& rule = rule_of(kind);
  if (!text) return least ? rule.least : rule.most;
  return Bound{rule.number, value_of_kind(kind, *text).value_or(0)};
}

}  // namespace cmdline::generate::detail
