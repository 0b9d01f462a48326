// A Model Context Protocol server for any program on the engine: each command that runs
// something is a tool (tool_schema.hpp), and a call is answered with what the program's own
// parse makes of the command line it stands for (tool_call.hpp). It runs nothing else.
//
// The transport is JSON-RPC 2.0, one message a line, on a stream in and a stream out. The
// server answers initialize (agreeing on a protocol version), ping, tools/list and tools/call;
// a notification gets no answer. Bad input gets the JSON-RPC error it calls for and the server
// goes on: a line that is not JSON (-32700), one over kLongestMessage bytes or of more JSON
// values than one holds (262,144, four calls of the most values a call gives), a message that is
// no request (an id that is neither a string nor an integer among them), a batch where the
// agreed version does not take them, or a request before initialize (-32600), an unknown
// method (-32601), an unknown tool (-32602, with the nearest name). A call of a known tool is
// answered with a result: the parse, or isError with the document of the failure, whether the
// arguments were refused as no call of the tool or the line they make fails to parse. A
// program serves its tools with one call in its main:
//   if (words.size() == 2 && words[1] == "mcp")
//     return cmdline::serve_tools({root, "tool", "2.0"}, std::cin, std::cout);
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cmdline/declare.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"

namespace cmdline::generate {

// The longest message read; a longer line is refused whole, and what is past the limit is
// skipped without being kept.
inline constexpr std::size_t kLongestMessage = std::size_t{4} << 20;

// The protocol versions the server speaks, newest first, and whether each asks a server to take
// batches (an array of requests in one message; 2025-03-26 alone does). A client that asks for
// one of them gets it; one that asks for another gets the newest, and decides whether to go on.
struct ProtocolVersion {
  std::string_view name;
  bool takes_batches;
};
inline constexpr ProtocolVersion kProtocolVersions[] = {
    {"2025-11-25", false}, {"2025-06-18", false}, {"2025-03-26", true}, {"2024-11-05", false}};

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
  std::string answer_one(const JsonValue& request, bool in_batch);
  std::string answer_batch(const JsonValue& batch);
  std::string answer_request(std::string_view method, const JsonValue* params,
                             const std::string& id);
  std::string initialize(const JsonValue* params, const std::string& id);
  std::string call_tool(const JsonValue* params, const std::string& id);
  std::string tool_result(const std::string& id, std::string_view document,
                          std::string_view summary, bool failed) const;

  ToolServerSetup setup_;
  std::vector<Tool> tools_;
  std::unordered_map<std::string, std::size_t> tool_index_;  // by name
  std::string tool_list_;                                    // the tools/list result, made once
  const ProtocolVersion* agreed_ = nullptr;                  // set by initialize
};

// Reads messages from `in`, one a line (a line feed ends one; a carriage return before it is no
// part of it), and writes each answer to `out` as soon as it is made, until `in` ends. Returns
// 0 at the end of the input, 1 when writing an answer failed, 2 when reading failed (the
// stream's buffer threw: a line cut short by it is not answered).
int serve_tools(ToolServer& server, std::istream& in, std::ostream& out);
int serve_tools(ToolServerSetup setup, std::istream& in, std::ostream& out);

}  // namespace cmdline::generate
