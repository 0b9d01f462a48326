#include "cmdline/parser.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/failure.hpp"
#include "cmdline/help.hpp"
#include "cmdline/text.hpp"

namespace cmdline {
namespace {

bool looks_like_option(std::string_view word) {
  return word.size() > 1 && word.front() == '-';
}

// Clears a command's given-mask. Most commands' mask is one word, which a store clears without
// the call to memset that a loop over the words compiles to.
void clear_bits(std::span<std::uint64_t> bits) {
  if (bits.size() == 1) {
    bits[0] = 0;
  } else {
    std::fill(bits.begin(), bits.end(), std::uint64_t{0});
  }
}

}  // namespace

// What matching is asked for beyond the match itself, one type per mode, so that a plain parse
// carries no trace of the others.
struct JustMatch {};
struct KeepAccount {
  WordAccount& account;  // how each word was read
};
// The same two, arguments not given taking their environment variables' values.
struct JustMatchWithEnvironment {
  const Environment& environment;
};
struct KeepAccountWithEnvironment {
  WordAccount& account;
  const Environment& environment;
};
struct LineBeginning {
  LineEnd& end;           // where the line stands when its words run out
  bool last_word_typing;  // the last word is being typed: a value it holds is not checked
};

template <class Mode>
class Matcher {
  static constexpr bool kAccount =
      std::is_same_v<Mode, KeepAccount> || std::is_same_v<Mode, KeepAccountWithEnvironment>;
  static constexpr bool kEnvironment = std::is_same_v<Mode, JustMatchWithEnvironment> ||
                                       std::is_same_v<Mode, KeepAccountWithEnvironment>;
  static constexpr bool kBeginning = std::is_same_v<Mode, LineBeginning>;

 public:
  Matcher(const TreeView& tree, std::span<const std::string> words, Matches& out, Mode mode)
      : tree_(tree), words_(words), out_(out), mode_(mode), reading_(words.size()) {
    out_.depth_ = 0;
  }

  std::optional<Error> run() {
    if constexpr (kAccount) {
      mode_.account.assign(words_.size(), WordReading{});
      if (!words_.empty()) mode_.account.front().role = WordRole::Program;
    }
    if (match_all()) {
      if constexpr (kBeginning) {
        LineEnd& end = mode_.end;
        end.matched = true;
        end.command = &current();
        const CommandMatch& here = out_.levels_[out_.depth_ - 1];
        end.given.assign(here.given_, here.given_ + node().bit_words);
        if (const std::uint32_t next = positional_taking_more(); next != TreeView::npos) {
          end.next_positional = next;
        }
        end.options_ended = options_ended_;
        end.positional_given = next_positional_ != 0;
        // The globals of the commands above: one given already, above or below, is spent
        // unless it may be given again, and so is one that an argument given excludes.
        for (std::size_t level = 0; level + 1 < out_.depth_; ++level) {
          const CommandMatch& above = out_.levels_[level];
          const auto& args = above.command().arg_list;
          for (std::size_t i = 0; i < args.size(); ++i) {
            if (!args[i].is_global) continue;
            bool spent = above.was_given(i) && !args[i].repeats();
            for (const std::uint32_t other : tree_.exclusions_of(*nodes_[level], i)) {
              spent = spent || above.was_given(other);
            }
            if (!spent) end.inherited.push_back(&args[i]);
          }
        }
      }
      return std::nullopt;
    }
    if constexpr (kAccount) {
      const bool answers = is_request_kind(kind_of(stopped_->why));
      if (!answers && reading_ < words_.size()) mode_.account[reading_].role = WordRole::Stopped;
    }
    return describe();
  }

 private:
  [[gnu::always_inline]] bool match_all() {
    // Matches count words in 32 bits.
    if (words_.size() > std::numeric_limits<std::uint32_t>::max()) {
      return stop({.why = ErrorReason::TooManyWords});
    }
    const MatchRoom& room = tree_.room;
    out_.make_room(room.depth, room.slots, room.bit_words);
    bits_ = out_.bits_.data();
    slots_ = out_.slots_.data();
    out_.line_.words = words_.data();
    out_.line_.word_count = words_.size();
    if (!enter(tree_.root(), 0)) return false;
    for (std::size_t i = 1; i < words_.size();) {
      if (!readable(i)) return invalid_word(i);
      reading_ = i;
      if (!step(i)) return false;
    }
    reading_ = words_.size();  // what finishing finds concerns no one word
    return finish();
  }

  // Records why matching stops; returns false so that callers can pass it on.
  bool stop(const Stopped& stopped) {
    stopped_.emplace(stopped);
    return false;
  }
  bool request(ErrorReason which) { return stop({.why = which}); }
  // The word at `i` gives the built-in option `builtin`, alone or in a cluster.
  bool builtin_request(std::size_t i, const BuiltinOption& builtin) {
    const bool help = builtin.request == Request::Help;
    read_as(i, help ? WordRole::HelpRequest : WordRole::VersionRequest);
    return request(help ? ErrorReason::HelpRequested : ErrorReason::VersionRequested);
  }
  // Whether the word at `at` may be read: a word that is not UTF-8 is reported where it stands,
  // once the words before it are read. Each word is checked once, as matching comes to it.
  bool readable(std::size_t at) const { return is_valid_utf8(words_[at]); }
  bool invalid_word(std::size_t at) {
    reading_ = at;
    return stop({.why = ErrorReason::InvalidUtf8, .word = words_[at]});
  }

  // Notes how the word at `at` was read, when an account is kept.
  void read_as([[maybe_unused]] std::size_t at, [[maybe_unused]] WordRole role,
               [[maybe_unused]] const Arg* arg = nullptr,
               [[maybe_unused]] std::string_view command = {}) {
    if constexpr (kAccount) {
      WordReading& reading = mode_.account[at];
      reading.role = role;
      if (arg != nullptr) reading.arguments.push_back(arg->id);
      if (!command.empty()) reading.command = command;
    }
  }
  void read_attached_value([[maybe_unused]] std::size_t at) {
    if constexpr (kAccount) mode_.account[at].value_attached = true;
  }

  const CommandNode& node() const { return *node_; }
  const Command& current() const { return *command_; }
  CommandMatch& current_match() { return *match_; }
  bool given(std::size_t index) const { return match_->was_given(index); }

  // Moves matching into the command of `entered`, which stands at `index` in its parent's
  // subcommand list.
  [[gnu::always_inline]] bool enter(const CommandNode& entered, std::size_t index) {
    const Command& command = *entered.command;
    // A tree built at run time may have a fault or pass a limit; a constant one cannot compile.
    if (entered.refused) {
      if (!tree_.fault.empty())
        return stop({.why = ErrorReason::FaultyDeclaration, .word = tree_.fault});
      return stop({.why = ErrorReason::OverCapacity, .word = command.word});
    }
    const std::size_t level = out_.depth_;
    nodes_[level] = &entered;
    std::uint64_t* const given = bits_ + entered.first_bit_word;
    clear_bits({given, entered.bit_words});
    // The level's room may be unset (see FixedMatches): the match begins its life here.
    CommandMatch& match = *::new (static_cast<void*>(&out_.levels_[level])) CommandMatch(
        command, index, given, slots_ + entered.first_slot, out_.line_);
    out_.depth_ = level + 1;
    node_ = &entered;
    command_ = &command;
    match_ = &match;
    next_positional_ = 0;
    options_ended_ = false;
    given_here_ = false;
    return true;
  }

  [[gnu::always_inline]] bool enter_subcommand(std::size_t sub) {
    return enter(tree_.child(node(), sub), sub);
  }

  // Matches the word at `i` (and the value it takes, if any) and moves `i` past them.
  // Inlined into the loop over the words, which is most of what a parse does.
  [[gnu::always_inline]] bool step(std::size_t& i) {
    const std::string_view word = words_[i];
    if (!options_ended_) {
      if (looks_like_option(word)) {
        if (word[1] != '-') return short_options(i);
        if (word.size() == 2) {  // "--"
          read_as(i, WordRole::Separator);
          options_ended_ = true;
          ++i;
          return true;
        }
        return long_option(i);
      }
      const Command& here = current();
      if (!here.subcommand_list.empty()) {
        if (const std::uint32_t sub = tree_.find_word(node(), word); sub < TreeView::kShaped) {
          read_as(i, WordRole::Command, nullptr, here.subcommand_list[sub].word);
          given_here_ = true;
          ++i;
          return enter_subcommand(sub);
        } else if (sub != TreeView::npos && next_positional_ == 0) {
          // A command that takes its positionals or a subcommand, none given yet: once one is,
          // the word is read as a positional below.
          return enter_either(i, TreeView::unmarked(sub));
        }
        if (word == kHelpCommandWord) {
          read_as(i, WordRole::HelpCommand);
          const bool goes_on = help_command(i + 1);
          i = words_.size();  // help reads every word after it
          return goes_on;
        }
        if (node().positionals.size == 0) {
          return no_subcommand(i);
        }
      }
    }
    return positional(i);
  }

  // A word that is no subcommand where only one could stand: a name after '+' ("+vb") if the
  // command declares it, else an external command where it takes them, else unknown.
  [[gnu::noinline, gnu::cold]] bool no_subcommand(std::size_t& i) {
    if (node().plus_names.size != 0) {
      if (const auto taken = plus_name(i)) return *taken;
    }
    if (current().takes_external) return external_command(i);
    return stop({.why = ErrorReason::UnknownSubcommand, .word = words_[i]});
  }

  // A subcommand word of a command that takes its positionals or a subcommand, given before
  // any positional.
  [[gnu::noinline, gnu::cold]] bool enter_either(std::size_t& i, std::uint32_t sub) {
    read_as(i, WordRole::Command, nullptr, current().subcommand_list[sub].word);
    given_here_ = true;
    ++i;
    return enter_subcommand(sub);
  }

  // A word that names no subcommand of a command that takes external ones: the match holds it
  // and every word after it.
  [[gnu::noinline, gnu::cold]] bool external_command(std::size_t& i) {
    read_as(i, WordRole::External);
    for (std::size_t j = i + 1; j < words_.size(); ++j) {
      if (!readable(j)) return invalid_word(j);
      read_as(j, WordRole::ListItem);
    }
    if constexpr (kBeginning) mode_.end.in_list = true;
    out_.external_at_ = static_cast<std::uint32_t>(i);
    out_.external_line_ = out_.line_;
    current_match().line_ = &out_.external_line_;
    given_here_ = true;
    i = words_.size();
    return true;
  }

  // The next positional not yet filled, or npos; marked with kShaped where the first positional
  // ends the reading of options.
  std::uint32_t next_positional() const {
    const auto positionals = tree_.list(node().positionals);
    return next_positional_ < positionals.size() ? positionals[next_positional_] : TreeView::npos;
  }

  // The last positional when it is a many() list, which takes values past the others; else npos.
  std::uint32_t open_many_list() const {
    const auto positionals = tree_.list(node().positionals);
    if (positionals.empty()) return TreeView::npos;
    const std::uint32_t last = TreeView::unmarked(positionals.back());
    return current().arg_list[last].takes_many ? last : TreeView::npos;
  }

  // The positional a value would go to next: the next not yet filled, else a many() list that
  // takes one more; npos when none would take it.
  std::uint32_t positional_taking_more() const {
    const std::uint32_t next = next_positional();
    return next != TreeView::npos ? TreeView::unmarked(next) : open_many_list();
  }

  // A word of one dash that names no option here ("-1", "-me"): a positional value where one
  // could still stand, either of a kind that reads "-5" as a number or had "--" come before it.
  [[gnu::cold]] bool unknown_option(std::size_t& i) {
    const std::string_view word = words_[i];
    const std::uint32_t next = positional_taking_more();
    if (next == TreeView::npos) return stop({.why = ErrorReason::UnknownOption, .word = word});
    const Arg& arg = current().arg_list[next];
    if (is_dash_number(arg, word)) return positional(i);
    return stop({.why = ErrorReason::DashPositional, .word = word, .kind = arg.kind});
  }

  // Whether `word`, which begins with '-', is meant as a value of `arg` rather than an option:
  // '-' and a digit or '.' ("-5", "-0.5"), where the kind takes negative numbers. The word is
  // then checked as its value, so a number out of range is refused as one. The declaration
  // check keeps digits from being short names where such a kind is declared, so no option is
  // mistaken for one.
  static bool is_dash_number(const Arg& arg, std::string_view word) {
    return rule_of(arg.kind).dash_number_is_value && word.size() > 1 &&
           ((word[1] >= '0' && word[1] <= '9') || word[1] == '.');
  }

  bool long_option(std::size_t& i) {
    const std::string_view word = words_[i];
    const std::size_t equals = word.find('=', 2);
    const std::string_view spelled = word.substr(0, equals);  // "--name"
    const std::string_view name = spelled.substr(2);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = word.substr(equals + 1);

    const Command& here = current();
    const std::uint32_t index = tree_.find_long(node(), name);
    if (index >= TreeView::kShaped) {
      if (index != TreeView::npos) return shaped_named(i, TreeView::unmarked(index), attached);
      if (const std::size_t owner = global_owner(name, '\0'); owner != kNoLevel) {
        return long_option_at(owner, i, name, attached);
      }
      if (bool goes_on = false; negated_flag(i, name, attached, goes_on)) return goes_on;
      const BuiltinOption* builtin = builtin_named(here, name);
      if (builtin == nullptr) return stop({.why = ErrorReason::UnknownOption, .word = spelled});
      if (attached) {
        return stop({.why = ErrorReason::ValueForFlag, .word = *attached, .spelled = spelled});
      }
      return builtin_request(i, *builtin);
    }
    return long_named(i, index, attached);
  }

  // The long option at `i`, which names the argument at `index`, with its value attached or
  // not.
  [[gnu::always_inline]] bool long_named(std::size_t& i, std::uint32_t index,
                                         std::optional<std::string_view> attached) {
    const Arg& arg = current().arg_list[index];
    read_as(i, WordRole::Option, &arg);
    if (attached) read_attached_value(i);
    if (arg.form == ArgForm::Flag) {
      if (attached) {
        return stop({.why = ErrorReason::ValueForFlag, .word = *attached, .arg = &arg});
      }
      ++i;
      return give_flag(index);
    }
    return give_option(index, attached, i);
  }

  // "-m VALUE", "-mVALUE", "-m=VALUE", and clusters of short flags such as "-ab".
  bool short_options(std::size_t& i) {
    const std::string_view word = words_[i];
    const Command& here = current();
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char c = word[k];
      const std::uint32_t index = tree_.find_short(node(), c);
      if (index >= TreeView::kShaped) {
        if (index != TreeView::npos) return shaped_letter(i, k, TreeView::unmarked(index));
        if (const std::size_t owner = global_owner({}, c); owner != kNoLevel) {
          bool done = false;
          if (!short_letter_at(owner, i, k, done)) return false;
          if (done) return true;
          continue;
        }
        if (const BuiltinOption* builtin = builtin_lettered(here, c)) {
          return builtin_request(i, *builtin);
        }
        // The whole word names nothing; a later letter of a cluster is the one at fault, and
        // the error names it as an option of its own ("-z" of "-az").
        if (k == 1) return unknown_first_letter(i);
        return stop({.why = ErrorReason::UnknownOption,
                     .word = word.substr(k, std::max<std::size_t>(1, decode_utf8(word, k).length)),
                     .cluster_letter = true});
      }
      bool done = false;
      if (!short_letter(i, k, index, done)) return false;
      if (done) return true;
    }
    ++i;
    return true;
  }

  // The letter at `k` of the word at `i`, which names the argument at `index`: a flag, or an
  // option that takes the rest of the word or the next word as its value (`done` then, with
  // `i` past them).
  [[gnu::always_inline]] bool short_letter(std::size_t& i, std::size_t k, std::uint32_t index,
                                           bool& done) {
    const std::string_view word = words_[i];
    const Arg& arg = current().arg_list[index];
    read_as(i, WordRole::Option, &arg);
    if (arg.form == ArgForm::Flag && k + 1 < word.size() && word[k + 1] == '=') {
      return stop({.why = ErrorReason::ValueForFlag, .word = word.substr(k + 2), .arg = &arg});
    }
    if (arg.form == ArgForm::Option) {
      std::string_view rest = word.substr(k + 1);
      std::optional<std::string_view> attached;
      if (!rest.empty()) {
        if (rest.front() == '=') rest.remove_prefix(1);
        attached = rest;
        read_attached_value(i);
      }
      done = true;
      return give_option(index, attached, i);
    }
    return give_flag(index);
  }

  static constexpr std::size_t kNoLevel = static_cast<std::size_t>(-1);

  // The word at `i` as a name after '+' of this command or a global one above: whether
  // matching goes on; nothing when it is no such name.
  std::optional<bool> plus_name(std::size_t& i) {
    if (!words_[i].starts_with('+')) return std::nullopt;
    const std::uint32_t index = find_beyond(words_[i], &TreeView::find_plus);
    if (index == TreeView::npos) return std::nullopt;
    return named_beyond(i, index);
  }

  // A word of one dash whose first letter names nothing: a name after one dash ("-name"),
  // which the declaration check keeps from beginning with a short name the command takes, a
  // global one above or a built-in, else a word nothing takes.
  [[gnu::noinline, gnu::cold]] bool unknown_first_letter(std::size_t& i) {
    if (const std::uint32_t index = find_beyond(words_[i], &TreeView::find_dash);
        index != TreeView::npos) {
      return named_beyond(i, index);
    }
    return unknown_option(i);
  }

  // The argument that `word` ("-name", "+vb", either with "=VALUE") names through `find` here
  // or, as a global one, above (level_beyond_ set to where); npos for none.
  [[gnu::noinline, gnu::cold]] std::uint32_t find_beyond(
      std::string_view word,
      std::uint32_t (TreeView::*find)(const CommandNode&, std::string_view) const) {
    const std::string_view name = word.substr(1, word.find('=') - 1);
    level_beyond_ = level_here();
    if (const std::uint32_t index = (tree_.*find)(node(), name); index != TreeView::npos) {
      return index;
    }
    for (std::size_t level = level_here(); level-- > 0;) {
      const std::uint32_t index = (tree_.*find)(*nodes_[level], name);
      if (index != TreeView::npos &&
          out_.levels_[level].command().arg_list[TreeView::unmarked(index)].is_global) {
        level_beyond_ = level;
        return index;
      }
    }
    return TreeView::npos;
  }
  // The word at `i` names the argument `index` at level_beyond_, as find_beyond found it.
  [[gnu::noinline, gnu::cold]] bool named_beyond(std::size_t& i, std::uint32_t index) {
    const std::string_view word = words_[i];
    const std::size_t equals = word.find('=');
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = word.substr(equals + 1);
    const auto read = [&] {
      if (index >= TreeView::kShaped) return shaped_named(i, TreeView::unmarked(index), attached);
      return long_named(i, index, attached);
    };
    if (level_beyond_ == level_here()) return read();
    return at_level(level_beyond_, read);
  }

  // The long option at `i` and the letter at `k` of the short word at `i`, read as global ones
  // of the command at `level`. Apart from the common paths, which they would only slow.
  [[gnu::noinline, gnu::cold]] bool long_option_at(std::size_t level, std::size_t& i,
                                                   std::string_view name,
                                                   std::optional<std::string_view> attached) {
    return at_level(level, [&] {
      const std::uint32_t index = tree_.find_long(node(), name);
      if (index >= TreeView::kShaped) return shaped_named(i, TreeView::unmarked(index), attached);
      return long_named(i, index, attached);
    });
  }
  [[gnu::noinline, gnu::cold]] bool short_letter_at(std::size_t level, std::size_t& i,
                                                    std::size_t k, bool& done) {
    return at_level(level, [&] {
      const std::uint32_t index = tree_.find_short(node(), words_[i][k]);
      if (index >= TreeView::kShaped) {
        done = true;
        return shaped_letter(i, k, TreeView::unmarked(index));
      }
      return short_letter(i, k, index, done);
    });
  }

  // An option whose value is shaped beyond one word (see Arg::value_shaped), named by the long
  // option at `i` with its value attached or not, or by the letter at `k` of the short word at
  // `i` with the rest of the word attached. Apart from the common paths, which they would slow.
  [[gnu::noinline, gnu::cold]] bool shaped_named(std::size_t& i, std::uint32_t index,
                                                 std::optional<std::string_view> attached) {
    read_as(i, WordRole::Option, &current().arg_list[index]);
    if (attached) read_attached_value(i);
    return give_shaped(index, attached, i);
  }
  [[gnu::noinline, gnu::cold]] bool shaped_letter(std::size_t& i, std::size_t k,
                                                  std::uint32_t index) {
    read_as(i, WordRole::Option, &current().arg_list[index]);
    std::string_view rest = std::string_view{words_[i]}.substr(k + 1);
    std::optional<std::string_view> attached;
    if (!rest.empty()) {
      if (rest.front() == '=') rest.remove_prefix(1);
      attached = rest;
      read_attached_value(i);
    }
    return give_shaped(index, attached, i);
  }

  // The shaped option at `index`, whose word is at `i`: its value left out or attached, its
  // several values, each split at its delimiter. Moves `i` past the words it takes.
  [[gnu::noinline, gnu::cold]] bool give_shaped(std::size_t index,
                                                std::optional<std::string_view> attached,
                                                std::size_t& i) {
    if (!check_once_and_compatible(index)) return false;
    const Arg& arg = current().arg_list[index];
    if constexpr (kBeginning) {
      if (attached && mode_.last_word_typing && i + 1 == words_.size()) {
        mode_.end.value_due = &arg;
        mode_.end.value_typed_at = static_cast<std::size_t>(attached->data() - words_[i].data());
        i += 1;
        return true;
      }
    }
    const std::size_t option_at = i;
    i += 1;
    std::size_t taken = 0;  // values of this time, before each is split
    if (attached) {
      if (!store_split(index, *attached, option_at, true)) return false;
      taken = 1;
    } else if (arg.value_optional) {
      // Given bare, it takes the value declared for that, and the next word is left alone.
      return store_apart(index, arg.bare_text, option_at);
    } else if (arg.attached_only) {
      if constexpr (kBeginning) return true;  // the line goes on without it
      return stop({.why = ErrorReason::ValueNotAttached, .word = words_[option_at], .arg = &arg});
    }
    if (arg.value_optional || arg.attached_only) return true;
    // The words after it, as many as it takes: a fixed count takes them as one value is taken
    // (refusing an option word); every word up to the next option word otherwise. A negative
    // number is a value where the kind reads one, as it is after an option of one value.
    for (; taken < arg.most_values && i < words_.size(); ++taken, ++i) {
      if (!readable(i)) return invalid_word(i);
      const std::string_view next = words_[i];
      if (looks_like_option(next) && !is_dash_number(arg, next)) {
        if (arg.until_option || names_an_option(next)) break;
        reading_ = i;
        return stop({.why = ErrorReason::DashValue, .word = next, .arg = &arg});
      }
      read_as(i, WordRole::Value, &arg);
      if (!store_split(index, next, i, taken == 0)) return false;
    }
    if (taken >= arg.least_values) {
      // Given with none of the values it may take: given all the same, holding none.
      if (taken == 0)
        record_given(index, {static_cast<std::uint32_t>(option_at), 0, nullptr, 0, 0});
      return true;
    }
    if constexpr (kBeginning) {
      // The line goes on: its next word is one more value.
      if (i == words_.size()) {
        mode_.end.value_due = &arg;
        return true;
      }
    }
    if (taken == 0) return stop({.why = ErrorReason::MissingValue, .arg = &arg});
    return stop(
        {.why = ErrorReason::TooFewValues, .arg = &arg, .limit = arg.least_values, .count = taken});
  }

  // Stores `word`, at `word_at`, as values of the argument at `index`: split at its delimiter,
  // each piece one more. `first` says it begins this time the argument is given.
  [[gnu::noinline, gnu::cold]] bool store_split(std::size_t index, std::string_view word,
                                                std::size_t word_at, bool first) {
    const Arg& arg = current().arg_list[index];
    if (arg.delimiter == '\0') {
      if (!first) keep_earlier_value(index);
      return store_apart(index, word, word_at);
    }
    for (std::size_t from = 0;; first = false) {
      const std::size_t at = word.find(arg.delimiter, from);
      if (!first) keep_earlier_value(index);
      if (!store_apart(index, word.substr(from, at - from), word_at)) return false;
      if (at == std::string_view::npos) return true;
      from = at + 1;
    }
  }
  // store(), kept out of the common path, which inlines it.
  [[gnu::noinline, gnu::cold]] bool store_apart(std::size_t index, std::string_view value,
                                                std::size_t word_at) {
    return store(index, value, word_at);
  }

  // The nearest command above the current one that declares a global option or flag of the
  // long name `name` (or, when it is empty, the short name `letter`), or kNoLevel.
  [[gnu::noinline, gnu::cold]] std::size_t global_owner(std::string_view name, char letter) const {
    for (std::size_t level = level_here(); level-- > 0;) {
      const CommandNode& above = *nodes_[level];
      const std::uint32_t index =
          name.empty() ? tree_.find_short(above, letter) : tree_.find_long(above, name);
      if (index != TreeView::npos &&
          out_.levels_[level].command().arg_list[TreeView::unmarked(index)].is_global) {
        return level;
      }
    }
    return kNoLevel;
  }

  // The level of the command matching is in (that of a global option's while it is read).
  std::size_t level_here() const { return static_cast<std::size_t>(match_ - out_.levels_.data()); }

  // Runs `read` as if matching were in the command at `level`, where a global option read
  // there is kept; then comes back.
  template <class Read>
  bool at_level(std::size_t level, Read read) {
    const CommandNode* node = node_;
    const Command* command = command_;
    CommandMatch* match = match_;
    node_ = nodes_[level];
    command_ = &out_.levels_[level].command();
    match_ = &out_.levels_[level];
    const bool goes_on = read();
    node_ = node;
    command_ = command;
    match_ = match;
    return goes_on;
  }

  bool give_flag(std::size_t index) {
    if (!check_once_and_compatible(index)) return false;
    record_given(index, {0, 1, nullptr, 0, 1});
    return true;
  }

  // The negatable flag at `index` turned off by the word at `at` ("--no-index"): its given bit
  // stays what the flag is, on or off, so that reading a flag costs what it did; its slot keeps
  // the word, which tells a flag turned off from one never given (CommandMatch::negatable_flag).
  bool turn_off_flag(std::size_t index, std::size_t at) {
    if (!check_once_and_compatible(index)) return false;
    CommandMatch& here = current_match();
    here.args_[index] = {static_cast<std::uint32_t>(at), 1, nullptr, 0, 0};
    here.given_[index / 64] &= ~(std::uint64_t{1} << (index % 64));
    given_here_ = true;
    return true;
  }

  // "--no-NAME" where no option has that name: the negatable flag NAME turned off, of this
  // command or a global one above; false when there is none (the word names nothing).
  [[gnu::noinline, gnu::cold]] bool negated_flag(std::size_t& i, std::string_view name,
                                                 std::optional<std::string_view> attached,
                                                 bool& goes_on) {
    if (!name.starts_with("no-")) return false;
    const std::string_view base = name.substr(3);
    const auto turn_off = [&] {
      const std::uint32_t index = tree_.find_long(node(), base);
      if (index >= TreeView::kShaped) return false;
      const Arg& arg = current().arg_list[index];
      if (!arg.is_negatable) return false;
      read_as(i, WordRole::Option, &arg);
      if (attached) {
        goes_on = stop({.why = ErrorReason::ValueForFlag, .word = *attached, .arg = &arg});
        return true;
      }
      goes_on = turn_off_flag(index, i);
      ++i;
      return true;
    };
    if (turn_off()) return true;
    const std::size_t owner = global_owner(base, '\0');
    if (owner == kNoLevel) return false;
    bool found = false;
    at_level(owner, [&] {
      found = turn_off();
      return true;
    });
    return found;
  }

  void record_given(std::size_t index, const detail::ArgSlot& match) {
    CommandMatch& here = current_match();
    here.args_[index] = match;
    here.given_[index / 64] |= std::uint64_t{1} << (index % 64);
    given_here_ = true;
  }

  // Whether `word` is an option this command declares (or the help and version requests), so
  // that it cannot be meant as a value.
  bool names_an_option(std::string_view word) const {
    const Command& here = current();
    if (word.starts_with("--")) {
      const std::string_view name = word.substr(2, word.find('=') - 2);
      return tree_.find_long(node(), name) != TreeView::npos ||
             builtin_named(here, name) != nullptr ||
             (!name.empty() && global_owner(name, '\0') != kNoLevel);
    }
    const char c = word[1];
    return tree_.find_short(node(), c) != TreeView::npos || builtin_lettered(here, c) != nullptr ||
           global_owner({}, c) != kNoLevel;
  }

  // The option at `index`, whose word is at `i`: takes its attached value or the next word.
  bool give_option(std::size_t index, std::optional<std::string_view> attached, std::size_t& i) {
    if (!check_once_and_compatible(index)) return false;
    const Arg& arg = current().arg_list[index];
    std::size_t value_at = i;
    std::string_view value;
    if constexpr (kBeginning) {
      if (attached && mode_.last_word_typing && i + 1 == words_.size()) {
        // The line's last word holds the value as far as it is typed, valid or not yet.
        mode_.end.value_due = &arg;
        mode_.end.value_typed_at = static_cast<std::size_t>(attached->data() - words_[i].data());
        i += 1;
        return true;
      }
    }
    if (attached) {
      value = *attached;
      i += 1;
    } else if (i + 1 == words_.size()) {
      if constexpr (kBeginning) {
        // The line goes on: its next word is this option's value.
        mode_.end.value_due = &arg;
        i += 1;
        return true;
      }
      return stop({.why = ErrorReason::MissingValue, .arg = &arg});
    } else if (!readable(i + 1)) {
      return invalid_word(i + 1);
    } else if (const std::string_view next = words_[i + 1];
               looks_like_option(next) && !is_dash_number(arg, next)) {
      if (names_an_option(next)) return stop({.why = ErrorReason::MissingValue, .arg = &arg});
      reading_ = i + 1;
      return stop({.why = ErrorReason::DashValue, .word = next, .arg = &arg});
    } else {
      read_as(i + 1, WordRole::Value, &arg);
      value_at = i + 1;
      value = next;
      i += 2;
    }
    return store(index, value, value_at);
  }

  // The word at `i` fills the next open positional; one that takes the rest of the line takes
  // every remaining word with it. Inlined into the loop over the words, though a negative
  // number (unknown_option) comes here too.
  [[gnu::always_inline]] bool positional(std::size_t& i) {
    const std::uint32_t index = next_positional();
    if (index >= TreeView::kShaped) return positional_beyond(i, index);
    return positional_at(i, index);
  }
  [[gnu::always_inline]] bool positional_at(std::size_t& i, std::uint32_t index) {
    const Arg& arg = current().arg_list[index];
    read_as(i, WordRole::Positional, &arg);
    // A positional may be excluded by an option given before it, as an option by one after.
    if (node().exclusions.size != 0 && !compatible_with_given(index)) return false;
    if (!store(index, words_[i], i)) return false;
    ++next_positional_;
    if (arg.takes_rest) {
      if constexpr (kBeginning) mode_.end.in_list = true;
      for (std::size_t j = i + 1; j < words_.size(); ++j) {
        if (!readable(j)) return invalid_word(j);
        read_as(j, WordRole::ListItem, &arg);
      }
      current_match().args_[index].count = static_cast<std::uint32_t>(words_.size() - i);
      i = words_.size();
    } else {
      ++i;
    }
    return true;
  }

  // A positional word that the plain path does not take: one past them all, or the first of a
  // command whose first positional ends the reading of options.
  [[gnu::noinline, gnu::cold]] bool positional_beyond(std::size_t& i, std::uint32_t index) {
    // The first word of a command that takes old-style letters ("tar xvf FILE").
    if (current().old_style_letters && !given_here_ && !options_ended_) return old_style(i);
    if (index == TreeView::npos) return one_more_for_list(i);
    // A name after '+' ("+vb") where a positional could stand is that name.
    if (!options_ended_ && node().plus_names.size != 0) {
      if (const auto taken = plus_name(i)) return *taken;
    }
    if (current().options_before_positionals) options_ended_ = true;
    return positional_at(i, TreeView::unmarked(index));
  }

  // The word at `i`, letters of short options without their dash: each a flag, or an option
  // whose value is the next word after the letters, in the order of the letters. A letter no
  // short option has is an unknown option, named with its dash.
  [[gnu::noinline, gnu::cold]] bool old_style(std::size_t& i) {
    const std::string_view letters = words_[i];
    std::size_t next = i + 1;
    read_as(i, WordRole::Option);
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const std::uint32_t index = TreeView::unmarked(tree_.find_short(node(), letters[k]));
      if (index == TreeView::unmarked(TreeView::npos)) {
        reading_ = i;
        return stop(
            {.why = ErrorReason::UnknownOption,
             .word = letters.substr(k, std::max<std::size_t>(1, decode_utf8(letters, k).length)),
             .cluster_letter = true});
      }
      const Arg& arg = current().arg_list[index];
      read_as(i, WordRole::Option, &arg);
      if (arg.form == ArgForm::Flag) {
        if (!give_flag(index)) return false;
        continue;
      }
      if (!check_once_and_compatible(index)) return false;
      if (next == words_.size()) {
        if constexpr (kBeginning) {
          mode_.end.value_due = &arg;
          i = next;
          return true;
        }
        return stop({.why = ErrorReason::MissingValue, .arg = &arg});
      }
      if (!readable(next)) return invalid_word(next);
      read_as(next, WordRole::Value, &arg);
      if (!store_apart(index, words_[next], next)) return false;
      ++next;
    }
    given_here_ = true;
    i = next;
    return true;
  }

  // A positional word once every positional is filled: one more value of the last one, if it
  // takes many, else a word nothing takes.
  [[gnu::noinline, gnu::cold]] bool one_more_for_list(std::size_t& i) {
    if (!options_ended_ && node().plus_names.size != 0) {
      if (const auto taken = plus_name(i)) return *taken;
    }
    const std::uint32_t index = open_many_list();
    if (index == TreeView::npos) {
      return stop({.why = ErrorReason::UnexpectedWord, .word = words_[i]});
    }
    read_as(i, WordRole::Positional, &current().arg_list[index]);
    keep_earlier_value(index);
    if (!store(index, words_[i], i)) return false;
    ++i;
    return true;
  }

  // The argument at `index`, already given, is given again: one that repeats keeps its
  // earlier value (a counted flag its earlier time) among those collected; any other is given
  // twice.
  // A many() list's values and a counted flag's times come this way, so it is no rare path: only
  // an argument given twice is.
  [[gnu::noinline, gnu::cold]] bool given_again(std::size_t index, std::string_view word) {
    const Arg& arg = current().arg_list[index];
    if (!arg.repeats()) [[unlikely]] {
      return stop({.why = ErrorReason::GivenTwice, .word = word, .arg = &arg});
    }
    if (arg.most_times != 0) [[unlikely]] {
      const std::size_t times = count_time(index);
      if (times > arg.most_times) {
        return stop({.why = ErrorReason::GivenTooOften,
                     .word = word,
                     .arg = &arg,
                     .limit = arg.most_times,
                     .count = times});
      }
    }
    // The latest value takes the place of the one before, which is not kept.
    if (arg.last_wins) [[unlikely]]
      return true;
    keep_earlier_value(index);
    return true;
  }
  // Counts one more time the argument at `index` is given; returns the times so far.
  [[gnu::noinline, gnu::cold]] std::size_t count_time(std::size_t index) {
    std::vector<detail::GivenTimes>& times = out_.times();
    // Those of an earlier parse are forgotten once this one counts.
    if (!counting_) times.clear();
    counting_ = true;
    const auto level = static_cast<std::uint32_t>(level_here());
    for (detail::GivenTimes& entry : times) {
      if (entry.level == level && entry.index == index) return ++entry.times;
    }
    times.push_back({level, static_cast<std::uint32_t>(index), 2});
    return 2;
  }
  void keep_earlier_value(std::size_t index) {
    const detail::ArgSlot& slot = current_match().args_[index];
    // Those of an earlier parse are forgotten once this one keeps one: a parse that keeps none
    // never touches them.
    if (collected_ == nullptr) [[unlikely]] {
      collected_ = &out_.collected();
      collected_->clear();
    }
    collected_->push_back({std::string_view{slot.text_data, slot.text_size},
                           static_cast<std::uint32_t>(level_here()),
                           static_cast<std::uint32_t>(index)});
  }

  // Once matching ends: each collected argument's latest value (in its slot) joins its earlier
  // ones, grouped by argument in the order given, and its slot counts them all. In three passes
  // over the values, each argument's slot counting and then placing its own, so that the cost
  // grows with the values alone (a sort of them grew faster). A line whose values would not fit
  // a slot's count, kMostTimesGiven, is refused: an argument given more times than that, or
  // values past it in all.
  [[gnu::noinline]] bool gather_collected() {
    std::vector<detail::CollectedValue>& collected = *collected_;
    const auto slot_of = [&](const detail::CollectedValue& value) -> detail::ArgSlot& {
      return out_.levels_[value.level].args_[value.index];
    };
    // While values are placed, a slot's first_word is where its argument's next earlier value
    // goes; until then kUnplaced, and its count the argument's values, the latest among them.
    constexpr std::uint32_t kUnplaced = std::numeric_limits<std::uint32_t>::max();
    std::size_t arguments = 0;
    for (const detail::CollectedValue& value : collected) {
      detail::ArgSlot& slot = slot_of(value);
      if (slot.first_word != kUnplaced) {
        slot.first_word = kUnplaced;
        slot.count = 1;
        ++arguments;
      }
      ++slot.count;
    }
    // Past the most, a count above may have wrapped: the line is refused before any is read.
    if (!detail::holds_one_more(collected.size() + arguments - 1, detail::kMostTimesGiven))
        [[unlikely]] {
      const detail::CollectedValue& last = collected.back();
      const Arg& arg = out_.levels_[last.level].command().arg_list[last.index];
      return stop({.why = ErrorReason::GivenTooOften,
                   .arg = &arg,
                   .limit = detail::kMostTimesGiven,
                   .count = collected.size() + arguments});
    }
    // From the last value back, so that each argument's group is laid out when its last value
    // is met, its latest value at the group's end, and filled towards its beginning.
    std::vector<detail::CollectedValue> grouped(collected.size() + arguments);
    std::uint32_t laid_out = 0;
    for (std::size_t k = collected.size(); k-- > 0;) {
      const detail::CollectedValue& value = collected[k];
      detail::ArgSlot& slot = slot_of(value);
      if (slot.first_word == kUnplaced) {
        const std::uint32_t last = laid_out + slot.count - 1;
        grouped[last] = {std::string_view{slot.text_data, slot.text_size}, value.level,
                         value.index};
        slot.first_word = last;
        laid_out += slot.count;
      }
      grouped[--slot.first_word] = value;
    }
    collected.swap(grouped);
    out_.line_.collected = collected.data();
    out_.line_.collected_count = collected.size();
    out_.external_line_ = out_.line_;  // read by a level that took an external command
    return true;
  }

  [[gnu::always_inline]] bool store(std::size_t index, std::string_view value,
                                    std::size_t word_at) {
    const Arg& arg = current().arg_list[index];
    // A text is any word; a choice is looked up in the tree's table of them (TreeView::choice_of),
    // out of line, as few values are choices; any other as checked_value() reads it.
    const std::optional<std::uint64_t> number =
        arg.kind == ValueKind::Text     ? std::optional<std::uint64_t>{0}
        : arg.kind == ValueKind::Choice ? tree_.choice_of(node(), index, value)
                                        : checked_value(arg, value);
    if (!number) {
      reading_ = word_at;
      const ErrorReason why =
          arg.kind == ValueKind::Choice ? ErrorReason::InvalidChoice : ErrorReason::InvalidValue;
      return stop({.why = why, .word = value, .arg = &arg});
    }
    record_given(index,
                 {static_cast<std::uint32_t>(word_at), 1, value.data(), value.size(), *number});
    return true;
  }

  bool check_once_and_compatible(std::size_t index) {
    // The word that brought the fault is the one being read.
    if (given(index)) return given_again(index, words_[reading_]);
    return compatible_with_given(index);
  }

  // Whether the argument at `index`, being read, may be given with those given so far.
  bool compatible_with_given(std::size_t index) {
    const Command& here = current();
    const Arg& arg = here.arg_list[index];
    const std::string_view word = words_[reading_];
    // The first given argument, in declaration order, that this one may not be given with.
    std::uint32_t conflicting = TreeView::npos;
    for (const std::uint32_t other : tree_.exclusions_of(node(), index)) {
      if (given(other) && other < conflicting) conflicting = other;
    }
    if (conflicting != TreeView::npos) {
      return stop({.why = ErrorReason::Conflict,
                   .word = word,
                   .arg = &arg,
                   .other = &here.arg_list[conflicting]});
    }
    return true;
  }

  // "help" followed by a path of subcommand words: the help of the command they lead to. The
  // word "help" where the path could go on names the help command itself, whose help it is:
  // "help help", "help live help", as git reads them; nothing stands below it.
  bool help_command(std::size_t from) {
    for (std::size_t j = from; j < words_.size(); ++j) {
      if (!readable(j)) return invalid_word(j);
      reading_ = j;
      const std::uint32_t sub = TreeView::unmarked(tree_.find_word(node(), words_[j]));
      const bool none = sub == TreeView::unmarked(TreeView::npos);
      if (none && words_[j] == kHelpCommandWord && !current().subcommand_list.empty()) {
        read_as(j, WordRole::HelpCommand);
        if (j + 1 < words_.size()) {
          reading_ = j + 1;
          if (!readable(j + 1)) return invalid_word(j + 1);
          return stop({.why = ErrorReason::UnknownSubcommand, .word = words_[j + 1]});
        }
        return stop({.why = ErrorReason::HelpRequested, .of_help_command = true});
      }
      if (none) {
        return stop({.why = ErrorReason::UnknownSubcommand, .word = words_[j]});
      }
      read_as(j, WordRole::Command, nullptr, current().subcommand_list[sub].word);
      if (!enter_subcommand(sub)) return false;
    }
    if constexpr (kBeginning) {
      // The line goes on with more command words for help to show.
      mode_.end.after_help = true;
      reading_ = words_.size();
      return true;
    }
    return request(ErrorReason::HelpRequested);
  }

  bool finish() {
    if (collected_ != nullptr && !gather_collected()) return false;
    if constexpr (kBeginning) return true;  // a line that goes on lacks nothing yet
    const Command& here = current();
    if (!given_here_ && here.shows_help_when_empty) return request(ErrorReason::HelpOnEmpty);
    if (here.requires_subcommand && !here.subcommand_list.empty() &&
        !took_other_than_subcommand()) {
      return stop({.why = ErrorReason::SubcommandMissing});
    }
    // Values from the environment first, so that a required argument may have one. Only a
    // program that hands a lookup pays for looking its levels over.
    if constexpr (kEnvironment) {
      for (std::size_t level = 0; level < out_.depth_; ++level) {
        if (!take_from_environment(level)) return false;
      }
    }
    // Only the levels whose command has something to check, from the root down: most have
    // nothing, and their match is not read.
    for (std::uint64_t levels = node().levels_to_check; levels != 0; levels &= levels - 1) {
      if (!check_required_and_defaults(static_cast<std::size_t>(std::countr_zero(levels)))) {
        return false;
      }
    }
    return true;
  }

  // Whether the command matching ended in, which needs a subcommand, took what stands for one:
  // its positionals, where it takes them or a subcommand, or an external command.
  [[gnu::noinline, gnu::cold]] bool took_other_than_subcommand() const {
    return (current().positionals_or_subcommand && next_positional_ != 0) ||
           match_->line_ == &out_.external_line_;
  }
  // Whether the command at `level` takes its positionals or a subcommand and was given one.
  [[gnu::noinline, gnu::cold]] bool asks_no_positionals(std::size_t level) const {
    return out_.levels_[level].command().positionals_or_subcommand && level + 1 < out_.depth_;
  }

  // Reports a required argument not given at `level`, and a default its kind refuses that
  // would be used. Defaults themselves are read from the declarations when asked for.
  bool check_required_and_defaults(std::size_t level) {
    const Command& command = out_.levels_[level].command();
    const CommandNode& node = *nodes_[level];
    const CommandMatch& match = out_.levels_[level];
    for (const std::uint32_t index : tree_.list(node.refused_defaults)) {
      if (!match.was_given(index)) {
        const Arg& arg = command.arg_list[index];
        // A kind of its own that could not read it while compiling reads it now.
        if (arg.kind == ValueKind::Own && checked_value(arg, *arg.default_text)) continue;
        return stop({.why = ErrorReason::InvalidDefault, .word = *arg.default_text, .arg = &arg});
      }
    }
    for (const std::uint32_t index : tree_.list(node.required)) {
      if (!match.was_given(index)) {
        if (asks_no_positionals(level) && !command.arg_list[index].is_named()) continue;
        return stop({.why = ErrorReason::RequiredMissing,
                     .arg = &command.arg_list[index],
                     .depth = level + 1});
      }
    }
    return true;
  }

  // Each argument of the command at `level` not given on the line takes the value of its
  // environment variable, if the program handed a lookup and the variable is set to something:
  // checked by the rules a word of the line is, its refusal naming the variable.
  [[gnu::cold]] bool take_from_environment(std::size_t level) {
    CommandMatch& match = out_.levels_[level];
    const auto& args = match.command().arg_list;
    for (std::size_t index = 0; index < args.size(); ++index) {
      const Arg& arg = args[index];
      if (arg.env_name.empty() || match.was_given(index)) continue;
      // Set to nothing, it is taken as not set (as clap and click take it): "VAR= tool" is how a
      // shell clears a variable for one command.
      const std::optional<std::string_view> value = mode_.environment(arg.env_name);
      if (!value || value->empty()) continue;
      if (!is_valid_utf8(*value)) {
        return stop({.why = ErrorReason::InvalidUtf8,
                     .word = *value,
                     .from_environment = true,
                     .arg = &arg});
      }
      const auto number = checked_value(arg, *value);
      if (!number) {
        return stop({.why = arg.kind == ValueKind::Choice ? ErrorReason::InvalidChoice
                                                          : ErrorReason::InvalidValue,
                     .word = *value,
                     .from_environment = true,
                     .arg = &arg});
      }
      match.args_[index] = {kFromEnvironment, 1, value->data(), value->size(), *number};
      match.given_[index / 64] |= std::uint64_t{1} << (index % 64);
    }
    return true;
  }

  // The word at fault as a person reads it: a letter of a cluster stands as an option alone.
  std::string offending_word() const {
    std::string word{stopped_->cluster_letter ? "-" : ""};
    word += stopped_->word;
    return word;
  }

  CommandPath path(std::size_t depth = 0) const {
    const std::size_t n = depth == 0 ? std::max<std::size_t>(out_.depth_, 1) : depth;
    // Only a failure or a request shows the program name, so only they work it out.
    return CommandPath{program_name_of(*tree_.root().command, words_),
                       std::span<const Command* const>(chain_.data(), n)};
  }

  // The Error that tells a person, and a caller, why matching stopped (see describe_failure).
  std::optional<Error> describe() {
    // The path as a list of commands, which help and usage read; the root alone when matching
    // stopped before entering it.
    chain_[0] = tree_.root().command;
    for (std::size_t level = 1; level < out_.depth_; ++level) {
      chain_[level] = &out_.levels_[level].command();
    }
    const Stopped& s = *stopped_;
    CommandPath where = path(s.depth);
    if (s.of_help_command) {
      chain_[where.chain.size()] = &kHelpCommand;
      where.chain = std::span<const Command* const>(chain_.data(), where.chain.size() + 1);
    }
    std::vector<const Arg*> missing;
    if (s.why == ErrorReason::RequiredMissing) {
      const std::size_t level = s.depth - 1;
      for (const std::uint32_t index : tree_.list(nodes_[level]->required)) {
        if (!out_.levels_[level].was_given(index) &&
            !(asks_no_positionals(level) && !where.last().arg_list[index].is_named())) {
          missing.push_back(&where.last().arg_list[index]);
        }
      }
    }
    // Made where the caller receives it: an Error is many texts, and moving it costs.
    std::optional<Error> described{std::in_place};
    // A tree refused as matching enters its root was never entered (command_ is unset then):
    // the failure is the root's.
    const Command& here = out_.depth_ == 0 ? *tree_.root().command : *command_;
    detail::describe_failure(*described, s, where, here, offending_word(), missing);
    return described;
  }

  const TreeView& tree_;
  std::span<const std::string> words_;
  Matches& out_;
  Mode mode_;
  std::size_t reading_;  // the word being read; past the end when none is
  // The nodes of the path matched so far, a level per command; only the first out_.depth_ are
  // set.
  std::array<const CommandNode*, kMaxDepth> nodes_;
  // The same path's commands, set only when describing why matching stopped; one more for the
  // help command, whose help may be asked below the deepest command.
  std::array<const Command*, kMaxDepth + 1> chain_;
  // Set as matching enters the root, before any is read: left unset until then, since a parse
  // would only write them twice.
  // The command matching is in, its node and its match: the last of those above.
  const CommandNode* node_;
  const Command* command_;
  CommandMatch* match_;
  // out_'s given-mask words and argument slots, where each level takes those its node says.
  std::uint64_t* bits_;
  detail::ArgSlot* slots_;
  std::size_t next_positional_;  // of the current command's positionals, the next to fill
  bool options_ended_;
  bool given_here_;  // anything matched since entering the current command

  // The values kept among those collected (out_'s), once this parse keeps one.
  std::vector<detail::CollectedValue>* collected_ = nullptr;
  bool counting_ = false;           // the times of an argument given at most N times are kept
  std::size_t level_beyond_;        // where find_beyond found the name it looked up; set by it
  std::optional<Stopped> stopped_;  // once matching stops short
};

namespace {

Error out_of_memory() {
  // Only allocation can fail in matching; short texts fit without allocating again.
  Error error;
  error.reason = ErrorReason::OutOfMemory;
  error.kind = kind_of(error.reason);
  error.message = message_of(error);
  return error;
}

// Inlined into each entry point, which would otherwise only pass its arguments on.
template <class Mode>
[[gnu::always_inline]] inline std::optional<Error> run_matcher(const TreeView& tree,
                                                               std::span<const std::string> words,
                                                               Matches& out, Mode mode) {
  try {
    return Matcher<Mode>(tree, words, out, mode).run();
  } catch (...) {
    return out_of_memory();
  }
}

}  // namespace

std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out) {
  return run_matcher(tree, words, out, JustMatch{});
}

std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out,
                           WordAccount& account) {
  return run_matcher(tree, words, out, KeepAccount{account});
}

std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out,
                           WordAccount* account) {
  std::optional<Tree> tree;
  try {
    tree.emplace(root);
  } catch (...) {
    return out_of_memory();
  }
  if (account != nullptr) return match(tree->view(), words, out, *account);
  return match(tree->view(), words, out);
}

std::optional<Error> match(const TreeView& tree, std::span<const std::string> words, Matches& out,
                           const Environment& environment, WordAccount* account) {
  if (account != nullptr) {
    return run_matcher(tree, words, out, KeepAccountWithEnvironment{*account, environment});
  }
  return run_matcher(tree, words, out, JustMatchWithEnvironment{environment});
}

std::optional<Error> match(const Command& root, std::span<const std::string> words, Matches& out,
                           const Environment& environment, WordAccount* account) {
  std::optional<Tree> tree;
  try {
    tree.emplace(root);
  } catch (...) {
    return out_of_memory();
  }
  return match(tree->view(), words, out, environment, account);
}

LineEnd match_beginning(const TreeView& tree, std::span<const std::string> words,
                        bool last_word_typing, Matches* out) {
  LineEnd end;
  try {
    Matches own;
    Matches& matches = out != nullptr ? *out : own;
    Matcher<LineBeginning>(tree, words, matches, LineBeginning{end, last_word_typing}).run();
  } catch (...) {
    end = LineEnd{};  // out of memory: nothing to offer
  }
  return end;
}

}  // namespace cmdline
