#include "cmdline/matches.hpp"

#include <limits>

#include "cmdline/text.hpp"

namespace cmdline {

std::size_t CommandMatch::index_of(std::string_view id) const noexcept {
  const auto& args = command_->arg_list;
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (same_word(args[index].id, id)) return index;
  }
  return npos;
}

ArgMatch CommandMatch::at(std::size_t index) const noexcept {
  if (was_given(index)) return args_[index];
  const Arg& arg = command_->arg_list[index];
  if (arg.form == ArgForm::Flag) return {ValueSource::Default, 0, 0, nullptr, 0, 0};
  if (!arg.default_text) return {ValueSource::Absent, 0, 0, nullptr, 0, 0};
  return {ValueSource::Default,
          0,
          0,
          arg.default_text->data(),
          arg.default_text->size(),
          checked_value(arg, *arg.default_text).value_or(0)};
}

std::optional<std::uint64_t> checked_value(const Arg& arg, std::string_view value) noexcept {
  switch (arg.kind) {
    case ValueKind::Text:
      return 0;
    case ValueKind::Path:
      return value.empty() ? std::nullopt : std::optional<std::uint64_t>(0);
    case ValueKind::U64:
      return parse_unsigned(value, std::numeric_limits<std::uint64_t>::max());
    case ValueKind::U32:
      return parse_unsigned(value, std::numeric_limits<std::uint32_t>::max());
  }
  return std::nullopt;
}

}  // namespace cmdline
