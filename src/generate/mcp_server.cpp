/*
 * Turns JSON-RPC messages into responses, each built as text in one string. A message goes from
 * serve_tools, which splits the input into lines, to answer, which checks its general shape, then
 * to answer_request, which picks by method, and from there to initialize or call_tool. The tools
 * and their list are made at construction and then just read; what changes between messages is
 * initialized_, which initialize sets and both tools methods need. Refusals are returned as error
 * responses, so the loop goes on after them.
 */
#include "generate/mcp_server.hpp"

#include <istream>
#include <ostream>

#include "generate/concat.hpp"
#include "generate/json.hpp"

namespace cmdline::generate {
namespace {

// The JSON-RPC error codes the server answers with.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;

// How much of a name from a request an error message repeats.
constexpr std::size_t kLongestShownName = 100;

// Leaves the object open: the caller adds a comma, its own member and the closing brace. `id` goes
// in unescaped, so it must already be JSON text, such as 7, null or a string with its quotes.
std::string response_head(const std::string& id) {
  return R"({"jsonrpc":"2.0","id":)" + id;
}

// `result_json` is put in as it stands, so it must be one complete JSON value.
std::string result(const std::string& id, std::string_view result_json) {
  std::string out = response_head(id);
  out += R"(,"result":)";
  out += result_json;
  out += "}\n";
  return out;
}

std::string error(const std::string& id, int code, std::string_view message) {
  std::string out = response_head(id);
  out += R"(,"error":)";
  {
    // The braces around this object matter: its destructor writes the inner '}', which must come
    // before the '}' that closes the response.
    JsonObject failure{out};
    failure.key("code") += std::to_string(code);
    failure.text("message", message);
  }
  out += "}\n";
  return out;
}

// A request's id as the response repeats it; none for a type JSON-RPC does not allow.
std::optional<std::string> id_text(const JsonValue& id) {
  switch (id.type) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Number:
      return id.text;  // as written, so no digit is lost
    case JsonValue::Type::String: {
      std::string out;
      append_json_string(out, id.text);
      return out;
    }
    // Booleans, arrays and objects end here.
    default:
      return std::nullopt;
  }
}

// The cut counts bytes before escaping, so the quoted result can be longer than 100. A character
// split by the cut comes out as U+FFFD, which keeps the text valid.
std::string shown_name(std::string_view name) {
  std::string out;
  append_json_string(out, name.substr(0, kLongestShownName));
  return out;
}

}  // namespace

// The members are initialized in the order the class declares them, so setup_ is ready when the
// other two read its root; `setup` itself has been moved from by then. The command tree is held by
// reference and the program's name and version as views, so all three must outlive the server.
ToolServer::ToolServer(ToolServerSetup setup)
    : setup_(std::move(setup)),
      tools_(tools_of(setup_.root)),
      tool_list_(tools_json(setup_.root)) {}

// The line was dropped unparsed, so its id is unknown and null stands in for it.
std::string ToolServer::answer_oversized() const {
  return error("null", kInvalidRequest,
               concat("the message is longer than ", std::to_string(kLongestMessage), " bytes"));
}

std::string ToolServer::answer(std::string_view message) {
  // Errors found before a valid id is read carry null. It is declared outside the try so that the
  // handler can still name the request.
  std::string id = "null";
  try {
    // A blank line gets no answer; '\r' counts as blank because a line ending in CR LF arrives
    // with its CR.
    if (message.find_first_not_of(" \t\r") == std::string_view::npos) return {};
    const auto parsed = read_json(message);
    if (!parsed) {
      return error(id, kParseError,
                   concat("Parse error at column ", std::to_string(parsed.error().column), ": ",
                          parsed.error().what));
    }
    const JsonValue& request = *parsed;
    if (request.is(JsonValue::Type::Array)) {
      return error(id, kInvalidRequest, "a batch is not supported: send one message a line");
    }
    if (!request.is(JsonValue::Type::Object)) {
      return error(id, kInvalidRequest, "a message must be a JSON object");
    }
    const JsonValue* given_id = request.find("id");
    const JsonValue* method = request.find("method");
    // Tested before the id is checked, so a response gets no answer even when its id has a type
    // that would be refused. A message that also has a method is still taken as a request.
    if (method == nullptr && given_id != nullptr &&
        (request.find("result") != nullptr || request.find("error") != nullptr)) {
      return {};  // a response: the server asks nothing, so there is nothing to take from it
    }
    // An id given as null is still an id: find() returns a value of type Null, not a null pointer,
    // and the request is answered with "id":null.
    if (given_id != nullptr) {
      const auto text = id_text(*given_id);
      if (!text) return error(id, kInvalidRequest, "an id must be a string, a number or null");
      id = *text;
    }
    const JsonValue* version = request.find("jsonrpc");
    if (version == nullptr || !version->is(JsonValue::Type::String) || version->text != "2.0") {
      return error(id, kInvalidRequest, R"(the message must say "jsonrpc": "2.0")");
    }
    if (method == nullptr || !method->is(JsonValue::Type::String)) {
      return error(id, kInvalidRequest, "the message has no method");
    }
    const JsonValue* params = request.find("params");
    if (params != nullptr && !params->is(JsonValue::Type::Object) &&
        !params->is(JsonValue::Type::Array)) {
      return error(id, kInvalidRequest, "params must be an object or an array");
    }
    // Comes after the checks above, so a malformed message without an id is still answered, with a
    // null id. It comes before any method runs, so an initialize sent without an id does not
    // initialize the server.
    if (given_id == nullptr) return {};  // a notification: nothing answers it
    return answer_request(method->text, params, id);
  } catch (...) {
    return error(id, kInternalError, "the server ran out of memory");
  }
}

std::string ToolServer::answer_request(std::string_view method, const JsonValue* params,
                                       const std::string& id) {
  // These two are served before the initialized_ check, and an unknown method is refused before it
  // too, so that error is the same at any time.
  if (method == "initialize") return initialize(params, id);
  if (method == "ping") return result(id, "{}");
  if (method != "tools/list" && method != "tools/call") {
    return error(id, kMethodNotFound, concat("no method ", shown_name(method)));
  }
  if (!initialized_) {
    return error(id, kInvalidRequest, "the server is not initialized: send initialize first");
  }
  // answer() lets arrays through, but the tools methods look their parameters up by name, which
  // takes an object.
  if (params != nullptr && !params->is(JsonValue::Type::Object)) {
    return error(id, kInvalidParams, "params must be an object");
  }
  if (method == "tools/call") return call_tool(params, id);
  // Every tool is listed at once, so no cursor is ever handed out.
  if (params != nullptr && params->find("cursor") != nullptr) {
    return error(id, kInvalidParams, "no such cursor: the list comes whole");
  }
  return result(id, tool_list_);
}

// A refused attempt leaves initialized_ false, so the client may send initialize again.
std::string ToolServer::initialize(const JsonValue* params, const std::string& id) {
  if (initialized_) return error(id, kInvalidRequest, "the server is initialized already");
  const JsonValue* asked = params != nullptr && params->is(JsonValue::Type::Object)
                               ? params->find("protocolVersion")
                               : nullptr;
  if (asked == nullptr || !asked->is(JsonValue::Type::String)) {
    return error(id, kInvalidParams, "initialize needs params with a protocolVersion string");
  }
  // The newest version stands unless the loop finds the one asked for: "2025-03-26" is agreed as
  // asked, while "2020-01-01" yields "2025-11-25".
  std::string_view agreed = kProtocolVersions[0];
  for (const std::string_view version : kProtocolVersions) {
    if (asked->text == version) agreed = version;
  }
  std::string out;
  {
    JsonObject answer{out};
    answer.text("protocolVersion", agreed);
    {
      JsonObject capabilities{answer.key("capabilities")};
      // The temporary object lives until the end of the statement, so its '}' follows the value:
      // {"listChanged":false}.
      JsonObject{capabilities.key("tools")}.key("listChanged") += "false";
    }
    {
      JsonObject server{answer.key("serverInfo")};
      server.text("name", setup_.program);
      server.text("version", setup_.version);
    }
    answer.text("instructions",
                concat("Each tool is a command of ", setup_.program,
                       ". A call is read by the program's own parse, as the command line it stands "
                       "for, and answered with the parsed record (each field with its value and "
                       "whether it was given or defaulted) or the error (its code, message and "
                       "argument). Nothing is run."));
  }
  // Set after the object above is complete, so an exception while building it leaves the server
  // uninitialized.
  initialized_ = true;
  return result(id, out);
}

// `params` is null or an object here, since answer_request has refused the rest.
std::string ToolServer::call_tool(const JsonValue* params, const std::string& id) {
  const JsonValue* name = params != nullptr ? params->find("name") : nullptr;
  if (name == nullptr || !name->is(JsonValue::Type::String)) {
    return error(id, kInvalidParams, "tools/call needs params with a tool name");
  }
  const Tool* tool = nullptr;
  for (const Tool& one : tools_) {
    // The pointer stays good because tools_ is not changed after construction.
    if (one.name == name->text) tool = &one;
  }
  if (tool == nullptr) return error(id, kInvalidParams, concat("no tool ", shown_name(name->text)));
  // A call without arguments is treated as one with an empty object.
  JsonValue no_arguments;
  no_arguments.type = JsonValue::Type::Object;
  const JsonValue* arguments = params->find("arguments");
  const auto words = call_words(*tool, arguments != nullptr ? *arguments : no_arguments);
  // Arguments that cannot be turned into words are a protocol error; a command line that then
  // fails to parse is an ordinary result with isError true.
  if (!words) return error(id, kInvalidParams, words.error());
  const ParsedCall parsed = parse_call(setup_.root, *words, setup_.parse);
  std::string out;
  {
    JsonObject answer{out};
    // key() has already marked the member as written, so the array can be put in by hand and the
    // next key still gets its comma.
    std::string& content = answer.key("content");
    content += '[';
    {
      JsonObject text{content};
      text.text("type", "text");
      text.text("text", parsed.document);
    }
    content += ']';
    answer.key("structuredContent") += parsed.document;
    answer.key("isError") += parsed.failed ? "true" : "false";
  }
  return result(id, out);
}

int serve_tools(ToolServer& server, std::istream& in, std::ostream& out) {
  // Characters come straight from the buffer, so the state flags of `in` are neither tested nor
  // set. A stream without a buffer counts as ended.
  std::streambuf* input = in.rdbuf();
  std::string line;
  bool oversized = false;
  const auto send = [&](const std::string& answer) {
    // Nothing to send counts as success, so notifications do not end the loop.
    if (answer.empty()) return true;
    out << answer;
    out.flush();
    return static_cast<bool>(out);
  };
  // Each character is taken as it comes, so a message is answered as soon as its line ends.
  for (int c = input != nullptr ? input->sbumpc() : std::char_traits<char>::eof();;
       c = input->sbumpc()) {
    const bool ended = std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof());
    if (ended || c == '\n') {
      // The end of input also ends a line, so a last message without a line feed is still
      // answered.
      if (!send(oversized ? server.answer_oversized() : server.answer(line))) return 1;
      line.clear();
      oversized = false;
      if (ended) return 0;
    } else if (oversized) {
      continue;
    } else if (line.size() < kLongestMessage) {
      // The limit is 4 << 20 = 4194304 bytes: a line of exactly that length is answered, and one
      // more character makes it oversized.
      line += static_cast<char>(c);
    } else {
      oversized = true;
      line = std::string{};  // what came is let go; the rest of the line is skipped
    }
  }
}

int serve_tools(ToolServerSetup setup, std::istream& in, std::ostream& out) {
  ToolServer server{std::move(setup)};
  return serve_tools(server, in, out);
}

}  // namespace cmdline::generate
