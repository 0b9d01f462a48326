/*
 * Writes the JSON documents that tell what became of a command line. A document from a parse gives
 * the outcome and each word's role, then one of three parts: the parsed fields, the help or
 * version request, or the error. A refusal has the same frame with no words and an error supplied
 * by the caller. The writers append to one shared string through nested JsonObjects, so an inner
 * object has to end before its parent gets the next key. For errors, properties_of() first
 * translates the arguments concerned into the property names a tool's caller knows, and
 * summary_of() puts the same facts into one sentence.
 */
#include "generate/parse_document.hpp"

#include <unordered_map>

#include "cmdline/help.hpp"
#include "cmdline/names.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"
#include "generate/tool_schema.hpp"

namespace cmdline::generate {
namespace {

// Writes one object per word, in the order of the line. The members command, arguments, bytes and
// value_attached are left out when they have nothing to say, so a reader must take a missing one
// as empty or false.
void write_words(JsonObject& document, std::span<const std::string> words,
                 const WordAccount& account) {
  std::string& out = document.key("words");
  out += '[';
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ',';
    JsonObject word{out};
    word.text("word", words[i]);
    if (!is_valid_utf8(words[i])) {
      // The word's text shows U+FFFD for what is not UTF-8; its bytes keep it exactly.
      std::string hex;
      // The cast keeps a byte above 0x7F from turning negative where char is signed; each byte
      // gives two hex digits.
      for (const char c : words[i]) append_hex(hex, static_cast<unsigned char>(c), 2);
      word.text("bytes", hex);
    }
    // The account may be shorter than the line; the words past its end get a default reading, so
    // every word is still listed.
    const WordReading reading = i < account.size() ? account[i] : WordReading{};
    word.text("role", name_of(reading.role));
    if (!reading.command.empty()) word.text("command", reading.command);
    if (!reading.arguments.empty()) word.texts("arguments", reading.arguments);
    if (reading.value_attached) word.key("value_attached") += "true";
  }
  out += ']';
}

// The switch names each source and has no default label, so a compiler can warn when a new one is
// added. Absent leaves the switch for the return at the end.
std::string_view source_name(ValueSource source) {
  switch (source) {
    case ValueSource::Given:
      return "given";
    case ValueSource::Default:
      return "default";
    case ValueSource::Environment:
      return "environment";
    case ValueSource::Absent:
      break;
  }
  return "absent";
}

// A list's values as an array of strings: a list that takes the rest of the line, and an
// argument given many times (its default as one value, when it has one).
void write_list(std::string& out, const auto& items) {
  out += '[';
  bool first = true;
  for (const std::string_view item : items) {
    if (!first) out += ',';
    first = false;
    append_json_string(out, item);
  }
  out += ']';
}

// The order of the tests decides the JSON type. Counting is tested before the flag form, so a
// counted argument gives a number and not true or false, and the two list forms come before the
// single values.
void write_value(std::string& out, const CommandMatch& command, std::size_t index) {
  const Arg& arg = command.command().arg_list[index];
  if (arg.is_counted) {
    out += std::to_string(command.count(index));
  } else if (arg.form == ArgForm::Flag) {
    // A flag without a value is written as false, so a flag's value is never null.
    out += command.flag(index).value_or(false) ? "true" : "false";
  } else if (arg.takes_rest) {
    write_list(out, command.list(index));
  } else if (arg.takes_many) {
    write_list(out, command.values(index));
  } else if (const auto number = command.number(index)) {
    // As its kind reads the bits: signed, or a double.
    out += number_text(Bound{rule_of(arg.kind).number, *number});
  } else if (const auto text = command.text(index)) {
    append_json_string(out, *text);
  } else {
    // Reached when the argument has neither a number nor a text to show.
    out += "null";
  }
}

void write_parsed(JsonObject& document, const Matches& matches, std::string_view record) {
  JsonObject parsed{document.key("parsed")};
  std::vector<std::string_view> path;
  std::vector<const Command*> commands;
  for (std::size_t level = 0; level < matches.depth(); ++level) {
    commands.push_back(&matches.level(level).command());
    // Level 0 is the root, which stays out of the path: for a match two levels below it, the path
    // has two words.
    if (level > 0) path.push_back(matches.level(level).command().word);
  }
  parsed.texts("command_path", path);
  // An empty record means that none was named, and it is written as null rather than as an empty
  // string.
  if (record.empty()) {
    parsed.key("record") += "null";
  } else {
    parsed.text("record", record);
  }
  // Keyed by the argument's address, which works because the commands gathered above are the very
  // ones the fields are read from below. A copy of a command would find nothing here.
  std::unordered_map<const Arg*, std::string> properties;
  for (ToolArgument& argument : arguments_along(commands)) {
    properties.emplace(argument.arg, std::move(argument.property));
  }
  std::string& out = parsed.key("fields");
  out += '[';
  bool first = true;
  for (std::size_t level = 0; level < matches.depth(); ++level) {
    const CommandMatch& command = matches.level(level);
    // The position in arg_list is also the index under which the match keeps the argument's value
    // and source, so both must be read with the same index.
    for (std::size_t index = 0; index < command.command().arg_list.size(); ++index) {
      if (!first) out += ',';
      first = false;
      JsonObject field{out};
      const Arg& arg = command.command().arg_list[index];
      field.text("name", arg.id);
      // An argument that arguments_along() did not list gets an empty string here, as operator[]
      // adds the missing entry.
      field.text("property", properties[&arg]);
      field.key("level") += std::to_string(level);
      write_value(field.key("value"), command, index);
      field.text("source", source_name(command.at(index).source));
    }
  }
  out += ']';
}

void write_request(JsonObject& document, const Error& error) {
  JsonObject request{document.key("request")};
  request.text("code", error.code());
  request.text("kind", name_of(error.kind));
  request.text("text", error.message);
  request.texts("command_path", error.command_words);
}

// The code and kind are passed separately from the error, so that refused_document() can report
// its own while using the error for the remaining facts.
void write_error(JsonObject& document, const Error& error, std::string_view code, ErrorKind kind,
                 const ErrorProperties& properties) {
  JsonObject failure{document.key("error")};
  failure.text("code", code);
  failure.text("kind", name_of(kind));
  failure.text("message", error.message);
  failure.text("argument_id", error.argument_id);
  failure.text("argument", error.argument);
  failure.text("property", properties.property);
  failure.text("other_argument", error.other_argument);
  failure.text("other_property", properties.other_property);
  failure.text("word", error.word);
  failure.text("suggestion", error.suggestion);
  failure.texts("missing", error.missing);
  failure.texts("missing_properties", properties.missing);
  failure.text("usage", error.usage);
  failure.text("program", error.program);
  failure.texts("command_path", error.command_words);
}

// The commands from `root` down the declared words `words`, as far as they lead.
std::vector<const Command*> path_of(const Command& root, std::span<const std::string> words) {
  // The root is there from the start, so the path is never empty and back() is valid. With the
  // words "a", "b" and "c", where "b" has no subcommand "c", the result is the root, a and b. The
  // pointers lead into the given tree and hold only as long as it does.
  std::vector<const Command*> path{&root};
  for (const std::string& word : words) {
    const Command* next = nullptr;
    for (const Command& sub : path.back()->subcommand_list) {
      if (sub.word == word) next = &sub;
    }
    if (next == nullptr) break;
    path.push_back(next);
  }
  return path;
}

std::string_view outcome_of(const Error* error) {
  if (error == nullptr) return "parsed";
  // Tested before is_request(), so that a version request keeps its own outcome and is not
  // reported as help.
  if (error->kind == ErrorKind::VersionRequested) return "version";
  if (error->is_request()) return "help";
  return "failed";
}

}  // namespace

ErrorProperties properties_of(const Command& root, const Error& error) {
  ErrorProperties properties;
  // An error that concerns no argument needs no names, so the walk down the tree is skipped.
  if (error.argument_id.empty() && error.other_argument.empty() && error.missing.empty()) {
    return properties;
  }
  const std::vector<const Command*> path = path_of(root, error.command_words);
  const std::vector<ToolArgument> arguments = arguments_along(path);
  // Nearest command first, as arguments_along() lists them.
  const auto shown_as = [&](std::string_view shown) -> std::string {
    for (const ToolArgument& argument : arguments) {
      // The other and missing arguments are known to the error only by the name it displays, so
      // they are compared by that name; the main argument is found by its id below.
      if (display_name(*argument.arg) == shown) return argument.property;
    }
    return {};
  };
  for (const ToolArgument& argument : arguments) {
    if (!error.argument_id.empty() && argument.arg->id == error.argument_id) {
      properties.property = argument.property;
      // Stops at the first match, so when commands on the path share an id, the nearest one gives
      // the name.
      break;
    }
  }
  if (!error.other_argument.empty()) properties.other_property = shown_as(error.other_argument);
  // A name that is not found still adds an empty string, so each entry keeps the same position as
  // in error.missing.
  for (const std::string& missing : error.missing) properties.missing.push_back(shown_as(missing));
  return properties;
}

std::string summary_of(const Error& error, const ErrorProperties& properties) {
  std::string out = error.message;
  std::vector<std::string_view> named;
  if (!properties.property.empty()) named.push_back(properties.property);
  if (!properties.other_property.empty()) named.push_back(properties.other_property);
  for (const std::string& missing : properties.missing) {
    // Drops the empty entries for names not found, and a missing argument that is already named as
    // the main one.
    if (!missing.empty() && missing != properties.property) named.push_back(missing);
  }
  if (!named.empty()) {
    // With the properties "a" and "b", the message is followed by (properties 'a', 'b'); with "a"
    // alone, by (property 'a').
    out += named.size() == 1 ? " (property " : " (properties ";
    for (std::size_t i = 0; i < named.size(); ++i) {
      out += concat(i == 0 ? "" : ", ", "'", named[i], "'");
    }
    out += ')';
  }
  if (!error.suggestion.empty()) out += concat("; did you mean '", error.suggestion, "'?");
  return out;
}

// A null error means the parse succeeded, and only then are the matches and the record read.
std::string parse_document(const Command& root, std::span<const std::string> words,
                           const WordAccount& account, const Matches& matches, const Error* error,
                           std::string_view record) {
  std::string out;
  {
    JsonObject document{out};
    document.key("schema_version") += std::to_string(kParseSchemaVersion);
    document.text("outcome", outcome_of(error));
    write_words(document, words, account);
    if (error == nullptr) {
      write_parsed(document, matches, record);
    } else if (error->is_request()) {
      write_request(document, *error);
    } else {
      write_error(document, *error, error->code(), error->kind, properties_of(root, *error));
    }
  }
  out += '\n';
  return out;
}

// Runs the parse itself and passes on what match() filled in. No record is named, so that member
// comes out as null.
std::string parse_document(const Command& root, std::span<const std::string> words) {
  WordAccount account;
  Matches matches;
  const auto error = match(root, words, matches, &account);
  return parse_document(root, words, account, matches, error ? &*error : nullptr, {});
}

std::string refused_document(const Error& facts, std::string_view code, ErrorKind kind,
                             const ErrorProperties& properties) {
  std::string out;
  {
    JsonObject document{out};
    document.key("schema_version") += std::to_string(kParseSchemaVersion);
    document.text("outcome", "refused");
    // No command line was parsed, but the member stays as an empty array, so a reader finds words
    // in every document.
    document.key("words") += "[]";
    write_error(document, facts, code, kind, properties);
  }
  out += '\n';
  return out;
}

}  // namespace cmdline::generate
