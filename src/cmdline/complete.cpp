#include "cmdline/complete.hpp"

#include <bit>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {
namespace {

// Each character of `text` that is_printable() lets stand, and for each other (a control, a
// bidirectional override, a byte that is not UTF-8) `instead`, when it is a character.
std::string printable(std::string_view text, char instead) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode_utf8(text, at);
    const std::size_t length = d.length == 0 ? 1 : d.length;
    if (d.length != 0 && is_printable(d.code_point)) {
      out.append(text.substr(at, length));
    } else if (instead != '\0') {
      out += instead;
    }
    at += length;
  }
  return out;
}

// A declared text as one line: up to its first line break, what may not be shown made blanks.
std::string one_line(std::string_view text) {
  return printable(text.substr(0, text.find_first_of("\r\n")), ' ');
}

// A word as a candidate: a declared word holds no control, but a typed prefix may; it would
// break the line a shell's adapter reads, or hide what stands around it, so it is left out.
std::string without_controls(std::string_view word) {
  return printable(word, '\0');
}

class Offer {
 public:
  explicit Offer(std::string_view typed) : typed_(typed) {}

  void add(CandidateKind kind, std::string_view word, std::string_view description) {
    if (word.starts_with(typed_)) {
      candidates_.push_back({kind, without_controls(word), one_line(description)});
    }
  }
  // A word offered in place of what is typed (the choice a mistyped value must mean).
  void add_whatever_typed(CandidateKind kind, std::string word) {
    candidates_.push_back({kind, without_controls(word), {}});
  }
  void file(std::string_view before) {
    candidates_.push_back({CandidateKind::File, without_controls(before), {}});
  }
  std::vector<Candidate> take() { return std::move(candidates_); }

 private:
  std::string_view typed_;
  std::vector<Candidate> candidates_;
};

void offer_commands(const Command& here, Offer& offer) {
  for (const Command& sub : here.subcommand_list) {
    if (sub.is_hidden) continue;
    offer.add(CandidateKind::Command, sub.word, sub.about_text);
    for (const Alias& alias : sub.alias_list) {
      if (alias.shown) offer.add(CandidateKind::Command, alias.word, sub.about_text);
    }
  }
}

// An option or flag by its long name, its short form and the other names help shows, as each
// is given ("--color", "-c", "--colour", "-name", "+vb"); nothing for a hidden one.
void offer_option(const Arg& arg, Offer& offer) {
  if (arg.is_hidden) return;
  if (const std::string long_name = long_spelling(arg); !long_name.empty()) {
    offer.add(CandidateKind::Option, long_name, arg.help_text);
    // A negatable flag answers to --no- and its long name too.
    if (arg.is_negatable)
      offer.add(CandidateKind::Option, "--no-" + long_name.substr(2), arg.help_text);
  }
  if (const std::string letter = short_spelling(arg); !letter.empty()) {
    offer.add(CandidateKind::Option, letter, arg.help_text);
  }
  for (const OtherName& other : arg.other_names()) {
    if (other.shown) {
      offer.add(CandidateKind::Option, spelling(kind_of(other), bare_name(other)), arg.help_text);
    }
  }
}

// The choices of `arg` that begin with what is typed after `before` ("--mode=" or nothing);
// when none does, the one choice a mistyped value must mean, if any.
void offer_choices(const Arg& arg, std::string_view before, std::string_view typed, Offer& offer) {
  const std::string_view value = typed.substr(before.size());
  bool any = false;
  for (const std::string_view choice : arg.choice_list) {
    if (!choice.starts_with(value)) continue;
    offer.add(CandidateKind::Value, std::string{before} + std::string{choice}, {});
    any = true;
  }
  if (any || value.empty()) return;
  if (const std::string nearest = suggested_choice(arg, value); !nearest.empty()) {
    offer.add_whatever_typed(CandidateKind::Value, std::string{before} + nearest);
  }
}

// The options and flags not yet given (unless they may be given again) nor excluded by one
// given, those the commands above give every command, with help and version.
void offer_options(const Command& here, const LineEnd& end, Offer& offer) {
  const auto& args = here.arg_list;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& arg = args[i];
    if (!arg.is_named() || (end.was_given(i) && !arg.repeats())) continue;
    bool excluded = false;
    for (std::size_t w = 0; w < end.given.size() && !excluded; ++w) {
      for (std::uint64_t bits = end.given[w]; bits != 0 && !excluded; bits &= bits - 1) {
        excluded = excludes_each_other(
            arg, args[64 * w + static_cast<std::size_t>(std::countr_zero(bits))]);
      }
    }
    if (excluded) continue;
    offer_option(arg, offer);
  }
  for (const Arg* global : end.inherited) offer_option(*global, offer);
  for (const BuiltinOption& builtin : kBuiltinOptions) {
    if (has_builtin(here, builtin)) offer_option(builtin.arg, offer);
  }
}

}  // namespace

std::string_view name_of(CandidateKind kind) noexcept {
  switch (kind) {
    case CandidateKind::Command:
      return "command";
    case CandidateKind::Option:
      return "option";
    case CandidateKind::Value:
      return "value";
    case CandidateKind::File:
      return "file";
  }
  return "value";
}

namespace {

// What completion offers for a value of `arg`, as its kind's row says.
Completion hint(const Arg& arg) {
  return completion_of(arg);
}

// What the source of `arg` offers for the value typed after `before` ("--book=" or nothing).
void offer_from_source(const Arg& arg, const ValueQuery& query, std::string_view before,
                       SourceCaller ask, Offer& offer) {
  if (arg.completion_source == nullptr) return;
  std::vector<Suggestion> suggestions;
  if (ask != nullptr) {
    suggestions = ask(arg.completion_source, query);
  } else {
    try {
      suggestions = arg.completion_source(query);
    } catch (...) {
      return;  // a source that fails offers nothing
    }
  }
  for (const Suggestion& suggestion : suggestions) {
    if (suggestion.word.empty()) continue;
    offer.add(CandidateKind::Value, std::string{before} + suggestion.word, suggestion.description);
  }
}

}  // namespace

std::vector<Candidate> complete(const Command& root, std::span<const std::string> words,
                                std::size_t index, SourceCaller ask) {
  try {
    if (index == 0 || index > words.size()) return {};
    const std::string_view typed = index < words.size() ? std::string_view{words[index]} : "";
    if (!is_valid_utf8(typed)) return {};
    const Tree tree{root};
    Matches given;  // the values before the word, for a source of values to read
    const LineEnd end = match_beginning(tree.view(), words.first(index), false, &given);
    if (!end.matched) return {};
    const auto query = [&](std::string_view value) {
      return ValueQuery{words.first(index), given, value};
    };
    const Command& here = *end.command;
    Offer offer{typed};
    if (end.value_due != nullptr) {
      // The word is that option's value. One that begins with '-' would be refused (it is given
      // as --option=-value), so no file name is offered for it.
      if (hint(*end.value_due) == Completion::Files && !typed.starts_with('-')) offer.file("");
      if (hint(*end.value_due) == Completion::Choices)
        offer_choices(*end.value_due, "", typed, offer);
      offer_from_source(*end.value_due, query(typed), "", ask, offer);
      return offer.take();
    }
    if (end.in_list) return {};  // every word is one more value of the list
    if (end.after_help) {
      offer_commands(here, offer);
      return offer.take();
    }
    const bool option_word = !end.options_ended && typed.starts_with("-");
    if (option_word && typed.size() > 1) {
      // An option word that holds its value as typed so far ("--file=no", "-fno", "-f=no"): the
      // matcher reads the word too, so clusters and '=' follow the parse's own rules.
      const LineEnd typed_end = match_beginning(tree.view(), words.first(index + 1), true);
      if (typed_end.matched && typed_end.value_due != nullptr && typed_end.value_typed_at > 0) {
        const std::string_view before = typed.substr(0, typed_end.value_typed_at);
        if (hint(*typed_end.value_due) == Completion::Files) offer.file(before);
        if (hint(*typed_end.value_due) == Completion::Choices) {
          offer_choices(*typed_end.value_due, before, typed, offer);
        }
        offer_from_source(*typed_end.value_due, query(typed.substr(before.size())), before, ask,
                          offer);
        return offer.take();
      }
    }
    if (option_word) {
      offer_options(here, end, offer);
      return offer.take();
    }
    // A command that takes its positionals or a subcommand takes no subcommand once one of its
    // positionals is given.
    const bool commands_possible = !end.options_ended && !here.subcommand_list.empty() &&
                                   !(here.positionals_or_subcommand && end.positional_given);
    if (commands_possible) offer_commands(here, offer);
    if (end.next_positional) {
      const Arg& due = here.arg_list[*end.next_positional];
      if (hint(due) == Completion::Files) offer.file("");
      if (hint(due) == Completion::Choices) offer_choices(due, "", typed, offer);
      offer_from_source(due, query(typed), "", ask, offer);
    }
    // At a new word where no command word is due, options may come as well as any value.
    // A word begun with '+' may be a name after '+' ("+vb") as well as a value.
    if ((typed.empty() || typed.starts_with('+')) && !end.options_ended &&
        (!commands_possible || !typed.empty())) {
      offer_options(here, end, offer);
    }
    return offer.take();
  } catch (...) {
    return {};  // out of memory: nothing to offer
  }
}

}  // namespace cmdline
