// libFuzzer target: any bytes as what a client sends the MCP server for kite's tools, after it
// has initialised: each line is a message. Every answer must be one line of JSON, a JSON-RPC 2.0
// response with an id and either a result or an error; no line gets more than one; and the
// same input gets the same answers twice.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/parse.hpp"
#include "generate/json.hpp"
#include "generate/mcp_server.hpp"
#include "tools/kite_record.hpp"

namespace {

void require(bool holds) {
  if (!holds) __builtin_trap();
}

// A server that has answered initialize, made once: each run serves a copy of it.
const cmdline::generate::ToolServer& initialized() {
  static const cmdline::generate::ToolServer server = [] {
    cmdline::generate::ToolServer made{
        {kite::cli::root_command(), "kite", "1", kite::tools::kite_parse}};
    made.answer(
        R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})");
    return made;
  }();
  return server;
}

std::string served(std::string_view input) {
  cmdline::generate::ToolServer server = initialized();
  std::istringstream in{std::string{input}};
  std::ostringstream out;
  require(cmdline::generate::serve_tools(server, in, out) == 0);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input{reinterpret_cast<const char*>(data), size};
  const std::string answers = served(input);
  require(answers == served(input));
  std::size_t lines = 1;  // the last line of the input, which no line feed ends
  for (const char c : input) lines += c == '\n' ? 1 : 0;
  std::size_t count = 0;
  for (std::size_t at = 0; at < answers.size();) {
    const std::size_t end = answers.find('\n', at);
    require(end != std::string::npos);
    const auto answer =
        cmdline::generate::read_json(std::string_view{answers}.substr(at, end - at));
    require(answer.has_value() && answer->is(cmdline::generate::JsonValue::Type::Object));
    const cmdline::generate::JsonValue* version = answer->find("jsonrpc");
    require(version != nullptr && version->text == "2.0" && answer->find("id") != nullptr);
    require((answer->find("result") == nullptr) != (answer->find("error") == nullptr));
    ++count;
    at = end + 1;
  }
  require(count <= lines);
  return 0;
}
