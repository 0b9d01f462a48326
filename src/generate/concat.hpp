// Texts joined into one string by appending them in order. Messages and patterns here are
// built with it rather than with "literal" + std::string, which g++ 12 at -O3 misreads as an
// overlapping copy and warns about.
#pragma once

#include <string>
#include <string_view>

namespace cmdline::generate {

template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string out;
  out.reserve((std::string_view{pieces}.size() + ...));
  (out.append(std::string_view{pieces}), ...);
  return out;
}

}  // namespace cmdline::generate
