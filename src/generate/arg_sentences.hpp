// What the manual pages and the reference say of an argument beyond its help, a sentence a
// fact, in one place so that the two say the same and each formats it for its own kind of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/arg_facts.hpp"
#include "cmdline/help.hpp"

namespace cmdline::generate {

// The fact a sentence tells.
enum class Told : unsigned char {
  Default,
  Environment,
  Bounds,
  Choices,
  Values,
  Repetition,
  Global,
  Excludes
};

// `lead`, the `words` (values, names or a command path) joined with `between`, then `tail`.
struct Sentence {
  Told fact;
  std::string_view lead;
  std::vector<std::string> words;
  std::string_view tail;
  std::string_view between = ", ";
};

// The sentences for `arg`, one of the arguments the last command of `path` accepts, in the
// order the documents show them; none for a fact it does not have.
std::vector<Sentence> sentences_of(const ArgFacts& arg, const CommandPath& path);

}  // namespace cmdline::generate
