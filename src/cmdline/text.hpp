// Text helpers shared by matching, messages and help: UTF-8 checks, escaping, near-miss search.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cmdline {

namespace detail {
bool is_valid_utf8_beyond_ascii(std::string_view text) noexcept;
}

// The `Word`-sized chunk of `text` at `at`, read without regard to alignment.
template <class Word>
Word load(const char* text, std::size_t at) noexcept {
  Word chunk;
  std::memcpy(&chunk, text + at, sizeof chunk);
  return chunk;
}

// Whether every byte is below 0x80, read a few bytes at a time (overlapping at the ends) so
// that short words cost a couple of loads. Every word of a command line passes here, and the
// loads keep a long message list within reach of merely copying it (see bench/).
inline bool is_ascii(std::string_view text) noexcept {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t seen = 0;
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 <= n; at += 8) seen |= load<std::uint64_t>(p, at);
    seen |= load<std::uint64_t>(p, n - 8);
  } else if (n >= 4) {
    seen = load<std::uint32_t>(p, 0) | load<std::uint32_t>(p, n - 4);
  } else {
    for (const char c : text) seen |= static_cast<unsigned char>(c);
  }
  return (seen & 0x8080808080808080u) == 0;
}

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF, no sequence cut short.
inline bool is_valid_utf8(std::string_view text) noexcept {
  // Command lines are mostly ASCII, which settles the question without decoding.
  return is_ascii(text) || detail::is_valid_utf8_beyond_ascii(text);
}

// The length of the UTF-8 sequence that `text` begins with: 1 for an ASCII byte, else 2 to 4,
// or 0 when the bytes are no sequence (a stray continuation byte, an overlong form, a surrogate,
// past U+10FFFF, cut short). The one rule of what UTF-8 is: matching refuses a word that breaks
// it, decode_utf8 and every printer read by it, and the declaration check refuses a declared
// name that could never be given.
constexpr std::size_t utf8_sequence_length(std::string_view text) noexcept {
  const auto at = [&](std::size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
  };
  const unsigned lead = at(0);
  if (lead < 0x80) return text.empty() ? 0 : 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (length == 0 || at(1) < low || at(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (at(k) < 0x80 || at(k) > 0xBF) return 0;
  }
  return length;
}

// The character whose UTF-8 encoding begins at byte `at` of `text` (at < text.size()).
struct Decoded {
  char32_t code_point;
  std::size_t length;  // 0 when the bytes there are not valid UTF-8
};
Decoded decode_utf8(std::string_view text, std::size_t at) noexcept;
// Writes the UTF-8 encoding of `code` (its low 21 bits past U+FFFF) at the end of `out`.
void append_utf8(std::string& out, char32_t code);

namespace detail {
struct CodePointRange {
  char32_t first, last;
};
// The characters shown escaped, never as themselves.
inline constexpr CodePointRange kHiddenCharacters[] = {
    {0x00, 0x1F},     {0x7F, 0x9F},       {0xAD, 0xAD},        {0x61C, 0x61C},   {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x2028, 0x202E},   {0x2060, 0x2064},    {0x2066, 0x206F}, {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F}, {0xF0000, 0x10FFFF},  // private use planes
};
}  // namespace detail

// Whether a character may be shown as itself: not a control, line or paragraph separator,
// bidirectional override or isolate, or other invisible formatting character, which would
// break a one-line rendering or hide what stands around it. Every escaper that writes text
// meant to be printed asks this, and the declaration check holds declared words to it.
constexpr bool is_printable(char32_t code_point) noexcept {
  for (const detail::CodePointRange& hidden : detail::kHiddenCharacters) {
    if (code_point >= hidden.first && code_point <= hidden.last) return false;
  }
  return true;
}

// Whether a character is a blank: a space of any width, which would split a declared word in
// two where it is shown or typed (the declaration check refuses it in names, words and choices).
constexpr bool is_blank(char32_t code_point) noexcept {
  return code_point == 0x20 || code_point == 0xA0 || code_point == 0x1680 ||
         (code_point >= 0x2000 && code_point <= 0x200A) || code_point == 0x2028 ||
         code_point == 0x2029 || code_point == 0x202F || code_point == 0x205F ||
         code_point == 0x3000;
}

// Appends `text` with what would garble a line escaped: backslash, line feed, carriage return,
// tab and NUL as \\ \n \r \t \0; other non-printable characters as \u{hex}; bytes that are not
// valid UTF-8 as \xNN. With `escape_double_quote`, a double quote is written \".
void append_escaped(std::string& out, std::string_view text, bool escape_double_quote);

// Appends `value` in hexadecimal, with leading zeros up to `digits` digits, lower case unless
// `upper_case`: the one hex writer of every escape ("0a", "\u001b", "\[u00E9]").
void append_hex(std::string& out, std::uint32_t value, std::size_t digits = 1,
                bool upper_case = false);

// A word quoted for a message to a person: 'word', escaped as above.
std::string quoted(std::string_view word);

// `text` with its ASCII letters in upper case.
std::string upper_case(std::string_view text);

// The decimal value of `word` if it is at most one '+' followed by decimal digits and not above
// `max`; nothing otherwise (a sign of '-', blanks, underscores, hexadecimal, the empty word).
constexpr std::optional<std::uint64_t> parse_unsigned(std::string_view word,
                                                      std::uint64_t max) noexcept {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (digit > max || value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Finds, among candidates offered one at a time, the one closest to a mistyped word by edit
// distance (a swap of two neighbours counts as one edit), if any is close enough to read as a
// typo of it. Allocates nothing; a word too long to be a typo gets no suggestion.
class NearestWord {
 public:
  static constexpr std::size_t kLongestWord = 64;

  explicit NearestWord(std::string_view word) noexcept;

  // Offers `candidate`; `tag` is what best() gives back if it is the closest so far.
  void consider(std::string_view candidate, std::size_t tag = 0) noexcept;

  bool found() const noexcept { return found_; }
  std::size_t best() const noexcept { return best_tag_; }
  // The closest candidate itself, valid as long as the text it was offered from.
  std::string_view best_word() const noexcept { return best_word_; }

 private:
  std::string_view word_;
  std::uint64_t letters_;
  std::size_t limit_;
  std::size_t best_distance_;
  std::size_t best_tag_ = 0;
  std::string_view best_word_;
  bool found_ = false;
};

}  // namespace cmdline
