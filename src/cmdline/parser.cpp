#include "cmdline/parser.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "cmdline/help.hpp"
#include "cmdline/text.hpp"

namespace cmdline {
namespace {

std::string_view program_name_of(const Command& root, std::span<const std::string> words) {
  if (words.empty()) return root.word;
  std::string_view name = words.front();
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (name.empty() || !is_valid_utf8(name)) return root.word;
  return name;
}

bool looks_like_option(std::string_view word) {
  return word.size() > 1 && word.front() == '-';
}

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Where the subcommand named `word` (by its word or an alias) stands in the parent's list, or
// kNotFound.
std::size_t find_subcommand(const Command& parent, std::string_view word) {
  const auto& slots = parent.word_slots;
  for (std::size_t slot = word_slot(word); slots[slot] != 0; slot = (slot + 1) % kWordSlots) {
    const std::size_t index = slots[slot] - 1u;
    const Command& sub = parent.subcommand_list[index];
    if (same_word(sub.word, word)) return index;
    for (const Alias& alias : sub.alias_list) {
      if (same_word(alias.word, word)) return index;
    }
  }
  return kNotFound;
}

// A visible command word or shown alias close to a mistyped one, or empty.
std::string suggest_subcommand(const Command& parent, std::string_view word) {
  NearestWord nearest{word};
  for (const Command& sub : parent.subcommand_list) {
    if (sub.is_hidden) continue;
    nearest.consider(sub.word);
    for (const Alias& alias : sub.alias_list) {
      if (alias.shown) nearest.consider(alias.word);
    }
  }
  return std::string{nearest.best_word()};
}

// A declared long option close to a mistyped `name` (given without its dashes), or empty.
std::string suggest_long_option(const Command& command, std::string_view name) {
  NearestWord nearest{name};
  const auto& args = command.arg_list;
  const std::size_t help = args.size();
  const std::size_t version = args.size() + 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!args[i].is_named() || args[i].id.size() > NearestWord::kLongestWord) continue;
    std::array<char, NearestWord::kLongestWord> long_name{};
    std::transform(args[i].id.begin(), args[i].id.end(), long_name.begin(), long_name_char);
    nearest.consider(std::string_view{long_name.data(), args[i].id.size()}, i);
  }
  nearest.consider("help", help);
  if (!command.version_text.empty()) nearest.consider("version", version);
  if (!nearest.found()) return {};
  if (nearest.best() == help) return "--help";
  if (nearest.best() == version) return "--version";
  std::string out = "--";
  append_long_name(out, args[nearest.best()]);
  return out;
}

std::string invalid_value_message(const Arg& arg, std::string_view value) {
  std::string why;
  switch (arg.kind) {
    case ValueKind::Text:
      break;
    case ValueKind::Path:
      why = "a path may not be empty";
      break;
    case ValueKind::U64:
      why = "expected a whole number from 0 to 18446744073709551615";
      break;
    case ValueKind::U32:
      why = "expected a whole number from 0 to 4294967295";
      break;
  }
  return "invalid value " + quoted(value) + " for " + quoted(display_name(arg)) + ": " + why;
}

}  // namespace

// Why matching stopped before the end of the line, as facts. The message is written from them
// once matching has stopped, so matching itself never builds text.
enum class Stop : unsigned char {
  TooManyWords,        // more words than the matches can count
  InvalidUtf8,         // `word` is not valid UTF-8
  OverCapacity,        // the command `word` nests or declares more than the matches hold
  UnknownSubcommand,   // `word` stands where a subcommand must
  UnknownLongOption,   // `word` is "--name", declared nowhere
  UnknownShortOption,  // `word` is the letters from the unknown one on
  ValueForFlag,        // the flag spelled `word` was given `value`
  MissingValue,        // `arg` got no value
  InvalidValue,        // `arg` got `value`, which its kind refuses
  InvalidDefault,      // the default of `arg` is refused by its kind
  GivenTwice,          // `arg` was given again
  Conflict,            // `arg` was given with `other`, which excludes it
  UnexpectedWord,      // `word` is a positional value that nothing takes
  RequiredMissing,     // the `missing` arguments of the command at level `depth` - 1
  SubcommandMissing,   // the command needs a subcommand and got none
  HelpOnEmpty,         // the command shows its help when given nothing, and got nothing
  HelpRequested,
  VersionRequested,
};

struct Stopped {
  Stop why = Stop::TooManyWords;
  std::string_view word{};
  std::string_view value{};
  const Arg* arg = nullptr;
  const Arg* other = nullptr;
  std::uint32_t missing = 0;
  std::size_t depth = 0;  // the levels the failure's usage shows; 0 for every matched one
};

class Matcher {
 public:
  Matcher(const Command& root, std::span<const std::string> words, Matches& out)
      : words_(words), out_(out) {
    out_.depth_ = 0;
    chain_[0] = &root;
  }

  std::optional<Error> run() {
    if (match_all()) return std::nullopt;
    return describe();
  }

 private:
  bool match_all() {
    // Matches count words in 32 bits.
    if (words_.size() > std::numeric_limits<std::uint32_t>::max()) {
      return stop({.why = Stop::TooManyWords});
    }
    for (std::size_t i = 1; i < words_.size(); ++i) {
      if (!is_valid_utf8(words_[i])) return stop({.why = Stop::InvalidUtf8, .word = words_[i]});
    }
    if (!enter(*chain_[0], 0)) return false;
    for (std::size_t i = 1; i < words_.size();) {
      if (!step(i)) return false;
    }
    return finish();
  }

  // Records why matching stops; returns false so that callers can pass it on.
  bool stop(const Stopped& stopped) {
    stopped_ = stopped;
    return false;
  }

  const Command& current() const { return *here_; }
  CommandMatch& current_match() { return *here_match_; }

  // Moves matching into `command`, which stands at `index` in its parent's subcommand list.
  bool enter(const Command& command, std::size_t index) {
    if (out_.depth_ == kMaxDepth || command.arg_list.size() > kMaxArgsPerCommand ||
        !command.words_filed) {
      return stop({.why = Stop::OverCapacity, .word = command.word});
    }
    chain_[out_.depth_] = &command;
    CommandMatch& match = out_.path_[out_.depth_];
    ++out_.depth_;
    here_ = &command;
    here_match_ = &match;
    match.command_ = &command;
    match.index_in_parent_ = index;
    match.words_ = words_;
    match.given_ = 0;
    open_positionals_ = command.positional_mask;
    options_ended_ = false;
    given_here_ = false;
    return true;
  }

  // Matches the word at `i` (and the value it takes, if any) and moves `i` past them.
  bool step(std::size_t& i) {
    const std::string_view word = words_[i];
    if (!options_ended_) {
      if (looks_like_option(word)) {
        if (word == "--") {
          options_ended_ = true;
          ++i;
          return true;
        }
        return word[1] == '-' ? long_option(i) : short_options(i);
      }
      const Command& here = current();
      if (!here.subcommand_list.empty()) {
        if (const std::size_t sub = find_subcommand(here, word); sub != kNotFound) {
          given_here_ = true;
          ++i;
          return enter(here.subcommand_list[sub], sub);
        }
        if (word == "help") return help_command(i + 1);
        if (here.positional_mask == 0) {
          return stop({.why = Stop::UnknownSubcommand, .word = word});
        }
      }
    }
    return positional(i);
  }

  bool long_option(std::size_t& i) {
    const std::string_view word = words_[i];
    const std::size_t equals = word.find('=', 2);
    const std::string_view spelled = word.substr(0, equals);  // "--name"
    const std::string_view name = spelled.substr(2);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = word.substr(equals + 1);

    const Command& here = current();
    const auto& args = here.arg_list;
    std::size_t index = 0;
    while (index < args.size() && !(args[index].is_named() && is_long_name_of(name, args[index]))) {
      ++index;
    }
    if (index == args.size()) {
      const bool is_help = name == "help";
      if (!is_help && !(name == "version" && !here.version_text.empty())) {
        return stop({.why = Stop::UnknownLongOption, .word = spelled});
      }
      if (attached) return stop({.why = Stop::ValueForFlag, .word = spelled, .value = *attached});
      return stop({.why = is_help ? Stop::HelpRequested : Stop::VersionRequested});
    }
    if (args[index].form == ArgForm::Flag) {
      if (attached) return stop({.why = Stop::ValueForFlag, .word = spelled, .value = *attached});
      ++i;
      return give_flag(index);
    }
    return give_option(index, attached, i);
  }

  // "-m VALUE", "-mVALUE", "-m=VALUE", and clusters of short flags such as "-ab".
  bool short_options(std::size_t& i) {
    const std::string_view word = words_[i];
    const auto& args = current().arg_list;
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char c = word[k];
      std::size_t index = 0;
      while (index < args.size() && !(args[index].is_named() && args[index].short_name == c)) {
        ++index;
      }
      if (index == args.size()) {
        if (c == 'h') return stop({.why = Stop::HelpRequested});
        if (c == 'V' && !current().version_text.empty()) {
          return stop({.why = Stop::VersionRequested});
        }
        return stop({.why = Stop::UnknownShortOption, .word = word.substr(k)});
      }
      if (args[index].form == ArgForm::Option) {
        std::string_view rest = word.substr(k + 1);
        std::optional<std::string_view> attached;
        if (!rest.empty()) {
          if (rest.front() == '=') rest.remove_prefix(1);
          attached = rest;
        }
        return give_option(index, attached, i);
      }
      if (!give_flag(index)) return false;
    }
    ++i;
    return true;
  }

  bool give_flag(std::size_t index) {
    if (!check_once_and_compatible(index)) return false;
    record_given(index, ArgMatch{ValueSource::Given, 0, 1, nullptr, 0, 1});
    return true;
  }

  void record_given(std::size_t index, const ArgMatch& match) {
    current_match().args_[index] = match;
    current_match().given_ |= 1u << index;
    given_here_ = true;
  }

  // The option at `index`, whose word is at `i`: takes its attached value or the next word.
  bool give_option(std::size_t index, std::optional<std::string_view> attached, std::size_t& i) {
    if (!check_once_and_compatible(index)) return false;
    std::size_t value_at = i;
    std::string_view value;
    if (attached) {
      value = *attached;
      i += 1;
    } else if (i + 1 < words_.size() && !looks_like_option(words_[i + 1])) {
      value_at = i + 1;
      value = words_[value_at];
      i += 2;
    } else {
      return stop({.why = Stop::MissingValue, .arg = &current().arg_list[index]});
    }
    return store(index, value, value_at);
  }

  // The word at `i` fills the next open positional; one that takes the rest of the line takes
  // every remaining word with it.
  bool positional(std::size_t& i) {
    if (open_positionals_ == 0) return stop({.why = Stop::UnexpectedWord, .word = words_[i]});
    const auto index = static_cast<std::size_t>(std::countr_zero(open_positionals_));
    if (!store(index, words_[i], i)) return false;
    open_positionals_ &= open_positionals_ - 1;
    if (current().arg_list[index].takes_rest) {
      current_match().args_[index].count = static_cast<std::uint32_t>(words_.size() - i);
      i = words_.size();
    } else {
      ++i;
    }
    return true;
  }

  bool store(std::size_t index, std::string_view value, std::size_t word_at) {
    const Arg& arg = current().arg_list[index];
    const auto number = checked_value(arg, value);
    if (!number) return stop({.why = Stop::InvalidValue, .value = value, .arg = &arg});
    record_given(index, ArgMatch{ValueSource::Given, static_cast<std::uint32_t>(word_at), 1,
                                 value.data(), value.size(), *number});
    return true;
  }

  bool check_once_and_compatible(std::size_t index) {
    const Command& here = current();
    const Arg& arg = here.arg_list[index];
    const std::uint32_t given = current_match().given_;
    if ((given & (1u << index)) != 0) return stop({.why = Stop::GivenTwice, .arg = &arg});
    const auto names = [](const Arg& a, std::string_view id) {
      return std::find(a.conflicting_ids.begin(), a.conflicting_ids.end(), id) !=
             a.conflicting_ids.end();
    };
    for (std::uint32_t others = given; others != 0; others &= others - 1) {
      const Arg& them = here.arg_list[static_cast<std::size_t>(std::countr_zero(others))];
      if (names(arg, them.id) || names(them, arg.id)) {
        return stop({.why = Stop::Conflict, .arg = &arg, .other = &them});
      }
    }
    return true;
  }

  // "help" followed by a path of subcommand words: the help of the command they lead to.
  bool help_command(std::size_t from) {
    for (std::size_t j = from; j < words_.size(); ++j) {
      const std::size_t sub = find_subcommand(current(), words_[j]);
      if (sub == kNotFound) return stop({.why = Stop::UnknownSubcommand, .word = words_[j]});
      if (!enter(current().subcommand_list[sub], sub)) return false;
    }
    return stop({.why = Stop::HelpRequested});
  }

  bool finish() {
    const Command& here = current();
    if (!here.subcommand_list.empty()) {
      if (here.shows_help_when_empty && !given_here_) return stop({.why = Stop::HelpOnEmpty});
      if (here.requires_subcommand) return stop({.why = Stop::SubcommandMissing});
    }
    for (std::size_t level = 0; level < out_.depth_; ++level) {
      if (!complete(level)) return false;
    }
    return true;
  }

  // Reports required arguments not given at `level`, and a default its kind refuses. Defaults
  // themselves are read from the declarations when asked for.
  bool complete(std::size_t level) {
    const Command& command = *chain_[level];
    const std::uint32_t absent = ~out_.path_[level].given_;
    for (std::uint32_t bits = command.defaulted_mask & absent; bits != 0; bits &= bits - 1) {
      const Arg& arg = command.arg_list[static_cast<std::size_t>(std::countr_zero(bits))];
      if (!checked_value(arg, *arg.default_text)) {
        return stop({.why = Stop::InvalidDefault, .arg = &arg});
      }
    }
    const std::uint32_t missing = command.required_mask & absent;
    if (missing == 0) return true;
    return stop({.why = Stop::RequiredMissing, .missing = missing, .depth = level + 1});
  }

  // The Error that tells a person why matching stopped.
  Error describe() const {
    const Stopped& s = stopped_;
    switch (s.why) {
      case Stop::TooManyWords:
        return fail(ErrorKind::UnexpectedArgument, "more arguments than can be matched");
      case Stop::InvalidUtf8:
        return fail(ErrorKind::InvalidUtf8, "invalid UTF-8 in argument " + quoted(s.word));
      case Stop::OverCapacity:
        return fail(ErrorKind::UnexpectedArgument,
                    "the command " + quoted(s.word) + " nests or declares more than supported");
      case Stop::UnknownSubcommand:
        return fail(ErrorKind::SubcommandUnrecognized, "unrecognized subcommand " + quoted(s.word),
                    suggest_subcommand(current(), s.word));
      case Stop::UnknownLongOption:
        return fail(ErrorKind::UnexpectedArgument,
                    "unexpected argument " + quoted(s.word) + " found",
                    suggest_long_option(current(), s.word.substr(2)));
      case Stop::UnknownShortOption: {
        std::string spelled(1, '-');
        spelled += s.word;
        return fail(ErrorKind::UnexpectedArgument,
                    "unexpected argument " + quoted(spelled) + " found");
      }
      case Stop::ValueForFlag:
        return fail(ErrorKind::UnexpectedArgument, "unexpected value " + quoted(s.value) + " for " +
                                                       quoted(s.word) + ": it takes no value");
      case Stop::MissingValue:
        return fail(
            ErrorKind::ValueRejected,
            "a value is required for " + quoted(display_name(*s.arg)) + " but none was supplied");
      case Stop::InvalidValue:
        return fail(ErrorKind::ValueRejected, invalid_value_message(*s.arg, s.value));
      case Stop::InvalidDefault:
        return fail(ErrorKind::ValueRejected, invalid_value_message(*s.arg, *s.arg->default_text));
      case Stop::GivenTwice:
        return fail(ErrorKind::ArgumentsConflict, "the argument " + quoted(display_name(*s.arg)) +
                                                      " cannot be used multiple times");
      case Stop::Conflict:
        return fail(ErrorKind::ArgumentsConflict, "the argument " + quoted(display_name(*s.arg)) +
                                                      " cannot be used with " +
                                                      quoted(display_name(*s.other)));
      case Stop::UnexpectedWord:
        return fail(ErrorKind::UnexpectedArgument,
                    "unexpected argument " + quoted(s.word) + " found");
      case Stop::RequiredMissing:
        return missing_arguments(*chain_[s.depth - 1], s.missing, s.depth);
      case Stop::SubcommandMissing:
        return fail(ErrorKind::SubcommandMissing,
                    "a subcommand is required but one was not provided");
      case Stop::HelpOnEmpty:
        return Error{ErrorKind::HelpOnEmpty, help_text(path()), {}, {}, {}};
      case Stop::HelpRequested:
        return Error{ErrorKind::HelpRequested, help_text(path()), {}, {}, {}};
      case Stop::VersionRequested:
        return Error{ErrorKind::VersionRequested, version_line(path()), {}, {}, {}};
    }
    return fail(ErrorKind::UnexpectedArgument, "matching stopped for no known reason");
  }

  Error missing_arguments(const Command& command, std::uint32_t missing, std::size_t depth) const {
    std::string names;
    for (std::size_t index = 0; index < command.arg_list.size(); ++index) {
      if ((missing & (1u << index)) == 0) continue;
      if (!names.empty()) names += ", ";
      names += display_name(command.arg_list[index]);
    }
    const bool several = (missing & (missing - 1)) != 0;
    return fail(ErrorKind::RequiredArgumentMissing,
                std::string{several ? "the following required arguments were not provided: "
                                    : "the following required argument was not provided: "} +
                    names,
                {}, depth);
  }

  CommandPath path(std::size_t depth = 0) const {
    const std::size_t n = depth == 0 ? std::max<std::size_t>(out_.depth_, 1) : depth;
    // Only a failure or a request shows the program name, so only they work it out.
    return CommandPath{program_name_of(*chain_[0], words_),
                       std::span<const Command* const>(chain_.data(), n)};
  }

  Error fail(ErrorKind kind, std::string message, std::string suggestion = {},
             std::size_t depth = 0) const {
    const CommandPath where = path(depth);
    return Error{kind, std::move(message), usage_line(where), path_text(where),
                 std::move(suggestion)};
  }

  std::span<const std::string> words_;
  Matches& out_;
  std::array<const Command*, kMaxDepth> chain_{};
  const Command* here_ = nullptr;  // the command matching has reached, chain_[depth - 1]
  CommandMatch* here_match_ = nullptr;
  std::uint32_t open_positionals_ = 0;  // of the current command, not yet filled
  bool options_ended_ = false;
  bool given_here_ = false;  // anything matched since entering the current command
  Stopped stopped_;
};

std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out) {
  try {
    return Matcher(root, words, out).run();
  } catch (...) {
    // Only allocation can fail in here; short texts fit without allocating again.
    return Error{ErrorKind::ValueRejected, "out of memory", {}, {}, {}};
  }
}

Error error_at_root(const Command& root, std::span<const std::string> words, ErrorKind kind,
                    std::string message) {
  const Command* chain[] = {&root};
  const CommandPath where{program_name_of(root, words), chain};
  return Error{kind, std::move(message), usage_line(where), path_text(where), {}};
}

}  // namespace cmdline
