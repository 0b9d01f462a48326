// quill reads a whole number as text: must not compile.
#include "quill/read.hpp"
#include "quill/tree.hpp"

#ifndef KITE_SOUND
constexpr std::size_t priority_at =
    quill::declared_at(quill::kCommands[0], "priority", quill::Read::Text);
#else
constexpr std::size_t priority_at =
    quill::declared_at(quill::kCommands[0], "priority", quill::Read::Number);
#endif
