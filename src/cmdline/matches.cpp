#include "cmdline/matches.hpp"

namespace cmdline {

const ArgMatch* CommandMatch::find(std::string_view id, bool want_flag) const {
  if (command_ == nullptr) return nullptr;
  const auto& args = command_->arg_list;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].id != id) continue;
    if ((args[i].form == ArgForm::Flag) != want_flag) return nullptr;
    return &args_[i];
  }
  return nullptr;
}

std::optional<std::string_view> CommandMatch::text(std::string_view id) const {
  const ArgMatch* m = find(id, false);
  if (m == nullptr || m->source == ValueSource::Absent) return std::nullopt;
  return m->text;
}

std::optional<std::uint64_t> CommandMatch::number(std::string_view id) const {
  const ArgMatch* m = find(id, false);
  if (m == nullptr || m->source == ValueSource::Absent) return std::nullopt;
  const auto& arg = command_->arg_list[static_cast<std::size_t>(m - args_.data())];
  if (arg.kind != ValueKind::U64 && arg.kind != ValueKind::U32) return std::nullopt;
  return m->number;
}

std::optional<bool> CommandMatch::flag(std::string_view id) const {
  const ArgMatch* m = find(id, true);
  if (m == nullptr || m->source == ValueSource::Absent) return std::nullopt;
  return m->number != 0;
}

std::span<const std::string> CommandMatch::list(std::string_view id) const {
  const ArgMatch* m = find(id, false);
  if (m == nullptr || m->source != ValueSource::Given) return {};
  if (!command_->arg_list[static_cast<std::size_t>(m - args_.data())].takes_rest) return {};
  return words_.subspan(m->first_word, m->count);
}

}  // namespace cmdline
