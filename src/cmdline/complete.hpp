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

// One line, for test failures: "option --force (Overwrite)".
std::ostream& operator<<(std::ostream& out, const Candidate& candidate);

// What may stand at `words[index]`, which is typed as far as the cursor ("" at a new word;
// `index` may equal words.size() for one). `words` begins with the program's name; words after
// `index` are not read. Candidates begin with what is typed; hidden commands and unshown
// aliases are never among them, nor an argument already given or excluded by one given. A
// line that already fails before `index` (or a request that makes no sense) gets none.
std::vector<Candidate> complete(const Command& root, std::span<const std::string> words,
                                std::size_t index);

}  // namespace cmdline
