// libFuzzer target: any bytes, split at NUL bytes into words (the first the program's name,
// line feeds and every other byte allowed inside them), must parse to a Cli or a ParseError
// without fault, the same way twice. Everything shown of the result must be sound: valid UTF-8,
// no control character but the line feed and the colour codes the renderer itself writes, no
// line wider than a terminal's width, and the JSON document of the parse must read back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/style.hpp"
#include "cmdline/text.hpp"
#include "generate/json.hpp"
#include "generate/parse_document.hpp"

namespace {

void require(bool holds) {
  if (!holds) __builtin_trap();
}

// `text` without the colour codes the renderer writes: ESC [ digits and ';', then 'm'.
std::string without_colour_codes(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\x1b' && at + 1 < text.size() && text[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) {
        ++end;
      }
      if (end < text.size() && text[end] == 'm') {
        at = end;
        continue;
      }
    }
    out += text[at];
  }
  return out;
}

// Shown to a person: valid UTF-8, and no control character but `allowed`.
void require_shown_safely(std::string_view text, bool line_feeds_allowed) {
  require(cmdline::is_valid_utf8(text));
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' && line_feeds_allowed) continue;
    require(byte >= 0x20 && byte != 0x7f);
  }
}

void require_fits(std::string_view text, std::size_t width) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    require(cmdline::display_width(text.substr(start, end - start)) <= width);
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size > 0) {
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == '\0') {
        words.emplace_back();
      } else {
        words.back().push_back(static_cast<char>(data[i]));
      }
    }
  }
  // A terminal width from 20 to 100 columns, taken from the input too.
  const std::size_t width = 20 + (size > 0 ? data[size - 1] % 81 : 0);

  const auto first = kite::cli::Cli::try_parse_args(words);
  const auto second = kite::cli::Cli::try_parse_args(words);
  require(first == second);

  if (first) {
    if (first->command) require_shown_safely(kite::cli::debug_text(*first->command), false);
  } else {
    const kite::cli::ParseError& error = first.error();
    require(!error.message.empty());
    std::ostringstream debug;
    debug << error;
    require_shown_safely(debug.str(), false);
    for (const bool colour : {false, true}) {
      const cmdline::Style style{width, colour};
      const std::string shown =
          error.is_request() && error.kind != kite::cli::ParseErrorKind::VersionRequested
              ? cmdline::help_text(kite::cli::root_command(), error.program, error.command_words,
                                   style)
              : cmdline::render(error, style);
      require_shown_safely(without_colour_codes(shown), true);
      if (error.kind != kite::cli::ParseErrorKind::VersionRequested) require_fits(shown, width);
    }
    require_shown_safely(without_colour_codes(cmdline::render(error)), true);
  }

  // The parse as JSON reads back as one document with a reading per word.
  cmdline::WordAccount account;
  cmdline::Matches matches;
  const auto matched = cmdline::match(kite::cli::root_command(), words, matches, &account);
  require(account.size() == words.size());
  const std::string json = cmdline::generate::parse_document(
      kite::cli::root_command(), words, account, matches, matched ? &*matched : nullptr, {});
  require(cmdline::is_valid_utf8(json));
  const auto document = cmdline::generate::read_json(json);
  require(document.has_value());
  const cmdline::generate::JsonValue* read = document->find("words");
  require(read != nullptr && read->items.size() == words.size());
  return 0;
}
