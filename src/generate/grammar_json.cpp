#include "generate/grammar_json.hpp"

#include <optional>

#include "cmdline/help.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/json.hpp"

namespace cmdline {

std::string_view json_name(ArgForm form) noexcept {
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

std::string_view json_name(ValueKind kind) noexcept {
  return rule_of(kind).name;
}

namespace {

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
  w.string(json_name(arg.form));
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

}  // namespace cmdline
