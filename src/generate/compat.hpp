// The compatibility guard: two grammars written by grammar_json() compared, the released one
// first, and each difference named by a stable code as breaking command lines that worked with
// it or not.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/expected.hpp"

namespace cmdline {

// A kind of difference: its code (kebab case, stable: never renamed or reused, new ones
// appended), whether it breaks command lines that worked, and what it means.
struct ChangeCode {
  std::string_view code;
  bool breaking;
  std::string_view meaning;
};

inline constexpr ChangeCode kChangeCodes[] = {
    {"command-removed", true, "a command word no longer selects a command"},
    {"alias-removed", true, "an alias no longer selects its command"},
    {"subcommand-required", true, "a command now requires a subcommand"},
    {"help-when-empty-changed", true, "a command given nothing now shows help, or no longer does"},
    {"argument-removed", true, "an option, flag or positional is gone"},
    {"option-renamed", true, "an option or flag answers to another long name"},
    {"short-removed", true, "an option or flag lost its short name"},
    {"flag-became-option", true, "a flag now takes a value"},
    {"form-changed", true, "an argument turned into another form (option, flag, positional)"},
    {"kind-narrowed", true, "a value kind accepts fewer words"},
    {"became-required", true, "an argument must now be given"},
    {"default-changed", true, "a default is another, added or dropped"},
    {"list-changed", true, "an argument takes the rest of the line, or no longer does"},
    {"positional-moved", true, "a positional stands at another place"},
    {"positional-inserted", true, "a new positional stands before one that was there"},
    {"required-added", true, "a new argument must be given"},
    {"conflict-added", true, "two arguments that could be given together now exclude each other"},
    {"command-added", false, "a new command"},
    {"alias-added", false, "a new alias"},
    {"command-became-alias", false, "a command word now selects another command as its alias"},
    {"subcommand-optional", false, "a command no longer requires a subcommand"},
    {"argument-added", false, "a new optional argument"},
    {"short-added", false, "an option or flag gained a short name"},
    {"kind-widened", false, "a value kind accepts more words"},
    {"no-longer-required", false, "an argument need no longer be given"},
    {"positional-renamed", false, "a positional at the same place has another id"},
    {"conflict-removed", false, "two arguments that excluded each other may now go together"},
    {"about-changed", false, "a command's about text changed"},
    {"help-changed", false, "an argument's help text changed"},
    {"hidden-changed", false, "a command is now hidden from help, or shown"},
};

// The fields of the JSON grammar the comparison reads, and those it leaves aside because they
// do not change which command lines work. Every field the schema names is in one list.
inline constexpr std::string_view kComparedFields[] = {
    "root",
    "word",
    "about",
    "hidden",
    "aliases",
    "subcommand_required",
    "help_when_empty",
    "arguments",
    "commands",
    "id",
    "form",
    "long",
    "short",
    "value_kind",
    "required",
    "default",
    "takes_rest",
    "conflicts_with",
    "help",
};
inline constexpr std::string_view kIgnoredFields[] = {
    "schema_version",  // the layout's own version, checked when reading
    "program",         // the name the program runs under, the user's choice
    "version",         // what --version prints
    "shown",           // whether help lists an alias; it is accepted either way
    "value_name",      // the id in upper case, shown only
    "list",            // the same as takes_rest
};

struct GrammarChange {
  std::string_view code;  // from kChangeCodes
  bool breaking = false;
  std::vector<std::string> path;  // the command's words from the program: {"kite", "live"}
  std::string where;              // the same, as one line: "kite live"
  std::string what;               // "option --period removed"

  friend bool operator==(const GrammarChange&, const GrammarChange&) = default;
};

// One line, for test failures: "breaking option-renamed kite poll: --time-out renamed ...".
std::ostream& operator<<(std::ostream& out, const GrammarChange& change);

// Every difference between two grammars written by grammar_json(), the baseline first, found in
// time linear in their sizes. Fails with the reason when the baseline (or, prefixed "the current
// grammar: ", the other) is not JSON (a member named twice included) or not a grammar of
// kGrammarSchemaVersion. Texts in the changes and reasons are as the files hold them: escape
// them before showing them at a terminal.
Expected<std::vector<GrammarChange>, std::string> compare_grammars(std::string_view baseline,
                                                                   std::string_view current);

// The changes as JSON (docs/compat.schema.json), with the baseline's path as given.
std::string changes_json(const std::vector<GrammarChange>& changes, std::string_view baseline);

}  // namespace cmdline
