// Just enough JSON to write a grammar and read one back: values, a parser that reports where
// a text stops being JSON (whole, or a value at a time), and string escaping.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/expected.hpp"

namespace cmdline::generate {

struct JsonValue {
  enum class Type : unsigned char { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                                        // a string's value; a number as written
  std::vector<JsonValue> items;                            // an array's items
  std::vector<std::pair<std::string, JsonValue>> members;  // an object's members, in order

  // The member named `key` of an object, or null.
  const JsonValue* find(std::string_view key) const noexcept;
  bool is(Type t) const noexcept { return type == t; }

  friend bool operator==(const JsonValue&, const JsonValue&) = default;
};

struct JsonError {
  std::size_t line = 1;  // where the text stops being JSON, counted from 1
  std::size_t column = 1;
  std::string what;  // "expected ':'"

  friend bool operator==(const JsonError&, const JsonError&) = default;
};

// Parses a whole JSON text (RFC 8259); nesting deeper than 160 levels, and an object that names
// a member twice, are refused.
Expected<JsonValue, JsonError> read_json(std::string_view text);

// Reads one JSON text a value at a time, for a reader that knows the layout it expects: it keeps
// only what it wants and stops at the first thing that does not fit, so a hostile text costs no
// more memory than what is kept. Every call returns false once the text has stopped being JSON
// (error() says where), and the calls that read a container's parts also at its end.
class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) noexcept : text_(text) {}

  // The type of the value that begins here, or false (and an error) where none begins.
  bool peek(JsonValue::Type& type);
  bool null();
  bool boolean(bool& out);
  bool number(std::string& out);  // as written
  bool string(std::string& out);
  bool skip();  // one value of any type, checked and not kept

  // An object: open_object(), then next_member() before each member (it reads the name and the
  // ':'; the value is read next), until it returns false at the '}' or at an error.
  bool open_object();
  bool next_member(std::string& name);
  // An array: open_array(), then next_item() before each item, until it returns false.
  bool open_array();
  bool next_item();
  // Whether only blanks remain.
  bool end();

  bool failed() const noexcept { return failed_; }
  const JsonError& error() const noexcept { return error_; }
  // Stops reading with `what`, placed where the last value or member name began.
  bool fail_at_last(std::string what);

 private:
  bool fail(std::string what);
  void skip_blanks() noexcept;
  bool literal(std::string_view word) noexcept;
  bool hex4(char32_t& out);
  bool open(char bracket);
  bool next(char close, std::string_view expected);

  // Levels of nesting inside the outermost value: room for the grammar of the deepest tree a
  // declaration may have, whose commands nest two levels each (an object in a list).
  static constexpr std::size_t kDeepest = 160;
  static_assert(kDeepest >= 2 * cmdline::kMaxDepth + 8, "a grammar's JSON must fit kDeepest");

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t last_start_ = 0;
  std::size_t depth_ = 0;
  bool first_ = true;  // nothing read yet in the innermost open container
  bool failed_ = false;
  JsonError error_;
  std::string scratch_;
};

// `value` written back as one line of compact JSON: numbers as they were written, members in
// their order.
std::string json_text(const JsonValue& value);

// The error for an object that names `name` twice.
std::string member_given_twice(std::string_view name);

// `text` as an error may quote it: whole when short, else its beginning (cut between
// characters) marked as cut, with its length, so a message stays one readable line.
std::string excerpt(std::string_view text);

// Appends `text` as a JSON string, quoted, with what JSON requires escaped (and DEL); a byte that
// is not valid UTF-8 is written as U+FFFD, so the result is always valid JSON.
void append_json_string(std::string& out, std::string_view text);

// The one JSON writer: values written in order into `out`, laid out compactly on one line
// ({"a":1,"b":[]}) or indented two blanks a level, a member a line (arrays of strings stay on
// one line). A caller opens and closes each object and array, names each member with key()
// and marks each array item with item(); the writer puts the commas and the layout.
class JsonWriter {
 public:
  enum class Layout : unsigned char { Compact, Indented };

  explicit JsonWriter(std::string& out, Layout layout = Layout::Compact)
      : out_(out), layout_(layout) {}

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
    item();
    append_json_string(out_, name);
    out_ += layout_ == Layout::Indented ? ": " : ":";
  }
  void item() {
    if (!first_) out_ += ',';
    newline();
    first_ = true;
  }
  // Marks the end of a value written by hand to out(), so the next one gets its comma.
  void done() { first_ = false; }
  std::string& out() { return out_; }

  void string(std::string_view text) {
    append_json_string(out_, text);
    done();
  }
  void optional(std::optional<std::string_view> text) {
    if (text) return string(*text);
    out_ += "null";
    done();
  }
  void boolean(bool value) {
    out_ += value ? "true" : "false";
    done();
  }
  void number(long long value) {
    out_ += std::to_string(value);
    done();
  }
  // An array of strings, on one line.
  void strings(const auto& texts) {
    out_ += '[';
    bool first = true;
    for (const auto& text : texts) {
      if (!first) out_ += layout_ == Layout::Indented ? ", " : ",";
      first = false;
      append_json_string(out_, text);
    }
    out_ += ']';
    done();
  }

 private:
  void newline() {
    if (layout_ == Layout::Compact) return;
    out_ += '\n';
    out_.append(2 * depth_, ' ');
  }
  std::string& out_;
  Layout layout_;
  std::size_t depth_ = 0;
  bool first_ = true;
};

// One compact JSON object, open while it lives: its members are written in order, between the
// braces it writes when made and when it ends.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : writer_(out) { writer_.open('{'); }
  ~JsonObject() { writer_.close('}'); }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts the member `key`; its value is written next, to the text returned.
  std::string& key(std::string_view key) {
    writer_.key(key);
    writer_.done();
    return writer_.out();
  }
  void text(std::string_view key_name, std::string_view value) {
    writer_.key(key_name);
    writer_.string(value);
  }
  // An array of strings.
  void texts(std::string_view key_name, const auto& values) {
    writer_.key(key_name);
    writer_.strings(values);
  }

 private:
  JsonWriter writer_;
};

}  // namespace cmdline::generate
