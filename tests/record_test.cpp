// Typed records for any tree: one rule per field type, checked against a declaration at compile
// time and read from a match; reading by id tells a wrong id or kind from a value not given.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"

namespace {

using namespace cmdline;

// Declares a small command tree, describes two of its commands as record types, and checks how a
// match is read back into them. Line parses a word list against the tree and hands out the match
// of the subcommand; read_record turns that match into a whole record, while read_by_id reads one
// argument of it. The last group needs no parsed line: it pairs a one-field record with small
// argument tables and compares the fault text for each pairing.
constexpr Arg kCopyArgs[] = {
    positional("source").required(),
    positional("rest").rest(),
    option("depth", ValueKind::U32).defaults_to("3"),
    option("limit", ValueKind::U64),
    option("into", ValueKind::Path),
    option("label"),
    flag("dry_run"),
};
constexpr Command kCommands[] = {command("copy").args(kCopyArgs), command("list")};
constexpr Command kRoot = command("tool").subcommands(kCommands);

// Each member's type follows from how its argument is declared. A required or defaulted argument
// always has a value, so source and depth are plain; limit, into and label may be left out, so
// they are optional; a flag is a bool and a rest list a vector.
struct Copy {
  // Bound by position in kCommands, so reordering that array would tie this record to another
  // command.
  static constexpr const Command& declaration = kCommands[0];
  static constexpr std::string_view name = "Copy";
  std::string source;
  std::vector<std::string> rest;
  std::uint32_t depth = 0;
  std::optional<std::uint64_t> limit;
  std::optional<std::filesystem::path> into;
  // A view owns no text, so what it points at must outlive the record; the test below keeps its
  // Line in a named local for longer than the record.
  std::optional<std::string_view> label;
  bool dry_run = false;
  static constexpr auto fields() {
    return std::tuple{Field{"source", &Copy::source},  Field{"rest", &Copy::rest},
                      Field{"depth", &Copy::depth},    Field{"limit", &Copy::limit},
                      Field{"into", &Copy::into},      Field{"label", &Copy::label},
                      Field{"dry_run", &Copy::dry_run}};
  }
};
// The build stops here if the check fails, so a new member of Copy needs its Field entry in the
// same change.
static_assert(lists_every_member<Copy>());

struct List {
  static constexpr const Command& declaration = kCommands[1];
  static constexpr std::string_view name = "List";
  static constexpr auto fields() { return std::tuple{}; }
};

struct Line {
  std::vector<std::string> words;
  Matches matches;
  explicit Line(std::vector<std::string> given) : words(std::move(given)) {
    // The first word is the program's own name, so tests pass only what follows it. This must come
    // before match, which reads words.
    words.insert(words.begin(), "tool");
    // match returns an error on failure, so an empty result means the line parsed. EXPECT is used
    // because GoogleTest's ASSERT macros cannot stand in a constructor; a failure is reported and
    // the test goes on.
    EXPECT_FALSE(match(kRoot, words, matches).has_value());
  }
  // Level 0 is the root and level 1 the subcommand, so the line must name one.
  const CommandMatch& command() const { return matches.level(1); }
};

TEST(ReadRecord, FillsEachFieldByItsType) {
  const Line line{
      {"copy", "a", "b", "--c", "--limit", "18446744073709551615", "--into=x/y", "--dry-run"}};
  // Options after the first word of a list belong to the list; these came before it.
  const Line options{{"copy", "--limit=7", "--into", "x/y", "--label", "", "--dry-run", "a"}};
  const std::optional<Copy> copy = read_record<Copy>(options.command());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->source, "a");
  EXPECT_TRUE(copy->rest.empty());
  EXPECT_EQ(copy->depth, 3u);  // the default
  EXPECT_EQ(copy->limit, std::optional<std::uint64_t>{7});
  EXPECT_EQ(copy->into, std::optional<std::filesystem::path>{"x/y"});
  EXPECT_EQ(copy->label, std::optional<std::string_view>{""});  // given empty, not absent
  EXPECT_TRUE(copy->dry_run);

  const std::optional<Copy> listed = read_record<Copy>(line.command());
  ASSERT_TRUE(listed.has_value());
  // "a" fills source and "b" opens the list, so all six words from "b" on stay as text and the
  // three options among them are left unset, as the checks below show.
  EXPECT_EQ(listed->rest, (std::vector<std::string>{"b", "--c", "--limit", "18446744073709551615",
                                                    "--into=x/y", "--dry-run"}));
  EXPECT_EQ(listed->limit, std::nullopt);
  EXPECT_EQ(listed->label, std::nullopt);
  EXPECT_FALSE(listed->dry_run);
}

TEST(ReadRecord, AnswersNothingForAMatchOfAnotherCommand) {
  const Line line{{"list"}};
  EXPECT_FALSE(read_record<Copy>(line.command()).has_value());
  EXPECT_TRUE(read_record<List>(line.command()).has_value());
  // The temporary Line lives until the end of the full expression, so the reference from command()
  // stays valid while read_record uses it.
  EXPECT_FALSE(read_record<List>(Line{{"copy", "a"}}.command()).has_value());
}

TEST(ReadById, ReadsByTheSameRuleAsARecord) {
  const Line line{{"copy", "a", "--limit", "9"}};
  const CommandMatch& m = line.command();
  // Two layers: the outer result tells whether the id and type fit the declaration, the inner
  // optional whether a value was given. For label below, the read succeeds and holds nullopt.
  EXPECT_EQ(read_by_id<std::optional<std::uint64_t>>(m, "limit").value(), 9u);
  EXPECT_EQ(read_by_id<std::optional<std::string_view>>(m, "label").value(), std::nullopt);
  EXPECT_EQ(read_by_id<std::uint32_t>(m, "depth").value(), 3u);
  EXPECT_EQ(read_by_id<bool>(m, "dry_run").value(), false);
  EXPECT_EQ(read_by_id<std::string_view>(m, "source").value(), "a");
}

// Reduces a read to its fault, or nullopt when it succeeded, so one comparison checks both that
// the read failed and why; a read that wrongly succeeds compares unequal to the expected fault.
template <class T>
std::optional<ReadFault> fault_of(const Expected<T, ReadFault>& read) {
  if (read) return std::nullopt;
  return read.error();
}

TEST(ReadById, RefusesAWrongIdOrKindLoudly) {
  const Line line{{"copy", "a", "--limit", "9"}};
  const CommandMatch& m = line.command();
  const ReadFault::Kind none = ReadFault::Kind::NoSuchId, kind = ReadFault::Kind::WrongKind;
  using Text = std::optional<std::string_view>;
  // An id not declared: a typo, and a long name given for the id.
  EXPECT_EQ(fault_of(read_by_id<Text>(m, "lable")), (ReadFault{none, "lable"}));
  EXPECT_EQ(fault_of(read_by_id<bool>(m, "dry-run")), (ReadFault{none, "dry-run"}));
  // Declared, but of a form, kind or presence the type asked for cannot hold.
  EXPECT_EQ(fault_of(read_by_id<Text>(m, "limit")), (ReadFault{kind, "limit"}));      // a number
  EXPECT_EQ(fault_of(read_by_id<Text>(m, "into")), (ReadFault{kind, "into"}));        // a path
  EXPECT_EQ(fault_of(read_by_id<bool>(m, "source")), (ReadFault{kind, "source"}));    // a value
  EXPECT_EQ(fault_of(read_by_id<Text>(m, "dry_run")), (ReadFault{kind, "dry_run"}));  // a flag
  // The number kind must match exactly: a U32 value would fit in 64 bits, yet the read is refused.
  EXPECT_EQ(fault_of(read_by_id<std::uint64_t>(m, "depth")), (ReadFault{kind, "depth"}));  // U32
  EXPECT_EQ(fault_of(read_by_id<std::vector<std::string>>(m, "label")),
            (ReadFault{kind, "label"}));  // one value, not a list
  EXPECT_EQ(fault_of(read_by_id<Text>(m, "rest")), (ReadFault{kind, "rest"}));  // a list
  // May be absent, read as a type that always holds a value.
  EXPECT_EQ(fault_of(read_by_id<std::uint64_t>(m, "limit")), (ReadFault{kind, "limit"}));
}

// The rule for a field, as the compile-time check reports it: one record per fault.
template <class T>
struct One {
  // One has no declaration of its own; fault_text passes the command in, so the same field can be
  // tried against several tables.
  static constexpr std::string_view name = "One";
  T value{};
  static constexpr auto fields() { return std::tuple{Field{"value", &One::value}}; }
};
constexpr Arg kRequiredText[] = {positional("value").required()};
constexpr Arg kOptionalText[] = {option("value")};
constexpr Arg kDefaultNumber[] = {option("value", ValueKind::U32).defaults_to("1")};
// The field matches the first argument, which leaves "other" with nowhere to go.
constexpr Arg kTwo[] = {option("value"), flag("other")};
constexpr Arg kOtherId[] = {option("valeu")};

template <class T>
std::string fault_text(std::span<const Arg> args) {
  // Called at run time, so a faulty pairing gives text to compare instead of stopping the build.
  // An empty text means no fault.
  return std::string{describe(record_fault<One<T>>(command("one").args(args))).view()};
}

TEST(RecordFault, NamesTheFieldAndWhatIsWrong) {
  const std::string cannot_hold =
      "argument 'value' is declared with a form or value kind its field cannot hold";
  const std::string may_be_absent =
      "argument 'value' may be left without a value, which its field cannot hold: declare it "
      "required, give it a default or make the field optional";
  EXPECT_EQ(fault_text<std::string>(kRequiredText), "");
  EXPECT_EQ(fault_text<std::optional<std::string>>(kOptionalText), "");
  EXPECT_EQ(fault_text<std::uint32_t>(kDefaultNumber), "");
  // A default does not forbid an optional field; it only makes a plain one possible, as in the
  // line above.
  EXPECT_EQ(fault_text<std::optional<std::uint32_t>>(kDefaultNumber), "");
  // Two things are wrong here: the field finds no argument and "valeu" fills no field. The missing
  // id is the one reported.
  EXPECT_EQ(fault_text<std::string>(kOtherId), "field 'value' has no argument of that id");
  EXPECT_EQ(fault_text<std::uint64_t>(kDefaultNumber), cannot_hold);
  EXPECT_EQ(fault_text<std::string>(kDefaultNumber), cannot_hold);
  EXPECT_EQ(fault_text<bool>(kRequiredText), cannot_hold);
  EXPECT_EQ(fault_text<std::filesystem::path>(kRequiredText), cannot_hold);
  EXPECT_EQ(fault_text<std::string>(kOptionalText), may_be_absent);
  EXPECT_EQ(fault_text<std::string_view>(kOptionalText), may_be_absent);
  EXPECT_EQ(fault_text<std::optional<std::string>>(kTwo),
            "argument 'other' fills no field of the record");
}

}  // namespace
