#include "cmdline/failure.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {
namespace {

// Sets the facts of what a value of `arg` must be: its kind and, for a number, the least and
// most it may be.
void describe_value(Error& error, const Arg& arg) {
  error.value_kind = arg.kind;
  if (rule_of(arg.kind).number == NumberForm::None) return;
  error.least = least_of(arg);
  error.most = most_of(arg);
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// The one candidate a mistyped `word` must mean, if any: the same word in another case, else
// the only candidate it begins, else the nearest by edit distance. A prefix of several
// candidates means none of them. `offer_all(consider)` calls consider(candidate) for every
// candidate; the answer is one of them. `begun_total`, if given, is set to how many it begins.
template <class OfferAll>
std::optional<std::string_view> suggest(std::string_view word, OfferAll&& offer_all,
                                        std::size_t* begun_total = nullptr) {
  std::optional<std::string_view> same_but_case;
  std::optional<std::string_view> begun;
  std::size_t begun_count = 0;
  NearestWord nearest{word};
  offer_all([&](std::string_view candidate) {
    if (!same_but_case && same_ignoring_case(word, candidate)) same_but_case = candidate;
    // Compared letter by letter in place: most candidates differ at the first.
    if (!word.empty() && candidate.size() > word.size() &&
        std::equal(word.begin(), word.end(), candidate.begin())) {
      begun = candidate;
      ++begun_count;
    }
    nearest.consider(candidate);
  });
  if (begun_total != nullptr) *begun_total = begun_count;
  if (same_but_case) return same_but_case;
  if (begun_count == 1) return begun;
  if (nearest.found()) return nearest.best_word();
  return std::nullopt;
}

// A visible command word or shown alias that a mistyped one must mean, or empty; `begun` is
// set to how many of them it begins.
std::string suggest_subcommand(const Command& parent, std::string_view word, std::size_t& begun) {
  const auto found = suggest(
      word,
      [&](auto&& consider) {
        for (const Command& sub : parent.subcommand_list) {
          if (sub.is_hidden) continue;
          consider(sub.word);
          for (const Alias& alias : sub.alias_list) {
            if (alias.shown) consider(alias.word);
          }
        }
      },
      &begun);
  return found ? std::string{*found} : std::string{};
}

// The visible command words and shown aliases of `parent` that begin with `word`, or all its
// visible command words when `word` is empty.
std::vector<std::string> subcommands_beginning(const Command& parent, std::string_view word) {
  std::vector<std::string> found;
  for (const Command& sub : parent.subcommand_list) {
    if (sub.is_hidden) continue;
    if (sub.word.starts_with(word)) found.emplace_back(sub.word);
    for (const Alias& alias : sub.alias_list) {
      if (alias.shown && !word.empty() && alias.word.starts_with(word)) {
        found.emplace_back(alias.word);
      }
    }
  }
  return found;
}

// A declared long option ("--name") that a mistyped `name` (given without its dashes) must
// mean, or empty: among those the last command of `where` accepts, its own, the globals of the
// commands above, and the built-ins.
std::string suggest_long_option(const CommandPath& where, std::string_view name) {
  const Command& command = where.last();
  const std::vector<const Arg*> globals = inherited_globals(where);
  // What each candidate's long name is written from (its id or own long name).
  const auto each_source = [&](auto&& visit) {
    // A hidden one is never suggested, nor one named otherwise than after "--".
    for (const Arg& arg : command.arg_list) {
      if (arg.has_double_dash_name() && !arg.is_hidden) visit(arg.long_source());
    }
    for (const Arg* global : globals) {
      if (global->has_double_dash_name() && !global->is_hidden) visit(global->long_source());
    }
    for (const BuiltinOption& builtin : kBuiltinOptions) {
      if (has_builtin(command, builtin)) visit(builtin.arg.long_source());
    }
  };
  // A long name is its source but where an id's '_' is written '-'. Those that differ are
  // written one after another into one text, its room taken once, so that no candidate costs an
  // allocation and the views of those written stay where they are.
  const auto written = [](std::string_view source) {
    return source.find('_') != std::string_view::npos;
  };
  std::size_t room = 0;
  each_source([&](std::string_view source) { room += written(source) ? source.size() : 0; });
  std::string long_names;
  long_names.reserve(room);
  const auto found = suggest(name, [&](auto&& consider) {
    each_source([&](std::string_view source) {
      if (!written(source)) return consider(source);
      const std::size_t from = long_names.size();
      std::transform(source.begin(), source.end(), std::back_inserter(long_names), long_name_char);
      consider(std::string_view{long_names}.substr(from));
    });
  });
  if (!found) return {};
  std::string option{"--"};
  option += *found;
  return option;
}

// The choices a value of `arg` may be, and for a refused one the one it must mean, if any.
void describe_choices(Error& error, const Arg& arg) {
  for (const std::string_view choice : arg.choice_list) error.choices.emplace_back(choice);
  if (error.reason == ErrorReason::InvalidChoice)
    error.suggestion = suggested_choice(arg, error.word);
}

// Fills in where a failure arose: the program, the command path and, for a mistake, its usage.
void describe_place(Error& error, const CommandPath& where, bool with_usage) {
  error.program = where.program_name;
  error.command_words.clear();
  for (std::size_t i = 1; i < where.chain.size(); ++i) {
    error.command_words.emplace_back(where.chain[i]->word);
  }
  error.command_path = path_text(where);
  if (with_usage) error.usage = usage_line(where);
}

}  // namespace

namespace detail {

void describe_failure(Error& error, const Stopped& s, const CommandPath& where,
                      const Command& current, std::string_view offending_word,
                      std::span<const Arg* const> missing) {
  error.reason = s.why;
  error.kind = kind_of(s.why);
  describe_place(error, where, !error.is_request());
  if (s.arg != nullptr) {
    error.argument_id = s.arg->id;
    error.argument = display_name(*s.arg);
    describe_value(error, *s.arg);
    // A kind of the program's own says itself why it refuses a word: asked again here, as
    // matching keeps no reason.
    if (s.why == ErrorReason::InvalidValue || s.why == ErrorReason::InvalidDefault) {
      error.refusal = own_kind_refusal(*s.arg, s.word);
    }
    if (s.from_environment) error.environment_variable = s.arg->env_name;
  } else {
    error.argument = s.spelled;
    error.value_kind = s.kind;
  }
  if (s.other != nullptr) error.other_argument = display_name(*s.other);
  error.limit = s.limit;
  error.count = s.count;
  error.word = offending_word;
  if (s.why == ErrorReason::UnknownSubcommand) {
    std::size_t begun = 0;
    error.suggestion = suggest_subcommand(current, s.word, begun);
    // A beginning several words share means none of them: the words it could be instead.
    if (error.suggestion.empty() && begun > 1) {
      error.subcommands = subcommands_beginning(current, s.word);
    }
  } else if (s.why == ErrorReason::SubcommandMissing) {
    error.subcommands = subcommands_beginning(current, {});
  }
  const bool of_a_choice = s.arg != nullptr && s.arg->kind == ValueKind::Choice;
  if (of_a_choice) describe_choices(error, *s.arg);
  if (!of_a_choice &&
      (s.why == ErrorReason::UnknownOption || s.why == ErrorReason::DashPositional)) {
    // "--name" with a slip in it, or a long name given one dash ("-name").
    const std::string_view name = s.word.substr(s.word.starts_with("--") ? 2 : 1);
    if (s.word.starts_with("--") || name.size() > 1) {
      error.suggestion = suggest_long_option(where, name.substr(0, name.find('=')));
    }
  } else if (s.why == ErrorReason::RequiredMissing) {
    for (const Arg* arg : missing) error.missing.push_back(display_name(*arg));
  }
  if (s.why == ErrorReason::VersionRequested) {
    error.message = version_line(where);
  } else if (error.is_request()) {
    error.message = help_text(where);
  } else {
    error.message = message_of(error);
  }
}

}  // namespace detail

std::string suggested_choice(const Arg& arg, std::string_view word) {
  const auto found = suggest(word, [&](auto&& consider) {
    for (const std::string_view choice : arg.choice_list) consider(choice);
  });
  return found ? std::string{*found} : std::string{};
}

std::string_view program_name_of(const Command& root, std::span<const std::string> words) {
  if (words.empty()) return root.word;
  std::string_view name = words.front();
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (name.empty() || !is_valid_utf8(name)) return root.word;
  return name;
}

namespace {

// `where` null: no line was matched, so no command is known to show.
Error completed_at(const CommandPath* where, Error error) {
  if (where != nullptr) describe_place(error, *where, true);
  if (error.reason != ErrorReason::Other) error.kind = kind_of(error.reason);
  error.message = message_of(error);
  return error;
}

}  // namespace

Error error_at(const Matches& matches, Error error) {
  return error_at(matches, matches.depth() == 0 ? 0 : matches.depth() - 1, std::move(error));
}

Error error_at(const Matches& matches, std::size_t level, Error error) {
  if (matches.depth() == 0) return completed_at(nullptr, std::move(error));
  std::array<const Command*, kMaxDepth> chain{};
  const std::size_t depth = std::min(level, matches.depth() - 1) + 1;
  for (std::size_t i = 0; i < depth; ++i) chain[i] = &matches.level(i).command();
  const CommandPath where{program_name_of(*chain[0], matches.words()), {chain.data(), depth}};
  return completed_at(&where, std::move(error));
}

Error unknown_external(const Matches& matches) {
  Error error;
  error.reason = ErrorReason::UnknownSubcommand;
  const auto external = matches.external();
  if (external && matches.depth() != 0) {
    const Command& command = matches.level(matches.depth() - 1).command();
    error.word = std::string{external->word};
    std::size_t begun = 0;
    error.suggestion = suggest_subcommand(command, error.word, begun);
    if (error.suggestion.empty() && begun > 1) {
      error.subcommands = subcommands_beginning(command, error.word);
    }
  }
  return error_at(matches, std::move(error));
}

Error error_at_root(const Command& root, std::span<const std::string> words, Error error) {
  const Command* chain[] = {&root};
  const CommandPath where{program_name_of(root, words), chain};
  return completed_at(&where, std::move(error));
}

}  // namespace cmdline
