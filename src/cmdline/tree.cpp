#include "cmdline/tree.hpp"

#include <optional>

namespace cmdline {

Tree::Tree(const Command& root) {
  // The first fault matching does not answer where a line meets it leaves the reading of any
  // line in doubt, so matching answers every line with it.
  std::optional<std::size_t> refusing;
  bool too_large = false;
  for_each_declaration_fault(root, [&](const FoundFault& f) {
    if (!refusing && !answered_where_met(f.fault)) refusing = faults_.size();
    too_large = too_large || f.fault == DeclarationFault::TreeTooLarge;
    faults_.push_back(fault_line(f));
    return true;
  });
  if (too_large) {
    // Not indexed, which would take the room of every place: the root alone, refusing.
    nodes_.assign(1, CommandNode{});
    nodes_[0].command = &root;
    nodes_[0].refused = true;
    view_ = TreeView{nodes_, names_, numbers_, MatchRoom{1, 0, 0}, faults_.front(), nullptr};
    return;
  }
  const TreeSize size = measure_tree(root);
  nodes_.resize(size.nodes);
  names_.resize(size.names);
  numbers_.resize(size.numbers);
  // Its names may come from data: filed under this process's key, which no input can aim at.
  const detail::HashKey& key = detail::process_hash_key();
  detail::TreeBuilder(nodes_, names_, numbers_, &key).add(root, 1);
  view_ = TreeView{nodes_, names_, numbers_, size.room, {}, &key};
  if (refusing) {
    nodes_[0].refused = true;
    view_.fault = faults_[*refusing];
  }
}

}  // namespace cmdline
