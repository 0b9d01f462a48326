// Reading quill's matches: each argument is found by its id once, when the program is compiled,
// so a misspelt id or an argument read as the wrong kind stops the build instead of reading
// nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "cmdline/declare.hpp"

namespace quill {

// What a field is read as: a flag, a text or path, or a whole number.
enum class Read : unsigned char { Flag, Text, Number };

// Where the argument `id` of `command` is declared, if it is read as `read`. Evaluated by the
// compiler: an id not declared or of another kind is not a constant, and the build stops at the
// throw below that names which.
consteval std::size_t declared_at(const cmdline::Command& command, std::string_view id, Read read) {
  const std::size_t index = command.index_of(id);
  if (index == cmdline::Command::npos) throw "quill: no argument of this command has this id";
  const cmdline::Arg& arg = command.arg_list[index];
  const bool is_number = arg.kind == cmdline::ValueKind::U32 || arg.kind == cmdline::ValueKind::U64;
  const bool fits = read == Read::Flag     ? arg.form == cmdline::ArgForm::Flag
                    : read == Read::Number ? arg.takes_value() && is_number
                                           : arg.takes_value() && !is_number;
  if (!fits) throw "quill: this argument is not of the kind it is read as";
  return index;
}

}  // namespace quill
