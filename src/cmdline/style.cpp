#include "cmdline/style.hpp"

#include <algorithm>

namespace cmdline {
namespace {

std::string_view codes_of(Paint paint) noexcept {
  switch (paint) {
    case Paint::Error:
      return "\x1b[1;31m";
    case Paint::Good:
      return "\x1b[32m";
    case Paint::Heading:
      return "\x1b[1;4m";
    case Paint::Literal:
      return "\x1b[1m";
  }
  return {};
}

constexpr std::string_view kReset = "\x1b[0m";

}  // namespace

void append_painted(std::string& out, std::string_view text, Paint paint, bool colour) {
  if (!colour || text.empty()) {
    out += text;
    return;
  }
  out += codes_of(paint);
  out += text;
  out += kReset;
}

std::string painted(std::string_view text, Paint paint, bool colour) {
  std::string out;
  append_painted(out, text, paint, colour);
  return out;
}

std::size_t display_width(std::string_view text) noexcept {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      // A colour code: ESC [ parameters, ended by a letter.
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
      continue;
    }
    if ((byte & 0xC0) != 0x80) ++width;
  }
  return width;
}

void append_wrapped(std::string& out, std::string_view text, std::size_t first_column,
                    std::size_t indent, std::size_t width) {
  if (width == 0) {
    out += text;
    return;
  }
  // Words are runs of non-blanks; the blanks between them are kept as given, except where the
  // line breaks.
  std::size_t column = first_column;
  std::size_t at = 0;
  bool first_word = true;
  while (at < text.size()) {
    const std::size_t word_start = std::min(text.find_first_not_of(' ', at), text.size());
    const std::string_view blanks = text.substr(at, word_start - at);
    if (word_start == text.size()) {
      out += blanks;  // trailing blanks, as declared
      break;
    }
    const std::size_t word_end = std::min(text.find(' ', word_start), text.size());
    const std::string_view word = text.substr(word_start, word_end - word_start);
    const std::size_t word_width = display_width(word);
    if (!first_word && column + blanks.size() + word_width > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else {
      out += blanks;
      column += blanks.size();
    }
    out += word;
    column += word_width;
    first_word = false;
    at = word_end;
  }
}

}  // namespace cmdline
