/*
 * Builds the text by which arguments and their values are shown. Spellings put a prefix before a
 * name passed through long_name_char(); value names fall back from the declared ones to the
 * kind's, then the id's. display_name() joins the two, and no state is kept between calls.
 */
#include "cmdline/names.hpp"

#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {

std::string value_name(std::string_view id) {
  return upper_case(id);
}

namespace {

// The name of a value of `arg` when none is declared for it: its kind's, for a kind of its own
// that names one ("DURATION"), else the id's.
std::string undeclared_value_name(const Arg& arg) {
  // The kind is tested first, so own_kind is dereferenced only for a kind of its own.
  if (arg.kind == ValueKind::Own && !arg.own_kind->value_name_text.empty()) {
    return std::string{arg.own_kind->value_name_text};
  }
  return value_name(arg.id);
}

}  // namespace

std::string long_name(std::string_view id) {
  std::string out;
  for (const char c : id) out.push_back(long_name_char(c));
  return out;
}

std::string long_name(const Arg& arg) {
  return long_name(arg.long_source());
}

std::string value_name(const Arg& arg, std::size_t k) {
  if (k < arg.value_name_list.size()) return std::string{arg.value_name_list[k]};
  if (!arg.value_name_text.empty()) return std::string{arg.value_name_text};
  return undeclared_value_name(arg);
}

std::string value_name(const Arg& arg) {
  // A list of two or more is passed over, as no single entry stands for all: X and Y with no
  // value_name_text give the kind's name or the id's.
  return arg.value_name_list.size() == 1 ? std::string{arg.value_name_list[0]}
         : arg.value_name_text.empty()   ? undeclared_value_name(arg)
                                         : std::string{arg.value_name_text};
}

std::string value_part(const Arg& arg) {
  if (!arg.takes_value()) return {};
  const auto name = [&](std::size_t k) { return value_name(arg, k); };
  // Order matters: an argument both value_optional and attached_only gets the brackets. Each form
  // carries its own leading space or '=', so callers append it directly to the name.
  if (arg.value_optional) return "[=<" + name(0) + ">]";
  if (arg.attached_only) return "=<" + name(0) + ">";
  if (arg.until_option) {
    return arg.least_values == 0 ? " [<" + name(0) + ">...]" : " <" + name(0) + ">...";
  }
  std::string out;
  for (std::size_t k = 0; k < arg.most_values; ++k) out += " <" + name(k) + ">";
  return out;
}

std::string display_name(const Arg& arg) {
  std::string out;
  if (arg.is_named()) {
    out = arg.long_style == LongStyle::DoubleDash ? "--" + long_name(arg) : own_spelling(arg);
    if (!arg.takes_value()) return out;
    if (arg.value_shaped()) return out + value_part(arg);
    out += " ";
  }
  out += "<";
  out += value_name(arg);
  out += ">";
  if (arg.takes_rest || (arg.takes_many && !arg.is_named())) out += "...";
  return out;
}

std::string long_spelling(const Arg& arg) {
  if (!arg.is_named() || arg.long_style == LongStyle::None) return {};
  if (arg.long_style == LongStyle::DoubleDash) return "--" + long_name(arg);
  return std::string{prefix_of(arg.long_style)} + long_name(arg);
}

std::string spelling(NameKind kind, std::string_view name) {
  return std::string{prefix_of(kind)} + long_name(name);
}

std::string own_spelling(const Arg& arg) {
  return arg.long_style == LongStyle::None ? short_spelling(arg) : long_spelling(arg);
}

std::string short_spelling(const Arg& arg) {
  // Braces make a string of two characters; parentheses would pick the constructor taking a count
  // and a character.
  return arg.short_name != '\0' ? std::string{'-', arg.short_name} : std::string{};
}

}  // namespace cmdline
