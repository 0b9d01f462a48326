// Shell completion for a program built on the engine: a small adapter per shell that hands the
// line and the cursor to the program, and the program's answer, worked out by the engine's own
// matching (cmdline/complete.hpp). The adapter holds no rule of the grammar.
//
// The protocol: with VARIABLE set to a shell's name (KITE_COMPLETE=bash),
//   PROGRAM                      prints the adapter that registers completion in that shell;
//   PROGRAM INDEX WORD...        prints the candidates for WORD number INDEX (0: the program's
//                                name) of the line WORD..., one a line:
//                                  KIND TAB WORD TAB DESCRIPTION
//                                KIND is command, option, value or file; for file, WORD is
//                                what stands before the path the shell completes ("" or
//                                "--message-file=") and DESCRIPTION is empty.
//   PROGRAM line POINT LENGTH BREAKS LINE
//                                bash's adapter's request: the line and the cursor as bash
//                                gives them, read here as bash reads them (bash_line.hpp), and
//                                answered with what bash puts in place of the word at the
//                                cursor (see bash_replies in completion.cpp).
// A value of an argument with a source of values is asked of it within bounds
// (bounded_source.hpp).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/declare.hpp"
#include "generate/shells.hpp"

namespace cmdline::generate {

// "`named_by` names the unsupported shell 'NAME'", the one wording of a request for a shell
// that no adapter serves; the list of those served is kSupportedShells.
std::string unsupported_shell(std::string_view named_by, std::string_view name);

// The adapter that completes `program` in `shell` by running it with `variable` set. An adapter
// that finds no `program` on the PATH completes nothing and prints nothing; it never evaluates
// or expands a word of the line.
std::string completion_adapter(std::string_view program, std::string_view variable, Shell shell);

// What a program prints when asked to complete, and where.
struct CompletionAnswer {
  std::string text;
  int status = 0;         // 2 for an unknown shell or a request that names no word
  bool to_error = false;  // standard error rather than standard output
};

// The answer when `request` (the value of `variable`; null or empty when it is not set) asks for
// completion, with `words` the program's own argument vector; nothing otherwise, and the
// program goes on to parse. A program serves completion with one call in its main:
//   if (auto answer = cmdline::generate::completion_answer(root, "tool", "TOOL_COMPLETE",
//                                                          std::getenv("TOOL_COMPLETE"), words))
//     { write answer->text; return answer->status; }
std::optional<CompletionAnswer> completion_answer(const Command& root, std::string_view program,
                                                  std::string_view variable, const char* request,
                                                  std::span<const std::string> words);

}  // namespace cmdline::generate
