/*
 * Compares two grammars, a baseline and a current one, and lists what changed between them.
 * compare_grammars() reads each text into a tree, then one Comparison walks both trees together
 * from the root: a command's own settings, its arguments, then its subcommands and their aliases.
 * Arguments are paired through ArgIndex and counterpart() first, and those pairs drive the
 * detailed checks and the closing look at conflicts. Each finding goes through add(), which
 * charges its memory to a shared budget; once that is exceeded, later findings are dropped and the
 * caller gets an error instead of a partial list.
 */
#include "generate/compat.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "cmdline/builtins.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/help.hpp"
#include "cmdline/names.hpp"
#include "cmdline/text.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/grammar_json.hpp"
#include "generate/grammar_reader.hpp"
#include "generate/grammar_tree.hpp"

namespace cmdline::generate {
namespace {

using detail::ArgInfo;
using detail::bound_of;
using detail::CommandInfo;
using detail::GrammarInfo;

// ---- comparing ----

std::string shown_name(const ArgInfo& arg) {
  // An option or flag goes by its long name, or its short one where it has no long one; a
  // positional is written as its value name between angle brackets. The changes use this text both
  // as the argument's name and inside their sentences.
  if (arg.form != ArgForm::Positional)
    return arg.long_name.empty() ? arg.short_name : arg.long_name;
  std::string name(1, '<');
  name.append(value_name(arg.id)).push_back('>');
  return name;
}

std::string_view article_and_form(ArgForm form) {
  switch (form) {
    case ArgForm::Option:
      return "an option";
    case ArgForm::Flag:
      return "a flag";
    case ArgForm::Positional:
      break;
  }
  return "a positional";
}

// A text that is absent becomes an empty ChangeValue, so that it stays distinct from a text that
// is present but has no characters.
ChangeValue text_or_none(const std::optional<std::string>& text) {
  if (text) return *text;
  return {};
}

// A command's arguments filed for lookup: by long name, by id, and positionals by place.
struct ArgIndex {
  // The maps hold views and pointers into `command.args`, so the CommandInfo must outlive the
  // index and its argument list must not change meanwhile. emplace keeps the first entry when a
  // key comes twice.
  explicit ArgIndex(const CommandInfo& command) {
    for (const ArgInfo& arg : command.args) {
      by_id.emplace(arg.id, &arg);
      if (arg.form == ArgForm::Positional) {
        // Filed before the push, so size() is the zero-based place: the third positional gets 2.
        // The key is the argument's address, so a lookup must pass the element of this very
        // command, not a copy; at() throws for anything else.
        place.emplace(&arg, positionals.size());
        positionals.push_back(&arg);
      } else {
        // By its long name, or its short one where it has none.
        by_long.emplace(arg.long_name.empty() ? arg.short_name : arg.long_name, &arg);
      }
    }
  }
  const ArgInfo* long_named(std::string_view name) const {
    const auto found = by_long.find(name);
    return found == by_long.end() ? nullptr : found->second;
  }
  const ArgInfo* with_id(std::string_view id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
  }
  std::unordered_map<std::string_view, const ArgInfo*> by_long;
  std::unordered_map<std::string_view, const ArgInfo*> by_id;
  std::vector<const ArgInfo*> positionals;
  std::unordered_map<const ArgInfo*, std::size_t> place;
};

// Whether arguments `a` and `b` of `command` exclude each other (either naming the other).
bool exclude(const CommandInfo& command, std::uint32_t a, std::uint32_t b) {
  const auto names = [&](std::uint32_t from, std::uint32_t to) {
    const auto& list = command.args[from].conflicts;
    // The binary search needs each conflict list sorted in ascending order. The numbers are places
    // in the same command's `args`.
    return std::binary_search(list.begin(), list.end(), to);
  };
  // A declaration may name the conflict on one side alone, so both directions are asked.
  return names(a, b) || names(b, a);
}

// "-V and --version": the built-in options a declared version brings, as builtins.hpp has them.
std::string version_options() {
  std::vector<std::string> names;
  for (const BuiltinOption& option : kBuiltinOptions) {
    if (!option.needs_version) continue;
    names.push_back(short_spelling(option.arg));
    names.push_back(long_spelling(option.arg));
  }
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with "and", those before it with commas: four names read "a, b, c
    // and d".
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// Walks two grammars side by side and gathers the differences in `changes`, in the order they are
// met. It is meant for a single run of grammars(), since `spent_` and `changes` only grow. The
// caller must ask over_budget() before using `changes`, because a list that outgrew the budget has
// lost its tail.
class Comparison {
 public:
  explicit Comparison(std::size_t budget) : budget_(budget) {}

  std::vector<GrammarChange> changes;

  // Whether the changes outgrew the memory they may take.
  bool over_budget() const { return spent_ > budget_; }

  void grammars(const GrammarInfo& before, const GrammarInfo& after) {
    // The path starts with the old root word and is used for both sides, so a root word that
    // differs is not a change in itself. For the version, what counts is whether one is declared:
    // a different version text alone is not reported.
    std::vector<std::string> path{before.root.word};
    if (before.version && !after.version) {
      add(ChangeCode::VersionRemoved, path, {}, "no longer answers " + version_options(),
          *before.version, {});
    } else if (!before.version && after.version) {
      add(ChangeCode::VersionAdded, path, {}, "now answers " + version_options(), {},
          *after.version);
    }
    commands(before.root, after.root, path);
  }

 private:
  // The heading help lists a command or argument under: documentation alone.
  void heading(const std::string& before, const std::string& after,
               const std::vector<std::string>& path, const std::string& name) {
    // An empty `name` means the heading belongs to the command at `path`; otherwise the sentence
    // opens with the argument's name. An empty heading is recorded as no value at all.
    if (before == after) return;
    const auto shown = [](const std::string& title) {
      return title.empty() ? ChangeValue{} : ChangeValue{title};
    };
    std::string what = name.empty() ? std::string{} : name + ": ";
    what +=
        after.empty() ? "no longer under a heading" : "listed under the heading '" + after + "'";
    add(ChangeCode::HeadingChanged, path, name, what, shown(before), shown(after));
  }

  // Compares one command with its counterpart and then calls itself for each subcommand found on
  // both sides. `path` is one shared vector that grows by a word on the way down and must be back
  // to its old length when the call returns. A subcommand that is new or gone is reported at its
  // own level, without descending into what lies below it.
  void commands(const CommandInfo& before, const CommandInfo& after,
                std::vector<std::string>& path) {
    // add() would drop further findings anyway; returning here also spares the walk through the
    // rest of the tree.
    if (over_budget()) return;
    if (before.about != after.about) {
      add(ChangeCode::AboutChanged, path, {}, "about text changed", before.about, after.about);
    }
    heading(before.heading, after.heading, path, {});
    if (before.hidden != after.hidden) {
      add(ChangeCode::HiddenChanged, path, {},
          after.hidden ? "now hidden from help" : "now shown in help", before.hidden, after.hidden);
    }
    if (before.subcommand_required != after.subcommand_required) {
      add(after.subcommand_required ? ChangeCode::SubcommandRequired
                                    : ChangeCode::SubcommandOptional,
          path, {},
          after.subcommand_required ? "now requires a subcommand"
                                    : "no longer requires a subcommand",
          before.subcommand_required, after.subcommand_required);
    }
    if (before.help_when_empty != after.help_when_empty) {
      add(ChangeCode::HelpWhenEmptyChanged, path, {},
          after.help_when_empty ? "now shows help when given nothing"
                                : "no longer shows help when given nothing",
          before.help_when_empty, after.help_when_empty);
    }
    if (before.old_style_letters != after.old_style_letters) {
      add(ChangeCode::CommandShapeChanged, path, {},
          after.old_style_letters ? "its first word is now read as old-style letters"
                                  : "its first word is no longer read as old-style letters",
          before.old_style_letters, after.old_style_letters);
    }
    if (before.positionals_or_subcommand != after.positionals_or_subcommand ||
        before.options_first != after.options_first) {
      add(ChangeCode::CommandShapeChanged, path, {},
          before.positionals_or_subcommand != after.positionals_or_subcommand
              ? (after.positionals_or_subcommand
                     ? "now takes its positionals or a subcommand"
                     : "no longer takes its positionals or a subcommand")
              : (after.options_first ? "its first positional now ends option reading"
                                     : "its first positional no longer ends option reading"),
          before.positionals_or_subcommand || before.options_first,
          after.positionals_or_subcommand || after.options_first);
    }
    if (before.external_subcommands != after.external_subcommands) {
      add(after.external_subcommands ? ChangeCode::ExternalAdded : ChangeCode::ExternalRemoved,
          path, {},
          after.external_subcommands ? "now takes external commands"
                                     : "no longer takes external commands",
          before.external_subcommands, after.external_subcommands);
    }
    arguments(before, after, path);
    // Both maps include aliases. The old one tells whether a word already selected a command, the
    // new one where an old command name leads now.
    const auto words_before = words_of(before);
    const auto words_after = words_of(after);
    // A word that a positional took before and that selects a command now changes what
    // the lines that gave it mean.
    const ArgInfo* positional = nullptr;
    // The first positional in declared order is the one a command word would compete with, so it
    // is the one named in the messages. It is taken from the old side, because what matters is how
    // existing lines were read.
    for (const ArgInfo& arg : before.args) {
      if (arg.form == ArgForm::Positional) {
        positional = &arg;
        break;
      }
    }
    for (const CommandInfo& sub : before.commands) {
      // An old name is looked up among the new names and aliases alike. If "remove" became "rm"
      // and kept "remove" as an alias, the lookup lands on "rm": the command counts as turned into
      // an alias and is still compared in full, not reported as removed.
      const auto found = words_after.find(sub.word);
      if (found == words_after.end()) {
        add(ChangeCode::CommandRemoved, path, {}, "command '" + sub.word + "' removed", sub.word,
            {});
        continue;
      }
      const CommandInfo& same = *found->second;
      if (same.word != sub.word) {
        add(ChangeCode::CommandBecameAlias, path, {},
            "command '" + sub.word + "' is now an alias of '" + same.word + "'", sub.word,
            same.word);
      }
      // From here on changes are filed under the new name. The word is pushed before aliases()
      // too, so alias changes carry the path of the subcommand they belong to, and it is popped
      // afterwards so that the next sibling starts from the parent's path.
      path.push_back(same.word);
      aliases(sub, same, path, words_before, positional);
      commands(sub, same, path);
      path.pop_back();
    }
    for (const CommandInfo& sub : after.commands) {
      // A word that selected a command before, as a name or as an alias, is not new to the lines
      // that use it.
      if (words_before.count(sub.word) != 0) continue;
      if (positional != nullptr) {
        add(ChangeCode::CommandOverPositional, path, {},
            "command '" + sub.word + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, sub.word);
      } else {
        add(ChangeCode::CommandAdded, path, {}, "command '" + sub.word + "' added", {}, sub.word);
      }
      // Without a positional the one CommandAdded covers the command together with its aliases.
      // With one, each new alias also takes a word away from the positional, so each gets a change
      // of its own.
      if (positional == nullptr) continue;
      for (const std::string& alias : sub.aliases) {
        if (words_before.count(alias) != 0) continue;
        add(ChangeCode::CommandOverPositional, path, {},
            "alias '" + alias + "' of '" + sub.word + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, alias);
      }
    }
    // The word 'help' gains its meaning with a command's first subcommand, so this is told just
    // when the old side had none and the new side has some. If there were subcommands before, the
    // word was already taken.
    if (positional != nullptr && before.commands.empty() && !after.commands.empty()) {
      add(ChangeCode::CommandOverPositional, path, {},
          "the word 'help' now shows help where " + shown_name(*positional) + " could stand", {},
          std::string{"help"});
    }
  }

  // What each change costs to keep: the memory of its texts.
  void add(ChangeCode code, const std::vector<std::string>& path, std::string argument,
           std::string what, ChangeValue before, ChangeValue after) {
    // The check comes before the charge, so the change that crosses the limit is still stored and
    // those after it are dropped. This bounds the overshoot to a single change.
    if (over_budget()) return;
    GrammarChange change;
    change.code = code;
    change.path = path;
    for (const std::string& word : path) {
      // Joins the path with spaces, so that the words "tool", "remote" and "add" give "tool remote
      // add".
      if (!change.where.empty()) change.where += ' ';
      change.where += word;
    }
    change.argument = std::move(argument);
    change.what = std::move(what);
    change.before = std::move(before);
    change.after = std::move(after);
    // The sizes are read from `change`, since the parameters have been moved from by now.
    // where.size() counts twice: once for `where` itself and once for the characters of the same
    // words held in `path`, whose string objects are charged separately.
    spent_ += sizeof change + change.where.size() * 2 + change.argument.size() +
              change.what.size() + path.size() * sizeof(std::string) + cost(change.before) +
              cost(change.after);
    changes.push_back(std::move(change));
  }
  static std::size_t cost(const ChangeValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    // Values other than text take no memory beyond the ChangeValue, which is already part of
    // sizeof change.
    return text == nullptr ? 0 : text->size();
  }

  // The subcommands of `parent` by every word that selects them.
  static std::unordered_map<std::string_view, const CommandInfo*> words_of(
      const CommandInfo& parent) {
    // The keys are views into the names and aliases of `parent`, which must outlive the map. If a
    // word comes twice, the first subcommand that has it keeps it.
    std::unordered_map<std::string_view, const CommandInfo*> out;
    for (const CommandInfo& sub : parent.commands) {
      out.emplace(sub.word, &sub);
      for (const std::string& alias : sub.aliases) out.emplace(alias, &sub);
    }
    return out;
  }

  // The aliases of a subcommand compared; `parent_words` are those its parent had before, and
  // `positional` the parent's first positional then, if it had one.
  void aliases(const CommandInfo& before, const CommandInfo& after,
               const std::vector<std::string>& path,
               const std::unordered_map<std::string_view, const CommandInfo*>& parent_words,
               const ArgInfo* positional) {
    const auto words = [](const CommandInfo& command) {
      // The command's own word is put in with its aliases, so an alias that became the name is not
      // reported as removed, and a name that became an alias is not reported as added.
      std::unordered_set<std::string_view> out{command.word};
      out.insert(command.aliases.begin(), command.aliases.end());
      return out;
    };
    const auto now = words(after);
    const auto then = words(before);
    for (const std::string& alias : before.aliases) {
      if (now.count(alias) == 0) {
        add(ChangeCode::AliasRemoved, path, {}, "alias '" + alias + "' removed", alias, {});
      }
    }
    for (const std::string& alias : after.aliases) {
      if (then.count(alias) != 0) continue;
      // An alias that already selected some command of the parent never reached the positional, so
      // it takes nothing away and counts as a plain addition.
      if (positional != nullptr && parent_words.count(alias) == 0) {
        add(ChangeCode::CommandOverPositional, path, {},
            "alias '" + alias + "' added where " + shown_name(*positional) +
                " could stand: the word now selects the command",
            {}, alias);
      } else {
        add(ChangeCode::AliasAdded, path, {}, "alias '" + alias + "' added", {}, alias);
      }
    }
  }

  // The argument of `after` that stands for `arg` of `before`: the same long name, else the same
  // id (an option that became a positional), else for a positional the one at its place.
  static const ArgInfo* counterpart(const ArgIndex& before, const ArgIndex& after,
                                    const ArgInfo& arg) {
    // An option or flag is sought by its primary name first, because that is what command lines
    // contain. The id is the second try: it finds an argument whose long name changed, and also
    // one that is now a positional, as by_id holds all forms.
    if (arg.form != ArgForm::Positional) {
      if (const ArgInfo* same =
              after.long_named(arg.long_name.empty() ? arg.short_name : arg.long_name)) {
        return same;
      }
      return after.with_id(arg.id);
    }
    if (const ArgInfo* same = after.with_id(arg.id); same != nullptr) return same;
    // With no matching id, the place decides: <src> and a later <from>, both first, are taken as
    // one positional that was renamed. Past the end of the new positionals there is no
    // counterpart, and the argument counts as removed.
    const std::size_t place = before.place.at(&arg);
    return place < after.positionals.size() ? after.positionals[place] : nullptr;
  }

  // Pairs the old arguments with the new ones, reports those left over on either side and hands
  // each pair to argument(). The pairs are kept in two arrays that mirror each other, `now_of`
  // from old place to new and `then_of` from new to old, with kNone for no partner.
  void arguments(const CommandInfo& before, const CommandInfo& after,
                 const std::vector<std::string>& path) {
    const ArgIndex old_index{before};
    const ArgIndex new_index{after};
    // Each argument's counterpart on the other side, by place in its command.
    constexpr auto kNone = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> now_of(before.args.size(), kNone);
    std::vector<std::uint32_t> then_of(after.args.size(), kNone);
    for (std::uint32_t i = 0; i < before.args.size(); ++i) {
      const ArgInfo& arg = before.args[i];
      const ArgInfo* now = counterpart(old_index, new_index, arg);
      const std::string name = shown_name(arg);
      // The index was built over `after.args`, so the pointer lies in that vector and the
      // subtraction gives its place there.
      const auto now_place =
          now == nullptr ? kNone : static_cast<std::uint32_t>(now - after.args.data());
      // Each new argument is given to one old argument at most. When two old ones lead to the same
      // counterpart, the earlier in declared order gets it and the later is reported as removed.
      // The null test must come first, since kNone is no valid place in `then_of`.
      if (now == nullptr || then_of[now_place] != kNone) {
        add(ChangeCode::ArgumentRemoved, path, name,
            (arg.form == ArgForm::Positional ? std::string{"positional"}
                                             : std::string{json_name(arg.form)}) +
                " " + name + " removed",
            name, {});
        continue;
      }
      now_of[i] = now_place;
      then_of[now_place] = i;
      // A name and its id go as a pair: a name that now gives an id another argument had, or
      // whose id another argument now has, makes the same line fill another argument.
      if (arg.form != ArgForm::Positional && now->form != ArgForm::Positional &&
          now->id != arg.id) {
        const ArgInfo* had_new_id = old_index.with_id(now->id);
        const ArgInfo* has_old_id = new_index.with_id(arg.id);
        // An id that merely changed to one nobody else used is not reported. Say --out gave 'out'
        // and --log gave 'log', and now --out gives 'log': the new id belonged to --log, so a line
        // with --out now fills what --log used to fill.
        if ((had_new_id != nullptr && had_new_id != &arg) ||
            (has_old_id != nullptr && has_old_id != now)) {
          add(ChangeCode::IdReassigned, path, name,
              name + " now gives '" + now->id + "', not '" + arg.id +
                  "': a line that gives it fills another argument",
              arg.id, now->id);
        }
      }
      if (arg.form == ArgForm::Positional && now->form == ArgForm::Positional) {
        const std::size_t old_place = old_index.place.at(&arg);
        const std::size_t new_place = new_index.place.at(now);
        // Moving and renaming exclude each other here: a positional at another place is reported
        // as moved, and a new id counts as a rename if the place stayed the same. Places are
        // zero-based inside and shown from one.
        if (old_place != new_place) {
          add(ChangeCode::PositionalMoved, path, name,
              "positional " + name + " moved from place " + std::to_string(old_place + 1) + " to " +
                  std::to_string(new_place + 1),
              old_place + 1, new_place + 1);
        } else if (now->id != arg.id) {
          add(ChangeCode::PositionalRenamed, path, name,
              "positional " + name + " renamed " + shown_name(*now), name, shown_name(*now));
        }
      }
      argument(arg, *now, path);
    }
    // What is new: a positional before one that was there shifts it; otherwise new arguments
    // break lines only where they must be given.
    std::size_t last_old_place = 0;
    // Finds the place just past the last new positional that has an old partner, or 0 if none has.
    // With <src> before and <mode> <src> now, <src> stands at place 1 and the result is 2.
    for (const ArgInfo* arg : new_index.positionals) {
      if (then_of[static_cast<std::size_t>(arg - after.args.data())] != kNone) {
        last_old_place = new_index.place.at(arg) + 1;
      }
    }
    for (std::uint32_t i = 0; i < after.args.size(); ++i) {
      if (then_of[i] != kNone) continue;
      const ArgInfo& arg = after.args[i];
      const std::string name = shown_name(arg);
      // In that example <mode> at place 0 is below 2 and counts as inserted, since it takes the
      // word meant for <src>. Had <dst> been added after <src>, the limit would be 1 and <dst> at
      // place 1 would pass on to the checks below. Insertion is tested before `required`, so a
      // required positional in front is reported as inserted.
      if (arg.form == ArgForm::Positional && new_index.place.at(&arg) < last_old_place) {
        add(ChangeCode::PositionalInserted, path, name,
            "new positional " + name + " before one that was there", {}, name);
      } else if (arg.required) {
        add(ChangeCode::RequiredAdded, path, name, "new required argument " + name, {}, name);
      } else {
        add(ChangeCode::ArgumentAdded, path, name, "new optional argument " + name, {}, name);
      }
    }
    // Runs last because it needs both arrays complete: a conflict may refer to an argument that
    // the loop above pairs later.
    conflicts(before, after, now_of, then_of, path);
  }

  // The further names an option or flag answers to: one gone (or moved to another argument)
  // breaks the lines that gave it; one new breaks none.
  void names_of_argument(const ArgInfo& before, const ArgInfo& after,
                         const std::vector<std::string>& path, const std::string& name) {
    const auto has = [](const ArgInfo& arg, const std::string& other) {
      return std::find(arg.other_names.begin(), arg.other_names.end(), other) !=
             arg.other_names.end();
    };
    // Both loops compare the names as sets, so the same names in another order give no change.
    for (const std::string& other : before.other_names) {
      if (!has(after, other)) {
        add(ChangeCode::NameRemoved, path, name, name + ": no longer answers to " + other, other,
            {});
      }
    }
    for (const std::string& other : after.other_names) {
      if (!has(before, other)) {
        add(ChangeCode::NameAdded, path, name, name + ": answers to " + other + " too", {}, other);
      }
    }
  }

  // Compares a pair found by arguments() property by property. The changes carry the old name,
  // which is the one existing lines and scripts know, even if the argument is now called something
  // else.
  void argument(const ArgInfo& before, const ArgInfo& after, const std::vector<std::string>& path) {
    const std::string name = shown_name(before);
    if (before.form != after.form) {
      const bool flag_to_option = before.form == ArgForm::Flag && after.form == ArgForm::Option;
      add(flag_to_option ? ChangeCode::FlagBecameOption : ChangeCode::FormChanged, path, name,
          name + " turned from " + std::string{article_and_form(before.form)} + " into " +
              std::string{article_and_form(after.form)},
          std::string{json_name(before.form)}, std::string{json_name(after.form)});
      // Once the form differs, a comparison of values, defaults or repeats would set unlike things
      // against each other, so the change of form stands for all of them.
      return;
    }
    // Positionals are left out because arguments() has already told their renaming.
    if (before.form != ArgForm::Positional && before.long_name != after.long_name) {
      add(ChangeCode::OptionRenamed, path, name, name + " renamed " + after.long_name,
          before.long_name, after.long_name);
    }
    const auto short_value = [](const std::string& spelling) -> ChangeValue {
      if (spelling.empty()) return {};
      return spelling;
    };
    // A short name replaced by another gives one change, not two: going from -o to -f is a
    // ShortRemoved with -o before and -f after. ShortAdded is kept for an argument that had no
    // short name.
    if (!before.short_name.empty() && before.short_name != after.short_name) {
      add(ChangeCode::ShortRemoved, path, name,
          name + ": short name " + before.short_name + " removed", before.short_name,
          short_value(after.short_name));
    } else if (before.short_name.empty() && !after.short_name.empty()) {
      add(ChangeCode::ShortAdded, path, name, name + ": short name " + after.short_name + " added",
          {}, after.short_name);
    }
    // Kinds of one's own are told by name: one changed for another may take other words.
    if (before.kind && after.kind &&
        (*before.kind != *after.kind || before.own_kind != after.own_kind)) {
      const auto kind_text = [](const ArgInfo& info) {
        return info.kind == ValueKind::Own ? info.own_kind : std::string{json_name(*info.kind)};
      };
      const std::string from = kind_text(before);
      const std::string to = kind_text(after);
      // If the kinds are equal at this point, the own kinds must differ by name. Nothing tells
      // whether the new one takes all that the old one took, so that is counted as narrowed.
      // Otherwise the change is a widening just when the new kind accepts all values of the old.
      if (*before.kind == *after.kind || !accepts_all_of(*after.kind, *before.kind)) {
        add(ChangeCode::KindNarrowed, path, name,
            name + ": value kind narrowed from " + from + " to " + to, from, to);
      } else {
        add(ChangeCode::KindWidened, path, name,
            name + ": value kind widened from " + from + " to " + to, from, to);
      }
    }
    if (before.required != after.required) {
      add(after.required ? ChangeCode::BecameRequired : ChangeCode::NoLongerRequired, path, name,
          name + (after.required ? " made required" : " no longer required"), before.required,
          after.required);
    }
    if (before.default_value != after.default_value) {
      const auto shown = [](const std::optional<std::string>& value) {
        // The quotes keep an absent default apart from the text: none stands for no default,
        // 'none' for a default with that very word.
        return value ? "'" + *value + "'" : std::string{"none"};
      };
      add(ChangeCode::DefaultChanged, path, name,
          name + ": default changed from " + shown(before.default_value) + " to " +
              shown(after.default_value),
          text_or_none(before.default_value), text_or_none(after.default_value));
    }
    if (before.takes_rest != after.takes_rest) {
      add(ChangeCode::ListChanged, path, name,
          name + (after.takes_rest ? " now takes the rest of the line"
                                   : " no longer takes the rest of the line"),
          before.takes_rest, after.takes_rest);
    }
    kinds_of_argument(before, after, path, name);
    bounds_of_argument(before, after, path, name);
    values_of_argument(before, after, path, name);
    if (before.negatable != after.negatable) {
      // substr(2) drops the two leading dashes of the name, so --color gives --no-color.
      add(after.negatable ? ChangeCode::NegatableAdded : ChangeCode::NegatableRemoved, path, name,
          name + (after.negatable ? ": --no-" + name.substr(2) + " now turns it off"
                                  : ": --no-" + name.substr(2) + " no longer turns it off"),
          before.negatable, after.negatable);
    }
    if (before.env != after.env) {
      // A variable exchanged for another passes both tests and gives two changes, one for the name
      // that no longer counts and one for the name that now does. Both carry the old and the new
      // variable.
      if (before.env) {
        add(ChangeCode::EnvRemoved, path, name,
            name + ": no longer taken from the environment variable " + *before.env,
            text_or_none(before.env), text_or_none(after.env));
      }
      if (after.env) {
        add(ChangeCode::EnvAdded, path, name,
            name + ": taken from the environment variable " + *after.env + " when not given",
            text_or_none(before.env), text_or_none(after.env));
      }
    }
    names_of_argument(before, after, path, name);
    if (before.hidden != after.hidden) {
      add(ChangeCode::ArgumentHiddenChanged, path, name,
          name + (after.hidden ? " is now hidden" : " is no longer hidden"), before.hidden,
          after.hidden);
    }
    if (before.help != after.help) {
      add(ChangeCode::HelpChanged, path, name, name + ": help text changed", before.help,
          after.help);
    }
    heading(before.heading, after.heading, path, name);
  }

  // How values are given and repeats taken: a value that may be left out or must be attached,
  // how many words each time, a delimiter, the last one winning, the most times.
  void values_of_argument(const ArgInfo& before, const ArgInfo& after,
                          const std::vector<std::string>& path, const std::string& name) {
    if (before.bare_value.has_value() != after.bare_value.has_value()) {
      add(ChangeCode::ValueOptionalChanged, path, name,
          name + (after.bare_value ? ": its value may now be left out"
                                   : ": its value must now be given"),
          before.bare_value.has_value(), after.bare_value.has_value());
    } else if (before.bare_value != after.bare_value) {
      // Reached when both sides agree on having a bare value or not, yet differ. Two absent values
      // are equal, so both must be present here and may be dereferenced.
      add(ChangeCode::BareValueChanged, path, name,
          name + ": given alone, it stands for '" + *after.bare_value + "', not '" +
              *before.bare_value + "'",
          *before.bare_value, *after.bare_value);
    }
    if (before.attached_only != after.attached_only) {
      add(after.attached_only ? ChangeCode::BecameAttachedOnly : ChangeCode::NoLongerAttachedOnly,
          path, name,
          name + (after.attached_only ? ": its value must now be attached"
                                      : ": its value may now be the next word"),
          before.attached_only, after.attached_only);
    }
    const auto counts = [](const ArgInfo& arg) {
      const std::string most =
          arg.most_values == cmdline::kAnyCount ? "any" : std::to_string(arg.most_values);
      // Gives texts such as "1 to 3", or "1 to any up to the next option" where no upper limit is
      // set and the values end at an option.
      return std::to_string(arg.least_values) + " to " + most +
             (arg.until_option ? " up to the next option" : "");
    };
    if (before.least_values != after.least_values || before.most_values != after.most_values ||
        before.until_option != after.until_option) {
      // Widened is the one case where the old lines keep their reading: values ran up to the next
      // option before and still do, the most is the same, and fewer are now demanded, as in 2 to
      // any becoming 1 to any. Other differences can change which words belong to the argument, so
      // they are reported as changed.
      const bool widened = before.until_option && after.until_option &&
                           before.most_values == after.most_values &&
                           after.least_values < before.least_values;
      add(widened ? ChangeCode::ValueCountWidened : ChangeCode::ValueCountChanged, path, name,
          name + ": values each time " + counts(before) + " -> " + counts(after), counts(before),
          counts(after));
    }
    if (before.delimiter != after.delimiter) {
      // The sentence leaves the delimiters out; they are found in the change's before and after
      // values, empty where none was declared.
      add(ChangeCode::DelimiterChanged, path, name, name + ": values split otherwise",
          before.delimiter ? ChangeValue{*before.delimiter} : ChangeValue{},
          after.delimiter ? ChangeValue{*after.delimiter} : ChangeValue{});
    }
    // Given again or not is told by kinds_of_argument; here, given again another way.
    if (before.last_wins != after.last_wins &&
        (before.many || before.counted || after.many || after.counted)) {
      add(ChangeCode::RepeatChanged, path, name,
          name + (after.last_wins ? ": given again, the last one now wins"
                                  : ": given again, no longer the last one wins"),
          before.last_wins, after.last_wins);
    }
    if (before.most_times != after.most_times) {
      const auto shown = [](std::uint32_t times) {
        return times == 0 ? std::string{"any number of"} : "at most " + std::to_string(times);
      };
      // Zero means no limit, so it cannot simply be compared as a number: 0 to 3 is narrowed, 3 to
      // 5 and 3 to 0 are widened.
      const bool narrowed =
          after.most_times != 0 && (before.most_times == 0 || after.most_times < before.most_times);
      add(narrowed ? ChangeCode::TimesNarrowed : ChangeCode::TimesWidened, path, name,
          name + ": may be given " + shown(after.most_times) + " times, before " +
              shown(before.most_times) + " times",
          shown(before.most_times), shown(after.most_times));
    }
  }

  // A number's bounds drawn in or let out: the least and most as declared, else its kind's.
  void bounds_of_argument(const ArgInfo& before, const ArgInfo& after,
                          const std::vector<std::string>& path, const std::string& name) {
    // Both sides must be of a numeric kind. If the declared bounds are the same, nothing is
    // reported here even when the kinds have different limits of their own, as the change of kind
    // is told by argument().
    if (!before.kind || !after.kind || rule_of(*before.kind).number == NumberForm::None ||
        rule_of(*after.kind).number == NumberForm::None ||
        (before.least == after.least && before.most == after.most)) {
      return;
    }
    const Bound least_before = bound_of(*before.kind, before.least, true);
    const Bound least_after = bound_of(*after.kind, after.least, true);
    const Bound most_before = bound_of(*before.kind, before.most, false);
    const Bound most_after = bound_of(*after.kind, after.most, false);
    // "1..5", the kind's own limits standing for a bound not declared.
    const std::string from = number_text(least_before) + ".." + number_text(most_before);
    const std::string to = number_text(least_after) + ".." + number_text(most_after);
    // One end drawn in is enough to call it narrowed, whatever the other end does: 1..5 becoming
    // 2..9 is narrowed, because 1 is no longer accepted.
    if (compare_numbers(least_after, least_before) > 0 ||
        compare_numbers(most_after, most_before) < 0) {
      add(ChangeCode::BoundsNarrowed, path, name,
          name + ": bounds narrowed from " + from + " to " + to, from, to);
    } else {
      add(ChangeCode::BoundsWidened, path, name,
          name + ": bounds widened from " + from + " to " + to, from, to);
    }
  }

  // Choices dropped or added, an argument given again or no longer, reaching the commands
  // below or no longer.
  void kinds_of_argument(const ArgInfo& before, const ArgInfo& after,
                         const std::vector<std::string>& path, const std::string& name) {
    // Choices are compared when both sides are choice lists; a change to or from another kind is
    // told by argument(). The sets serve the lookup, while the loops follow the declared lists, so
    // that the changes come in declared order. Choices that were merely reordered give no change.
    if (before.kind == ValueKind::Choice && after.kind == ValueKind::Choice) {
      const std::unordered_set<std::string_view> had(before.choices.begin(), before.choices.end());
      const std::unordered_set<std::string_view> has(after.choices.begin(), after.choices.end());
      for (const std::string& choice : before.choices) {
        if (!has.contains(choice)) {
          add(ChangeCode::ChoiceRemoved, path, name, name + ": choice '" + choice + "' removed",
              choice, {});
        }
      }
      for (const std::string& choice : after.choices) {
        if (!had.contains(choice)) {
          add(ChangeCode::ChoiceAdded, path, name, name + ": choice '" + choice + "' added", {},
              choice);
        }
      }
    }
    // An argument counts as repeatable if it collects its values, counts its uses or lets the last
    // one win. Passing from one of these to another is therefore no change here.
    const bool repeated_before = before.many || before.counted || before.last_wins;
    const bool repeated_after = after.many || after.counted || after.last_wins;
    if (repeated_before != repeated_after) {
      add(repeated_after ? ChangeCode::BecameRepeatable : ChangeCode::BecameSingle, path, name,
          name + (repeated_after ? " may now be given again" : " may no longer be given again"),
          repeated_before, repeated_after);
    }
    if (before.global != after.global) {
      add(after.global ? ChangeCode::GlobalAdded : ChangeCode::GlobalRemoved, path, name,
          name + (after.global ? " now reaches the commands below"
                               : " no longer reaches the commands below"),
          before.global, after.global);
    }
  }

  // Pairs of arguments on both sides, matched through their counterparts as arguments are:
  // excluding each other now and not then breaks lines that gave both; the reverse frees them.
  void conflicts(const CommandInfo& before, const CommandInfo& after,
                 const std::vector<std::uint32_t>& now_of,
                 const std::vector<std::uint32_t>& then_of, const std::vector<std::string>& path) {
    constexpr auto kNone = static_cast<std::uint32_t>(-1);
    // Each pair once: where the first of the two names the other.
    const auto first_mention = [](const CommandInfo& command, std::uint32_t a, std::uint32_t b) {
      const auto& other = command.args[b].conflicts;
      // If both arguments name each other, the pair is met twice and kept where a is the smaller:
      // for 1 and 3 at a = 1. If 3 alone names 1, it is met once, at a = 3, and kept because 1
      // does not name 3 back.
      return a < b || !std::binary_search(other.begin(), other.end(), a);
    };
    // The pairs of `in` whose counterparts in `other` did not exclude each other.
    const auto pairs = [&](const CommandInfo& in, const CommandInfo& other,
                           const std::vector<std::uint32_t>& counterpart, bool added) {
      for (std::uint32_t a = 0; a < in.args.size(); ++a) {
        for (const std::uint32_t b : in.args[a].conflicts) {
          // A pair needs both partners on the other side. If one of the two arguments is new or
          // gone, that has been reported already and the conflict is not listed on top of it.
          if (!first_mention(in, a, b) || counterpart[a] == kNone || counterpart[b] == kNone ||
              exclude(other, counterpart[a], counterpart[b])) {
            continue;
          }
          const std::string name = shown_name(in.args[a]);
          const std::string them = shown_name(in.args[b]);
          if (added) {
            add(ChangeCode::ConflictAdded, path, name,
                "new conflict between " + name + " and " + them, {}, them);
          } else {
            add(ChangeCode::ConflictRemoved, path, name,
                "conflict removed between " + name + " and " + them, them, {});
          }
        }
      }
    };
    // The same walk serves both directions. Conflicts of the new side are looked up in the old one
    // through `then_of`, which finds the added ones; the second call swaps the sides and uses
    // `now_of` for those removed.
    pairs(after, before, then_of, true);
    pairs(before, after, now_of, false);
  }

  std::size_t budget_;
  std::size_t spent_ = 0;
};
}  // namespace

Expected<std::vector<GrammarChange>, CompatError> compare_grammars(std::string_view baseline,
                                                                   std::string_view current) {
  using Cause = CompatError::Cause;
  try {
    // Each read as the tree it declares, held to the declaration check a table is held to.
    const auto before = read_grammar_tree(baseline);
    // The baseline is judged first, so if neither text can be read, the error speaks of the
    // baseline.
    if (!before) return CompatError{Cause::BaselineUnreadable, before.error()};
    const auto after = read_grammar_tree(current);
    if (!after) return CompatError{Cause::CurrentUnreadable, after.error()};
    // The changes may echo long names many times over; they may take some times the memory of
    // the grammars, never more.
    constexpr std::size_t kLeast = std::size_t{1} << 20;
    // The limit grows with the input and never falls below 1 MiB. Two grammars of 256 KiB each
    // give 4 * 512 KiB + 1 MiB = 3 MiB, which the shift by 20 in the error text shows as 3.
    const std::size_t budget = 4 * (baseline.size() + current.size()) + kLeast;
    Comparison comparison{budget};
    comparison.grammars(before->info(), after->info());
    // This must be asked before the list is handed out, since past the budget add() and commands()
    // stop without a sign in the list itself.
    if (comparison.over_budget()) {
      return CompatError{Cause::TooManyChanges, "the differences would take more than " +
                                                    std::to_string(budget >> 20) +
                                                    " MiB to report"};
    }
    // The move is written out because `changes` is a member of a local object, which a plain
    // return would copy.
    return std::move(comparison.changes);
  } catch (...) {
    // Any exception from reading or comparing ends here and is answered as OutOfMemory, so callers
    // meet it as an error value like the other causes.
    return CompatError{Cause::OutOfMemory, "out of memory"};
  }
}
}  // namespace cmdline::generate
