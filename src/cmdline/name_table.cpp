#include "cmdline/name_table.hpp"

#include <chrono>
#include <random>

namespace cmdline::detail {
namespace {

HashKey drawn_key() noexcept {
  HashKey key;
  try {
    std::random_device source;
    key.k0 = std::uint64_t{source()} << 32 | source();
    key.k1 = std::uint64_t{source()} << 32 | source();
  } catch (...) {
    // No source of randomness: the clock and where this process's stack and code lie, which
    // differ from run to run, are still a key no input is written against.
    const int here = 0;
    key.k0 =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&here);
    key.k1 =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&drawn_key);
  }
  return key;
}

}  // namespace

const HashKey& process_hash_key() noexcept {
  static const HashKey key = drawn_key();
  return key;
}

}  // namespace cmdline::detail
