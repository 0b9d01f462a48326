#include "cmdline/matches.hpp"

#include <memory>

namespace cmdline {

// Apart from the header, so that a program that includes it compiles none of <memory>.
struct Matches::Owned {
  std::unique_ptr<CommandMatch[]> levels;
  std::unique_ptr<detail::ArgSlot[]> slots;
  std::unique_ptr<std::uint64_t[]> bits;
  std::vector<detail::CollectedValue> collected;
  std::vector<detail::GivenTimes> times;
};

void Matches::release() noexcept {
  delete owned_;
}

constinit const CommandMatch Matches::kUnmatched{};

std::size_t CommandMatch::index_of(std::string_view id) const noexcept {
  return command_->index_of(id);
}

ArgMatch CommandMatch::at(std::size_t index) const noexcept {
  if (index >= command_->arg_list.size()) return {ValueSource::Absent, 0, 0, nullptr, 0, 0};
  const Arg& arg = command_->arg_list[index];
  if (was_given(index)) {
    const Slot& slot = args_[index];
    // Values given more than once are gathered elsewhere: the slot then says where, not
    // which word.
    const bool gathered = !arg.takes_rest && slot.count > 1;
    if (slot.first_word == kFromEnvironment) {
      return {ValueSource::Environment, 0, 1, slot.text_data, slot.text_size, slot.number};
    }
    return {ValueSource::Given, gathered ? 0 : slot.first_word,
            slot.count,         slot.text_data,
            slot.text_size,     slot.number};
  }
  if (arg.form == ArgForm::Flag) return {ValueSource::Default, 0, 0, nullptr, 0, 0};
  if (!arg.default_text) return {ValueSource::Absent, 0, 0, nullptr, 0, 0};
  return {ValueSource::Default,
          0,
          0,
          arg.default_text->data(),
          arg.default_text->size(),
          checked_value(arg, *arg.default_text).value_or(0)};
}

std::optional<bool> CommandMatch::negatable_flag(std::size_t index) const noexcept {
  if (index >= command_->arg_list.size() || !command_->arg_list[index].is_negatable) {
    return std::nullopt;
  }
  if (was_given(index)) return true;
  // Turned off, the slot holds the place of the "--no-NAME" word of this line (a slot left by
  // an earlier line names a place that holds no such word here, or holds it, given again).
  const Arg& arg = command_->arg_list[index];
  const std::uint32_t at = args_[index].first_word;
  const auto words = line_->all_words();
  if (at == 0 || at >= words.size()) return std::nullopt;
  const std::string_view word = words[at];
  const std::string_view name = arg.long_source();
  if (word.size() != 5 + name.size() || !word.starts_with("--no-")) return std::nullopt;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (word[5 + k] != long_name_char(name[k])) return std::nullopt;
  }
  return false;
}

std::optional<std::uint64_t> CommandMatch::default_number(const Arg& arg) noexcept {
  if (!arg.default_text) return std::nullopt;
  return checked_value(arg, *arg.default_text);
}

void Matches::grow(std::size_t depth, std::size_t slots, std::size_t bit_words) {
  if (owned_ == nullptr) owned_ = new Owned;
  if (levels_.size() < depth) {
    owned_->levels = std::make_unique<CommandMatch[]>(depth);
    levels_ = {owned_->levels.get(), depth};
  }
  if (slots_.size() < slots) {
    owned_->slots = std::make_unique_for_overwrite<detail::ArgSlot[]>(slots);
    slots_ = {owned_->slots.get(), slots};
  }
  if (bits_.size() < bit_words) {
    owned_->bits = std::make_unique<std::uint64_t[]>(bit_words);
    bits_ = {owned_->bits.get(), bit_words};
  }
}

std::vector<detail::CollectedValue>& Matches::collected() {
  if (owned_ == nullptr) owned_ = new Owned;
  return owned_->collected;
}

std::vector<detail::GivenTimes>& Matches::times() {
  if (owned_ == nullptr) owned_ = new Owned;
  return owned_->times;
}

}  // namespace cmdline
