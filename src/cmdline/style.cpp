#include "cmdline/style.hpp"

#include <algorithm>
#include <span>

#include "cmdline/char_widths.hpp"
#include "cmdline/text.hpp"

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

// The length in bytes of the colour code at `at` of `text` (ESC [ parameters, ended by a
// letter), or 0 when none begins there.
std::size_t colour_code_at(std::string_view text, std::size_t at) noexcept {
  if (text[at] != '\x1b' || at + 1 >= text.size() || text[at + 1] != '[') return 0;
  std::size_t end = at + 2;
  while (end < text.size() && !(text[end] >= '@' && text[end] <= '~')) ++end;
  return std::min(end + 1, text.size()) - at;
}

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

namespace {

bool among(std::span<const detail::CodePointRange> ranges, char32_t code_point) noexcept {
  const auto after = std::upper_bound(
      ranges.begin(), ranges.end(), code_point,
      [](char32_t c, const detail::CodePointRange& range) { return c < range.first; });
  return after != ranges.begin() && code_point <= (after - 1)->last;
}

// The columns of the character at `at` of `text`, and its length in bytes: a byte that begins
// no UTF-8 character is taken alone, in a column of its own (a stray continuation byte in none).
struct Character {
  std::size_t columns;
  std::size_t length;
};
Character character_at(std::string_view text, std::size_t at) noexcept {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, 1};
  const Decoded decoded = decode_utf8(text, at);
  if (decoded.length == 0) return {(lead & 0xC0) == 0x80 ? 0u : 1u, 1};
  return {columns_of(decoded.code_point), decoded.length};
}

}  // namespace

std::size_t columns_of(char32_t code_point) noexcept {
  if (code_point < 0x300) return 1;
  if (among(detail::kZeroWidthCharacters, code_point)) return 0;
  return among(detail::kWideCharacters, code_point) ? 2 : 1;
}

std::size_t display_width(std::string_view text) noexcept {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t code = colour_code_at(text, i); code > 0) {
      i += code;
      continue;
    }
    const Character c = character_at(text, i);
    width += c.columns;
    i += c.length;
  }
  return width;
}

namespace {

// The bytes of `word` that fill at most `columns` columns, colour codes and combining marks
// riding along with what they follow; at least one character, so that a line always makes
// progress.
std::size_t bytes_within(std::string_view word, std::size_t columns) noexcept {
  std::size_t at = 0;
  std::size_t used = 0;
  while (at < word.size()) {
    if (const std::size_t code = colour_code_at(word, at); code > 0) {
      at += code;
      continue;
    }
    const Character c = character_at(word, at);
    if (used + c.columns > columns && used > 0) break;
    used += c.columns;
    at += c.length;
  }
  return at;
}

// Where to break the piece of a word that fits a line: after its last '/', '-' or '.', so that
// paths, option names and versions break where a reader expects; else where the line ends.
std::size_t break_within(std::string_view fitting) noexcept {
  const std::size_t mark = fitting.find_last_of("/-.");
  if (mark != std::string_view::npos && mark > 0 && mark + 1 < fitting.size()) return mark + 1;
  return fitting.size();
}

std::size_t past_colour_codes(std::string_view text, std::size_t at) noexcept {
  while (at < text.size()) {
    const std::size_t code = colour_code_at(text, at);
    if (code == 0) break;
    at += code;
  }
  return at;
}

// Where the word at `start` ends when it opens a quotation that holds blanks ('kite send
// --help', '--timeout <TIMEOUT>'): past the closing quote and what sticks to it. A quote
// closes where it is followed by a blank, punctuation or the end, so an apostrophe inside
// (it's) does not. 0 when the word opens no such quotation.
std::size_t quotation_end(std::string_view text, std::size_t start) noexcept {
  std::size_t at = past_colour_codes(text, start);
  if (at >= text.size() || text[at] != '\'') return 0;
  bool blanks = false;
  for (++at; at < text.size(); ++at) {
    blanks = blanks || text[at] == ' ';
    if (text[at] != '\'') continue;
    const std::size_t after = past_colour_codes(text, at + 1);
    if (after == text.size() || text[after] == ' ' ||
        std::string_view{".,:;!?)"}.find(text[after]) != std::string_view::npos) {
      return blanks ? std::min(text.find(' ', after), text.size()) : 0;
    }
  }
  return 0;
}

}  // namespace

void append_wrapped(std::string& out, std::string_view text, std::size_t first_column,
                    std::size_t indent, std::size_t width) {
  if (width == 0) {
    out += text;
    return;
  }
  const auto new_line = [&](std::size_t& column) {
    out += '\n';
    out.append(indent, ' ');
    column = indent;
  };
  // Words are runs of non-blanks; the blanks between them are kept as given, except where the
  // line breaks.
  std::size_t column = first_column;
  std::size_t at = 0;
  bool first_word = true;
  while (at < text.size()) {
    const std::size_t word_start = std::min(text.find_first_not_of(' ', at), text.size());
    const std::string_view blanks = text.substr(at, word_start - at);
    if (word_start == text.size()) {
      // Trailing blanks, as declared, as far as the line has room.
      out += blanks.substr(0, width > column ? width - column : 0);
      break;
    }
    std::size_t word_end = std::min(text.find(' ', word_start), text.size());
    // A quoted command or option is kept whole on a line wherever a line can hold it.
    if (const std::size_t quoted_end = quotation_end(text, word_start);
        quoted_end != 0 && display_width(text.substr(word_start, quoted_end - word_start)) <=
                               (width > indent ? width - indent : 0)) {
      word_end = quoted_end;
    }
    std::string_view word = text.substr(word_start, word_end - word_start);
    std::size_t word_width = display_width(word);
    if ((!first_word || !blanks.empty()) && column + blanks.size() + word_width > width) {
      new_line(column);
    } else {
      out += blanks;
      column += blanks.size();
    }
    // A word wider than what is left of its line is broken, a line's worth at a time.
    while (column + word_width > width) {
      const std::size_t room = width > column ? width - column : 0;
      if (room == 0 && column > indent) {
        new_line(column);
        continue;
      }
      const std::string_view piece =
          word.substr(0, break_within(word.substr(0, bytes_within(word, room))));
      out += piece;
      word.remove_prefix(piece.size());
      word_width = display_width(word);
      if (word.empty()) {
        column += display_width(piece);
        break;
      }
      new_line(column);
    }
    out += word;
    column += word_width;
    first_word = false;
    at = word_end;
  }
}

}  // namespace cmdline
