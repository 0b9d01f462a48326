#include "cmdline/parser.hpp"

#include <algorithm>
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

const Command* find_subcommand(const Command& parent, std::string_view word) {
  // Command words first: aliases are few and seldom typed.
  for (const Command& sub : parent.subcommand_list) {
    if (same_word(sub.word, word)) return &sub;
  }
  for (const Command& sub : parent.subcommand_list) {
    for (const Alias& alias : sub.alias_list) {
      if (same_word(alias.word, word)) return &sub;
    }
  }
  return nullptr;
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
    std::replace_copy(args[i].id.begin(), args[i].id.end(), long_name.begin(), '_', '-');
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

class Matcher {
 public:
  Matcher(const Command& root, std::span<const std::string> words, Matches& out)
      : words_(words), out_(out) {
    out_.depth_ = 0;
    chain_[0] = &root;
  }

  std::optional<Error> run() {
    // Matches count words in 32 bits.
    if (words_.size() > std::numeric_limits<std::uint32_t>::max()) {
      return fail(ErrorKind::UnexpectedArgument, "more arguments than can be matched");
    }
    for (std::size_t i = 1; i < words_.size(); ++i) {
      if (!is_valid_utf8(words_[i])) {
        return fail(ErrorKind::InvalidUtf8, "invalid UTF-8 in argument " + quoted(words_[i]));
      }
    }
    if (auto error = enter(*chain_[0])) return error;
    std::size_t i = 1;
    while (i < words_.size()) {
      if (auto error = step(i)) return error;
    }
    return finish();
  }

 private:
  const Command& current() const { return *chain_[out_.depth_ - 1]; }
  CommandMatch& current_match() { return out_.path_[out_.depth_ - 1]; }

  std::optional<Error> enter(const Command& command) {
    if (out_.depth_ == kMaxDepth || command.arg_list.size() > kMaxArgsPerCommand) {
      return fail(ErrorKind::UnexpectedArgument,
                  "the command " + quoted(command.word) + " nests or declares more than supported");
    }
    chain_[out_.depth_] = &command;
    CommandMatch& match = out_.path_[out_.depth_];
    ++out_.depth_;
    match.command_ = &command;
    match.index_in_parent_ =
        out_.depth_ > 1
            ? static_cast<std::size_t>(&command - chain_[out_.depth_ - 2]->subcommand_list.data())
            : 0;
    match.words_ = words_;
    match.given_ = 0;
    next_positional_ = 0;
    options_ended_ = false;
    given_here_ = false;
    return std::nullopt;
  }

  // Matches the word at `i` (and the value it takes, if any) and moves `i` past them.
  std::optional<Error> step(std::size_t& i) {
    const std::string_view word = words_[i];
    if (collecting_ != nullptr) {
      // A list that takes the rest of the line takes every remaining word at once.
      collecting_->count += static_cast<std::uint32_t>(words_.size() - i);
      i = words_.size();
      return std::nullopt;
    }
    if (!options_ended_) {
      if (word == "--") {
        options_ended_ = true;
        ++i;
        return std::nullopt;
      }
      if (looks_like_option(word)) {
        return word[1] == '-' ? long_option(i) : short_options(i);
      }
      const Command& here = current();
      if (!here.subcommand_list.empty()) {
        if (const Command* sub = find_subcommand(here, word)) {
          given_here_ = true;
          ++i;
          return enter(*sub);
        }
        if (word == "help") return help_command(i + 1);
        if (!has_positionals(here)) {
          return fail(ErrorKind::SubcommandUnrecognized, "unrecognized subcommand " + quoted(word),
                      suggest_subcommand(here, word));
        }
      }
    }
    const std::size_t at = i++;
    return positional(at);
  }

  std::optional<Error> long_option(std::size_t& i) {
    const std::string_view body = std::string_view{words_[i]}.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = body.substr(equals + 1);

    const Command& here = current();
    const auto& args = here.arg_list;
    const auto found = std::find_if(args.begin(), args.end(), [&](const Arg& arg) {
      return arg.is_named() && is_long_name_of(name, arg);
    });
    if (found == args.end()) {
      const bool is_help = name == "help";
      if (is_help || (name == "version" && !here.version_text.empty())) {
        if (attached) return flag_given_value("--" + std::string{name}, *attached);
        return is_help ? help_request() : version_request();
      }
      const std::string spelled = "--" + std::string{name};
      return fail(ErrorKind::UnexpectedArgument,
                  "unexpected argument " + quoted(spelled) + " found",
                  suggest_long_option(here, name));
    }
    const auto index = static_cast<std::size_t>(found - args.begin());
    if (found->form == ArgForm::Flag) {
      if (attached) return flag_given_value(display_name(*found), *attached);
      ++i;
      return give_flag(index);
    }
    return give_option(index, attached, i);
  }

  // "-m VALUE", "-mVALUE", "-m=VALUE", and clusters of short flags such as "-ab".
  std::optional<Error> short_options(std::size_t& i) {
    const std::string_view word = words_[i];
    const Command& here = current();
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char c = word[k];
      const auto& args = here.arg_list;
      const auto found = std::find_if(args.begin(), args.end(), [c](const Arg& arg) {
        return arg.is_named() && arg.short_name == c;
      });
      if (found == args.end()) {
        if (c == 'h') return help_request();
        if (c == 'V' && !here.version_text.empty()) return version_request();
        const std::string spelled = k == 1 ? std::string{word} : "-" + std::string{word.substr(k)};
        return fail(ErrorKind::UnexpectedArgument,
                    "unexpected argument " + quoted(spelled) + " found");
      }
      const auto index = static_cast<std::size_t>(found - args.begin());
      if (found->form == ArgForm::Option) {
        std::string_view rest = word.substr(k + 1);
        std::optional<std::string_view> attached;
        if (!rest.empty()) {
          if (rest.front() == '=') rest.remove_prefix(1);
          attached = rest;
        }
        return give_option(index, attached, i);
      }
      if (auto error = give_flag(index)) return error;
    }
    ++i;
    return std::nullopt;
  }

  std::optional<Error> give_flag(std::size_t index) {
    if (auto error = check_once_and_compatible(index)) return error;
    record_given(index, ArgMatch{ValueSource::Given, 0, 1, nullptr, 0, 1});
    return std::nullopt;
  }

  void record_given(std::size_t index, const ArgMatch& match) {
    current_match().args_[index] = match;
    current_match().given_ |= 1u << index;
    given_here_ = true;
  }

  // The option at `index`, whose word is at `i`: takes its attached value or the next word.
  std::optional<Error> give_option(std::size_t index, std::optional<std::string_view> attached,
                                   std::size_t& i) {
    if (auto error = check_once_and_compatible(index)) return error;
    const Arg& arg = current().arg_list[index];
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
      return fail(ErrorKind::ValueRejected, "a value is required for " + quoted(display_name(arg)) +
                                                " but none was supplied");
    }
    return store(index, value, value_at);
  }

  std::optional<Error> positional(std::size_t at) {
    const Command& here = current();
    std::size_t seen = 0;
    for (std::size_t index = 0; index < here.arg_list.size(); ++index) {
      if (here.arg_list[index].is_named() || seen++ != next_positional_) continue;
      if (auto error = store(index, words_[at], at)) return error;
      if (here.arg_list[index].takes_rest) collecting_ = &current_match().args_[index];
      ++next_positional_;
      return std::nullopt;
    }
    return fail(ErrorKind::UnexpectedArgument,
                "unexpected argument " + quoted(words_[at]) + " found");
  }

  std::optional<Error> store(std::size_t index, std::string_view value, std::size_t word_at) {
    const Arg& arg = current().arg_list[index];
    const auto number = checked_value(arg, value);
    if (!number) return fail(ErrorKind::ValueRejected, invalid_value_message(arg, value));
    record_given(index, ArgMatch{ValueSource::Given, static_cast<std::uint32_t>(word_at), 1,
                                 value.data(), value.size(), *number});
    return std::nullopt;
  }

  std::optional<Error> check_once_and_compatible(std::size_t index) {
    const Command& here = current();
    const Arg& arg = here.arg_list[index];
    const std::uint32_t given = current_match().given_;
    if ((given & (1u << index)) != 0) {
      return fail(ErrorKind::ArgumentsConflict,
                  "the argument " + quoted(display_name(arg)) + " cannot be used multiple times");
    }
    for (std::size_t other = 0; other < here.arg_list.size(); ++other) {
      if ((given & (1u << other)) == 0) continue;
      const Arg& them = here.arg_list[other];
      const auto names = [](const Arg& a, std::string_view id) {
        return std::find(a.conflicting_ids.begin(), a.conflicting_ids.end(), id) !=
               a.conflicting_ids.end();
      };
      if (names(arg, them.id) || names(them, arg.id)) {
        return fail(ErrorKind::ArgumentsConflict, "the argument " + quoted(display_name(arg)) +
                                                      " cannot be used with " +
                                                      quoted(display_name(them)));
      }
    }
    return std::nullopt;
  }

  std::optional<Error> flag_given_value(const std::string& flag_name, std::string_view value) {
    return fail(ErrorKind::UnexpectedArgument, "unexpected value " + quoted(value) + " for " +
                                                   quoted(flag_name) + ": it takes no value");
  }

  // "help" followed by a path of subcommand words: the help of the command they lead to.
  std::optional<Error> help_command(std::size_t from) {
    for (std::size_t j = from; j < words_.size(); ++j) {
      const Command* sub = find_subcommand(current(), words_[j]);
      if (sub == nullptr) {
        return fail(ErrorKind::SubcommandUnrecognized,
                    "unrecognized subcommand " + quoted(words_[j]),
                    suggest_subcommand(current(), words_[j]));
      }
      if (auto error = enter(*sub)) return error;
    }
    return help_request();
  }

  std::optional<Error> finish() {
    const Command& here = current();
    if (!here.subcommand_list.empty()) {
      if (here.shows_help_when_empty && !given_here_) {
        return Error{ErrorKind::HelpOnEmpty, help_text(path()), {}, {}, {}};
      }
      if (here.requires_subcommand) {
        return fail(ErrorKind::SubcommandMissing,
                    "a subcommand is required but one was not provided");
      }
    }
    const std::size_t depth = out_.depth_;
    for (std::size_t level = 0; level < depth; ++level) {
      if (auto error = complete(level)) return error;
    }
    return std::nullopt;
  }

  // Reports required arguments not given at `level`, and a default its kind refuses. Defaults
  // themselves are read from the declarations when asked for.
  std::optional<Error> complete(std::size_t level) {
    const Command& command = *chain_[level];
    const std::uint32_t given = out_.path_[level].given_;
    std::string missing;
    for (std::size_t index = 0; index < command.arg_list.size(); ++index) {
      const Arg& arg = command.arg_list[index];
      if ((given & (1u << index)) != 0 || arg.form == ArgForm::Flag) continue;
      if (arg.default_text) {
        if (!checked_value(arg, *arg.default_text)) {
          return fail(ErrorKind::ValueRejected, invalid_value_message(arg, *arg.default_text));
        }
      } else if (arg.is_required) {
        if (!missing.empty()) missing += ", ";
        missing += display_name(arg);
      }
    }
    if (missing.empty()) return std::nullopt;
    const bool several = missing.find(", ") != std::string::npos;
    return fail(ErrorKind::RequiredArgumentMissing,
                std::string{several ? "the following required arguments were not provided: "
                                    : "the following required argument was not provided: "} +
                    missing,
                {}, level + 1);
  }

  std::optional<Error> help_request() {
    return Error{ErrorKind::HelpRequested, help_text(path()), {}, {}, {}};
  }
  std::optional<Error> version_request() {
    return Error{ErrorKind::VersionRequested, version_line(path()), {}, {}, {}};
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

  static bool has_positionals(const Command& command) {
    return std::any_of(command.arg_list.begin(), command.arg_list.end(),
                       [](const Arg& a) { return !a.is_named(); });
  }

  std::span<const std::string> words_;
  Matches& out_;
  std::array<const Command*, kMaxDepth> chain_{};
  std::size_t next_positional_ = 0;
  bool options_ended_ = false;
  bool given_here_ = false;  // anything matched since entering the current command
  ArgMatch* collecting_ = nullptr;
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

namespace {

std::string long_name(const Arg& arg) {
  std::string out;
  append_long_name(out, arg);
  return out;
}

void check_args(std::span<const Arg> args, const std::string& where,
                std::vector<std::string>& faults) {
  const auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };
  const auto declares = [&](std::string_view id) {
    return std::any_of(args.begin(), args.end(), [&](const Arg& a) { return a.id == id; });
  };
  bool optional_positional_seen = false;
  std::size_t positionals_after_rest = 0;
  bool rest_seen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& arg = args[i];
    const std::string name = display_name(arg);
    for (std::size_t j = 0; j < i; ++j) {
      const Arg& earlier = args[j];
      if (earlier.id == arg.id) fault("duplicate id " + std::string{arg.id});
      if (arg.is_named() && earlier.is_named() && long_name(earlier) == long_name(arg)) {
        fault("duplicate long name " + name);
      }
      if (arg.short_name != '\0' && earlier.short_name == arg.short_name) {
        fault("duplicate short name for " + name);
      }
    }
    if (!arg.is_named()) {
      if (rest_seen) ++positionals_after_rest;
      if (arg.is_required && optional_positional_seen) {
        fault(name + " is required after an optional positional");
      }
      optional_positional_seen = optional_positional_seen || !arg.is_required;
    }
    if (arg.takes_rest) {
      if (arg.is_named()) fault(name + " takes the rest of the line but is not a positional");
      rest_seen = true;
    }
    if (arg.form == ArgForm::Flag && (arg.default_text || arg.is_required)) {
      fault(name + " is a flag with a default or a required mark");
    } else if (arg.default_text && !checked_value(arg, *arg.default_text)) {
      fault(name + " has an invalid default");
    }
    for (const std::string_view other : arg.conflicting_ids) {
      if (!declares(other)) fault(name + " conflicts with an unknown id " + std::string{other});
    }
  }
  if (positionals_after_rest > 0) fault("a positional follows one that takes the rest of the line");
}

void check_command(const Command& command, std::size_t depth, const std::string& where,
                   std::vector<std::string>& faults) {
  if (depth > kMaxDepth) faults.push_back(where + ": nested deeper than supported");
  if (command.arg_list.size() > kMaxArgsPerCommand) {
    faults.push_back(where + ": more arguments than supported");
  }
  check_args(command.arg_list, where, faults);
  std::vector<std::string_view> words;
  for (const Command& sub : command.subcommand_list) {
    words.push_back(sub.word);
    for (const Alias& alias : sub.alias_list) words.push_back(alias.word);
  }
  std::sort(words.begin(), words.end());
  for (auto dup = std::adjacent_find(words.begin(), words.end()); dup != words.end();
       dup = std::adjacent_find(dup + 1, words.end())) {
    faults.push_back(where + ": duplicate command word " + std::string{*dup});
  }
  for (const Command& sub : command.subcommand_list) {
    check_command(sub, depth + 1, where + " " + std::string{sub.word}, faults);
  }
}

}  // namespace

std::vector<std::string> check_declaration(const Command& root) {
  std::vector<std::string> faults;
  check_command(root, 1, std::string{root.word}, faults);
  return faults;
}

}  // namespace cmdline
