/*
 * Writes a bound's 64 bits as decimal text, read as its form says; form None gives an empty
 * string.
 */
#include "cmdline/value_kinds.hpp"

#include <array>

namespace cmdline {

std::string number_text(Bound number) {
  switch (number.form) {
    case NumberForm::Unsigned:
      return std::to_string(number.bits);
    case NumberForm::Signed:
      return std::to_string(as_signed(number.bits));
    case NumberForm::Real: {
      // The shortest text of a double takes at most 24 characters, as -2.2250738585072014e-308
      // does, so to_chars cannot run out of room.
      std::array<char, 32> digits{};
      const auto written =
          std::to_chars(digits.data(), digits.data() + digits.size(), as_real(number.bits));
      // to_chars writes no terminating null, so the end pointer sets the length.
      return std::string(digits.data(), written.ptr);
    }
    case NumberForm::None:
      break;
  }
  return {};
}

}  // namespace cmdline
