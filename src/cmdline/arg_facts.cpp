/*
 * Turns argument declarations into the facts that documents show. facts_of reads one declaration
 * alone; ArgumentFacts::declared runs it over a command's list, adds the exclusions, which need
 * the whole list, and keeps the result by the command's address. accepted then joins such results
 * along a path. The facts hold pointers and views into the declarations, so a command must stay in
 * place and unchanged while its facts are in use.
 */
#include "cmdline/arg_facts.hpp"

#include <set>

#include "cmdline/builtins.hpp"
#include "cmdline/names.hpp"
#include "cmdline/value_kinds.hpp"

namespace cmdline {

ArgFacts facts_of(const Arg& arg) {
  ArgFacts facts;
  facts.arg = &arg;
  facts.id = arg.id;
  facts.form = arg.form;
  facts.long_name = long_spelling(arg);
  facts.short_name = short_spelling(arg);
  for (const OtherName& other : arg.other_names()) {
    facts.other_names.push_back({spelling(kind_of(other), bare_name(other)), other.shown});
  }
  facts.hidden = arg.is_hidden;
  // A flag skips this block, so its kind stays empty, and readers must check that before using it.
  if (arg.takes_value()) {
    facts.value_name = value_name(arg);
    facts.kind = arg.kind;
    facts.kind_name = kind_name(arg);
    facts.own_kind = arg.own_kind;
  }
  facts.shown_name = display_name(arg);
  facts.value_part = value_part(arg);
  if (arg.value_optional) facts.bare_value = arg.bare_text;
  facts.attached_only = arg.attached_only;
  facts.least_values = arg.least_values;
  facts.most_values = arg.most_values;
  facts.until_option = arg.until_option;
  // Zero means undeclared here and for most_times below; both become an empty optional.
  if (arg.delimiter != '\0') facts.delimiter = arg.delimiter;
  if (arg.most_times != 0) facts.most_times = arg.most_times;
  facts.choices = arg.choice_list;
  facts.default_value = arg.default_text;
  if (arg.least.set()) facts.least = number_text(arg.least);
  if (arg.most.set()) facts.most = number_text(arg.most);
  facts.env_name = arg.env_name;
  facts.negatable = arg.is_negatable;
  facts.repetition = repetition_of(arg);
  facts.required = arg.must_be_given();
  facts.global = arg.is_global;
  facts.help = arg.help_text;
  facts.heading = arg.heading_text;
  return facts;
}

std::optional<ShownBounds> shown_bounds(const ArgFacts& arg) {
  if (!arg.least && !arg.most) return std::nullopt;
  // Needs a kind, which facts_of sets only for an argument that takes a value.
  const ValueKindRule& rule = rule_of(*arg.kind);
  return ShownBounds{arg.least.value_or(number_text(rule.least)),
                     arg.most.value_or(number_text(rule.most))};
}

const std::vector<ArgFacts>& ArgumentFacts::declared(const Command& command) {
  const auto known = known_.find(&command);
  if (known != known_.end()) return known->second;
  const auto& args = command.arg_list;
  std::vector<ArgFacts> facts;
  facts.reserve(args.size());
  for (const Arg& arg : args) facts.push_back(facts_of(arg));
  // Who excludes whom, both ways: either argument naming the other is enough (as
  // excludes_each_other has it), found through the ids so a command of many is read once.
  std::unordered_map<std::string_view, std::size_t> by_id;
  for (std::size_t i = 0; i < args.size(); ++i) by_id.emplace(args[i].id, i);
  // Ordered sets drop pairs named from both sides and keep declaration order: if argument 2 names
  // 0 and 1, and 0 names 2, the sets are 0:{2}, 1:{2}, 2:{0,1}.
  std::unordered_map<std::size_t, std::set<std::size_t>> partners;
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const std::string_view id : args[i].conflicting_ids) {
      const auto other = by_id.find(id);
      // An id not declared on this command, or the argument's own, adds no exclusion.
      if (other == by_id.end() || other->second == i) continue;
      partners[i].insert(other->second);
      partners[other->second].insert(i);
    }
  }
  for (const auto& [at, others] : partners) {
    for (const std::size_t other : others) {
      facts[at].excludes.push_back(facts[other].shown_name);
      facts[at].excluded_ids.push_back(facts[other].id);
    }
  }
  // References to the map's elements survive later insertions, so the one returned stays good as
  // other commands are added.
  return known_.emplace(&command, std::move(facts)).first->second;
}

std::vector<ArgFacts> ArgumentFacts::accepted(const CommandPath& path) {
  const Command& command = path.last();
  // A copy, so the entries appended below never reach the kept facts.
  std::vector<ArgFacts> out = declared(command);
  // Stops before the last command, whose own arguments are already in: a path of three visits
  // levels 0 and 1.
  for (std::size_t level = 0; level + 1 < path.chain.size(); ++level) {
    for (const ArgFacts& facts : declared(*path.chain[level])) {
      if (!facts.global) continue;
      out.push_back(facts);
      out.back().inherited_from = level;
    }
  }
  for (const BuiltinOption& builtin : kBuiltinOptions) {
    if (!has_builtin(command, builtin)) continue;
    out.push_back(facts_of(builtin.arg));
    out.back().builtin = true;
  }
  return out;
}

}  // namespace cmdline
