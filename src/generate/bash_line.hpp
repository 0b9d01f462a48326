// bash's command line read as bash reads it, for its completion: bash hands a completion
// function the line (COMP_LINE) and the cursor (COMP_POINT), and replaces, of the word at the
// cursor, only what follows its last unquoted word break (COMP_WORDBREAKS: '=', ':' ...) or
// its open quote. Reading it here, rather than in the adapter, keeps the adapter a few lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cmdline::generate {

// The quote open where the cursor stands.
enum class BashQuote : unsigned char { None, Single, Double, AnsiC };

struct BashLine {
  // The words up to the cursor, quotes and backslashes removed, the escapes of $'...' read,
  // nothing expanded: the program's name first, the word being completed (maybe "") last.
  std::vector<std::string> words;
  // How much of the last word, as read, stands before what bash replaces.
  std::size_t kept = 0;
  BashQuote quote = BashQuote::None;
};

// Reads `line` up to `point`, which bash counts in characters in a UTF-8 locale and in bytes
// otherwise: `length` is the line's length as bash counted it, which tells the two apart.
// `word_breaks` is COMP_WORDBREAKS.
BashLine read_bash_line(std::string_view line, std::size_t point, std::size_t length,
                        std::string_view word_breaks);

// `text` as it is typed where the cursor stands to be read back as it is: escaped for the
// quote open there, closed after it when one is open (so that the blank bash adds after a
// whole word falls outside it).
std::string typed_for_bash(std::string_view text, BashQuote quote, bool closes);

}  // namespace cmdline::generate
