// libFuzzer target: any bytes, split at line feeds into the words after the program name, must
// parse to a Cli or a ParseError without fault, the same way twice, with every rendering sound.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/text.hpp"

namespace {

void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"kite"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0) words.push_back(std::move(word));

  bool valid_utf8 = true;
  for (const std::string& w : words) valid_utf8 = valid_utf8 && cmdline::is_valid_utf8(w);

  const auto first = kite::cli::Cli::try_parse_args(words);
  const auto second = kite::cli::Cli::try_parse_args(words);
  require(first == second);

  std::vector<std::string> renderings;
  if (first) {
    require(first->command.has_value());
    renderings.push_back(kite::cli::debug_text(*first->command));
  } else {
    const kite::cli::ParseError& error = first.error();
    require(!error.message.empty());
    std::ostringstream debug;
    debug << error;
    renderings.push_back(debug.str());
    renderings.push_back(cmdline::render(error));
  }
  // The debug forms escape whatever they are given; the person's rendering shows the declared
  // texts and escaped words, so both stay valid UTF-8.
  for (const std::string& text : renderings) {
    require(!valid_utf8 || cmdline::is_valid_utf8(text));
  }
  if (!first) require(cmdline::is_valid_utf8(renderings[0]));
  return 0;
}
