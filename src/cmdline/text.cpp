#include "cmdline/text.hpp"

#include <algorithm>
#include <array>

namespace cmdline {

Decoded decode_utf8(std::string_view text, std::size_t at) noexcept {
  const std::size_t length = utf8_sequence_length(text.substr(at));
  if (length == 0) return {0, 0};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (length == 1) return {byte(0), 1};
  // The lead byte's bits below its length mark, then six from each byte after it.
  char32_t cp = byte(0) & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(i) & 0x3Fu);
  return {cp, length};
}

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void append_hex(std::string& out, std::uint32_t value, std::size_t digits, bool upper_case) {
  const char* const kDigits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  char buffer[8];
  std::size_t n = 0;
  do {
    buffer[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  if (digits > n) out.append(digits - n, '0');
  while (n > 0) out.push_back(buffer[--n]);
}

namespace {

// Optimal string alignment distance of `a` and `b` (at most kLongestWord and twice that long),
// giving up with limit + 1 once it must exceed `limit`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) noexcept {
  constexpr std::size_t kRow = 2 * NearestWord::kLongestWord + 1;
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit || b.size() >= kRow) return limit + 1;
  // Three rows of the table, used in turn: the one before the previous, the previous, the current.
  std::array<std::array<std::size_t, kRow>, 3> rows;
  std::size_t* before = rows[0].data();
  std::size_t* previous = rows[1].data();
  std::size_t* current = rows[2].data();
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t row_min = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
      row_min = std::min(row_min, current[j]);
    }
    if (row_min > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// Whether `bits` has at least `n` bits set; stops counting at n.
bool has_at_least(std::uint64_t bits, std::size_t n) noexcept {
  for (std::size_t seen = 0; seen < n; ++seen) {
    if (bits == 0) return false;
    bits &= bits - 1;
  }
  return true;
}

// The set of byte values in `text`, folded into 64 classes.
std::uint64_t letters_of(std::string_view text) noexcept {
  std::uint64_t set = 0;
  for (const char c : text) set |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
  return set;
}

}  // namespace

bool detail::is_valid_utf8_beyond_ascii(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode_utf8(text, at);
    if (d.length == 0) return false;
    at += d.length;
  }
  return true;
}

void append_escaped(std::string& out, std::string_view text, bool escape_double_quote) {
  // Printable ASCII other than a backslash or a double quote stands as it is: most text is
  // that, and a run of it is appended at once.
  const auto stands_as_is = [](char c) { return c >= ' ' && c <= '~' && c != '\\' && c != '"'; };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t run = at;
    while (run < text.size() && stands_as_is(text[run])) ++run;
    if (run != at) {
      out.append(text.substr(at, run - at));
      at = run;
      continue;
    }
    const Decoded d = decode_utf8(text, at);
    if (d.length == 0) {
      out += "\\x";
      append_hex(out, static_cast<unsigned char>(text[at]), 2);
      ++at;
      continue;
    }
    switch (d.code_point) {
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
      case '\0':
        out += "\\0";
        break;
      case '"':
        out += escape_double_quote ? "\\\"" : "\"";
        break;
      default:
        if (is_printable(d.code_point)) {
          out.append(text.substr(at, d.length));
        } else {
          out += "\\u{";
          append_hex(out, static_cast<std::uint32_t>(d.code_point));
          out.push_back('}');
        }
    }
    at += d.length;
  }
}

std::string upper_case(std::string_view text) {
  std::string out;
  for (const char c : text) out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  return out;
}

std::string quoted(std::string_view word) {
  std::string out = "'";
  append_escaped(out, word, false);
  out.push_back('\'');
  return out;
}

NearestWord::NearestWord(std::string_view word) noexcept
    : word_(word),
      letters_(letters_of(word)),
      // One edit in three letters still reads as a typo; more reads as another word.
      limit_(std::max<std::size_t>(1, word.size() / 3)),
      best_distance_(limit_ + 1) {}

void NearestWord::consider(std::string_view candidate, std::size_t tag) noexcept {
  if (word_.size() > kLongestWord) return;
  // Cheap bounds first, each a number of edits the full comparison could not come under: one
  // per letter of difference in length, and one per letter that one word has and the other
  // lacks. They turn most candidates away.
  const std::size_t gap = word_.size() > candidate.size() ? word_.size() - candidate.size()
                                                          : candidate.size() - word_.size();
  if (gap >= best_distance_) return;
  const std::uint64_t theirs = letters_of(candidate);
  if (has_at_least(letters_ & ~theirs, best_distance_) ||
      has_at_least(theirs & ~letters_, best_distance_)) {
    return;
  }
  const std::size_t distance = edit_distance(word_, candidate, limit_);
  if (distance < best_distance_) {
    best_distance_ = distance;
    best_tag_ = tag;
    best_word_ = candidate;
    found_ = true;
  }
}

}  // namespace cmdline
