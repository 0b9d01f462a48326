// Grammars written by hand in the layout grammar_json() writes: one command and the arguments
// given, for the compatibility tests and benchmarks. (Texts are built by appending: g++ 12
// misreads "literal" + std::string under -O3 as an overlapping copy.)
#pragma once

#include <string>

namespace kite_tests {

// A grammar whose only command, "t", has the arguments `arguments` (JSON objects, comma-joined).
inline std::string one_command_grammar(const std::string& arguments) {
  std::string out = R"({"schema_version": 1, "program": "t", "version": null, "root": {"word": "t",
           "about": "", "hidden": false, "aliases": [], "subcommand_required": false,
           "help_when_empty": false, "arguments": [)";
  out.append(arguments).append(R"(], "commands": []}})");
  return out;
}

inline std::string positional_json(const std::string& id, bool required) {
  std::string out = R"({"id": ")";
  out.append(id).append(R"(", "form": "positional", "long": null, "short": null,
         "value_name": "X", "value_kind": "text", "required": )");
  out.append(required ? "true" : "false").append(R"(, "default": null, "list": false,
         "takes_rest": false, "conflicts_with": [], "help": ""})");
  return out;
}

// A flag whose long name is "--" and `long_name`, or its id.
inline std::string flag_json(const std::string& id, const std::string& conflicts = "",
                             const std::string& long_name = "") {
  std::string out = R"({"id": ")";
  out.append(id).append(R"(", "form": "flag", "long": "--)");
  out.append(long_name.empty() ? id : long_name);
  out.append(R"(", "short": null, "value_name": null, "value_kind": null, "required": false,
         "default": null, "list": false, "takes_rest": false, "conflicts_with": [)");
  out.append(conflicts).append(R"(], "help": ""})");
  return out;
}

inline std::string option_json(const std::string& id) {
  std::string out = R"({"id": ")";
  out.append(id).append(R"(", "form": "option", "long": "--)").append(id);
  out.append(R"(", "short": null, "value_name": "V", "value_kind": "text", "required": false,
         "default": null, "list": false, "takes_rest": false, "conflicts_with": [], "help": ""})");
  return out;
}

// A grammar whose root, "t", has the subcommands `commands` and the arguments `arguments` (JSON
// objects, comma-joined).
inline std::string commands_grammar(const std::string& commands,
                                    const std::string& arguments = "") {
  std::string out = R"({"schema_version": 1, "program": "t", "version": null, "root": {"word": "t",
           "about": "", "hidden": false, "aliases": [], "subcommand_required": false,
           "help_when_empty": false, "arguments": [)";
  out.append(arguments).append(R"(], "commands": [)");
  out.append(commands).append("]}}");
  return out;
}

// `grammar` declaring the version `version` (it declared none).
inline std::string with_version(std::string grammar, const std::string& version) {
  const std::string none = R"("version": null)";
  std::string declared = R"("version": ")";
  declared.append(version).push_back('"');
  grammar.replace(grammar.find(none), none.size(), declared);
  return grammar;
}

// A command with the word, aliases (JSON objects) and arguments given.
inline std::string command_json(const std::string& word, const std::string& aliases = "",
                                const std::string& arguments = "") {
  std::string out = R"({"word": ")";
  out.append(word).append(R"(", "about": "", "hidden": false, "aliases": [)").append(aliases);
  out.append(R"(], "subcommand_required": false, "help_when_empty": false, "arguments": [)");
  out.append(arguments).append(R"(], "commands": []})");
  return out;
}

inline std::string alias_json(const std::string& word) {
  std::string out = R"({"word": ")";
  out.append(word).append(R"(", "shown": true})");
  return out;
}

// `count` optional positionals p0, p1, ...
inline std::string many_positionals(int count) {
  std::string arguments;
  for (int i = 0; i < count; ++i) {
    if (i > 0) arguments += ",";
    std::string id = "p";
    id += std::to_string(i);
    arguments += positional_json(id, false);
  }
  return arguments;
}

}  // namespace kite_tests
