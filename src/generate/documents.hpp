// Documents made from a declared command tree for people to read: manual pages in roff and a
// Markdown reference. Declared texts are written whole, escaped for the format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"

namespace cmdline::generate {

struct ManualPage {
  std::string file_name;  // "kite-live-start.1"
  std::string text;       // roff with the man macros
};

// One page for the program and one for every visible command path below it ("kite.1",
// "kite-send.1", "kite-live.1", "kite-live-start.1", ...): NAME, SYNOPSIS, DESCRIPTION,
// ARGUMENTS, OPTIONS (help, value name, default, what each excludes), COMMANDS (each with the
// page that describes it), VERSION and SEE ALSO. `date` goes in each page's header.
std::vector<ManualPage> manual_pages(const Command& root, std::string_view program,
                                     std::string_view date);

// A reference of every visible command path (usage, about text, arguments and options in
// tables with defaults, exclusions and shown aliases), then the hidden commands in a closing
// section marked internal.
std::string markdown_reference(const Command& root, std::string_view program);

// Text for a Markdown table cell or paragraph, the one escaper of every Markdown document: on
// one line, '|' escaped so it never ends a cell, and angle brackets outside `code spans`
// written as entities so they never read as HTML.
std::string markdown_text(std::string_view text);

}  // namespace cmdline::generate
