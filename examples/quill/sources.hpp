// What quill offers to complete where only it knows the values: its notebooks (the folders in its
// notes folder) and the tags its notes are filed under. Named in the tree (tree.hpp) beside the
// arguments they complete; the engine asks them only when a shell completes such a value.
#pragma once

#include <filesystem>
#include <vector>

#include "cmdline/declare.hpp"

namespace quill {

// The notes folder the line names (--notes-dir, -C), else $XDG_DATA_HOME/quill, else
// ~/.local/share/quill; empty when none can be told.
std::filesystem::path notes_folder(const cmdline::ValueQuery& query);

// Each notebook, described by how many notes it holds.
std::vector<cmdline::Suggestion> notebooks(const cmdline::ValueQuery& query);

// Each tag a note is filed under (a note's header, the lines before its first empty one, may
// hold "tags: a, b"), described by how many notes carry it.
std::vector<cmdline::Suggestion> tags(const cmdline::ValueQuery& query);

}  // namespace quill
