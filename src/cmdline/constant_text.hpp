// Texts composed at compile time, for messages that static checks show when they fail.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cmdline {

// A line of at most kLongest characters, built by appending; the rest is cut.
struct ConstantText {
  static constexpr std::size_t kLongest = 240;
  std::array<char, kLongest> text{};
  std::size_t size = 0;

  constexpr ConstantText& append(std::string_view part) {
    for (const char c : part) {
      if (size < kLongest) text[size++] = c;
    }
    return *this;
  }
  constexpr ConstantText& append(std::size_t number) {
    char digits[20] = {};
    std::size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number != 0);
    while (n > 0) append(std::string_view{&digits[--n], 1});
    return *this;
  }
  constexpr std::string_view view() const { return {text.data(), size}; }
  constexpr bool empty() const { return size == 0; }
};

// A text as a template argument, so that a compiler's message shows it: a failed check
// instantiates a template with it, whose static_assert then names the fault.
template <std::size_t N>
struct FixedText {
  char text[N]{};
  constexpr FixedText(std::string_view from) {
    for (std::size_t i = 0; i + 1 < N && i < from.size(); ++i) text[i] = from[i];
  }
};

}  // namespace cmdline
