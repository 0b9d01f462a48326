// Typed records for any tree: one rule per field type, checked against a declaration at compile
// time and read from a match; reading by id tells a wrong id or kind from a value not given.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"

// Outside the unnamed namespace: clang asks whether a record's members (an optional of one
// among them) can be initialised, which needs types that have linkage.
namespace paint {
enum class Shade { light, dark, high_contrast };
enum class TwoShades { light, dark };
enum PlainShade { plain_light, plain_dark, plain_high_contrast };
// An enum over bool, whose every number past 1 casts to 1: counted as two all the same.
enum class Binary : bool { no, yes };
// An enum of more enumerators than any choice list would need, counted all the same.
// clang-format off
enum class Palette {
  c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15,
  c16, c17, c18, c19, c20, c21, c22, c23, c24, c25, c26, c27, c28, c29, c30, c31,
  c32, c33, c34, c35, c36, c37, c38, c39, c40, c41, c42, c43, c44, c45, c46, c47,
  c48, c49, c50, c51, c52, c53, c54, c55, c56, c57, c58, c59, c60, c61, c62, c63,
  c64, c65, c66, c67, c68, c69, c70, c71, c72, c73, c74, c75, c76, c77, c78, c79,
  c80, c81, c82, c83, c84, c85, c86, c87, c88, c89, c90, c91, c92, c93, c94, c95,
  c96, c97, c98, c99, c100, c101, c102, c103, c104, c105, c106, c107, c108, c109, c110, c111,
  c112, c113, c114, c115, c116, c117, c118, c119, c120, c121, c122, c123, c124, c125, c126, c127,
  c128, c129, c130, c131, c132, c133, c134, c135, c136, c137, c138, c139, c140, c141, c142, c143,
  c144, c145, c146, c147, c148, c149, c150, c151, c152, c153, c154, c155, c156, c157, c158, c159,
  c160, c161, c162, c163, c164, c165, c166, c167, c168, c169, c170, c171, c172, c173, c174, c175,
  c176, c177, c178, c179, c180, c181, c182, c183, c184, c185, c186, c187, c188, c189, c190, c191,
  c192, c193, c194, c195, c196, c197, c198, c199, c200, c201, c202, c203, c204, c205, c206, c207,
  c208, c209, c210, c211, c212, c213, c214, c215, c216, c217, c218, c219, c220, c221, c222, c223,
  c224, c225, c226, c227, c228, c229, c230, c231, c232, c233, c234, c235, c236, c237, c238, c239,
  c240, c241, c242, c243, c244, c245, c246, c247, c248, c249, c250, c251, c252, c253, c254, c255,
  c256, c257, c258, c259, c260, c261, c262, c263, c264, c265, c266, c267, c268, c269, c270, c271,
  c272, c273, c274, c275, c276, c277, c278, c279, c280, c281, c282, c283, c284, c285, c286, c287,
  c288, c289, c290, c291, c292, c293, c294, c295, c296, c297, c298, c299,
};
// clang-format on
}  // namespace paint

namespace {

using namespace cmdline;
using paint::PlainShade;
using paint::Shade;
using paint::TwoShades;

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

// The kinds of argument a record holds by their own types: a many positional and option, a
// counted flag, choices held as an enum, and a many option of numbers.
constexpr std::string_view kShades[] = {"light", "dark", "high-contrast"};
constexpr Arg kPaintArgs[] = {
    positional("files").many(),
    option("tag").short_form('t').many(),
    flag("verbose").short_form('v').counted(),
    option("shade").choices(kShades).defaults_to("light"),
    option("accent").choices(kShades),
    option("size", ValueKind::U64).short_form('s').many().defaults_to("8"),
    option("mask", ValueKind::Path).short_form('m').many(),
};
constexpr Command kPaint = command("paint").args(kPaintArgs);

struct Paint {
  static constexpr const Command& declaration = kPaint;
  static constexpr std::string_view name = "Paint";
  std::vector<std::string_view> files;
  std::vector<std::string_view> tag;
  std::uint32_t verbose = 0;
  Shade shade = Shade::dark;
  std::optional<Shade> accent;
  std::vector<std::uint64_t> size;
  std::vector<std::filesystem::path> mask;
  static constexpr auto fields() {
    return std::tuple{Field{"files", &Paint::files},     Field{"tag", &Paint::tag},
                      Field{"verbose", &Paint::verbose}, Field{"shade", &Paint::shade},
                      Field{"accent", &Paint::accent},   Field{"size", &Paint::size},
                      Field{"mask", &Paint::mask}};
  }
};
static_assert(lists_every_member<Paint>());
static_assert(detail::enumerator_count<Shade>() == 3 && detail::enumerator_count<TwoShades>() == 2);

// Records and enums of any size are counted, not only small ones.
struct Wide {
  bool m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19;
  bool m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37,
      m38, m39;
  bool m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57,
      m58, m59;
  bool m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77,
      m78, m79;
  bool m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91, m92, m93, m94, m95, m96, m97,
      m98, m99;
};
static_assert(detail::has_members<Wide, 100>() && !detail::has_members<Wide, 99>() &&
              !detail::has_members<Wide, 101>());
static_assert(detail::enumerator_count<paint::Palette>() == 300);
static_assert(detail::enumerator_count<paint::Binary>() == 2);

// Records whose members are matched to their arguments by name: the struct alone, any name left
// for a field (`name`, `declaration`), and `template_` for the argument a keyword names.
constexpr Arg kNamedArgs[] = {
    positional("name").required(),
    option("declaration"),
    option("template", ValueKind::Path),
    option("shade").choices(kShades).defaults_to("dark"),
    option("tag").many(),
    flag("verbose").counted(),
    flag("dry_run"),
};
constexpr Command kNamed = command("named").args(kNamedArgs);
}  // namespace
namespace byname {
struct Named : cmdline::RecordOf<kNamed> {
  std::string_view name;
  std::optional<std::string> declaration;
  std::optional<std::filesystem::path> template_;
  paint::Shade shade = paint::Shade::light;
  std::vector<std::string_view> tag;
  std::uint32_t verbose = 0;
  bool dry_run = false;
};
// The same fields in another order: matched by name, not by place.
struct Shuffled : cmdline::RecordOf<kNamed> {
  bool dry_run = false;
  std::vector<std::string_view> tag;
  std::optional<std::filesystem::path> template_;
  std::uint32_t verbose = 0;
  paint::Shade shade = paint::Shade::light;
  std::optional<std::string> declaration;
  std::string_view name;
};
struct Empty : cmdline::RecordOf<kCommands[1]> {};
}  // namespace byname
namespace {
static_assert(record_matches<byname::Named>() && record_matches<byname::Shuffled>() &&
              record_matches<byname::Empty>());
static_assert(field_count<byname::Named> == 7 && field_count<byname::Empty> == 0);
static_assert(record_name<byname::Named>() == "Named" && record_name<Copy>() == "Copy");

// Each count of members binds every member once, in order, up to the most a record may have
// (an array binds as an aggregate of that many members does).
template <std::size_t count>
constexpr bool binds_each_member_in_order() {
  std::array<std::size_t, count> members{};
  for (std::size_t k = 0; k < count; ++k) members[k] = k;
  const auto tied = detail::members_of<count>(members);
  return [&]<std::size_t... place>(std::index_sequence<place...>) {
    return ((std::get<place>(tied) == place && &std::get<place>(tied) == &members[place]) && ...);
  }
  (std::make_index_sequence<count>{});
}
static_assert([]<std::size_t... count>(std::index_sequence<count...>) {
  return (binds_each_member_in_order<count + 1>() && ...);
}(std::make_index_sequence<detail::kMaxNamedMembers>{}));

// A line of `root`'s program, matched; command() is the command it reached.
struct Line {
  std::vector<std::string> words;
  Matches matches;
  explicit Line(std::vector<std::string> given, const Command& root = kRoot)
      : words(std::move(given)) {
    words.insert(words.begin(), std::string{root.word});
    EXPECT_FALSE(match(root, words, matches).has_value());
  }
  const CommandMatch& command() const { return matches.level(matches.depth() - 1); }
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

TEST(ReadRecord, MatchesMembersToArgumentsByName) {
  const Line line{{"--template", "t.md", "--tag", "a", "-", "--tag=b", "--verbose", "--verbose",
                   "--shade", "high-contrast", "--declaration="},
                  kNamed};
  for (const auto& [named, shuffled] : {std::pair{read_record<byname::Named>(line.command()),
                                                  read_record<byname::Shuffled>(line.command())}}) {
    ASSERT_TRUE(named.has_value() && shuffled.has_value());
    EXPECT_EQ(named->name, "-");
    EXPECT_EQ(shuffled->name, "-");
    EXPECT_EQ(named->declaration, std::optional<std::string>{""});
    EXPECT_EQ(shuffled->declaration, std::optional<std::string>{""});
    EXPECT_EQ(named->template_, std::optional<std::filesystem::path>{"t.md"});
    EXPECT_EQ(shuffled->template_, std::optional<std::filesystem::path>{"t.md"});
    EXPECT_EQ(named->shade, paint::Shade::high_contrast);
    EXPECT_EQ(shuffled->shade, paint::Shade::high_contrast);
    EXPECT_EQ(named->tag, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(shuffled->tag, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(named->verbose, 2u);
    EXPECT_EQ(shuffled->verbose, 2u);
    EXPECT_FALSE(named->dry_run || shuffled->dry_run);
  }
  // The names a program reads its fields by, in the struct's order.
  std::vector<std::string_view> names;
  for_each_field<byname::Shuffled>([&](const auto& field) {
    names.push_back(field.name);
    return true;
  });
  EXPECT_EQ(names, (std::vector<std::string_view>{"dry_run", "tag", "template", "verbose", "shade",
                                                  "declaration", "name"}));
  EXPECT_FALSE(read_record<byname::Named>(Line{{"list"}}.command()).has_value());
  EXPECT_TRUE(read_record<byname::Empty>(Line{{"list"}}.command()).has_value());
}

// Reduces a read to its fault, or nullopt when it succeeded, so one comparison checks both that
// the read failed and why; a read that wrongly succeeds compares unequal to the expected fault.
template <class T>
std::optional<ReadFault> fault_of(const Expected<T, ReadFault>& read) {
  if (read) return std::nullopt;
  return read.error();
}

struct PaintLine : Line {
  explicit PaintLine(std::vector<std::string> given) : Line(std::move(given), kPaint) {}
  Paint read() const {
    const std::optional<Paint> paint = read_record<Paint>(command());
    EXPECT_TRUE(paint.has_value());
    return paint.value_or(Paint{});
  }
};

TEST(ReadRecord, HoldsEachKindOfArgument) {
  using Views = std::vector<std::string_view>;
  struct Case {
    std::vector<std::string> line;
    Views files;
    Views tag;
    std::uint32_t verbose;
    Shade shade;
    std::optional<Shade> accent;
    std::vector<std::uint64_t> size;
  };
  const Case cases[] = {
      // Nothing given: empty lists, a count of 0, the default choice, no accent, the default
      // size as a list of one.
      {{}, {}, {}, 0, Shade::light, std::nullopt, {8}},
      // A many positional stops at each option word and goes on after it; the many option keeps
      // every value in order, the empty one included; the count adds -vv and -v.
      {{"a", "-t", "x", "-vv", "b", "--tag=", "-v", "--shade", "dark", "c"},
       {"a", "b", "c"},
       {"x", ""},
       3,
       Shade::dark,
       std::nullopt,
       {8}},
      // The last choice, spelt with a '-' its enumerator cannot have, is read by its place.
      {{"--accent", "high-contrast", "--verbose", "-t", "only"},
       {},
       {"only"},
       1,
       Shade::light,
       Shade::high_contrast,
       {8}},
      // Numbers given many times, in order, the largest of their width among them.
      {{"-s", "1", "--size=18446744073709551615", "-s0"},
       {},
       {},
       0,
       Shade::light,
       std::nullopt,
       {1, 18446744073709551615u, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    const PaintLine line{c.line};
    const Paint paint = line.read();
    EXPECT_EQ(paint.files, c.files);
    EXPECT_EQ(paint.tag, c.tag);
    EXPECT_EQ(paint.verbose, c.verbose);
    EXPECT_EQ(paint.shade, c.shade);
    EXPECT_EQ(paint.accent, c.accent);
    EXPECT_EQ(paint.size, c.size);
  }
  // Many paths, as paths, in the order given.
  EXPECT_EQ(PaintLine({"-m", "a/b", "x", "--mask=/c"}).read().mask,
            (std::vector<std::filesystem::path>{"a/b", "/c"}));
  EXPECT_TRUE(PaintLine({"x"}).read().mask.empty());
  // The views stand in the argument vector, not in the matches.
  const PaintLine line{{"a", "-t", "x"}};
  EXPECT_EQ(line.read().files.at(0).data(), line.words[1].data());
}

TEST(ReadById, ReadsEachKindOfArgument) {
  const PaintLine line{{"a", "-vv", "--shade=dark", "b", "-t", "x", "-t", "y"}};
  const CommandMatch& m = line.command();
  const ReadFault::Kind kind = ReadFault::Kind::WrongKind;
  EXPECT_EQ(read_by_id<std::string_view>(m, "shade").value(), "dark");  // a choice as its word
  EXPECT_EQ(read_by_id<Shade>(m, "shade").value(), Shade::dark);
  EXPECT_EQ(read_by_id<std::optional<std::string>>(m, "accent").value(), std::nullopt);
  EXPECT_EQ(read_by_id<std::uint64_t>(m, "verbose").value(), 2u);
  EXPECT_EQ(read_by_id<std::vector<std::string_view>>(m, "tag").value(),
            (std::vector<std::string_view>{"x", "y"}));
  EXPECT_EQ(read_by_id<std::vector<std::string_view>>(m, "files").value(),
            (std::vector<std::string_view>{"a", "b"}));
  // A count read as given-or-not, one of many values, a choice as an enum of two.
  EXPECT_EQ(fault_of(read_by_id<bool>(m, "verbose")), (ReadFault{kind, "verbose"}));
  EXPECT_EQ(fault_of(read_by_id<std::optional<std::string_view>>(m, "tag")),
            (ReadFault{kind, "tag"}));
  EXPECT_EQ(fault_of(read_by_id<TwoShades>(m, "shade")), (ReadFault{kind, "shade"}));
  // Many numbers: of their own width, not as words nor as one.
  EXPECT_EQ(read_by_id<std::vector<std::uint64_t>>(m, "size").value(),
            std::vector<std::uint64_t>{8});
  EXPECT_EQ(fault_of(read_by_id<std::vector<std::uint32_t>>(m, "size")), (ReadFault{kind, "size"}));
  EXPECT_EQ(fault_of(read_by_id<std::vector<std::string_view>>(m, "size")),
            (ReadFault{kind, "size"}));
  EXPECT_EQ(fault_of(read_by_id<std::uint64_t>(m, "size")), (ReadFault{kind, "size"}));
}

TEST(ReadById, ReadsByTheSameRuleAsARecord) {
  const Line line{{"copy", "a", "--limit", "9"}};
  const CommandMatch& m = line.command();
  EXPECT_EQ(read_by_id<std::optional<std::uint64_t>>(m, "limit").value(), 9u);
  EXPECT_EQ(read_by_id<std::optional<std::string_view>>(m, "label").value(), std::nullopt);
  EXPECT_EQ(read_by_id<std::uint32_t>(m, "depth").value(), 3u);
  EXPECT_EQ(read_by_id<bool>(m, "dry_run").value(), false);
  EXPECT_EQ(read_by_id<std::string_view>(m, "source").value(), "a");
  // The rest of the line viewed as any list is.
  const Line listed{{"copy", "a", "b", "-x"}};
  EXPECT_EQ(read_by_id<std::vector<std::string_view>>(listed.command(), "rest").value(),
            (std::vector<std::string_view>{"b", "-x"}));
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
constexpr Arg kTwo[] = {option("value"), flag("other")};
constexpr Arg kOtherId[] = {option("valeu")};
constexpr Arg kFlag[] = {flag("value")};
constexpr Arg kRest[] = {positional("value").rest()};
constexpr Arg kPath[] = {positional("value", ValueKind::Path).required()};
constexpr Arg kWideNumber[] = {option("value", ValueKind::U64).defaults_to("1")};

template <class T>
std::string fault_text(std::span<const Arg> args) {
  // Called at run time, so a faulty pairing gives text to compare instead of stopping the build.
  // An empty text means no fault.
  return std::string{describe(record_fault<One<T>>(command("one").args(args))).view()};
}

// What a field of a type that cannot hold its argument is told, for the argument 'value': what
// the argument is, and the types that hold it.
std::string cannot_hold(std::string_view what) {
  return "argument 'value' is declared with a form or value kind its field cannot hold: " +
         std::string{what};
}
const std::string kCannotHoldText = cannot_hold("a text, held by std::string or std::string_view");
const std::string kCannotHoldNumber = cannot_hold("a 32-bit number, held by std::uint32_t");
const std::string kCannotHoldChoice = cannot_hold(
    "a choice, held by an enum of one enumerator per choice, or by std::string or "
    "std::string_view");
const std::string kMayBeAbsent =
    "argument 'value' may be left without a value, which its field cannot hold: declare it "
    "required, give it a default or make the field optional";

TEST(RecordFault, NamesTheFieldAndWhatIsWrong) {
  EXPECT_EQ(fault_text<std::string>(kRequiredText), "");
  EXPECT_EQ(fault_text<std::optional<std::string>>(kOptionalText), "");
  EXPECT_EQ(fault_text<std::uint32_t>(kDefaultNumber), "");
  EXPECT_EQ(fault_text<std::optional<std::uint32_t>>(kDefaultNumber), "");
  EXPECT_EQ(fault_text<std::string>(kOtherId), "field 'value' has no argument of that id");
  EXPECT_EQ(fault_text<std::uint64_t>(kDefaultNumber), kCannotHoldNumber);
  EXPECT_EQ(fault_text<std::string>(kDefaultNumber), kCannotHoldNumber);
  EXPECT_EQ(fault_text<bool>(kRequiredText), kCannotHoldText);
  EXPECT_EQ(fault_text<std::filesystem::path>(kRequiredText), kCannotHoldText);
  // A type no argument fills at all is told the same, and so is a flag read as text.
  EXPECT_EQ(fault_text<int>(kDefaultNumber), kCannotHoldNumber);
  EXPECT_EQ(fault_text<std::string>(kFlag), cannot_hold("a flag, held by bool"));
  EXPECT_EQ(fault_text<std::string>(kRest),
            cannot_hold("the rest of the line, held by std::vector<std::string_view>, "
                        "std::vector<std::string> or std::span<const std::string>"));
  EXPECT_EQ(fault_text<std::string>(kPath), cannot_hold("a path, held by std::filesystem::path"));
  EXPECT_EQ(fault_text<std::uint32_t>(kWideNumber),
            cannot_hold("a 64-bit number, held by std::uint64_t"));
  EXPECT_EQ(fault_text<std::string>(kOptionalText), kMayBeAbsent);
  EXPECT_EQ(fault_text<std::string_view>(kOptionalText), kMayBeAbsent);
  EXPECT_EQ(fault_text<std::optional<std::string>>(kTwo),
            "argument 'other' fills no field of the record");
}

constexpr Arg kManyOption[] = {option("value").many()};
constexpr Arg kManyPositional[] = {positional("value").required().many()};
constexpr Arg kManyChoices[] = {option("value").choices(kShades).many()};
constexpr Arg kManyNumbers[] = {option("value", ValueKind::U32).many()};
constexpr Arg kManyPaths[] = {option("value", ValueKind::Path).many()};
constexpr Arg kCounted[] = {flag("value").counted()};
constexpr Arg kGlobalCounted[] = {flag("value").counted().global()};
constexpr Arg kChoice[] = {option("value").choices(kShades)};
constexpr Arg kChoiceDefault[] = {option("value").choices(kShades).defaults_to("dark")};

TEST(RecordFault, HoldsEachKindOfArgumentByItsOwnTypes) {
  const std::string many =
      "argument 'value' takes many values, which its field cannot hold: make the field a "
      "std::vector<std::string_view>";
  const std::string counted =
      "argument 'value' is a counted flag, which its field cannot hold: make the field a count "
      "(std::uint32_t or std::uint64_t)";
  const std::string numbers =
      "argument 'value' takes many numbers, which its field cannot hold: make the field a "
      "std::vector of the number's type (std::uint32_t, std::uint64_t, std::int32_t, "
      "std::int64_t or double, as its kind)";
  const std::string paths =
      "argument 'value' takes many paths, which its field cannot hold: make the field a "
      "std::vector<std::filesystem::path> or std::vector<std::string_view>";
  const std::string enumerators =
      "argument 'value' has not as many choices as its field's enum has enumerators: give the "
      "enum one enumerator per choice, in the order declared, numbered from 0";
  using Views = std::vector<std::string_view>;
  using Texts = std::vector<std::string>;
  struct Case {
    std::string fault;
    std::string expected;
  };
  const Case cases[] = {
      // Many values: a vector of words, never one value nor a view of the line.
      {fault_text<Views>(kManyOption), ""},
      {fault_text<Texts>(kManyOption), many},  // copies only of the rest of the line
      {fault_text<Views>(kManyPositional), ""},
      {fault_text<Views>(kManyChoices), ""},
      {fault_text<std::string_view>(kManyOption), many},
      {fault_text<std::optional<std::string>>(kManyPositional), many},
      {fault_text<std::span<const std::string>>(kManyOption), many},
      {fault_text<Views>(kManyNumbers), numbers},  // numbers are not read as words
      {fault_text<std::vector<std::uint32_t>>(kManyNumbers), ""},
      {fault_text<std::vector<std::uint64_t>>(kManyNumbers), numbers},  // of their own width
      {fault_text<std::uint32_t>(kManyNumbers), numbers},
      {fault_text<std::vector<std::uint32_t>>(kManyOption), many},
      {fault_text<std::vector<int>>(kManyOption), many},  // a type no argument fills
      // Many paths: as paths or as words.
      {fault_text<std::vector<std::filesystem::path>>(kManyPaths), ""},
      {fault_text<Views>(kManyPaths), ""},
      {fault_text<std::filesystem::path>(kManyPaths), paths},
      {fault_text<std::vector<std::filesystem::path>>(kManyOption), many},
      {fault_text<Views>(kChoice), kCannotHoldChoice},  // one value
      // A count: either width, always there; not a bool, nor optional.
      {fault_text<std::uint32_t>(kCounted), ""},
      {fault_text<std::uint64_t>(kGlobalCounted), ""},
      {fault_text<bool>(kCounted), counted},
      {fault_text<std::optional<std::uint32_t>>(kCounted), counted},
      {fault_text<std::string_view>(kCounted), counted},
      {fault_text<std::uint32_t>(kRequiredText), kCannotHoldText},
      // A choice: its word, or an enum of as many enumerators; absent unless defaulted.
      {fault_text<std::optional<Shade>>(kChoice), ""},
      {fault_text<std::optional<std::string_view>>(kChoice), ""},
      {fault_text<Shade>(kChoiceDefault), ""},
      {fault_text<std::string>(kChoiceDefault), ""},
      {fault_text<Shade>(kChoice), kMayBeAbsent},
      {fault_text<TwoShades>(kChoiceDefault), enumerators},
      {fault_text<std::optional<TwoShades>>(kChoice), enumerators},
      {fault_text<Shade>(kRequiredText), kCannotHoldText},  // a text is no choice
      {fault_text<std::optional<std::uint32_t>>(kChoice), kCannotHoldChoice},
      {fault_text<PlainShade>(kChoiceDefault), ""},  // an unscoped enum as well
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cases[k].fault, cases[k].expected);
  }
}

}  // namespace
