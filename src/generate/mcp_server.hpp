// A Model Context Protocol server for any program on the engine: each command that runs
// something is a tool (tool_schema.hpp), and a call is answered with what the program's own
// parse makes of the command line it stands for (tool_call.hpp). It runs nothing else.
//
// The transport is JSON-RPC 2.0, one message a line, on a stream in and a stream out. The
// server answers initialize (agreeing on a protocol version), ping, tools/list and tools/call;
// a notification gets no answer. Bad input gets the JSON-RPC error it calls for and the server
// goes on: a line that is not JSON (-32700), one over kLongestMessage bytes, a message that is
// no request or a request before initialize (-32600), an unknown method (-32601), an unknown
// tool or arguments that are no call of it (-32602). A call whose line fails to parse is a
// result with isError set. A program serves its tools with one call in its main:
//   if (words.size() == 2 && words[1] == "mcp")
//     return cmdline::serve_tools({root, "tool", "2.0"}, std::cin, std::cout);
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"

namespace cmdline::generate {

// The longest message read; a longer line is refused whole, and what is past the limit is
// skipped without being kept.
inline constexpr std::size_t kLongestMessage = std::size_t{4} << 20;

// The protocol versions the server speaks, newest first. A client that asks for one of them
// gets it; one that asks for another gets the newest, and decides whether to go on.
inline constexpr std::string_view kProtocolVersions[] = {"2025-11-25", "2025-06-18", "2025-03-26",
                                                         "2024-11-05"};

// Who serves: the tree whose commands are the tools, the program's name and version as the
// server names itself, and the program's own parse (see ProgramParse).
struct ToolServerSetup {
  const Command& root;
  std::string_view program;
  std::string_view version;
  ProgramParse parse = {};
};

class ToolServer {
 public:
  explicit ToolServer(ToolServerSetup setup);

  // The answer to one message (a line, without its line feed): a JSON-RPC response as one line
  // ending in a line feed, or nothing for a notification or a response. Never throws.
  std::string answer(std::string_view message);
  // The answer to a line longer than kLongestMessage.
  std::string answer_oversized() const;

 private:
  std::string answer_request(std::string_view method, const JsonValue* params,
                             const std::string& id);
  std::string initialize(const JsonValue* params, const std::string& id);
  std::string call_tool(const JsonValue* params, const std::string& id);

  ToolServerSetup setup_;
  std::vector<Tool> tools_;
  std::string tool_list_;  // the tools/list result, made once
  bool initialized_ = false;
};

// Reads messages from `in`, one a line, and writes each answer to `out` as soon as it is made,
// until `in` ends. Returns 0 at the end of the input, 1 when writing an answer failed.
int serve_tools(ToolServer& server, std::istream& in, std::ostream& out);
int serve_tools(ToolServerSetup setup, std::istream& in, std::ostream& out);

}  // namespace cmdline::generate
