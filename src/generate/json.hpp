// Just enough JSON to write a grammar and read one back: values, a parser that reports where
// a text stops being JSON, and string escaping.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/expected.hpp"

namespace cmdline {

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

// Parses a whole JSON text (RFC 8259); nesting deeper than 100 levels, and an object that names
// a member twice, are refused.
Expected<JsonValue, JsonError> parse_json(std::string_view text);

// Appends `text` as a JSON string, quoted, with what JSON requires escaped (and DEL); a byte that
// is not valid UTF-8 is written as U+FFFD, so the result is always valid JSON.
void append_json_string(std::string& out, std::string_view text);

// Writes the members of one JSON object in order, compactly, between the braces it writes when
// made and when it ends.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts the member `key`; its value is written next, to the text returned.
  std::string& key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    append_json_string(out_, key);
    out_ += ':';
    return out_;
  }
  void text(std::string_view key_name, std::string_view value) {
    append_json_string(key(key_name), value);
  }
  // An array of strings.
  void texts(std::string_view key_name, const auto& values) {
    std::string& out = key(key_name);
    out += '[';
    bool first = true;
    for (const auto& value : values) {
      if (!first) out += ',';
      first = false;
      append_json_string(out, value);
    }
    out += ']';
  }

 private:
  std::string& out_;
  bool first_ = true;
};

}  // namespace cmdline
