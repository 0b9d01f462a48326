/*
 * Answers JSON-RPC messages that arrive one to a line. The read loop gathers a line and hands it
 * to the server, which bounds its size, parses it, and takes it as a batch or a single message; a
 * valid request then goes to the handler for its method. The handlers share the tools, built once
 * in the constructor, and the agreed protocol version, which stays null until initialize succeeds
 * and which batches, tools/list and tools/call depend on. A tool call becomes command-line words,
 * the words are parsed, and the resulting document is wrapped in a result. An empty string on the
 * way back means that nothing is to be sent.
 */
#include "generate/mcp_server.hpp"

#include <istream>
#include <ostream>

#include "cmdline/text.hpp"
#include "generate/concat.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"

namespace cmdline::generate {
namespace {

// The JSON-RPC error codes the server answers with.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
// Used for failures on this side: an exception caught in answer(), or a batch whose answers grow
// too long.
constexpr int kInternalError = -32603;

// How much of a name from a request an error message repeats.
constexpr std::size_t kLongestShownName = 100;

// Leaves the object open; result() and error() add their member and the closing brace. The id is
// spliced in as it is, so it must already be JSON text: a number, a quoted string, or null when no
// id could be read.
std::string response_head(const std::string& id) {
  return R"({"jsonrpc":"2.0","id":)" + id;
}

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
    // The JsonObject writes into the same string and closes itself when the block ends, so the
    // block has to end before the outer brace is added.
    JsonObject failure{out};
    failure.key("code") += std::to_string(code);
    failure.text("message", message);
  }
  out += "}\n";
  return out;
}

// A request's id as the response repeats it: a string, or an integer as written (so no digit is
// lost); none for another type, null or a number with a fraction.
std::optional<std::string> id_text(const JsonValue& id) {
  switch (id.type) {
    case JsonValue::Type::Number:
      if (!whole_number_word(id.text)) return std::nullopt;
      return id.text;
    case JsonValue::Type::String: {
      std::string out;
      // Parsing took the quotes and escapes away, so they are written again. This also keeps the
      // id "7" apart from the id 7.
      append_json_string(out, id.text);
      return out;
    }
    default:
      return std::nullopt;
  }
}

// The most JSON values one message may hold: room for a call of kMostCallValues values many
// times over, and a bound on what reading a message keeps (a value read takes some hundred
// bytes), whatever kLongestMessage bytes hold.
constexpr std::size_t kMostMessageValues = 4 * kMostCallValues;

// At least as many as the values a JSON text holds, counted from its commas and brackets
// outside strings: every value but the first of a container follows a comma.
std::size_t values_at_most(std::string_view text) {
  // Starts at one for the outermost value, which follows no comma or bracket. "[1,2]" gives 1 + 1
  // for the bracket + 1 for the comma = 3: the array and its two numbers. An empty container
  // counts one too many, which an upper bound allows.
  std::size_t count = 1;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so that an escaped quote does not end the string and
        // let the commas after it be counted.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == ',' || c == '[' || c == '{') {
      ++count;
    }
  }
  return count;
}

// The name is cut before it is escaped, so the limit applies to the bytes as received and the text
// shown can be somewhat longer. The quotes around it are part of the result.
std::string shown_name(std::string_view name) {
  std::string out;
  append_json_string(out, name.substr(0, kLongestShownName));
  return out;
}

}  // namespace

// The members are built in the order the class declares them: the tools need setup_, and the list
// needs the tools. The setup holds a reference to the command tree and views of the program's name
// and version, so all of these must outlive the server.
ToolServer::ToolServer(ToolServerSetup setup)
    : setup_(std::move(setup)), tools_(tools_of(setup_.root)), tool_list_(tools_json(tools_)) {
  tool_index_.reserve(tools_.size());
  // The index stores positions in tools_, so tools_ must not be reordered afterwards. If two tools
  // had the same name, emplace would keep the first.
  for (std::size_t i = 0; i < tools_.size(); ++i) tool_index_.emplace(tools_[i].name, i);
}

// The line was dropped before it could be parsed, so no id is known and the answer carries null.
std::string ToolServer::answer_oversized() const {
  return error("null", kInvalidRequest,
               concat("the message is longer than ", std::to_string(kLongestMessage), " bytes"));
}

std::string ToolServer::answer(std::string_view message) {
  try {
    // A blank line is passed over rather than reported as a parse error. This also covers the
    // empty line serve_tools() hands over when the input ends right after a line feed.
    if (message.find_first_not_of(" \t\r") == std::string_view::npos) return {};
    // Counted on the raw text, before read_json() builds any values from it.
    if (values_at_most(message) > kMostMessageValues) {
      return error("null", kInvalidRequest,
                   concat("the message holds more than ", std::to_string(kMostMessageValues),
                          " JSON values"));
    }
    const auto parsed = read_json(message);
    if (!parsed) {
      return error("null", kParseError,
                   concat("Parse error at column ", std::to_string(parsed.error().column), ": ",
                          parsed.error().what));
    }
    if (parsed->is(JsonValue::Type::Array)) return answer_batch(*parsed);
    return answer_one(*parsed, false);
  } catch (...) {
    // The request's id is out of reach here, so the error carries null; the caller gets an answer
    // instead of an exception and can go on with the next line.
    return error("null", kInternalError, "the server ran out of memory");
  }
}

std::string ToolServer::answer_batch(const JsonValue& batch) {
  // A version must be agreed before a batch is looked at, and answer_one() refuses initialize
  // inside one, so the version cannot change halfway through a batch.
  if (agreed_ == nullptr || !agreed_->takes_batches) {
    return error("null", kInvalidRequest,
                 agreed_ == nullptr
                     ? "a batch is not taken before initialize: send one message a line"
                     : concat("a batch is not taken in protocol version ", agreed_->name,
                              ": send one message a line"));
  }
  if (batch.items.empty()) return error("null", kInvalidRequest, "a batch must not be empty");
  // The answers of a batch go out as one array, the requests' answers in their order; a batch
  // of notifications and responses alone gets none.
  std::string out;
  for (const JsonValue& request : batch.items) {
    std::string one = answer_one(request, true);
    if (one.empty()) continue;
    one.pop_back();  // its line feed
    // An empty string marks the first answer, which opens the array; notifications skipped above
    // therefore leave no stray comma.
    out += out.empty() ? "[" : ",";
    out += one;
    // Tested after each answer, so the text outgrows the limit by one answer at most. The answers
    // gathered so far are given up and one error stands for the whole batch.
    if (out.size() > kLongestAnswer) {
      return error("null", kInternalError,
                   concat("the answers to the batch would be longer than ",
                          std::to_string(kLongestAnswer), " bytes: send fewer requests in one"));
    }
  }
  if (out.empty()) return {};
  return out + "]\n";
}

std::string ToolServer::answer_one(const JsonValue& request, bool in_batch) {
  std::string id = "null";
  if (!request.is(JsonValue::Type::Object)) {
    return error(id, kInvalidRequest, "a message must be a JSON object");
  }
  const JsonValue* given_id = request.find("id");
  const JsonValue* method = request.find("method");
  // Only a message without a method can be a response; one that has a method is read as a request
  // even if it also carries a result.
  if (method == nullptr && given_id != nullptr &&
      (request.find("result") != nullptr || request.find("error") != nullptr)) {
    return {};  // a response: the server asks nothing, so there is nothing to take from it
  }
  // The id is read before the remaining checks, so that the errors they return can name the
  // request they belong to.
  if (given_id != nullptr) {
    const auto text = id_text(*given_id);
    if (!text) return error(id, kInvalidRequest, "an id must be a string or an integer");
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
  // Comes after the checks above, so a malformed message without an id still gets an error with a
  // null id. A well-formed one is dropped whatever its method, without being carried out.
  if (given_id == nullptr) return {};  // a notification: nothing answers it
  // A batch gets this far only after initialization, so initialize() would refuse it as well; this
  // test gives the more fitting reason.
  if (in_batch && method->text == "initialize") {
    return error(id, kInvalidRequest, "initialize must not be part of a batch");
  }
  return answer_request(method->text, params, id);
}

std::string ToolServer::answer_request(std::string_view method, const JsonValue* params,
                                       const std::string& id) {
  if (method == "initialize") return initialize(params, id);
  if (method == "ping") return result(id, "{}");
  // Tested before the agreed version, so an unknown method is reported as such even before
  // initialize.
  if (method != "tools/list" && method != "tools/call") {
    return error(id, kMethodNotFound, concat("no method ", shown_name(method)));
  }
  if (agreed_ == nullptr) {
    return error(id, kInvalidRequest, "the server is not initialized: send initialize first");
  }
  // answer_one() lets an array through, but both remaining methods look members up by name. From
  // here on params is either null or an object.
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

std::string ToolServer::initialize(const JsonValue* params, const std::string& id) {
  if (agreed_ != nullptr) return error(id, kInvalidRequest, "the server is initialized already");
  const JsonValue* asked = params != nullptr && params->is(JsonValue::Type::Object)
                               ? params->find("protocolVersion")
                               : nullptr;
  if (asked == nullptr || !asked->is(JsonValue::Type::String)) {
    return error(id, kInvalidParams, "initialize needs params with a protocolVersion string");
  }
  // The first entry of the table is the fallback: a version the table does not list leaves the
  // pointer there, and a listed one moves it. The table has static storage, so agreed_ can keep
  // pointing into it.
  const ProtocolVersion* agreed = &kProtocolVersions[0];
  for (const ProtocolVersion& version : kProtocolVersions) {
    if (asked->text == version.name) agreed = &version;
  }
  std::string out;
  {
    JsonObject answer{out};
    answer.text("protocolVersion", agreed->name);
    {
      JsonObject capabilities{answer.key("capabilities")};
      // The temporary object lives to the end of the statement, so "false" is written before it
      // closes. The value matches a list that is made once in the constructor.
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
                       "the properties concerned, with what a mistyped one must mean). Nothing is "
                       "run."));
  }
  // Set only once the answer is built; an exception before this leaves the server uninitialized,
  // and the client can send initialize again.
  agreed_ = agreed;
  return result(id, out);
}

// The document goes in twice, as an escaped string under content and unescaped under
// structuredContent, so it must be a complete JSON value by itself.
std::string ToolServer::tool_result(const std::string& id, std::string_view document,
                                    std::string_view summary, bool failed) const {
  std::string out;
  {
    JsonObject answer{out};
    std::string& content = answer.key("content");
    content += '[';
    {
      JsonObject text{content};
      text.text("type", "text");
      text.text("text", document);
    }
    if (failed && !summary.empty()) {
      // The same failure in one sentence, for a model that reads text rather than JSON.
      content += ',';
      JsonObject text{content};
      text.text("type", "text");
      text.text("text", summary);
    }
    content += ']';
    answer.key("structuredContent") += document;
    answer.key("isError") += failed ? "true" : "false";
  }
  return result(id, out);
}

std::string ToolServer::call_tool(const JsonValue* params, const std::string& id) {
  const JsonValue* name = params != nullptr ? params->find("name") : nullptr;
  if (name == nullptr || !name->is(JsonValue::Type::String)) {
    return error(id, kInvalidParams, "tools/call needs params with a tool name");
  }
  const auto found = tool_index_.find(name->text);
  if (found == tool_index_.end()) {
    NearestWord nearest{name->text};
    for (const Tool& tool : tools_) nearest.consider(tool.name);
    std::string message = concat("no tool ", shown_name(name->text));
    if (nearest.found()) message += concat(": it must mean ", shown_name(nearest.best_word()));
    return error(id, kInvalidParams, message);
  }
  const Tool& tool = tools_[found->second];
  // Stands in when the call has no arguments member, so a tool that needs none can be called
  // without it.
  JsonValue no_arguments;
  no_arguments.type = JsonValue::Type::Object;
  const JsonValue* arguments = params->find("arguments");
  const auto words = call_words(tool, arguments != nullptr ? *arguments : no_arguments);
  if (!words) {
    return tool_result(id, refusal_document(tool, setup_.program, words.error()),
                       words.error().message, true);
  }
  const ParsedCall parsed = parse_call(setup_.root, *words, setup_.parse);
  std::string out = tool_result(id, parsed.document, parsed.summary, parsed.failed);
  // The whole response is measured, with its wrapping and both copies of the document. One that is
  // too long is replaced by a refusal, so the client still gets a result for its id.
  if (out.size() > kLongestAnswer) {
    CallRefusal refused;
    refused.fault = CallFault::AnswerTooLong;
    refused.message =
        concat("the answer would be ", std::to_string(out.size()), " bytes long, more than the ",
               std::to_string(kLongestAnswer), " one answer may be: give fewer or shorter values");
    return tool_result(id, refusal_document(tool, setup_.program, refused), refused.message, true);
  }
  return out;
}

// The state between characters is the line so far and whether it has already grown too long.
// Reading goes straight to the stream's buffer; a stream without one counts as ended, and the
// result is 0.
int serve_tools(ToolServer& server, std::istream& in, std::ostream& out) {
  std::streambuf* input = in.rdbuf();
  std::string line;
  bool oversized = false;
  const auto send = [&](const std::string& answer) {
    if (answer.empty()) return true;
    out << answer;
    out.flush();
    return static_cast<bool>(out);
  };
  // Room for a whole message and the carriage return that may end its line.
  constexpr std::size_t kLongestLine = kLongestMessage + 1;
  // Each character is taken as it comes, so a message is answered as soon as its line ends.
  for (;;) {
    int c = std::char_traits<char>::eof();
    try {
      if (input != nullptr) c = input->sbumpc();
    } catch (...) {
      return 2;
    }
    const bool ended = std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof());
    if (ended || c == '\n') {
      // The carriage return goes before the length is tested, so a message of exactly
      // kLongestMessage bytes may still end in one. Without a carriage return, the same number of
      // bytes plus one is too long.
      if (!oversized && !line.empty() && line.back() == '\r') line.pop_back();
      oversized = oversized || line.size() > kLongestMessage;
      // Also runs at the end of the input, so a last line without a line feed is answered before
      // the loop returns.
      if (!send(oversized ? server.answer_oversized() : server.answer(line))) return 1;
      line.clear();
      oversized = false;
      if (ended) return 0;
    } else if (oversized) {
      continue;
    } else if (line.size() < kLongestLine) {
      line += static_cast<char>(c);
    } else {
      oversized = true;
      // Assigning a new string lets the memory go, where clear() would normally keep it for the
      // next line.
      line = std::string{};  // what came is let go; the rest of the line is skipped
    }
  }
}

int serve_tools(ToolServerSetup setup, std::istream& in, std::ostream& out) {
  ToolServer server{std::move(setup)};
  return serve_tools(server, in, out);
}

}  // namespace cmdline::generate
