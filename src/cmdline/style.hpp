// Terminal markup and line layout for text shown to a person.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cmdline {

// How text for a person is laid out: the width to wrap at (0: never wrap) and whether to mark
// it up with terminal colours. The caller decides both; the engine reads no environment.
struct Style {
  std::size_t width = 0;
  bool colour = false;
};

enum class Paint : unsigned char {
  Error,    // "error:", bold red
  Good,     // "tip:" and a suggested word, green
  Heading,  // "Usage:", "Options:", bold and underlined
  Literal,  // a word to type as it stands: an option or command name, bold
};

// Appends `text`, wrapped in the terminal's codes for `paint` when `colour` is on.
void append_painted(std::string& out, std::string_view text, Paint paint, bool colour);
std::string painted(std::string_view text, Paint paint, bool colour);

// Columns a character takes on a terminal, as wcwidth() counts them: none for a combining mark,
// two for an East Asian wide or fullwidth character, one for any other (see char_widths.hpp).
std::size_t columns_of(char32_t code_point) noexcept;

// Columns `text` takes on a terminal: the columns of its characters, not its bytes, and nothing
// for the colour codes in it.
std::size_t display_width(std::string_view text) noexcept;

// Appends `text` broken at blanks into lines of at most `width` columns (0: one line), the
// first starting `first_column` columns in (already written), every later one indented by
// `indent` blanks. A quotation that holds blanks ('kite send --help') is not broken where a
// line can hold it whole. A word wider than what is left of its line is broken: after its last '/',
// '-' or '.' that fits, else where the line ends. Colour codes count no columns and are never
// cut. Where `indent` leaves no room, each line still takes one character.
void append_wrapped(std::string& out, std::string_view text, std::size_t first_column,
                    std::size_t indent, std::size_t width);

}  // namespace cmdline
