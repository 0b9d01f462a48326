// A program's source of values (complete.hpp), asked so that a shell is never broken by it: in
// a process of its own, its output kept from the terminal, for at most kSourceDeadline. A
// source that fails (throws, crashes, exits), or takes longer, or answers more than
// kSourceAnswerLimit bytes, offers nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "cmdline/complete.hpp"

namespace cmdline::generate {

inline constexpr std::chrono::milliseconds kSourceDeadline{1000};
inline constexpr std::size_t kSourceAnswerLimit = std::size_t{1} << 20;

// What `source` offers for `query`, asked as above (a SourceCaller for complete()).
std::vector<Suggestion> ask_bounded(CompletionSource source, const ValueQuery& query);

}  // namespace cmdline::generate
