// A parse that runs out of memory says so, wherever the allocation fails: in matching or in
// the conversion into the model. Every allocation of this program goes through the counter
// below, so a test can make the Nth one fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/parse.hpp"

namespace {
long allocations_left = -1;  // before one fails; negative: none fails
}  // namespace

void* operator new(std::size_t size) {
  if (allocations_left == 0) throw std::bad_alloc{};
  if (allocations_left > 0) --allocations_left;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc{};
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace {

TEST(OutOfMemory, EveryFailedAllocationGivesTheOutOfMemoryCode) {
  // Values too long for a string's own buffer, so converting them allocates too.
  const std::vector<std::string> words{"kite", "send", "a-target-longer-than-a-short-string",
                                       "--reply-to", "someone-else-with-a-long-name"};
  std::size_t failures = 0;
  for (long fail_at = 0;; ++fail_at) {
    allocations_left = fail_at;
    const kite::cli::ParseResult parsed = kite::cli::Cli::try_parse_args(words);
    allocations_left = -1;
    if (parsed) break;  // the parse needed fewer allocations than that
    ++failures;
    EXPECT_EQ(parsed.error().code(), "out-of-memory") << "allocation " << fail_at;
    EXPECT_EQ(parsed.error().kind, kite::cli::ParseErrorKind::ValueRejected);
    EXPECT_EQ(parsed.error().message, "out of memory");
    ASSERT_LT(fail_at, 10000) << "the parse never succeeds";
  }
  // Matching allocates nothing for these words; the conversion does, once per value at least.
  EXPECT_GE(failures, 2u);
}

}  // namespace
