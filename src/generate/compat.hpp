// The compatibility guard: two grammars written by grammar_json() compared, the released one
// first, and each difference named by a stable code as breaking command lines that worked with
// it or not.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/expected.hpp"

namespace cmdline::generate {

// A kind of difference, named by a stable code. Codes are never renamed or reused; a new one
// is added last, in the enumeration and in kChangeCodes, and its severity never changes.
enum class ChangeCode : unsigned char {
  CommandRemoved,
  AliasRemoved,
  SubcommandRequired,
  HelpWhenEmptyChanged,
  ArgumentRemoved,
  OptionRenamed,
  ShortRemoved,
  FlagBecameOption,
  FormChanged,
  KindNarrowed,
  BecameRequired,
  DefaultChanged,
  ListChanged,
  PositionalMoved,
  PositionalInserted,
  RequiredAdded,
  ConflictAdded,
  CommandAdded,
  AliasAdded,
  CommandBecameAlias,
  SubcommandOptional,
  ArgumentAdded,
  ShortAdded,
  KindWidened,
  NoLongerRequired,
  PositionalRenamed,
  ConflictRemoved,
  AboutChanged,
  HelpChanged,
  HiddenChanged,
  VersionRemoved,
  VersionAdded,
  CommandOverPositional,
  ChoiceRemoved,
  ChoiceAdded,
  BecameSingle,
  BecameRepeatable,
  GlobalRemoved,
  GlobalAdded,
  BoundsNarrowed,
  BoundsWidened,
  IdReassigned,
  ValueOptionalChanged,
  BareValueChanged,
  BecameAttachedOnly,
  NoLongerAttachedOnly,
  ValueCountChanged,
  ValueCountWidened,
  DelimiterChanged,
  RepeatChanged,
  TimesNarrowed,
  TimesWidened,
  CommandShapeChanged,
  ExternalAdded,
  ExternalRemoved,
  EnvRemoved,
  EnvAdded,
  NameAdded,
  NameRemoved,
  ArgumentHiddenChanged,
  NegatableRemoved,
  NegatableAdded,
  HeadingChanged,
};
// The code added last: kChangeCodes must reach it.
inline constexpr ChangeCode kNewestChangeCode = ChangeCode::HeadingChanged;

enum class Severity : unsigned char {
  Breaking,    // command lines that worked fail or change meaning
  Compatible,  // every command line that worked works as it did
};

struct ChangeCodeInfo {
  ChangeCode code;
  std::string_view name;  // kebab case, as reports and scripts spell it
  Severity severity;
  std::string_view meaning;
};

// clang-format off
inline constexpr ChangeCodeInfo kChangeCodes[] = {
    {ChangeCode::CommandRemoved, "command-removed", Severity::Breaking, "a command word no longer selects a command"},
    {ChangeCode::AliasRemoved, "alias-removed", Severity::Breaking, "an alias no longer selects its command"},
    {ChangeCode::SubcommandRequired, "subcommand-required", Severity::Breaking, "a command now requires a subcommand"},
    {ChangeCode::HelpWhenEmptyChanged, "help-when-empty-changed", Severity::Breaking, "a command given nothing now shows help, or no longer does"},
    {ChangeCode::ArgumentRemoved, "argument-removed", Severity::Breaking, "an option, flag or positional is gone"},
    {ChangeCode::OptionRenamed, "option-renamed", Severity::Breaking, "an option or flag answers to another long name"},
    {ChangeCode::ShortRemoved, "short-removed", Severity::Breaking, "an option or flag lost its short name"},
    {ChangeCode::FlagBecameOption, "flag-became-option", Severity::Breaking, "a flag now takes a value"},
    {ChangeCode::FormChanged, "form-changed", Severity::Breaking, "an argument turned into another form (option, flag, positional)"},
    {ChangeCode::KindNarrowed, "kind-narrowed", Severity::Breaking, "a value kind accepts fewer words"},
    {ChangeCode::BecameRequired, "became-required", Severity::Breaking, "an argument must now be given"},
    {ChangeCode::DefaultChanged, "default-changed", Severity::Breaking, "a default is another, added or dropped"},
    {ChangeCode::ListChanged, "list-changed", Severity::Breaking, "an argument takes the rest of the line, or no longer does"},
    {ChangeCode::PositionalMoved, "positional-moved", Severity::Breaking, "a positional stands at another place"},
    {ChangeCode::PositionalInserted, "positional-inserted", Severity::Breaking, "a new positional stands before one that was there"},
    {ChangeCode::RequiredAdded, "required-added", Severity::Breaking, "a new argument must be given"},
    {ChangeCode::ConflictAdded, "conflict-added", Severity::Breaking, "two arguments that could be given together now exclude each other"},
    {ChangeCode::CommandAdded, "command-added", Severity::Compatible, "a new command"},
    {ChangeCode::AliasAdded, "alias-added", Severity::Compatible, "a new alias"},
    {ChangeCode::CommandBecameAlias, "command-became-alias", Severity::Compatible, "a command word now selects another command as its alias"},
    {ChangeCode::SubcommandOptional, "subcommand-optional", Severity::Compatible, "a command no longer requires a subcommand"},
    {ChangeCode::ArgumentAdded, "argument-added", Severity::Compatible, "a new optional argument"},
    {ChangeCode::ShortAdded, "short-added", Severity::Compatible, "an option or flag gained a short name"},
    {ChangeCode::KindWidened, "kind-widened", Severity::Compatible, "a value kind accepts more words"},
    {ChangeCode::NoLongerRequired, "no-longer-required", Severity::Compatible, "an argument need no longer be given"},
    {ChangeCode::PositionalRenamed, "positional-renamed", Severity::Compatible, "a positional at the same place has another id"},
    {ChangeCode::ConflictRemoved, "conflict-removed", Severity::Compatible, "two arguments that excluded each other may now go together"},
    {ChangeCode::AboutChanged, "about-changed", Severity::Compatible, "a command's about text changed"},
    {ChangeCode::HelpChanged, "help-changed", Severity::Compatible, "an argument's help text changed"},
    {ChangeCode::HiddenChanged, "hidden-changed", Severity::Compatible, "a command is now hidden from help, or shown"},
    {ChangeCode::VersionRemoved, "version-removed", Severity::Breaking, "the program no longer answers -V and --version"},
    {ChangeCode::VersionAdded, "version-added", Severity::Compatible, "the program now answers -V and --version"},
    {ChangeCode::CommandOverPositional, "command-over-positional", Severity::Breaking, "a new command word or alias (or the help command) where a positional could stand: that word, given as its value, now selects the command"},
    {ChangeCode::ChoiceRemoved, "choice-removed", Severity::Breaking, "a value among an argument's choices is no longer one"},
    {ChangeCode::ChoiceAdded, "choice-added", Severity::Compatible, "an argument takes a new choice"},
    {ChangeCode::BecameSingle, "became-single", Severity::Breaking, "an option or flag that could be given again, or a positional that took many words, takes one"},
    {ChangeCode::BecameRepeatable, "became-repeatable", Severity::Compatible, "an option or flag may now be given again, or a positional takes many words"},
    {ChangeCode::GlobalRemoved, "global-removed", Severity::Breaking, "an option no longer reaches the commands below its own"},
    {ChangeCode::GlobalAdded, "global-added", Severity::Compatible, "an option now reaches the commands below its own too"},
    {ChangeCode::BoundsNarrowed, "bounds-narrowed", Severity::Breaking, "a number's least value is greater or its most is less: some numbers that worked are refused"},
    {ChangeCode::BoundsWidened, "bounds-widened", Severity::Compatible, "a number's least value is less or its most is greater, or a bound dropped"},
    {ChangeCode::IdReassigned, "id-reassigned", Severity::Breaking, "an option's or flag's name now gives an argument another one gave, or its own id went to another: the same line means something else"},
    {ChangeCode::ValueOptionalChanged, "value-optional-changed", Severity::Breaking, "an option's value may now be left out (the word after it is no longer its value), or must now be given"},
    {ChangeCode::BareValueChanged, "bare-value-changed", Severity::Breaking, "what an option given alone stands for is another"},
    {ChangeCode::BecameAttachedOnly, "became-attached-only", Severity::Breaking, "an option's value must now be attached (--name=VALUE): the next word is no longer taken"},
    {ChangeCode::NoLongerAttachedOnly, "no-longer-attached-only", Severity::Compatible, "an option's value may now be given as the next word too"},
    {ChangeCode::ValueCountChanged, "value-count-changed", Severity::Breaking, "an option takes another number of values each time, or more words up to the next option"},
    {ChangeCode::ValueCountWidened, "value-count-widened", Severity::Compatible, "an option taking words up to the next option takes fewer at least, the most the same"},
    {ChangeCode::DelimiterChanged, "delimiter-changed", Severity::Breaking, "a value word is split at another character, at one now, or no longer"},
    {ChangeCode::RepeatChanged, "repeat-changed", Severity::Breaking, "an argument given again is taken another way (each value kept, or the last one winning)"},
    {ChangeCode::TimesNarrowed, "times-narrowed", Severity::Breaking, "an argument may be given fewer times than before"},
    {ChangeCode::TimesWidened, "times-widened", Severity::Compatible, "an argument may be given more times than before, or any number"},
    {ChangeCode::CommandShapeChanged, "command-shape-changed", Severity::Breaking, "a command now takes its positionals or a subcommand, or no longer; or its first positional now ends option reading, or no longer; or its first word is now read as old-style letters, or no longer"},
    {ChangeCode::ExternalAdded, "external-added", Severity::Compatible, "a command now takes an unknown subcommand word as an external command"},
    {ChangeCode::ExternalRemoved, "external-removed", Severity::Breaking, "a command no longer takes external commands"},
    {ChangeCode::EnvRemoved, "env-removed", Severity::Breaking, "an argument no longer takes its value from an environment variable, or takes it from another"},
    {ChangeCode::EnvAdded, "env-added", Severity::Compatible, "an argument not given now takes its value from an environment variable"},
    {ChangeCode::NameAdded, "name-added", Severity::Compatible, "an option or flag answers to a further name"},
    {ChangeCode::NameRemoved, "name-removed", Severity::Breaking, "an option or flag no longer answers to one of its further names (gone, or now another argument's)"},
    {ChangeCode::ArgumentHiddenChanged, "argument-hidden-changed", Severity::Compatible, "an option or flag is now hidden from help, pages and completion, or shown"},
    {ChangeCode::NegatableRemoved, "negatable-removed", Severity::Breaking, "a flag no longer answers to --no-NAME"},
    {ChangeCode::NegatableAdded, "negatable-added", Severity::Compatible, "a flag now answers to --no-NAME too, turning it off"},
    {ChangeCode::HeadingChanged, "heading-changed", Severity::Compatible, "an argument or command is listed in help under another heading, or under one now, or no longer"},
};
// clang-format on

static_assert(std::size(kChangeCodes) == static_cast<std::size_t>(kNewestChangeCode) + 1,
              "kChangeCodes: give every ChangeCode its row, and kNewestChangeCode the last code");
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kChangeCodes); ++i) {
        if (static_cast<std::size_t>(kChangeCodes[i].code) != i) return false;
      }
      return true;
    }(),
    "kChangeCodes: list the codes in the order the enumeration declares them");

constexpr const ChangeCodeInfo& info(ChangeCode code) noexcept {
  return kChangeCodes[static_cast<std::size_t>(code)];
}
constexpr std::string_view name_of(ChangeCode code) noexcept {
  return info(code).name;
}
constexpr bool is_breaking(ChangeCode code) noexcept {
  return info(code).severity == Severity::Breaking;
}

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
    "version",  // only whether there is one: what --version prints may change freely
    "choices",
    "many",
    "counted",
    "global",
    "least",
    "most",
    "bare_value",
    "attached_only",
    "least_values",
    "most_values",
    "until_option",
    "delimiter",
    "last_wins",
    "most_times",
    "positionals_or_subcommand",
    "options_first",
    "external_subcommands",
    "old_style_letters",
    "env",
    "names",
    "name",
    "negatable",
    "heading",
};
inline constexpr std::string_view kIgnoredFields[] = {
    "schema_version",  // the layout's own version, checked when reading
    "program",         // the name the program runs under, the user's choice
    "shown",           // whether help lists an alias; it is accepted either way
    "value_name",      // how its value is shown only
    "list",            // the same as takes_rest
    "value_names",     // how values are shown only
};

// A value a change concerns, before or after it: none (absent: no default, no such argument),
// a mark, a place counted from 1, or a text.
using ChangeValue = std::variant<std::monostate, bool, std::size_t, std::string>;

struct GrammarChange {
  ChangeCode code{};
  std::vector<std::string> path;  // the command's words from the program: {"kite", "live"}
  std::string where;              // the same, as one line: "kite live"
  std::string argument;           // "--period" or "<NAME>"; empty when it concerns the command
  std::string what;               // "option --period removed"
  ChangeValue before;             // "--period"
  ChangeValue after;              // none

  bool breaking() const noexcept { return is_breaking(code); }
  friend bool operator==(const GrammarChange&, const GrammarChange&) = default;
};

// One line, for test failures: "breaking option-renamed kite poll: --time-out renamed ...".
std::ostream& operator<<(std::ostream& out, const GrammarChange& change);

// Why two grammars could not be compared.
struct CompatError {
  enum class Cause : unsigned char {
    BaselineUnreadable,  // the baseline is not a grammar of this layout
    CurrentUnreadable,   // nor is the other
    TooManyChanges,      // reporting the differences would take far more memory than the files
    OutOfMemory,
  };
  Cause cause{};
  std::string reason;  // "not JSON: expected ':' at line 3, column 9"; texts from a file cut

  friend bool operator==(const CompatError&, const CompatError&) = default;
};

// Every difference between two grammars written by grammar_json(), the baseline first, found in
// time linear in their sizes and in memory a small multiple of them: a text that does not fit
// the layout is refused as soon as it is read, naming the member. The texts in the changes are
// as the files hold them: escape them before showing them at a terminal.
Expected<std::vector<GrammarChange>, CompatError> compare_grammars(std::string_view baseline,
                                                                   std::string_view current);

// The changes as JSON (docs/compat.schema.json), with the paths of the grammars compared as
// given (`current` empty for the program's own grammar).
std::string changes_json(const std::vector<GrammarChange>& changes, std::string_view baseline,
                         std::string_view current = {});

// The changes for a person, a line each ("breaking    quill write: --format: value kind narrowed
// from text to choice (kind-narrowed)"), then how many break and how many do not against
// `baseline`; whatever came from the files is escaped.
std::string changes_text(const std::vector<GrammarChange>& changes, std::string_view baseline);

}  // namespace cmdline::generate
