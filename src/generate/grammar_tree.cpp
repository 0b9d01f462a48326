/*
 * Turns a grammar file's text into a tree of declared commands and arguments. The text is first
 * read into plain records, which `fill` then walks from the root down, with `declared_arg`
 * converting each argument. Lists that a record does not hold in the needed form are built in the
 * tree's own containers and handed to the declarations. Many of the views built here point at
 * strings inside the records, so the tree keeps the records as well. The finished root is checked
 * as a whole before the tree is returned.
 */
#include "generate/grammar_tree.hpp"

#include "cmdline/declaration_check.hpp"
#include "cmdline/names.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline::generate {
namespace {

// A value of a kind of one's own named in a file: any word, as the file carries no function
// to read it.
constexpr KindRead<std::string_view> any_word(std::string_view word) noexcept {
  return word;
}

// Fills the four lists, which arrive empty, and hands them to the result. Their views point into
// `info`, and an own kind is held by address, so `info` and `own_kind` must outlive the returned
// Arg.
Arg declared_arg(const detail::ArgInfo& info, const OwnKind& own_kind,
                 std::vector<std::string_view>& conflicts, std::vector<std::string_view>& choices,
                 std::vector<std::string_view>& names, std::vector<OtherName>& other_names) {
  Arg arg{};
  arg.id = info.id;
  arg.form = info.form;
  // A flag has no kind in the file and gets Text here; its form still tells it apart.
  arg.kind = info.kind.value_or(ValueKind::Text);
  if (arg.kind == ValueKind::Own) {
    arg.own_kind = &own_kind;
    arg.names_own_kind = true;
  }
  if (info.short_name.size() == 2) arg.short_name = info.short_name[1];
  // A long name other than the one the id gives is declared as its own.
  // What it is written after says its style: "--", one dash, '+', or none at all.
  if (info.form != ArgForm::Positional) {
    const std::string_view spelled = info.long_name;
    // Strips the prefix: "--color" gives "color", "-std" gives "std", "+x" gives "x". An empty
    // name needs 0, since substr(1) on it would throw.
    const std::string_view given = spelled.substr(spelled.starts_with("--") ? 2
                                                  : spelled.empty()         ? 0
                                                                            : 1);
    if (spelled.empty()) {
      arg.long_style = LongStyle::None;
    } else if (spelled.starts_with("+")) {
      arg.long_style = LongStyle::Plus;
    } else if (!spelled.starts_with("--")) {
      arg.long_style = LongStyle::SingleDash;
    }
    if (!given.empty() && given != long_name(info.id)) arg.long_text = given;
  }
  // `other_names_shown` runs parallel to `other_names` and must have an entry for each name.
  for (std::size_t k = 0; k < info.other_names.size(); ++k) {
    other_names.push_back(OtherName{info.other_names[k], info.other_names_shown[k]});
  }
  if (!other_names.empty()) arg = arg.also_named(other_names);
  arg.is_hidden = info.hidden;
  arg.is_required = info.required;
  arg.takes_rest = info.takes_rest;
  arg.takes_many = info.many;
  arg.is_counted = info.counted;
  arg.is_global = info.global;
  if (info.default_value) arg.default_text = std::string_view{*info.default_value};
  arg.help_text = info.help;
  if (info.env) arg.env_name = *info.env;
  arg.is_negatable = info.negatable;
  // Conflicts are declared by id, so the places in `info.conflicts` are not used.
  for (const std::string& id : info.conflicting_ids) conflicts.emplace_back(id);
  arg.conflicting_ids = conflicts;
  for (const std::string& choice : info.choices) choices.emplace_back(choice);
  arg.choice_list = choices;
  // Presence decides, not content: an empty bare value still makes the value optional.
  if (info.bare_value) {
    arg.value_optional = true;
    arg.bare_text = *info.bare_value;
  }
  arg.attached_only = info.attached_only;
  arg.least_values = info.least_values;
  arg.most_values = info.most_values;
  arg.until_option = info.until_option;
  for (const std::string& name : info.value_names) names.emplace_back(name);
  arg.value_name_list = names;
  // Written for every argument that takes a value; declared only where it is not the id's.
  if (!info.value_name.empty() && info.value_name != value_name(info.id)) {
    arg.value_name_text = info.value_name;
  }
  arg.heading_text = info.heading;
  if (info.delimiter && info.delimiter->size() == 1) arg.delimiter = info.delimiter->front();
  arg.last_wins = info.last_wins;
  arg.most_times = info.most_times;
  const ValueKindRule& rule = rule_of(arg.kind);
  // The bound is read by the argument's kind, so `arg.kind` must be set by now. With no bound in
  // the file, the Arg keeps its default.
  if (info.least) arg.least = Bound{rule.number, value_of_kind(arg.kind, *info.least).value_or(0)};
  if (info.most) arg.most = Bound{rule.number, value_of_kind(arg.kind, *info.most).value_or(0)};
  return arg;
}

}  // namespace

// Fills `command` in place and recurses into its subcommands, ending at commands that have none.
// References into the tree's containers are held while deeper calls append to them, so those
// containers must not move their elements as they grow.
void GrammarTree::fill(Command& command, const detail::CommandInfo& info) {
  command.word = info.word;
  command.about_text = info.about;
  command.is_hidden = info.hidden;
  command.requires_subcommand = info.subcommand_required;
  command.shows_help_when_empty = info.help_when_empty;
  command.positionals_or_subcommand = info.positionals_or_subcommand;
  command.options_before_positionals = info.options_first;
  command.takes_external = info.external_subcommands;
  command.old_style_letters = info.old_style_letters;
  command.heading_text = info.heading;
  std::vector<Alias>& aliases = aliases_.emplace_back();
  for (std::size_t i = 0; i < info.aliases.size(); ++i) {
    aliases.push_back(Alias{info.aliases[i], info.aliases_shown[i]});
  }
  command.alias_list = aliases;
  std::vector<Arg>& args = args_.emplace_back();
  args.reserve(info.args.size());
  for (const detail::ArgInfo& arg : info.args) {
    // A kind of its own, as the file names it (the value name it shows is the argument's own);
    // unused by any other kind.
    OwnKind& own = kinds_.emplace_back(
        own_kind<std::string_view, any_word>("", "std::string_view").may_begin_with_dash());
    own.name = arg.own_kind;
    // The order in which these arguments are evaluated is unspecified, which does no harm: the
    // three word lists are all new and empty, so it doesn't matter which one serves which purpose.
    args.push_back(declared_arg(arg, own, words_.emplace_back(), words_.emplace_back(),
                                words_.emplace_back(), other_names_.emplace_back()));
  }
  command.arg_list = args;
  // Created at full size, so `subs` never grows and each child can be filled where it stands.
  std::vector<Command>& subs = commands_.emplace_back(info.commands.size());
  for (std::size_t i = 0; i < info.commands.size(); ++i) fill(subs[i], info.commands[i]);
  command.subcommand_list = subs;
}

Expected<GrammarTree, std::string> read_grammar_tree(std::string_view text) {
  auto info = detail::read_grammar(text);
  if (!info) return info.error();
  GrammarTree tree;
  // Held on the heap so the records keep their address when the tree is moved; views into their
  // strings would otherwise dangle.
  tree.info_ = std::make_unique<detail::GrammarInfo>(std::move(*info));
  tree.root_ = std::make_unique<Command>();
  tree.fill(*tree.root_, tree.info_->root);
  if (tree.info_->version) tree.root_->version_text = *tree.info_->version;
  // Runs last because it needs the complete tree. Only the first fault is reported.
  if (const std::vector<std::string> faults = check_declaration(*tree.root_); !faults.empty()) {
    return faults.front();
  }
  return tree;
}

}  // namespace cmdline::generate
