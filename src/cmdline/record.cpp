#include "cmdline/record.hpp"

// The readers of the field types that are no template, compiled once here rather than in every
// program's file that reads a record.
namespace cmdline {

bool FieldValue<bool>::read(const CommandMatch& match, std::size_t index, bool& out) {
  const auto value = match.flag(index);
  out = value.value_or(false);
  return value.has_value();
}

bool FieldValue<std::vector<std::string>>::read(const CommandMatch& match, std::size_t index,
                                                std::vector<std::string>& out) {
  const auto values = match.list(index);
  out.assign(values.begin(), values.end());
  return true;
}

bool FieldValue<std::vector<std::string_view>>::read(const CommandMatch& match, std::size_t index,
                                                     std::vector<std::string_view>& out) {
  if (match.command().arg_list[index].takes_rest) {  // as the copies and the span read it
    const auto words = match.list(index);
    out.assign(words.begin(), words.end());
  } else {
    const ValueList values = match.values(index);
    out.assign(values.begin(), values.end());
  }
  return true;
}

}  // namespace cmdline
