#include "cmdline/tree.hpp"

namespace cmdline {

Tree::Tree(const Command& root) : faults_(check_declaration(root)) {
  const TreeSize size = measure_tree(root);
  nodes_.resize(size.nodes);
  names_.resize(size.names);
  numbers_.resize(size.numbers);
  detail::TreeBuilder(nodes_, names_, numbers_).add(root, 1);
  view_ = TreeView{nodes_, names_, numbers_, size.room};
}

}  // namespace cmdline
