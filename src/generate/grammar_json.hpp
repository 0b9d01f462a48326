// A declared command tree as JSON, for scripts and other tools to read (and for compat.hpp to
// compare with a released one).
#pragma once

#include <string>
#include <string_view>

#include "cmdline/declare.hpp"

namespace cmdline::generate {

// The version of the JSON layout written below; a reader refuses any other.
inline constexpr int kGrammarSchemaVersion = 1;

// The whole tree, hidden commands included: every command with its word, aliases (shown or
// not), settings and about text, every argument with its id, form, names, value kind, required
// mark, default, list mark, conflicts and help. docs/grammar.schema.json describes the layout.
std::string grammar_json(const Command& root, std::string_view program);

// How the layout names forms ("positional", "option", "flag") and value kinds ("text", "path",
// "u64", "u32").
std::string_view json_name(ArgForm form) noexcept;
std::string_view json_name(ValueKind kind) noexcept;

}  // namespace cmdline::generate
