// Text helpers shared by matching, messages and help: UTF-8 checks, escaping, near-miss search.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cmdline {

bool is_valid_utf8(std::string_view text) noexcept;

// Appends `text` with what would garble a line escaped: backslash, line feed, carriage return,
// tab and NUL as \\ \n \r \t \0; other non-printable characters as \u{hex}; bytes that are not
// valid UTF-8 as \xNN. With `escape_double_quote`, a double quote is written \".
void append_escaped(std::string& out, std::string_view text, bool escape_double_quote);

// A word quoted for a message to a person: 'word', escaped as above.
std::string quoted(std::string_view word);

// The decimal value of `word` if it is at most one '+' followed by decimal digits and not above
// `max`; nothing otherwise (a sign of '-', blanks, underscores, hexadecimal, the empty word).
std::optional<std::uint64_t> parse_unsigned(std::string_view word, std::uint64_t max) noexcept;

// The candidate closest to `word` by edit distance (a swap of two neighbours counts as one
// edit), if it is close enough to be a likely typo; empty otherwise.
std::string_view closest_match(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace cmdline
