// A command line and the tool call it stands for are read alike: every line that parses, called
// as its tool with the arguments it gave, parses to the same record with the same sources; every
// line that fails in a way a call can express (a required argument missing, two that exclude
// each other, a value its kind refuses) fails with the same code when called. The lines: the
// suite's vectors and the fuzzing corpus (fuzz/corpus), and lines made from the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"
#include "generate/mcp_server.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"
#include "tools/kite_record.hpp"

namespace {

using cmdline::generate::JsonValue;
using Words = std::vector<std::string>;

const cmdline::Command& kite_root() {
  return kite::cli::root_command();
}

// The suite's vectors and every line the fuzzer kept: words split at NUL bytes.
std::vector<Words> corpus_lines() {
  std::vector<Words> lines;
  for (const auto& entry :
       std::filesystem::directory_iterator{std::string{SOURCE_DIR} + "/fuzz/corpus"}) {
    std::ifstream in{entry.path(), std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Words words;
    std::istringstream split{bytes.str()};
    for (std::string word; std::getline(split, word, '\0');) words.push_back(word);
    if (!words.empty()) lines.push_back(std::move(words));
  }
  return lines;
}

// A value a line can give an argument of this shape; `variant` picks among several.
std::string sample_value(const cmdline::Arg& arg, int variant) {
  switch (cmdline::generate::shape_of(arg).value) {
    case cmdline::generate::ArgumentShape::Json::WholeNumber:
      return variant == 0 ? "42" : variant == 1 ? "+007" : "4294967295";
    case cmdline::generate::ArgumentShape::Json::String:
      if (arg.kind == cmdline::ValueKind::Path) return variant == 0 ? "dir/file" : "-";
      return variant == 0 ? "v" : variant == 1 ? "-dash" : "two words";
    case cmdline::generate::ArgumentShape::Json::Number:
      return variant == 0 ? "0.5" : variant == 1 ? "-1e3" : "7";
    case cmdline::generate::ArgumentShape::Json::Boolean:
      break;
  }
  return "";
}

// A command line for `tool` that gives the arguments in `given`, with `values` (by id) where
// set and samples elsewhere; options spelled in turn as "--name value", "--name=value" and
// "-s value".
Words line_for(const cmdline::generate::Tool& tool, const std::vector<const cmdline::Arg*>& given,
               const std::map<std::string_view, std::string>& values, int variant) {
  Words words{"kite"};
  for (std::size_t level = 1; level < tool.path.size(); ++level) {
    words.emplace_back(tool.path[level]->word);
  }
  Words positionals;
  int spelling = variant;
  for (const cmdline::Arg* arg : given) {
    const auto set = values.find(arg->id);
    const std::string value = set != values.end() ? set->second : sample_value(*arg, variant);
    if (arg->form == cmdline::ArgForm::Flag) {
      words.push_back(cmdline::generate::concat("--", cmdline::long_name(*arg)));
    } else if (arg->is_named()) {
      const int form = spelling++ % 3;
      if (form == 2 && arg->short_name != '\0') {
        words.push_back(std::string{"-"} + arg->short_name);
        words.push_back(value);
      } else if (form == 0 && (value.empty() || value[0] != '-')) {
        words.push_back(cmdline::generate::concat("--", cmdline::long_name(*arg)));
        words.push_back(value);
      } else {
        words.push_back(cmdline::generate::concat("--", cmdline::long_name(*arg), "=", value));
      }
    } else {
      positionals.push_back(value);
      if (arg->takes_rest) positionals.push_back("--also-a-value");
    }
  }
  if (!positionals.empty()) {
    words.emplace_back("--");
    words.insert(words.end(), positionals.begin(), positionals.end());
  }
  return words;
}

bool is_required(const cmdline::Arg& arg) {
  return arg.is_required && !arg.default_text;
}

// Lines made from the tables for every tool of kite: each argument given, the least that
// parses, each required argument left out, each pair that excludes each other, and each number
// past its bound or not a number.
std::vector<Words> table_lines() {
  std::vector<Words> lines;
  for (const cmdline::generate::Tool& tool : cmdline::generate::tools_of(kite_root())) {
    const auto& args = tool.command().arg_list;
    std::vector<const cmdline::Arg*> required;
    for (const cmdline::Arg& arg : args) {
      if (is_required(arg)) required.push_back(&arg);
    }
    for (int variant = 0; variant < 3; ++variant) {
      std::vector<const cmdline::Arg*> all;
      for (const cmdline::Arg& arg : args) {
        bool excluded = false;
        for (const cmdline::Arg* other : all) excluded |= cmdline::excludes_each_other(arg, *other);
        if (!excluded) all.push_back(&arg);
      }
      lines.push_back(line_for(tool, all, {}, variant));
    }
    lines.push_back(line_for(tool, required, {}, 0));
    for (const cmdline::Arg* left_out : required) {
      std::vector<const cmdline::Arg*> rest;
      for (const cmdline::Arg* arg : required) {
        if (arg != left_out) rest.push_back(arg);
      }
      lines.push_back(line_for(tool, rest, {}, 0));
    }
    for (const cmdline::Arg& a : args) {
      for (const cmdline::Arg& b : args) {
        if (&a < &b && cmdline::excludes_each_other(a, b)) {
          auto both = required;
          both.push_back(&a);
          both.push_back(&b);
          lines.push_back(line_for(tool, both, {}, 1));
        }
      }
      if (cmdline::generate::shape_of(a).value ==
          cmdline::generate::ArgumentShape::Json::WholeNumber) {
        for (const char* bad : {"18446744073709551616", "4294967296", "12x", ""}) {
          auto with = required;
          if (!is_required(a)) with.push_back(&a);
          lines.push_back(line_for(tool, with, {{a.id, bad}}, 1));
        }
      }
    }
  }
  return lines;
}

// A server for kite, initialized, that answers calls with their documents.
class KiteServer {
 public:
  KiteServer() {
    server_.answer(R"({"jsonrpc":"2.0","id":0,"method":"initialize",
                       "params":{"protocolVersion":"2025-06-18"}})");
  }
  // The result of calling `tool` with `arguments`; null with a failure when it is refused.
  JsonValue call(const cmdline::generate::Tool& tool, const std::string& arguments) {
    std::string request = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":)";
    cmdline::generate::append_json_string(request, tool.name);
    request += R"(,"arguments":)" + arguments + "}}";
    auto response = cmdline::generate::read_json(server_.answer(request));
    if (!response || response->find("result") == nullptr) {
      ADD_FAILURE() << request << " was refused";
      return {};
    }
    return *response->find("result");
  }

 private:
  cmdline::generate::ToolServer server_{{kite_root(), "kite", "1", kite::tools::kite_parse}};
};

const cmdline::generate::Tool* tool_at(const std::vector<cmdline::generate::Tool>& tools,
                                       const JsonValue& path) {
  for (const cmdline::generate::Tool& tool : tools) {
    bool same = tool.path.size() == path.items.size() + 1;
    for (std::size_t i = 0; same && i < path.items.size(); ++i) {
      same = tool.path[i + 1]->word == path.items[i].text;
    }
    if (same) return &tool;
  }
  return nullptr;  // a hidden command, or one that runs nothing
}

const cmdline::generate::ToolArgument* argument_with_id(const cmdline::generate::Tool& tool,
                                                        std::string_view id) {
  for (const cmdline::generate::ToolArgument& argument : tool.arguments) {
    if (argument.arg->id == id) return &argument;  // the nearest level's comes first
  }
  return nullptr;
}

// The arguments object a call gives, built up one argument at a time.
class Arguments {
 public:
  void set(const cmdline::generate::ToolArgument& argument, const std::string& json_value) {
    if (argument.arg->takes_rest) {
      lists_[argument.property].push_back(json_value);
    } else {
      values_[argument.property] = json_value;
    }
  }
  void set_word(const cmdline::generate::ToolArgument& argument, std::string_view word) {
    std::string value;
    cmdline::generate::append_json_string(value, word);
    set(argument, value);
  }
  std::string json() const {
    std::string out;
    {
      cmdline::generate::JsonObject object{out};
      for (const auto& [name, value] : values_) object.key(name) += value;
      for (const auto& [name, items] : lists_) {
        std::string& list = object.key(name);
        list += '[';
        for (std::size_t i = 0; i < items.size(); ++i) list += (i > 0 ? "," : "") + items[i];
        list += ']';
      }
    }
    return out;
  }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, std::vector<std::string>> lists_;
};

// The arguments a parsed line gave: flags as true, numbers as JSON integers (or, with
// `numbers_as_text`, as their digits), lists as arrays; defaults are left to the call.
std::string arguments_of(const cmdline::generate::Tool& tool, const cmdline::Matches& matches,
                         bool numbers_as_text) {
  Arguments arguments;
  for (const cmdline::generate::ToolArgument& argument : tool.arguments) {
    const cmdline::CommandMatch& level = matches.level(argument.level);
    const std::size_t index = level.index_of(argument.arg->id);
    if (level.at(index).source != cmdline::ValueSource::Given) continue;
    if (argument.arg->form == cmdline::ArgForm::Flag) {
      arguments.set(argument, "true");
    } else if (argument.arg->takes_rest) {
      for (const std::string& item : level.list(index)) arguments.set_word(argument, item);
    } else if (const auto number = level.number(index); number && !numbers_as_text) {
      arguments.set(argument, std::to_string(*number));
    } else {
      arguments.set_word(argument, *level.text(index));
    }
  }
  return arguments.json();
}

// The value an option word holds itself ("--name=v", "-nv", "-n=v"), for `arg`.
std::string attached_value(std::string_view word, const cmdline::Arg& arg) {
  if (word.starts_with("--")) return std::string{word.substr(word.find('=') + 1)};
  std::size_t at = word.find(arg.short_name, 1) + 1;
  if (at < word.size() && word[at] == '=') ++at;
  return std::string{word.substr(at)};
}

// The arguments a failed line gave before it stopped, and the one it stopped at, as the account
// of its words tells them.
std::string arguments_of_failure(const cmdline::generate::Tool& tool, const Words& words,
                                 const cmdline::WordAccount& account, const cmdline::Error& error) {
  Arguments arguments;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const cmdline::WordReading& reading = account[i];
    const bool stopped = reading.role == cmdline::WordRole::Stopped;
    if (stopped && error.code() == "invalid-value") {
      arguments.set_word(*argument_with_id(tool, error.argument_id), error.word);
      break;
    }
    for (const std::string_view id : reading.arguments) {
      const cmdline::generate::ToolArgument* argument = argument_with_id(tool, id);
      if (argument == nullptr) continue;
      switch (reading.role) {
        case cmdline::WordRole::Option:
        case cmdline::WordRole::Stopped:
          if (argument->arg->form == cmdline::ArgForm::Flag) {
            arguments.set(*argument, "true");
          } else if (reading.value_attached) {
            arguments.set_word(*argument, attached_value(words[i], *argument->arg));
          } else if (stopped && i + 1 < words.size()) {
            arguments.set_word(*argument, words[i + 1]);
          }
          break;
        case cmdline::WordRole::Value:
        case cmdline::WordRole::Positional:
        case cmdline::WordRole::ListItem:
          arguments.set_word(*argument, words[i]);
          break;
        default:
          break;
      }
    }
    if (stopped) break;
  }
  return arguments.json();
}

bool expressible(std::string_view code) {
  return code == "required-missing" || code == "conflict" || code == "invalid-value";
}

struct Tally {
  int parsed = 0;
  int failed = 0;
  int not_a_tool = 0;
  int inexpressible = 0;
};

void round_trip(const Words& words, KiteServer& server,
                const std::vector<cmdline::generate::Tool>& tools, Tally& tally, int line_number) {
  cmdline::WordAccount account;
  cmdline::Matches matches;
  const auto error = cmdline::match(kite_root(), words, matches, &account);
  const auto line = cmdline::generate::parse_call(kite_root(), words, kite::tools::kite_parse);
  const auto document = cmdline::generate::read_json(line.document);
  ASSERT_TRUE(document);
  std::string shown;
  for (const std::string& word : words) shown += "'" + word + "' ";
  if (!line.failed) {
    const JsonValue& parsed = *document->find("parsed");
    const cmdline::generate::Tool* tool = tool_at(tools, *parsed.find("command_path"));
    if (tool == nullptr) {
      ++tally.not_a_tool;
      return;
    }
    const std::string arguments = arguments_of(*tool, matches, line_number % 2 == 1);
    const JsonValue result = server.call(*tool, arguments);
    ASSERT_NE(result.find("isError"), nullptr) << shown;
    EXPECT_FALSE(result.find("isError")->boolean) << shown << "-> " << arguments;
    const JsonValue* called = result.find("structuredContent")->find("parsed");
    ASSERT_NE(called, nullptr) << shown << "-> " << arguments;
    EXPECT_EQ(*called, parsed) << shown << "-> " << arguments;
    ++tally.parsed;
    return;
  }
  const JsonValue* failure = document->find("error");
  if (failure == nullptr || !expressible(failure->find("code")->text) || !error) {
    ++tally.inexpressible;
    return;
  }
  const cmdline::generate::Tool* tool = tool_at(tools, *failure->find("command_path"));
  if (tool == nullptr) {
    ++tally.not_a_tool;
    return;
  }
  const std::string arguments = arguments_of_failure(*tool, words, account, *error);
  const JsonValue result = server.call(*tool, arguments);
  ASSERT_NE(result.find("isError"), nullptr) << shown;
  EXPECT_TRUE(result.find("isError")->boolean) << shown << "-> " << arguments;
  const JsonValue* called = result.find("structuredContent")->find("error");
  ASSERT_NE(called, nullptr) << shown << "-> " << arguments;
  EXPECT_EQ(called->find("code")->text, failure->find("code")->text) << shown << "-> " << arguments;
  ++tally.failed;
}

// Every line through the round trip, with a count of what came of them.
Tally round_trip_all(const std::vector<Words>& lines) {
  const auto tools = cmdline::generate::tools_of(kite_root());
  KiteServer server;
  Tally tally;
  int number = 0;
  for (const Words& words : lines) round_trip(words, server, tools, tally, number++);
  std::cout << tally.parsed << " parsed, " << tally.failed << " failed alike, " << tally.not_a_tool
            << " hidden or no tool, " << tally.inexpressible << " not expressible as a call\n";
  return tally;
}

TEST(ToolRoundTrip, TheSuiteVectorsAndTheFuzzingCorpus) {
  const Tally tally = round_trip_all(corpus_lines());
  // The suite's vectors are among them; most of what the fuzzer kept is no call of a tool.
  EXPECT_GE(tally.parsed, 45);
  EXPECT_GT(tally.failed, 10);
}

TEST(ToolRoundTrip, LinesMadeFromTheTables) {
  const Tally tally = round_trip_all(table_lines());
  EXPECT_GE(tally.parsed, static_cast<int>(cmdline::generate::tools_of(kite_root()).size()) * 4);
  EXPECT_GT(tally.failed, 20);
  EXPECT_EQ(tally.not_a_tool, 0);
}

}  // namespace
