// A declared command tree as JSON, for scripts and other tools to read, and the comparison of
// two such grammars that tells which changes break command lines already written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/expected.hpp"

namespace cmdline {

// The version of the JSON layout written below; a reader refuses any other.
inline constexpr int kGrammarSchemaVersion = 1;

// The whole tree, hidden commands included: every command with its word, aliases (shown or
// not), settings and about text, every argument with its id, form, names, value kind, required
// mark, default, list mark, conflicts and help. docs/grammar.schema.json describes the layout.
std::string grammar_json(const Command& root, std::string_view program);

struct GrammarChange {
  bool breaking = false;
  std::string where;  // the command path, "kite live start"
  std::string what;   // "option --period removed"

  friend bool operator==(const GrammarChange&, const GrammarChange&) = default;
};

// Every difference between two grammars written by grammar_json(), the baseline first: what
// breaks command lines that worked with the baseline, and what does not. Fails with the reason
// when the baseline (or, prefixed "the current grammar: ", the other) is not JSON or not a
// grammar of kGrammarSchemaVersion.
Expected<std::vector<GrammarChange>, std::string> compare_grammars(std::string_view baseline,
                                                                   std::string_view current);

}  // namespace cmdline
