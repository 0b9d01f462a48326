#include "generate/json.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "cmdline/text.hpp"

namespace cmdline {
namespace {

constexpr std::size_t kDeepest = 100;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Expected<JsonValue, JsonError> document() {
    JsonValue value;
    skip_blanks();
    if (!parse_value(value, 0)) return error_;
    skip_blanks();
    if (at_ < text_.size()) return fail("unexpected text after the value");
    return value;
  }

 private:
  JsonError fail(std::string what) {
    JsonError error{1, 1, std::move(what)};
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++error.line;
        error.column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++error.column;
      }
    }
    error_ = error;
    return error;
  }
  bool failed(std::string what) {
    fail(std::move(what));
    return false;
  }

  void skip_blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool take(char c) {
    skip_blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool parse_value(JsonValue& out, std::size_t depth) {
    if (depth > kDeepest)
      return failed("nested deeper than " + std::to_string(kDeepest) + " levels");
    skip_blanks();
    if (at_ == text_.size()) return failed("expected a value, found the end of the text");
    const char c = text_[at_];
    if (c == '{') return parse_object(out, depth);
    if (c == '[') return parse_array(out, depth);
    if (c == '"') {
      out.type = JsonValue::Type::String;
      return parse_string(out.text);
    }
    if (literal("true") || literal("false")) {
      out.type = JsonValue::Type::Bool;
      out.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
      return true;
    }
    if (literal("null")) {
      out.type = JsonValue::Type::Null;
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return parse_number(out);
    return failed("expected a value");
  }

  bool parse_object(JsonValue& out, std::size_t depth) {
    out.type = JsonValue::Type::Object;
    ++at_;
    if (take('}')) return true;
    // Readers differ on which of two same-named members counts, so a text with one is refused.
    std::unordered_set<std::string> names;
    do {
      skip_blanks();
      if (at_ == text_.size() || text_[at_] != '"') return failed("expected a member name");
      const std::size_t name_at = at_;
      std::string name;
      if (!parse_string(name)) return false;
      if (!names.insert(name).second) {
        at_ = name_at;
        std::string shown;
        append_escaped(shown, name, true);
        return failed("the member \"" + shown + "\" given twice");
      }
      if (!take(':')) return failed("expected ':'");
      JsonValue value;
      if (!parse_value(value, depth + 1)) return false;
      out.members.emplace_back(std::move(name), std::move(value));
    } while (take(','));
    if (!take('}')) return failed("expected ',' or '}'");
    return true;
  }

  bool parse_array(JsonValue& out, std::size_t depth) {
    out.type = JsonValue::Type::Array;
    ++at_;
    if (take(']')) return true;
    do {
      JsonValue value;
      if (!parse_value(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
    } while (take(','));
    if (!take(']')) return failed("expected ',' or ']'");
    return true;
  }

  bool parse_number(JsonValue& out) {
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return failed("expected a digit");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return failed("expected a digit after '.'");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return failed("expected a digit in the exponent");
    }
    out.type = JsonValue::Type::Number;
    out.text = text_.substr(start, at_ - start);
    out.number = std::strtod(out.text.c_str(), nullptr);
    return true;
  }

  bool hex4(char32_t& out) {
    if (text_.size() - at_ < 4) return failed("expected four hexadecimal digits");
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
    if (error != std::errc{} || end != text_.data() + at_ + 4) {
      return failed("expected four hexadecimal digits");
    }
    at_ += 4;
    out = value;
    return true;
  }

  static void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool parse_string(std::string& out) {
    ++at_;  // the opening quote
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c < 0x20) return failed("a control character inside a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        ++at_;
        continue;
      }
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
            if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
              return failed("a high surrogate without its low half");
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return failed("a low surrogate without its high half");
          }
          append_utf8(out, cp);
          break;
        }
        default:
          --at_;
          return failed("an unknown escape");
      }
    }
    if (at_ == text_.size()) {
      at_ = start - 1;
      return failed("a string that is never closed");
    }
    ++at_;  // the closing quote
    if (!is_valid_utf8(out)) return failed("a string that is not valid UTF-8");
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  JsonError error_;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const noexcept {
  if (type != Type::Object) return nullptr;
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

Expected<JsonValue, JsonError> parse_json(std::string_view text) {
  try {
    return Parser{text}.document();
  } catch (...) {
    return JsonError{1, 1, "out of memory"};
  }
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // JSON text is Unicode: a byte that begins no valid UTF-8 sequence becomes U+FFFD.
      const std::size_t length = decode_utf8(text, at).length;
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        ++at;
      } else {
        out.append(text.substr(at, length));
        at += length;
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
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
    ++at;
  }
  out += '"';
}

}  // namespace cmdline
