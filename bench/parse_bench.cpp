// What a parse costs, beside the least that producing owned records can cost: copying the same
// words into std::strings.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/complete.hpp"
#include "counted_allocations.hpp"
#include "generate/compat.hpp"
#include "generate/parse_document.hpp"
#include "small_grammars.hpp"
#include "suite_vectors.hpp"

namespace {

using Words = std::vector<std::string>;
using kite_bench::kSuiteVectors;

void BM_SuiteVectors_Parse(benchmark::State& state) {
  const std::size_t before = counted::allocations.load();
  for (auto _ : state) {
    for (const Words& words : kSuiteVectors) {
      auto result = kite::cli::Cli::try_parse_args(words);
      benchmark::DoNotOptimize(result);
    }
  }
  const auto parses = static_cast<double>(state.iterations() * kSuiteVectors.size());
  state.counters["ns_per_vector"] = benchmark::Counter(
      static_cast<double>(kSuiteVectors.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_parse"] =
      static_cast<double>(counted::allocations.load() - before) / parses;
}
BENCHMARK(BM_SuiteVectors_Parse);

void BM_SuiteVectors_Floor(benchmark::State& state) {
  for (auto _ : state) {
    for (const Words& words : kSuiteVectors) {
      for (const std::string& word : words) {
        std::string copy{word};
        benchmark::DoNotOptimize(copy);
      }
    }
  }
  state.counters["ns_per_vector"] = benchmark::Counter(
      static_cast<double>(kSuiteVectors.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SuiteVectors_Floor);

// The same vectors explained as JSON: matching with its account of the words, then the
// document, as `kite-gen explain` writes it for scripts.
void BM_SuiteVectors_Json(benchmark::State& state) {
  for (auto _ : state) {
    for (const Words& words : kSuiteVectors) {
      std::string json = cmdline::generate::parse_document(kite::cli::root_command(), words);
      benchmark::DoNotOptimize(json);
    }
  }
  state.counters["ns_per_vector"] = benchmark::Counter(
      static_cast<double>(kSuiteVectors.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SuiteVectors_Json);

Words amend_signoff(std::size_t message_words) {
  Words words{"kite", "live", "amend-signoff", "quill"};
  for (std::size_t i = 0; i < message_words; ++i) words.push_back("word" + std::to_string(i % 100));
  return words;
}

void BM_MessageList_Parse(benchmark::State& state) {
  const Words words = amend_signoff(static_cast<std::size_t>(state.range(0)));
  const std::size_t before = counted::allocations.load();
  for (auto _ : state) {
    auto result = kite::cli::Cli::try_parse_args(words);
    benchmark::DoNotOptimize(result);
  }
  state.counters["allocs_per_parse"] = static_cast<double>(counted::allocations.load() - before) /
                                       static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MessageList_Parse)->RangeMultiplier(10)->Range(10, 100'000)->Complexity(benchmark::oN);

// The floor for the list: the same words copied into an owned list of strings.
void BM_MessageList_Floor(benchmark::State& state) {
  const Words words = amend_signoff(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Words copy(words.begin(), words.end());
    benchmark::DoNotOptimize(copy);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MessageList_Floor)->RangeMultiplier(10)->Range(10, 100'000)->Complexity(benchmark::oN);

// A completion request beside the plain parse of the same line: a short line, and one of a
// thousand words (a message list that the cursor ends).
Words completion_line(std::size_t length) {
  if (length == 3) return {"kite", "live", "st"};
  Words words = amend_signoff(length - 4);
  words.emplace_back();
  return words;
}

void BM_Completion_Request(benchmark::State& state) {
  const Words words = completion_line(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto candidates = cmdline::complete(kite::cli::root_command(), words, words.size() - 1);
    benchmark::DoNotOptimize(candidates);
  }
}
BENCHMARK(BM_Completion_Request)->Arg(3)->Arg(1000);

void BM_Completion_ParseOfTheSameLine(benchmark::State& state) {
  const Words words = completion_line(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto result = kite::cli::Cli::try_parse_args(words);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_Completion_ParseOfTheSameLine)->Arg(3)->Arg(1000);

// A released grammar of one command with 40,000 positionals compared with itself: the
// comparison is linear in the grammars' size.
void BM_Compat_HugeBaseline(benchmark::State& state) {
  const std::string grammar = kite_tests::one_command_grammar(kite_tests::many_positionals(40000));
  for (auto _ : state) {
    auto changes = cmdline::generate::compare_grammars(grammar, grammar);
    benchmark::DoNotOptimize(changes);
  }
}
BENCHMARK(BM_Compat_HugeBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
