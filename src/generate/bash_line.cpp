#include "generate/bash_line.hpp"

#include <cstdint>

#include "cmdline/text.hpp"

namespace cmdline::generate {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escape of $'...' that begins with the backslash at `at` of `text`: appends what it stands
// for and returns where the text goes on. One cut short by the cursor stands as typed.
std::size_t read_ansi_escape(std::string_view text, std::size_t at, std::string& out) {
  const std::size_t next = at + 1;
  if (next >= text.size()) {
    out += '\\';
    return next;
  }
  const char c = text[next];
  // Up to `most` digits of base `base` after `from`.
  const auto number = [&](std::size_t from, int base, std::size_t most, std::uint32_t& value) {
    std::size_t end = from;
    value = 0;
    while (end < text.size() && end - from < most) {
      const int digit = base == 8 ? (text[end] >= '0' && text[end] <= '7' ? text[end] - '0' : -1)
                                  : hex_digit(text[end]);
      if (digit < 0) break;
      value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
      ++end;
    }
    return end;
  };
  switch (c) {
    case 'a':
      out += '\a';
      return next + 1;
    case 'b':
      out += '\b';
      return next + 1;
    case 'e':
    case 'E':
      out += '\x1b';
      return next + 1;
    case 'f':
      out += '\f';
      return next + 1;
    case 'n':
      out += '\n';
      return next + 1;
    case 'r':
      out += '\r';
      return next + 1;
    case 't':
      out += '\t';
      return next + 1;
    case 'v':
      out += '\v';
      return next + 1;
    case '\\':
    case '\'':
    case '"':
    case '?':
      out += c;
      return next + 1;
    case 'c':
      if (next + 1 >= text.size()) {
        out += "\\c";
        return next + 1;
      }
      out += static_cast<char>(text[next + 1] & 0x1F);
      return next + 2;
    case 'x':
    case 'u':
    case 'U': {
      std::uint32_t value = 0;
      const std::size_t most = c == 'x' ? 2 : c == 'u' ? 4 : 8;
      const std::size_t end = number(next + 1, 16, most, value);
      if (end == next + 1) {  // no digit: the escape stands as typed
        out += '\\';
        out += c;
      } else if (c == 'x') {
        out += static_cast<char>(value);
      } else {
        append_utf8(out, value);
      }
      return end;
    }
    default:
      if (c >= '0' && c <= '7') {
        std::uint32_t value = 0;
        const std::size_t end = number(next, 8, 3, value);
        out += static_cast<char>(value & 0xFF);
        return end;
      }
      out += '\\';
      out += c;
      return next + 1;
  }
}

// The byte where the cursor stands: `point` counts characters when bash counted the line in
// characters (its length differs from its bytes), UTF-8 ones in the locales kite serves.
std::size_t cursor_byte(std::string_view line, std::size_t point, std::size_t length) {
  if (length == line.size()) return point < line.size() ? point : line.size();
  std::size_t characters = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if ((byte & 0xC0) != 0x80) {
      if (characters == point) return at;
      ++characters;
    }
  }
  return line.size();
}

}  // namespace

BashLine read_bash_line(std::string_view line, std::size_t point, std::size_t length,
                        std::string_view word_breaks) {
  const std::string_view text = line.substr(0, cursor_byte(line, point, length));
  BashLine out;
  std::string word;
  bool started = false;    // a word has begun, if only with a quote
  std::size_t opened = 0;  // the word's size where the quote open now was opened
  BashQuote quote = BashQuote::None;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    switch (quote) {
      case BashQuote::Single:
        if (c == '\'') {
          quote = BashQuote::None;
        } else {
          word += c;
        }
        ++at;
        continue;
      case BashQuote::AnsiC:
        if (c == '\'') {
          quote = BashQuote::None;
          ++at;
        } else if (c == '\\') {
          at = read_ansi_escape(text, at, word);
        } else {
          word += c;
          ++at;
        }
        continue;
      case BashQuote::Double:
        if (c == '"') {
          quote = BashQuote::None;
        } else if (c == '\\' && at + 1 < text.size()) {
          // In double quotes a backslash escapes only $ ` " \ and a line break.
          const char next = text[at + 1];
          if (next == '\n') {
          } else if (next == '$' || next == '`' || next == '"' || next == '\\') {
            word += next;
          } else {
            word += '\\';
            word += next;
          }
          ++at;
        } else {
          word += c;
        }
        ++at;
        continue;
      case BashQuote::None:
        break;
    }
    if (is_blank(c)) {
      if (started) out.words.push_back(std::move(word));
      word.clear();
      started = false;
      out.kept = 0;
      ++at;
      continue;
    }
    started = true;
    if (c == '\\') {
      // A backslash escapes the next character; before a line break it joins two lines.
      if (at + 1 < text.size() && text[at + 1] != '\n') word += text[at + 1];
      at += 2;
      continue;
    }
    if (c == '$' && at + 1 < text.size() && (text[at + 1] == '\'' || text[at + 1] == '"')) {
      // $'...' reads escapes; $"..." (a text to translate) reads as "...".
      quote = text[at + 1] == '\'' ? BashQuote::AnsiC : BashQuote::Double;
      opened = word.size();
      at += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c == '\'' ? BashQuote::Single : BashQuote::Double;
      opened = word.size();
      ++at;
      continue;
    }
    word += c;
    if (word_breaks.find(c) != std::string_view::npos) out.kept = word.size();
    ++at;
  }
  if (quote != BashQuote::None) out.kept = opened;
  out.quote = quote;
  out.words.push_back(std::move(word));
  return out;
}

std::string typed_for_bash(std::string_view text, BashQuote quote, bool closes) {
  std::string out;
  for (const char c : text) {
    switch (quote) {
      case BashQuote::None:
        // Every character the shell reads otherwise than as itself.
        if (std::string_view{" \t\n\\'\"`$&|;<>()*?[]{}!#~=:^,"}.find(c) !=
            std::string_view::npos) {
          out += '\\';
        }
        out += c;
        break;
      case BashQuote::Single:
        if (c == '\'') {
          out += "'\\''";
        } else {
          out += c;
        }
        break;
      case BashQuote::Double:
        if (c == '"' || c == '$' || c == '`' || c == '\\') out += '\\';
        out += c;
        break;
      case BashQuote::AnsiC:
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
        break;
    }
  }
  if (closes && quote != BashQuote::None) out += quote == BashQuote::Double ? '"' : '\'';
  return out;
}

}  // namespace cmdline::generate
