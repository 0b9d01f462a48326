#include "cmdline/matches.hpp"

#include "cmdline/text.hpp"

namespace cmdline {

std::pair<const ArgMatch*, const Arg*> CommandMatch::find(std::string_view id, bool want_flag,
                                                          std::size_t position) const {
  if (command_ == nullptr) return {nullptr, nullptr};
  const auto& args = command_->arg_list;
  std::size_t index = position;
  if (index >= args.size() || !same_word(args[index].id, id)) {
    for (index = 0; index < args.size() && !same_word(args[index].id, id); ++index) {
    }
    if (index == args.size()) return {nullptr, nullptr};
  }
  if ((args[index].form == ArgForm::Flag) != want_flag) return {nullptr, nullptr};
  return {&args_[index], &args[index]};
}

std::optional<std::string_view> CommandMatch::text(std::string_view id,
                                                   std::size_t position) const {
  const auto [match, arg] = find(id, false, position);
  if (match == nullptr || match->source == ValueSource::Absent) return std::nullopt;
  return match->text();
}

std::optional<std::uint64_t> CommandMatch::number(std::string_view id, std::size_t position) const {
  const auto [match, arg] = find(id, false, position);
  if (match == nullptr || match->source == ValueSource::Absent) return std::nullopt;
  if (arg->kind != ValueKind::U64 && arg->kind != ValueKind::U32) return std::nullopt;
  return match->number;
}

std::optional<bool> CommandMatch::flag(std::string_view id, std::size_t position) const {
  const auto [match, arg] = find(id, true, position);
  if (match == nullptr || match->source == ValueSource::Absent) return std::nullopt;
  return match->number != 0;
}

std::span<const std::string> CommandMatch::list(std::string_view id, std::size_t position) const {
  const auto [match, arg] = find(id, false, position);
  if (match == nullptr || match->source != ValueSource::Given || !arg->takes_rest) return {};
  return words_.subspan(match->first_word, match->count);
}

}  // namespace cmdline
