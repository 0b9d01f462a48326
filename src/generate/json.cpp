/*
 * Turns JSON text into a tree of values, or hands it over piece by piece through a cursor, and
 * writes values back as compact text. Each typed read starts with peek(), which skips blanks,
 * checks the nesting depth and notes where the value begins without consuming it. The first
 * failure is recorded with its place, and later reads return false. A container is opened, then
 * asked for its next part before each one is read; false means either its closing bracket or an
 * error, and failed() tells which. The tree builder and skip() both recurse over the same cursor
 * state.
 */
#include "generate/json.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "cmdline/text.hpp"

namespace cmdline::generate {
namespace {

// The whole text as a tree of values, read through the cursor.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view text) : in_(text) {}

  // A false from read() or end() means the cursor has recorded an error, so one return serves both
  // cases.
  Expected<JsonValue, JsonError> document() {
    JsonValue value;
    if (!read(value) || !in_.end()) return in_.error();
    return value;
  }

 private:
  // Recursion goes one call deeper for each open container, and the depth limit in peek() is what
  // bounds it.
  bool read(JsonValue& out) {
    if (!in_.peek(out.type)) return false;
    switch (out.type) {
      case JsonValue::Type::Null:
        return in_.null();
      case JsonValue::Type::Bool:
        return in_.boolean(out.boolean);
      case JsonValue::Type::Number:
        if (!in_.number(out.text)) return false;
        // The cursor has already checked the spelling, so strtod() sees a whole JSON number. The
        // text is kept beside the double because writing uses the text: 1.50 stays 1.50.
        out.number = std::strtod(out.text.c_str(), nullptr);
        return true;
      case JsonValue::Type::String:
        return in_.string(out.text);
      case JsonValue::Type::Array:
        if (!in_.open_array()) return false;
        while (in_.next_item()) {
          if (!read(out.items.emplace_back())) return false;
        }
        // next_item() returns false at the ']' and at an error alike; only failed() separates a
        // finished array from a broken one.
        return !in_.failed();
      case JsonValue::Type::Object:
        break;
    }
    if (!in_.open_object()) return false;
    // Readers differ on which of two same-named members counts, so a text with one is refused.
    std::unordered_set<std::string> names;
    std::string name;
    while (in_.next_member(name)) {
      // Must come before the value is read: the last start is still the name's opening quote, and
      // reading the value would move it. In {"a":1,"a":2} the error lands on column 8, the second
      // name.
      if (!names.insert(name).second) return in_.fail_at_last(member_given_twice(name));
      JsonValue value;
      if (!read(value)) return false;
      // The moved-from name can be used again because string() clears it before filling it.
      out.members.emplace_back(std::move(name), std::move(value));
    }
    return !in_.failed();
  }

  JsonCursor in_;
};

}  // namespace

// Keeps the first error only, and always returns false so callers can return its result. Line and
// column are counted from the start of the text, skipping UTF-8 continuation bytes so that a
// column is a character: in {"é" 1} the missing ':' is reported at column 6, though the '1' is the
// seventh byte.
bool JsonCursor::fail(std::string what) {
  if (failed_) return false;
  failed_ = true;
  JsonError error{1, 1, std::move(what)};
  for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
      ++error.column;
    }
  }
  error_ = std::move(error);
  return false;
}

bool JsonCursor::fail_at_last(std::string what) {
  if (failed_) return false;
  at_ = last_start_;
  return fail(std::move(what));
}

void JsonCursor::skip_blanks() noexcept {
  while (at_ < text_.size() &&
         (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
    ++at_;
  }
}

// Matches the word alone, not what follows it: for nullx the null is taken, and the x is refused
// by whichever call reads on, such as end(). The position must not lie beyond the text's end,
// where substr() would throw.
bool JsonCursor::literal(std::string_view word) noexcept {
  if (text_.substr(at_, word.size()) != word) return false;
  at_ += word.size();
  return true;
}

bool JsonCursor::peek(JsonValue::Type& type) {
  if (failed_) return false;
  skip_blanks();
  last_start_ = at_;
  // Counts the containers open around this value. With 160 open, one more may still be opened, but
  // a value or member name inside it is refused.
  if (depth_ > kDeepest) {
    return fail("nested deeper than " + std::to_string(kDeepest) + " levels");
  }
  if (at_ == text_.size()) return fail("expected a value, found the end of the text");
  // The first character alone picks the type; the typed read checks the rest, so a lone t counts
  // as Bool here and fails in boolean().
  const char c = text_[at_];
  if (c == '{') {
    type = JsonValue::Type::Object;
  } else if (c == '[') {
    type = JsonValue::Type::Array;
  } else if (c == '"') {
    type = JsonValue::Type::String;
  } else if (c == 't' || c == 'f') {
    type = JsonValue::Type::Bool;
  } else if (c == 'n') {
    type = JsonValue::Type::Null;
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    type = JsonValue::Type::Number;
  } else {
    return fail("expected a value");
  }
  return true;
}

bool JsonCursor::null() {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  return literal("null") || fail("expected a value");
}

bool JsonCursor::boolean(bool& out) {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  if (literal("true")) {
    out = true;
  } else if (literal("false")) {
    out = false;
  } else {
    return fail("expected a value");
  }
  return true;
}

bool JsonCursor::number(std::string& out) {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  if (type != JsonValue::Type::Number) return fail("expected a number");
  const std::size_t start = at_;
  if (text_[at_] == '-') ++at_;
  const auto digits = [&] {
    const std::size_t from = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > from;
  };
  // A leading zero stands alone as the integer part. In 01 the number ends after the 0, and the 1
  // is left for the next call to refuse.
  if (at_ < text_.size() && text_[at_] == '0') {
    ++at_;
  } else if (!digits()) {
    return fail("expected a digit");
  }
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    if (!digits()) return fail("expected a digit after '.'");
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (!digits()) return fail("expected a digit in the exponent");
  }
  out = text_.substr(start, at_ - start);
  return true;
}

bool JsonCursor::hex4(char32_t& out) {
  // The position is never past the end, so the subtraction cannot wrap.
  if (text_.size() - at_ < 4) return fail("expected four hexadecimal digits");
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
  // from_chars() stops quietly at the first character that is no hex digit, so the end is compared
  // too: 12G4 would otherwise pass as 0x12.
  if (error != std::errc{} || end != text_.data() + at_ + 4) {
    return fail("expected four hexadecimal digits");
  }
  at_ += 4;
  out = value;
  return true;
}

bool JsonCursor::string(std::string& out) {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  if (type != JsonValue::Type::String) return fail("expected a string");
  out.clear();
  ++at_;  // the opening quote
  const std::size_t start = at_;
  while (at_ < text_.size() && text_[at_] != '"') {
    const auto c = static_cast<unsigned char>(text_[at_]);
    if (c < 0x20) return fail("a control character inside a string");
    if (c != '\\') {
      out += static_cast<char>(c);
      ++at_;
      continue;
    }
    // A backslash as the last character leaves the loop with the position at the end, which is
    // reported below as an unclosed string.
    if (++at_ == text_.size()) break;
    const char escape = text_[at_++];
    switch (escape) {
      case '"':
      case '\\':
      case '/':
        out += escape;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        char32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          char32_t low = 0;
          // If hex4() fails here it has already recorded its own error, and the fail() below
          // leaves that one in place.
          if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
            return fail("a high surrogate without its low half");
          }
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return fail("a low surrogate without its high half");
        }
        append_utf8(out, cp);
        break;
      }
      default:
        // Steps back onto the escape letter, so the error points at it.
        --at_;
        return fail("an unknown escape");
    }
  }
  if (at_ == text_.size()) {
    // Points the error at the opening quote, since the end of the text would not show which string
    // was left open.
    at_ = start - 1;
    return fail("a string that is never closed");
  }
  ++at_;  // the closing quote
  // Raw bytes are copied unchecked above, so the finished string is checked once as a whole.
  if (!is_valid_utf8(out)) return fail("a string that is not valid UTF-8");
  return true;
}

// Names, strings and numbers at every level overwrite the one scratch buffer; that works because
// nothing reads it back.
bool JsonCursor::skip() {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  switch (type) {
    case JsonValue::Type::Null:
      return null();
    case JsonValue::Type::Bool: {
      bool ignored = false;
      return boolean(ignored);
    }
    case JsonValue::Type::Number:
      return number(scratch_);
    case JsonValue::Type::String:
      return string(scratch_);
    case JsonValue::Type::Array:
      if (!open_array()) return false;
      while (next_item()) {
        if (!skip()) return false;
      }
      return !failed_;
    case JsonValue::Type::Object:
      break;
  }
  if (!open_object()) return false;
  while (next_member(scratch_)) {
    if (!skip()) return false;
  }
  return !failed_;
}

bool JsonCursor::open(char bracket) {
  JsonValue::Type type{};
  if (!peek(type)) return false;
  if (text_[at_] != bracket)
    return fail(bracket == '{' ? "expected an object" : "expected an array");
  ++at_;
  ++depth_;
  // One flag is enough for all levels: when an inner container closes, next() sets it to false, as
  // the outer one then holds at least that part.
  first_ = true;
  return true;
}

bool JsonCursor::open_object() {
  return open('{');
}

bool JsonCursor::open_array() {
  return open('[');
}

// Before the next part of the innermost container: true when one follows, false at its end
// (which closes it) or at an error.
bool JsonCursor::next(char close, std::string_view expected) {
  if (failed_) return false;
  skip_blanks();
  const bool closes = at_ < text_.size() && text_[at_] == close;
  if (closes || !first_) {
    if (closes) {
      ++at_;
      --depth_;
      first_ = false;  // the container just closed was a part of the one around it
      return false;
    }
    if (at_ == text_.size() || text_[at_] != ',') return fail(std::string{expected});
    // A closing bracket right after the comma is not accepted: true is returned, and the read that
    // follows fails, so [1,] ends in "expected a value".
    ++at_;
  }
  first_ = false;
  return true;
}

bool JsonCursor::next_item() {
  return next(']', "expected ',' or ']'");
}

bool JsonCursor::next_member(std::string& name) {
  if (!next('}', "expected ',' or '}'")) return false;
  skip_blanks();
  // Checked here so that a wrong character is reported as a missing name and not as a missing
  // value.
  if (at_ == text_.size() || text_[at_] != '"') return fail("expected a member name");
  if (!string(name)) return false;
  skip_blanks();
  if (at_ == text_.size() || text_[at_] != ':') return fail("expected ':'");
  ++at_;
  return true;
}

bool JsonCursor::end() {
  if (failed_) return false;
  skip_blanks();
  return at_ == text_.size() || fail("unexpected text after the value");
}

std::string member_given_twice(std::string_view name) {
  std::string shown;
  // The name is cut before it is escaped, so the length limits count its own bytes and no escape
  // is split.
  append_escaped(shown, excerpt(name), true);
  return "the member \"" + shown + "\" given twice";
}

std::string excerpt(std::string_view text) {
  constexpr std::size_t kLongest = 64;  // bytes shown whole
  constexpr std::size_t kShown = 40;    // bytes shown of a longer text
  if (text.size() <= kLongest) return std::string{text};
  // Backs up to the start of a character: if a three-byte one begins at byte 39, byte 40 is a
  // continuation byte and the cut moves to 39, leaving that character out.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out{text.substr(0, cut)};
  out += "\u2026 (cut: " + std::to_string(text.size()) + " bytes in all)";
  return out;
}

namespace {

void write_value(std::string& out, const JsonValue& value) {
  switch (value.type) {
    case JsonValue::Type::Null:
      out += "null";
      return;
    case JsonValue::Type::Bool:
      out += value.boolean ? "true" : "false";
      return;
    case JsonValue::Type::Number:
      // Only the text is written, so a Number built by hand needs its text set as well as its
      // double.
      out += value.text;
      return;
    case JsonValue::Type::String:
      append_json_string(out, value.text);
      return;
    case JsonValue::Type::Array:
      out += '[';
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ',';
        write_value(out, value.items[i]);
      }
      out += ']';
      return;
    case JsonValue::Type::Object:
      break;
  }
  out += '{';
  for (std::size_t i = 0; i < value.members.size(); ++i) {
    if (i > 0) out += ',';
    append_json_string(out, value.members[i].first);
    out += ':';
    write_value(out, value.members[i].second);
  }
  out += '}';
}

}  // namespace

std::string json_text(const JsonValue& value) {
  std::string out;
  write_value(out, value);
  return out;
}

// Gives null for a value that is not an object. The pointer leads into the members, so it lasts
// only while they are left unchanged.
const JsonValue* JsonValue::find(std::string_view key) const noexcept {
  if (type != Type::Object) return nullptr;
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

Expected<JsonValue, JsonError> read_json(std::string_view text) {
  try {
    return TreeBuilder{text}.document();
  } catch (...) {
    return JsonError{1, 1, "out of memory"};
  }
}

namespace {

// \uXXXX, the character as UTF-16: one unit, or a surrogate pair beyond U+FFFF.
void append_json_escape(std::string& out, char32_t code_point) {
  const auto unit = [&out](std::uint32_t value) {
    out += "\\u";
    append_hex(out, value, 4);
  };
  if (code_point < 0x10000) return unit(code_point);
  // The reverse of the pairing in string(): U+E0001 leaves 0xD0001, whose upper bits give DB40 and
  // lower ten bits DC01.
  const std::uint32_t above = code_point - 0x10000;
  unit(0xD800 + (above >> 10));
  unit(0xDC00 + (above & 0x3FF));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  // The loop has no step of its own: each branch must advance the position, by a whole character
  // beyond ASCII and by one byte otherwise.
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // JSON text is Unicode: a byte that begins no valid UTF-8 sequence becomes U+FFFD. A
      // character that would hide itself or its neighbours when the document is printed is
      // written as an escape, which reads back as the same character.
      const Decoded decoded = decode_utf8(text, at);
      if (decoded.length == 0) {
        out += "\xEF\xBF\xBD";
        // Only one byte is passed over, so a valid character right after a bad byte is still read
        // from its start.
        ++at;
      } else if (!is_printable(decoded.code_point)) {
        append_json_escape(out, decoded.code_point);
        at += decoded.length;
      } else {
        out.append(text.substr(at, decoded.length));
        at += decoded.length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          append_json_escape(out, byte);
        } else {
          out += c;
        }
    }
    ++at;
  }
  out += '"';
}

}  // namespace cmdline::generate
