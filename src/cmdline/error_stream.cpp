// Errors and candidates written to streams, apart from the rest so a program that never uses
// streams does not link them (and their start-up cost).
#include <ostream>

#include "cmdline/complete.hpp"
#include "cmdline/error.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

std::ostream& operator<<(std::ostream& out, ErrorKind kind) {
  return out << name_of(kind);
}

std::ostream& operator<<(std::ostream& out, const Error& error) {
  std::string text = "Error { kind: ";
  text += name_of(error.kind);
  text += ", message: \"";
  append_escaped(text, error.message, true);
  text += "\" }";
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const Candidate& candidate) {
  std::string text{name_of(candidate.kind)};
  text += ' ';
  append_escaped(text, candidate.word, false);
  text += " (";
  append_escaped(text, candidate.description, false);
  text += ')';
  return out << text;
}

}  // namespace cmdline
