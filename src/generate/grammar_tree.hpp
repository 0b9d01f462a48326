// A command tree read from a grammar file (the layout grammar_json() writes), declared as a
// table in code would declare it and held to the same declaration check: a file is refused for
// the faults a table is refused for, with the same message. The guard and `kite-gen explain
// --grammar` read a file through it; what grammar_json() writes of any sound tree reads back into
// a tree it writes again byte for byte.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/expected.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/grammar_reader.hpp"

namespace cmdline::generate {

class GrammarTree {
 public:
  const Command& root() const noexcept { return *root_; }
  // The program the file names, as grammar_json() was given it.
  std::string_view program() const noexcept { return info_->program; }
  // The typed form the file was read into, which the guard compares.
  const detail::GrammarInfo& info() const noexcept { return *info_; }

 private:
  friend Expected<GrammarTree, std::string> read_grammar_tree(std::string_view text);
  GrammarTree() = default;
  void fill(Command& command, const detail::CommandInfo& info);

  // The declarations view the texts of the typed form, which stays where it is: both are held
  // through pointers, so moving a tree moves no text.
  std::unique_ptr<detail::GrammarInfo> info_;
  std::unique_ptr<Command> root_;
  std::deque<std::vector<Command>> commands_;
  std::deque<std::vector<Arg>> args_;
  std::deque<std::vector<Alias>> aliases_;
  std::deque<std::vector<std::string_view>> words_;
  std::deque<OwnKind> kinds_;  // one an argument, read by kinds of their own
  std::deque<std::vector<OtherName>> other_names_;
};

// The tree `text` declares, or why it cannot be read: not JSON, not the layout, or a tree with
// a declaration fault (its first, as check_declaration() writes it).
Expected<GrammarTree, std::string> read_grammar_tree(std::string_view text);

}  // namespace cmdline::generate
