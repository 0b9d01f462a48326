// Parses on several threads at once give exactly what one thread gives: the parse shares no
// state between calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "cli/parse.hpp"

namespace {

using kite::cli::Cli;
using kite::cli::ParseResult;

const std::vector<std::vector<std::string>> kVectors{
    {"kite", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
    {"kite", "deliver", "target", "from"},
    {"kite", "live", "amend-signoff", "quill", "extra", "--all", "done"},
    {"kite", "live", "start", "waffle", "--period", "600", "--pulse-psyche"},
    {"kite", "new-alarm", "me", "5m", "--message-file", "body.txt"},
    {"kite", "_psyche-wrapper", "me", "480", "4294967295", "sess", "1"},
    {"kite", "foobar"},
    {"kite", "sedn"},
    {"kite", "list", "--offline", "--all"},
    {"kite", "live"},
    {"kite", "live", "fork", "--help"},
    {"kite", "--version"},
    {"kite", "setup", "bad\xff"},
    {"kite"},
};

TEST(Concurrency, ManyThreadsGetTheSingleThreadedResults) {
  std::vector<ParseResult> expected;
  for (const auto& words : kVectors) expected.push_back(Cli::try_parse_args(words));

  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < kVectors.size(); ++i) {
          // Each thread walks the vectors from its own starting point so different commands
          // are parsed at the same moment.
          const std::size_t v = (i + static_cast<std::size_t>(t)) % kVectors.size();
          if (!(Cli::try_parse_args(kVectors[v]) == expected[v])) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
