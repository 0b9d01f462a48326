// What may complete a word of a command line, worked out by the matching that parses it: the
// same clusters, values, "--", lists, conflicts and repeats. Shells ask a program for this
// through a small adapter (see generate/completion.hpp), which holds no rule of the grammar.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/matches.hpp"

namespace cmdline {

enum class CandidateKind : unsigned char {
  Command,  // a command word or a shown alias
  Option,   // an option or flag, long or short, -h/--help, -V/--version
  Value,    // a value an argument takes
  File,     // a file path is due: the shell completes it; `word` is what stands before it
};

// "command", "option", "value", "file".
std::string_view name_of(CandidateKind kind) noexcept;

struct Candidate {
  CandidateKind kind = CandidateKind::Command;
  // Neither holds a control character, so each fits a field of a line as it stands.
  std::string word;
  std::string description;  // the declared about or help text, on one line

  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// A word a source of values offers, and what it is, shown beside it where the shell shows one.
struct Suggestion {
  std::string word;
  std::string description;
};

// What a source of values is asked: the line before the word being completed, and that word.
struct ValueQuery {
  std::span<const std::string> words;  // the program's name first, up to the word (not it)
  const Matches& matches;              // those words matched: the values given before
  std::string_view typed;              // the value as typed so far (after "--name=" if so)
};

// How complete() asks a source: `nullptr` calls it in place (a throw offers nothing); a shell's
// request bounds it in time as well (generate/bounded_source.hpp).
using SourceCaller = std::vector<Suggestion> (*)(CompletionSource source, const ValueQuery& query);

// One line, for test failures: "option --force (Overwrite)".
std::ostream& operator<<(std::ostream& out, const Candidate& candidate);

// What may stand at `words[index]`, which is typed as far as the cursor ("" at a new word;
// `index` may equal words.size() for one). `words` begins with the program's name; words after
// `index` are not read. Candidates begin with what is typed; hidden commands and unshown
// aliases are never among them, nor an argument already given or excluded by one given. A
// line that already fails before `index` (or a request that makes no sense) gets none. A value
// of an argument with a source of values gets the words it offers that begin with what is
// typed, asked through `ask`.
std::vector<Candidate> complete(const Command& root, std::span<const std::string> words,
                                std::size_t index, SourceCaller ask = nullptr);

}  // namespace cmdline
