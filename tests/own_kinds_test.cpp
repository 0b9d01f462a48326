// Kinds of one's own: the engine's duration and size read word by word, a program's own kind
// read into its own type, and every way a value arrives (the line, a default, the environment,
// a call of a tool) going through the kind's one function; what help, completion, the grammar,
// the tool schemas and the guard make of such a kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "cmdline/unit_kinds.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"

namespace {

using namespace cmdline;
using namespace std::chrono_literals;

// Both readers are constant expressions: a constant tree's default is checked while compiling.
static_assert(read_duration("1h30m").value() == 90min);
// The bare letter K counts in 1024s, so 10 * 1024 = 10240; "10KB" would be 10000.
static_assert(read_size("10K").value() == 10240);
// This flag says whether the kind's function can run in a constant expression. The static_asserts
// on kBadDuration and kBadSize further down depend on it being true for these two kinds.
static_assert(kDuration.reads_while_compiling && kSize.reads_while_compiling);

// One word and what read_duration must make of it: a set `milliseconds` means accepted with that
// count, an empty one means refused for a reason that contains `reason`.
struct DurationRow {
  std::string_view word;
  std::optional<std::int64_t> milliseconds;  // none: refused
  // Looked at only when the word is refused. An empty text is found in any string, so a refused
  // row has to name its part of the reason or it would check nothing.
  std::string_view reason = {};              // a part of why
};

// Parts add up in milliseconds: "1h30m" is 3,600,000 + 1,800,000 = 5,400,000. The order and
// uniqueness of units are rules, the size of a part is not, so "1h90m" is 3,600,000 + 5,400,000 =
// 9,000,000.
TEST(UnitKinds, ADurationIsWholeNumbersOfUnitsFromTheLargest) {
  // The largest signed 64-bit value. As a count of milliseconds it is still read; one more is
  // refused as too long.
  constexpr std::int64_t kMost = 9223372036854775807;
  // The overflow rows cover different places. 9223372036854775808ms does not fit as a number; in
  // 106751991167d8h the days alone fit, at 9,223,372,036,828,800,000 ms, leaving 25,975,807 ms of
  // room, and the 28,800,000 ms of 8h push the sum over the limit.
  const DurationRow rows[] = {
      {"90s", 90'000},
      {"5m", 300'000},
      {"1h30m", 5'400'000},
      {"2d12h", 216'000'000},
      {"250ms", 250},
      {"1m30s500ms", 90'500},
      {"0s", 0},
      {"007s", 7'000},
      {"1h90m", 9'000'000},  // a part past the next unit up is still a part
      {"9223372036854775807ms", kMost},
      {"", std::nullopt, "may not be empty"},
      {"90", std::nullopt, "needs its unit"},
      {"-5s", std::nullopt, "no sign"},
      {"+5s", std::nullopt, "no sign"},
      {"1h1h", std::nullopt, "each unit may stand once"},
      {"30m1h", std::nullopt, "from the largest to the smallest"},
      {"1s5ms3m", std::nullopt, "from the largest to the smallest"},
      {"1.5h", std::nullopt, "whole numbers"},
      {".5h", std::nullopt, "whole numbers"},
      {"5 m", std::nullopt, "no blanks"},
      {" 5m", std::nullopt, "no blanks"},
      {"5m ", std::nullopt, "no blanks"},
      {"5w", std::nullopt, "unknown unit"},
      {"5H", std::nullopt, "unknown unit"},
      {"5sec", std::nullopt, "unknown unit"},
      {"5\xc2\xb5s", std::nullopt, "unknown unit"},     // "5µs"
      {"\xef\xbc\x95s", std::nullopt, "whole number"},  // a fullwidth 5
      {"h", std::nullopt, "whole number"},
      {"9223372036854775808ms", std::nullopt, "too long"},
      {"106751991167d8h", std::nullopt, "too long"},
      {"99999999999999999999999s", std::nullopt, "too long"},
  };
  for (const DurationRow& row : rows) {
    // The result holds either a value or a reason, so both branches below assert which one it is
    // before they ask for it.
    const auto read = read_duration(row.word);
    if (row.milliseconds) {
      ASSERT_TRUE(read.has_value()) << row.word << ": " << read.reason();
      EXPECT_EQ(read.value().count(), *row.milliseconds) << row.word;
    } else {
      // ASSERT rather than EXPECT: the test must stop here if the word was accepted, since the
      // next check reads the reason of a refusal.
      ASSERT_FALSE(read.has_value()) << row.word;
      // Only a part of the reason is compared, so its wording may grow around that part without
      // breaking the table.
      EXPECT_NE(read.reason().find(row.reason), std::string_view::npos)
          << row.word << ": " << read.reason();
    }
  }
}

// The counterpart of DurationRow for read_size. The count is unsigned, so the whole 64-bit range
// can be expected.
struct SizeRow {
  std::string_view word;
  std::optional<std::uint64_t> bytes;
  std::string_view reason = {};
};

// A unit's spelling chooses its base: "10K" and "10KiB" are 10 * 1024, "10KB" and "10kB" are 10 *
// 1000. Case matters, so "10k" and "10Kb" are refused although "10kB" is read.
TEST(UnitKinds, ASizeIsBytesWithOneUnitOfPowersOf1024Or1000) {
  // The limits are tried from both sides: 15E is 15 * 2^60 and fits, 16E is exactly 2^64 and does
  // not; 17179869184G is 2^34 * 2^30, again 2^64. Among the decimal units 18EB lies below 2^64 - 1
  // (about 18.4 * 10^18) and 19EB above it.
  const SizeRow rows[] = {
      {"0", 0},
      {"512", 512},
      {"512B", 512},
      {"10K", 10'240},
      {"10KiB", 10'240},
      {"10KB", 10'000},
      {"10kB", 10'000},
      {"4MiB", 4'194'304},
      {"4M", 4'194'304},
      {"5MB", 5'000'000},
      {"1G", 1'073'741'824},
      {"2GB", 2'000'000'000},
      {"3T", 3'298'534'883'328},
      {"1PB", 1'000'000'000'000'000},
      {"15E", 15ull << 60},
      {"18446744073709551615", 18446744073709551615ull},
      {"18EB", 18'000'000'000'000'000'000ull},
      {"", std::nullopt, "may not be empty"},
      {"10Q", std::nullopt, "unknown unit"},
      {"10k", std::nullopt, "unknown unit"},
      {"10Kb", std::nullopt, "unknown unit"},
      {"10KK", std::nullopt, "unknown unit"},
      {"K", std::nullopt, "whole number"},
      {"-5K", std::nullopt, "no sign"},
      {"+5K", std::nullopt, "no sign"},
      {"1.5G", std::nullopt, "whole number of its unit"},
      {"10 K", std::nullopt, "no blanks"},
      {"\t10K", std::nullopt, "no blanks"},
      {"10\xef\xbc\xab", std::nullopt, "unknown unit"},  // a fullwidth K
      {"18446744073709551616", std::nullopt, "too large"},
      {"16E", std::nullopt, "too large"},
      {"19EB", std::nullopt, "too large"},
      {"17179869184G", std::nullopt, "too large"},
  };
  for (const SizeRow& row : rows) {
    const auto read = read_size(row.word);
    if (row.bytes) {
      ASSERT_TRUE(read.has_value()) << row.word << ": " << read.reason();
      EXPECT_EQ(read.value(), *row.bytes) << row.word;
    } else {
      // As for durations, the reason may be asked for only once the word is known to be refused.
      ASSERT_FALSE(read.has_value()) << row.word;
      EXPECT_NE(read.reason().find(row.reason), std::string_view::npos)
          << row.word << ": " << read.reason();
    }
  }
}

// A program's own kind: a colour as "#rrggbb", read into a type of the program's.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  // Compares the three channels. The expectations on an Rgb, an optional of one and a vector of
  // them all come down to this operator.
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The value of one lowercase hex digit, or -1 for any other character: 'b' gives 1 + 10 = 11.
// Capitals give -1 too, which agrees with the pattern in kColour's schema, so both must change
// together.
constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Checks the shape first and then the digits, which is why "red" and "#12345g" are refused for
// different reasons. It stays constexpr so that a default such as "#000000" can be read while
// compiling.
constexpr KindRead<Rgb> read_colour(std::string_view word) {
  // The length is tested first, so word[0] is not touched for an empty word and the indexes up to
  // 6 used in the loop are in range.
  if (word.size() != 7 || word[0] != '#') return refuse("a colour is '#' and six hex digits");
  std::uint8_t parts[3] = {};
  // Channel k takes the characters at 1 + 2k and 2 + 2k, so the last one, k = 2, reads positions 5
  // and 6.
  for (std::size_t k = 0; k < 3; ++k) {
    const int high = hex_digit(word[1 + 2 * k]);
    const int low = hex_digit(word[2 + 2 * k]);
    // Must come before the arithmetic: a -1 from hex_digit would otherwise be mixed into the
    // channel as if it were a digit.
    if (high < 0 || low < 0) return refuse("a colour's digits are 0-9 and a-f");
    // Two digits give at most 15 * 16 + 15 = 255, so the cast loses nothing. In "#ff8000" the
    // middle pair gives 8 * 16 + 0 = 128.
    parts[k] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgb{parts[0], parts[1], parts[2]};
}

// The same kind read by a function that cannot run while compiling: its defaults are checked
// where they are used.
KindRead<Rgb> read_colour_later(std::string_view word) {
  // Gives the same results as read_colour, but this function is not constexpr, so a constant
  // expression cannot call it.
  return read_colour(word);
}

// "colour" is what the grammar writes as value_kind, COLOUR is what help and errors show in angle
// brackets, and the schema text goes into a tool's input schema as it stands, so it must be valid
// JSON.
constexpr OwnKind kColour = own_kind<Rgb, read_colour>("colour", "Rgb")
                                .value_name("COLOUR")
                                .what("a colour, '#' and six hex digits")
                                .schema(R"({"type":"string","pattern":"^#[0-9a-f]{6}$"})");
// No value name is given here, so messages fall back to the argument's name in capitals: the
// option `backdrop` shows <BACKDROP>.
constexpr OwnKind kColourLater = own_kind<Rgb, read_colour_later>("colour", "Rgb");
// Reads words as kColour does but asks for file names on completion, so the completion test can
// tell a kind with a hint from kinds that offer nothing.
constexpr OwnKind kSwatch =
    own_kind<Rgb, read_colour>("swatch", "Rgb").completion(Completion::Files);

}  // namespace

// A specialisation has to stand in a namespace that encloses cmdline, so the unnamed namespace is
// closed before it and reopened after it. It must also come before any use that would instantiate
// the template for Rgb.
template <>
inline constexpr bool cmdline::kind_value<Rgb> = true;

namespace {

// The tests pick arguments by position: [0] is ink, [3] is wait and [4] is max_size. Add new ones
// at the end, and give each a member and a Field in Paint.
constexpr Arg kPaintArgs[] = {
    option("ink", kColour).short_form('i').defaults_to("#000000").help("Ink colour"),
    option("paper", kColour).env("PAINT_PAPER"),
    option("accent", kColour).many(),
    option("wait", kDuration).defaults_to("1m30s"),
    option("max_size", kSize),
    option("backdrop", kColourLater).defaults_to("#ffffff"),
    positional("swatch", kSwatch),
};
// Has to be a compile-time constant because it is the template argument of constant_tree<kPaint>.
constexpr Command kPaint = command("paint").args(kPaintArgs);

// The record that read_record fills from the matches. A member's type follows its declaration:
// plain where a default guarantees a value, optional where the argument may be absent, a vector
// where it may be repeated.
struct Paint {
  static constexpr const Command& declaration = kPaint;
  static constexpr std::string_view name = "Paint";
  Rgb ink;
  std::optional<Rgb> paper;
  std::vector<Rgb> accent;
  std::chrono::milliseconds wait{};
  std::optional<std::uint64_t> max_size;
  Rgb backdrop;
  std::optional<Rgb> swatch;
  // Ties each argument's name to the member that receives it. The names must be spelled as in
  // kPaintArgs, max_size with its underscore, though on the line it is --max-size.
  static constexpr auto fields() {
    return std::tuple{Field{"ink", &Paint::ink},           Field{"paper", &Paint::paper},
                      Field{"accent", &Paint::accent},     Field{"wait", &Paint::wait},
                      Field{"max_size", &Paint::max_size}, Field{"backdrop", &Paint::backdrop},
                      Field{"swatch", &Paint::swatch}};
  }
};

// Stands in for the process environment, so the tests neither read nor change the real one. It
// knows a single variable, whose value is the string behind `context`.
std::optional<std::string_view> paint_environment(const void* context, std::string_view name) {
  // The cast is right only because parse() passes the address of a std::string; both places must
  // agree on that type.
  const auto* value = static_cast<const std::string*>(context);
  // An empty string counts as an unset variable, which lets parse() leave its second parameter
  // out. The view points into the caller's string, which must outlive the match.
  if (name == "PAINT_PAPER" && !value->empty()) return std::string_view{*value};
  return std::nullopt;
}

// What parse() gives back: the error if matching failed, in which case `paint` stays empty, else
// the record.
struct Parsed {
  std::optional<Paint> paint;
  std::optional<Error> error;
};

// Runs one line through matching and then into a record. `paper` plays the value of PAINT_PAPER,
// with empty meaning unset.
Parsed parse(std::vector<std::string> words, const std::string& paper = {}) {
  // The matcher expects the program's own name as the first word; adding it here keeps it out of
  // every test row.
  words.insert(words.begin(), "paint");
  Matches matches;
  const Environment environment{paint_environment, &paper};
  Parsed out;
  out.error = match(constant_tree<kPaint>, words, matches, environment);
  // The record is read only after a match without error, from level 0, that of the paint command
  // itself.
  if (!out.error) out.paint = read_record<Paint>(matches.level(0));
  return out;
}

// One line sends a value by each route: a short option, separate words, an attached "=", a
// positional, the environment, and a default for backdrop, which the line leaves out.
TEST(OwnKinds, ARecordHoldsTheValuesInTheKindsOwnTypes) {
  const Parsed given = parse({"-i", "#ff8000", "--accent", "#010203", "--accent=#0a0b0c", "--wait",
                              "2h", "--max-size", "4MiB", "#123456"},
                             "#fafafa");
  ASSERT_FALSE(given.error) << given.error->message;
  ASSERT_TRUE(given.paint);
  EXPECT_EQ(given.paint->ink, (Rgb{0xff, 0x80, 0x00}));
  EXPECT_EQ(given.paint->paper, (Rgb{0xfa, 0xfa, 0xfa}));  // from the environment
  // Repeated values keep the order of the line, whether separate or attached with "=".
  EXPECT_EQ(given.paint->accent, (std::vector<Rgb>{{1, 2, 3}, {10, 11, 12}}));
  EXPECT_EQ(given.paint->wait, 2h);
  EXPECT_EQ(given.paint->max_size, 4194304u);
  EXPECT_EQ(given.paint->backdrop, (Rgb{0xff, 0xff, 0xff}));  // checked when used, and read
  EXPECT_EQ(given.paint->swatch, (Rgb{0x12, 0x34, 0x56}));

  // With no words and no environment, the arguments with defaults still get values, while the
  // others end up as an empty optional or an empty vector.
  const Parsed defaults = parse({});
  ASSERT_FALSE(defaults.error) << defaults.error->message;
  EXPECT_EQ(defaults.paint->ink, Rgb{});
  EXPECT_EQ(defaults.paint->paper, std::nullopt);
  EXPECT_TRUE(defaults.paint->accent.empty());
  // The default "1m30s" goes through read_duration like a typed word: 60 s + 30 s = 90 s.
  EXPECT_EQ(defaults.paint->wait, 90s);
  EXPECT_EQ(defaults.paint->max_size, std::nullopt);
  EXPECT_EQ(defaults.paint->swatch, std::nullopt);
}

// Messages are compared whole, so this table fixes the text around the reason too: the refused
// word, how the argument is named and, for PAINT_PAPER, where the word came from.
TEST(OwnKinds, ARefusalIsTheInvalidValueErrorWithTheKindsReason) {
  // One refused line: its words, the value of the environment variable (empty for unset) and the
  // complete message expected.
  struct Refused {
    std::vector<std::string> words;
    std::string paper;
    std::string message;
  };
  const Refused rows[] = {
      {{"--max-size", "10Q"},
       "",
       "invalid value '10Q' for '--max-size <SIZE>': unknown unit: the units are B; K, M, G, T, "
       "P, E and KiB to EiB (powers of 1024); kB or KB, MB, GB, TB, PB and EB (powers of 1000)"},
      {{"--wait=1h1h"},
       "",
       "invalid value '1h1h' for '--wait <DURATION>': each unit may stand once: 1h30m, not 1h1h"},
      {{"-i#12345g"},
       "",
       "invalid value '#12345g' for '--ink <COLOUR>': a colour's digits are 0-9 and a-f"},
      {{"--accent", "#000000", "--accent", "red"},
       "",
       "invalid value 'red' for '--accent <COLOUR>': a colour is '#' and six hex digits"},
      {{"plum"}, "", "invalid value 'plum' for '<SWATCH>': a colour is '#' and six hex digits"},
      {{},
       "grey",
       "invalid value 'grey' for '--paper <COLOUR>' from the environment variable PAINT_PAPER: "
       "a colour is '#' and six hex digits"},
  };
  for (const Refused& row : rows) {
    const Parsed parsed = parse(row.words, row.paper);
    ASSERT_TRUE(parsed.error) << row.message;
    EXPECT_EQ(parsed.error->code(), "invalid-value");
    EXPECT_EQ(parsed.error->kind, ErrorKind::ValueRejected);
    EXPECT_EQ(parsed.error->message, row.message);
    // The kind's reason is also kept apart from the message it was built into.
    EXPECT_FALSE(parsed.error->refusal.empty());
  }
  // A word after the option that begins with '-' is no value of a kind that takes none so.
  const Parsed dash = parse({"--wait", "-5s"});
  ASSERT_TRUE(dash.error);
  EXPECT_EQ(dash.error->code(), "dash-value");
  // Attached with "=", the word is certainly this option's value, so it reaches read_duration,
  // which refuses the sign itself. As a separate word it was stopped earlier, with another code.
  const Parsed attached = parse({"--wait=-5s"});
  ASSERT_TRUE(attached.error);
  EXPECT_EQ(attached.error->message,
            "invalid value '-5s' for '--wait <DURATION>': a duration has no sign");
}

// Defaults a kind refuses: a fault of the declarations, found while compiling where the kind's
// function can run then, else when the default would be used.
constexpr Arg kBadDuration[] = {option("wait", kDuration).defaults_to("90")};
constexpr Arg kBadSize[] = {option("max_size", kSize).defaults_to("1.5G")};
// The flag is there so that a line can hold a word and still leave backdrop to its default.
constexpr Arg kLaterBad[] = {option("backdrop", kColourLater).defaults_to("white"), flag("quiet")};
constexpr Command kLaterBadCommand = command("paint").args(kLaterBad);
// The fault text must not be empty: "90" has no unit, and the next line's "1.5G" is not a whole
// number.
static_assert(!first_declaration_fault(command("t").args(kBadDuration)).empty());
static_assert(!first_declaration_fault(command("t").args(kBadSize)).empty());
static_assert(first_declaration_fault(kLaterBadCommand).empty(),
              "a function that cannot run while compiling leaves its default to be checked");

// check_declaration runs with the program, so it can call read_colour_later and report the default
// that first_declaration_fault had to leave alone.
TEST(OwnKinds, ADefaultTheKindRefusesIsADeclarationFault) {
  EXPECT_EQ(check_declaration(command("t").args(kBadDuration)),
            (std::vector<std::string>{"t: a default its kind refuses: wait"}));
  EXPECT_EQ(check_declaration(kLaterBadCommand),
            (std::vector<std::string>{"paint: a default its kind refuses: backdrop"}));
  // Leaves --backdrop out, so the match must fall back on "white". The code is then
  // invalid-default and not invalid-value, which tells a fault of the declaration from one of the
  // user.
  const std::vector<std::string> words{"paint", "--quiet"};
  Matches matches;
  const auto error = match(constant_tree<kLaterBadCommand>, words, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "invalid-default");
  EXPECT_EQ(error->message,
            "invalid value 'white' for '--backdrop <BACKDROP>': a colour is '#' and six hex "
            "digits");
  // With a value on the line the bad default is not needed, and the same declaration matches
  // without an error.
  const std::vector<std::string> given{"paint", "--backdrop", "#ffffff"};
  EXPECT_FALSE(match(constant_tree<kLaterBadCommand>, given, matches));
}

// Refuses any word with an empty reason, to show which text takes the reason's place.
KindRead<int> read_nothing(std::string_view) {
  return refuse("");
}
// Throws for any word that is not empty, to show that own_kind_refusal and match turn an exception
// into a refusal.
KindRead<int> read_throwing(std::string_view word) {
  if (!word.empty()) throw std::runtime_error("no");
  return 0;
}
constexpr OwnKind kThrows = own_kind<int, read_throwing>("count", "int");
constexpr Arg kThrowing[] = {option("n", kThrows)};
// This kind and the next three have one fault each for the declaration check: the name u64, a
// capital in the name, a blank in the value name, and Choices as the completion hint.
constexpr OwnKind kEngineName = own_kind<int, read_nothing>("u64", "int");
constexpr OwnKind kUpperName = own_kind<int, read_nothing>("Colour", "int");
constexpr OwnKind kBlankValueName = own_kind<int, read_nothing>("count", "int").value_name("A B");
constexpr OwnKind kChoices =
    own_kind<int, read_nothing>("count", "int").completion(Completion::Choices);
constexpr Arg kEngineNamed[] = {option("n", kEngineName)};
constexpr Arg kUpperNamed[] = {option("n", kUpperName)};
constexpr Arg kBlankNamed[] = {option("n", kBlankValueName)};
constexpr Arg kChoicesOffered[] = {option("n", kChoices)};
// Says that its value is of a kind of its own but attaches no OwnKind to read it.
constexpr Arg kNoKind[] = {option("n", ValueKind::Own)};

TEST(OwnKinds, TheDeclarationCheckHoldsAKindToANameAndAWordForItsValues) {
  // The arrays are wrapped in spans because a braced list of bare arrays would decay to pointers
  // and lose their lengths.
  for (const auto args : {std::span<const Arg>{kEngineNamed}, std::span<const Arg>{kUpperNamed},
                          std::span<const Arg>{kBlankNamed}, std::span<const Arg>{kChoicesOffered},
                          std::span<const Arg>{kNoKind}}) {
    const auto faults = check_declaration(command("t").args(args));
    // Exactly one fault is expected, so a single mistake is not reported twice; the assertion also
    // guards the faults[0] below.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("a kind of its own that is none"), std::string::npos) << faults[0];
  }
  // A refusal that says nothing still gets a reason; a function that throws refuses the word,
  // and nothing is thrown to the caller.
  EXPECT_EQ(own_kind_refusal(kEngineNamed[0], "1"), "its kind refuses it");
  EXPECT_EQ(own_kind_refusal(kThrowing[0], "1"), "its kind could not read it");
  const std::vector<std::string> words{"t", "--n", "1"};
  Matches matches;
  const auto error = match(command("t").args(kThrowing), words, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "invalid value '1' for '--n <N>': its kind could not read it");
}

// The field must hold exactly the type the kind reads into, with no conversion: seconds will not
// do for milliseconds, nor 32 bits for 64. An empty text means that the field fits.
TEST(OwnKinds, AFieldOfAnotherTypeIsToldTheKindsType) {
  EXPECT_EQ(field_problem<std::chrono::seconds>(kPaintArgs[3]),
            "is declared with a form or value kind its field cannot hold: a value of a kind of "
            "its own, held by ");
  EXPECT_EQ(field_problem<std::optional<std::uint32_t>>(kPaintArgs[4]),
            "is declared with a form or value kind its field cannot hold: a value of a kind of "
            "its own, held by ");
  EXPECT_EQ(field_problem<std::optional<std::uint64_t>>(kPaintArgs[4]), "");
  EXPECT_EQ(field_problem<std::string>(kPaintArgs[0]),
            "is declared with a form or value kind its field cannot hold: a value of a kind of "
            "its own, held by ");
  // The problem text stops at "held by "; own_kind_detail supplies the rest, the type name the
  // kind was declared with.
  EXPECT_EQ(own_kind_detail(kPaintArgs[3], field_problem<std::chrono::seconds>(kPaintArgs[3])),
            "std::chrono::milliseconds");
}

// Completes the last of `words` and returns each candidate as its kind's name, a blank and its
// word. A candidate with an empty word therefore ends in a blank, as "file " does.
std::vector<std::string> completed(std::vector<std::string> words) {
  words.insert(words.begin(), "paint");
  std::vector<std::string> out;
  // The index is that of the word under the cursor. The program's name was just added, so the list
  // is not empty and size() - 1 cannot wrap.
  for (const Candidate& c : complete(kPaint, words, words.size() - 1)) {
    out.push_back(std::string{name_of(c.kind)} + " " + c.word);
  }
  return out;
}

TEST(OwnKinds, CompletionOffersWhatTheKindsHintSays) {
  EXPECT_TRUE(completed({"--wait", ""}).empty());  // no files for a duration
  EXPECT_TRUE(completed({"--max-size", "1"}).empty());
  const auto positional = completed({""});
  // Only the presence of the file candidate is checked, so other candidates may stand beside it.
  EXPECT_NE(std::find(positional.begin(), positional.end(), "file "), positional.end());
}

TEST(OwnKinds, HelpAndTheGrammarNameTheKindAndItsValue) {
  Matches matches;
  const std::vector<std::string> words{"paint", "--help"};
  // A request for help comes back through the error result, with the help text as its message;
  // that is why a set result is the expected outcome.
  const auto help = match(constant_tree<kPaint>, words, matches);
  ASSERT_TRUE(help);
  EXPECT_NE(help->message.find("--wait <DURATION>"), std::string::npos) << help->message;
  EXPECT_NE(help->message.find("--max-size <SIZE>"), std::string::npos);
  EXPECT_NE(help->message.find("-i, --ink <COLOUR>"), std::string::npos);
  const std::string grammar = generate::grammar_json(kPaint, "paint");
  EXPECT_NE(grammar.find(R"("value_name": "DURATION")"), std::string::npos) << grammar;
  EXPECT_NE(grammar.find(R"("value_kind": "duration")"), std::string::npos);
  EXPECT_NE(grammar.find(R"("value_kind": "size")"), std::string::npos);
  EXPECT_NE(grammar.find(R"("value_kind": "colour")"), std::string::npos);
  // Read back, it is the same grammar, and writes again byte for byte.
  const auto same = generate::compare_grammars(grammar, grammar);
  // A grammar that could not be read gives an error here, while one without changes gives an empty
  // list; the two are checked apart.
  ASSERT_TRUE(same) << same.error().reason;
  EXPECT_TRUE(same->empty());
}

// The verdict depends on whether old words are still accepted. Any text did for --name, but not
// any text is a colour: narrowed. "90s" was a duration and is no size: narrowed. Every size is
// also text, so --limit is widened. The unchanged --ink must not appear.
TEST(OwnKinds, TheGuardNamesAKindChangedForAnother) {
  constexpr static Arg kBefore[] = {option("wait", kDuration), option("limit", kSize),
                                    option("name"), option("ink", kColour)};
  constexpr static Arg kAfter[] = {option("wait", kSize), option("limit"), option("name", kColour),
                                   option("ink", kColour)};
  const std::string before = generate::grammar_json(command("t").args(kBefore), "t");
  const std::string after = generate::grammar_json(command("t").args(kAfter), "t");
  const auto changes = generate::compare_grammars(before, after);
  ASSERT_TRUE(changes) << changes.error().reason;
  std::vector<std::string> codes;
  for (const auto& change : *changes) {
    codes.push_back(std::string{generate::name_of(change.code)} + " " + change.argument + " " +
                    change.what);
  }
  // Sorted so that the expectation does not depend on the order in which the changes are reported.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{
                       "kind-narrowed --name --name: value kind narrowed from text to colour",
                       "kind-narrowed --wait --wait: value kind narrowed from duration to size",
                       "kind-widened --limit --limit: value kind widened from size to text"}));
}

// A tool call takes the same road as a line: call_words turns the JSON into words, match has the
// kind's function read them, and read_record fills the same Paint.
TEST(OwnKinds, AToolSchemaHoldsTheKindsSchemaAndACallIsReadByItsFunction) {
  const auto tools = generate::tools_of(kPaint);
  const std::string schema = generate::input_schema(tools.at(0));
  EXPECT_NE(
      schema.find(R"("type":"string","allOf":[{"type":"string","pattern":"^#[0-9a-f]{6}$"}])"),
      std::string::npos)
      << schema;
  EXPECT_NE(schema.find(kDuration.schema_text), std::string::npos);
  EXPECT_NE(schema.find(kSize.schema_text), std::string::npos);
  // The default stands in the schema as the declared word, not as a count of milliseconds, since a
  // caller must send words of that form.
  EXPECT_NE(schema.find(R"("default":"1m30s")"), std::string::npos);
  // The schemas are JSON.
  EXPECT_TRUE(generate::read_json(schema));
  // The keys are the arguments' declared names, so max_size has its underscore here.
  const auto call =
      generate::read_json(R"({"wait": "1h30m", "max_size": "10K", "ink": "#abcdef"})");
  const auto words = generate::call_words(tools.at(0), *call);
  ASSERT_TRUE(words) << words.error().message;
  Matches matches;
  // The words go to match as they come, with no program name put in front as parse() does.
  ASSERT_FALSE(match(constant_tree<kPaint>, *words, matches));
  const auto paint = read_record<Paint>(matches.level(0));
  EXPECT_EQ(paint->wait, 90min);
  EXPECT_EQ(paint->max_size, 10240u);
  // call_words does not judge the value: "10Q" passes through it, and match then refuses it with
  // the same code a typed line would get.
  const auto refused_call = generate::read_json(R"({"max_size": "10Q"})");
  const auto refused_words = generate::call_words(tools.at(0), *refused_call);
  ASSERT_TRUE(refused_words);
  const auto error = match(constant_tree<kPaint>, *refused_words, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "invalid-value");
  EXPECT_NE(error->message.find("unknown unit"), std::string::npos);
}

}  // namespace
