// Signed, floating and bounded numbers: how a line gives them (a word such as "-5" included),
// what is refused and why, how a record holds them, and what the declaration check and the tool
// schemas make of their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "cmdline/value_kinds.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/json.hpp"
#include "generate/tool_call.hpp"
#include "generate/tool_schema.hpp"

namespace {

using namespace cmdline;

// Sends words through small declared commands and compares what comes out: the values read, the
// exact refusal, a filled record, declaration faults, a tool schema, or the codes from comparing
// two grammars. outcome(), Meter and the test of tool calls all read kMeterArgs through kMeter;
// some checks take its entries by index, 0 for nice and 3 for ratio, so its order matters. The
// later arrays go to the declaration check and the grammar comparison, and many of those must be
// refused, with the exact fault text compared.
constexpr Arg kMeterArgs[] = {
    option("nice", ValueKind::I32).short_form('n').between(-20, 19).help("Niceness"),
    option("level", ValueKind::U32).between(1u, 22u).defaults_to("3").help("Compression level"),
    option("offset", ValueKind::I64).help("Seconds to shift by"),
    option("ratio", ValueKind::F64).between(0.0, 1.0).help("Share kept"),
    option("weights", ValueKind::F64).many(),
    flag("quiet").short_form('q'),
    positional("shift", ValueKind::I32),
};
constexpr Command kMeter = command("meter").args(kMeterArgs);

// Each argument given as "id=value", values read as their kind's type.
std::string outcome(std::vector<std::string> words) {
  words.insert(words.begin(), "meter");
  Matches matches;
  if (const auto error = match(constant_tree<kMeter>, words, matches)) {
    return std::string{error->code()} + ": " + error->message;
  }
  const CommandMatch& m = matches.level(0);
  std::string out;
  // i is the place in the declaration and in the match alike, so the output follows declaration
  // order, not the order typed.
  for (std::size_t i = 0; i < kMeter.arg_list.size(); ++i) {
    const Arg& arg = kMeter.arg_list[i];
    // level has a default of 3; without this test the rows that do not give it would also show
    // level=3.
    if (m.at(i).source != ValueSource::Given) continue;
    if (!out.empty()) out += ' ';
    out += std::string{arg.id} + "=";
    if (arg.form == ArgForm::Flag) {
      out += "true";
    } else if (arg.takes_many) {
      // Repeated values are written as typed, with a comma after each: -1.5 and 2E3 give
      // "-1.5,2E3,", not 2000.
      for (const std::string_view value : m.values(i)) out += std::string{value} + ",";
    } else if (const auto whole = m.signed_number(i)) {
      out += std::to_string(*whole);
    } else if (const auto real = m.real(i)) {
      // number_text() gives the short form, 0.25 for ".25" and 0.1 for "1e-1"; std::to_string
      // would write 0.250000.
      out += number_text(Bound::of(*real));
    } else {
      // Reached when both readings above are empty, which leaves the unsigned kind here; level is
      // the one such argument of kMeter.
      out += std::to_string(*m.number(i));
    }
  }
  return out;
}

// words leaves out the command's name. expected is outcome()'s whole text in the first test, code
// included, but the bare message in the one for kSided.
struct Row {
  std::vector<std::string> words;
  std::string expected;
};

TEST(NumberKinds, ALineGivesSignedFloatingAndBoundedNumbers) {
  // Some rows turn on a fine point. "-0" passes the bounds 0 to 1 because it compares equal to 0,
  // and it keeps its sign in the output. In {"-3", "-4"} the first word fills shift, the one
  // positional, so the second has no place left and is refused as an unknown option.
  const Row rows[] = {
      // A negative number is a value where the kind takes one, however it is attached.
      {{"--nice", "-5"}, "nice=-5"},
      {{"--nice=-5"}, "nice=-5"},
      {{"-n", "-5"}, "nice=-5"},
      {{"-n-5"}, "nice=-5"},
      {{"-n", "+19"}, "nice=19"},
      {{"--offset", "-9223372036854775808"}, "offset=-9223372036854775808"},
      {{"--offset", "9223372036854775807"}, "offset=9223372036854775807"},
      {{"--ratio", "0.5"}, "ratio=0.5"},
      {{"--ratio", ".25"}, "ratio=0.25"},
      {{"--ratio", "1e-1"}, "ratio=0.1"},
      {{"--ratio", "1"}, "ratio=1"},
      {{"--ratio", "-0"}, "ratio=-0"},
      {{"--weights", "-1.5", "--weights", "2E3"}, "weights=-1.5,2E3,"},
      // A positional of a signed kind takes "-3" as its value; other dash words stay options.
      {{"-3"}, "shift=-3"},
      {{"-q", "-3"}, "quiet=true shift=-3"},
      {{"--", "-3"}, "shift=-3"},
      // Bounds and limits, each refusal saying what a value must be.
      {{"--nice", "-21"},
       "invalid-value: invalid value '-21' for '--nice <NICE>': expected a whole number from -20 "
       "to 19"},
      {{"--level", "23"},
       "invalid-value: invalid value '23' for '--level <LEVEL>': expected a whole number from 1 to "
       "22"},
      {{"--level", "0"},
       "invalid-value: invalid value '0' for '--level <LEVEL>': expected a whole number from 1 to "
       "22"},
      {{"--offset", "9223372036854775808"},
       "invalid-value: invalid value '9223372036854775808' for '--offset <OFFSET>': expected a "
       "whole number from -9223372036854775808 to 9223372036854775807"},
      {{"--offset", "-9223372036854775809"},
       "invalid-value: invalid value '-9223372036854775809' for '--offset <OFFSET>': expected a "
       "whole number from -9223372036854775808 to 9223372036854775807"},
      {{"--ratio", "1.5"},
       "invalid-value: invalid value '1.5' for '--ratio <RATIO>': expected a number from 0 to 1"},
      {{"--ratio=-0.5"},
       "invalid-value: invalid value '-0.5' for '--ratio <RATIO>': expected a number from 0 to 1"},
      // Only finite decimal numbers: no nan, inf, hexadecimal or stray signs and blanks.
      {{"--ratio", "nan"},
       "invalid-value: invalid value 'nan' for '--ratio <RATIO>': expected a number from 0 to 1"},
      {{"--weights", "inf"},
       "invalid-value: invalid value 'inf' for '--weights <WEIGHTS>': expected a finite decimal "
       "number"},
      {{"--weights", "1e999"},
       "invalid-value: invalid value '1e999' for '--weights <WEIGHTS>': expected a finite "
       "decimal number"},
      {{"--ratio", "0x1p-2"},
       "invalid-value: invalid value '0x1p-2' for '--ratio <RATIO>': expected a number from 0 to "
       "1"},
      {{"--ratio", "1e"},
       "invalid-value: invalid value '1e' for '--ratio <RATIO>': expected a number from 0 to 1"},
      {{"--ratio", "."},
       "invalid-value: invalid value '.' for '--ratio <RATIO>': expected a number from 0 to 1"},
      {{"--nice", "+-5"},
       "invalid-value: invalid value '+-5' for '--nice <NICE>': expected a whole number from -20 "
       "to 19"},
      {{"--nice", "--5"},
       "dash-value: the word '--5' after '--nice <NICE>' begins with '-', so it is not taken as "
       "its value"},
      {{"--nice", "- 5"},
       "dash-value: the word '- 5' after '--nice <NICE>' begins with '-', so it is not taken as "
       "its value"},
      // A word that names an option is never a value, nor a dash word that is no number.
      {{"--nice", "-q"},
       "missing-value: a value is required for '--nice <NICE>' but none was supplied"},
      {{"--nice", "-five"},
       "dash-value: the word '-five' after '--nice <NICE>' begins with '-', so it is not taken as "
       "its value"},
      {{"-x"}, "dash-positional: unexpected argument '-x' found"},
      {{"-3", "-4"}, "unknown-option: unexpected argument '-4' found"},
      // An unsigned kind takes no sign of '-' at all.
      {{"--level", "-3"},
       "dash-value: a value is required for '--level <LEVEL>', and '-3' is not one: it takes a "
       "whole number from 1 to 22"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    EXPECT_EQ(outcome(row.words), row.expected);
  }
}

// The member types follow the declaration: level has a default and can be a plain number, weights
// may be given many times and needs a vector, and the other values that a line may leave out are
// optional.
struct Meter {
  static constexpr const Command& declaration = kMeter;
  std::optional<std::int32_t> nice;
  std::uint32_t level = 0;
  std::optional<std::int64_t> offset;
  std::optional<double> ratio;
  std::vector<double> weights;
  bool quiet = false;
  std::optional<std::int32_t> shift;
  static constexpr std::string_view name = "Meter";
  static constexpr auto fields() {
    return std::tuple{Field{"nice", &Meter::nice},       Field{"level", &Meter::level},
                      Field{"offset", &Meter::offset},   Field{"ratio", &Meter::ratio},
                      Field{"weights", &Meter::weights}, Field{"quiet", &Meter::quiet},
                      Field{"shift", &Meter::shift}};
  }
};
// Checked while compiling: a member added to Meter needs its entry in fields() before this builds.
// The static declaration and name are not listed there and do not count.
static_assert(lists_every_member<Meter>());

// A floating kind's own limits are no help to a person: a side left open is not named, a
// declared one is, and a whole number names both sides as before (its limits are typable).
constexpr Arg kSidedArgs[] = {
    option("open", ValueKind::F64),
    option("floor", ValueKind::F64).at_least(0.5),
    option("cap", ValueKind::F64).at_most(2.5),
    option("count", ValueKind::U32).at_least(1u),
};
constexpr Command kSided = command("sided").args(kSidedArgs);

TEST(NumberKinds, ARefusalNamesOnlyTheBoundsAPersonCanType) {
  const Row rows[] = {
      {{"--open", "x"}, "invalid value 'x' for '--open <OPEN>': expected a finite decimal number"},
      {{"--floor", "0.25"},
       "invalid value '0.25' for '--floor <FLOOR>': expected a number of at least 0.5"},
      {{"--cap", "nan"}, "invalid value 'nan' for '--cap <CAP>': expected a number of at most 2.5"},
      {{"--count", "0"},
       "invalid value '0' for '--count <COUNT>': expected a whole number from 1 to 4294967295"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> words = row.words;
    words.insert(words.begin(), "sided");
    Matches matches;
    const auto error = match(constant_tree<kSided>, words, matches);
    ASSERT_TRUE(error.has_value()) << row.words[0];
    EXPECT_EQ(error->message, row.expected);
  }
}

TEST(NumberKinds, ARecordHoldsEachInItsOwnType) {
  // Mixes the ways of attaching a value: -n-20 in one word, --offset -7 in two, and a last -4 for
  // the positional. level is left out, to be filled from its default.
  const std::vector<std::string> words{"meter",     "-n-20", "--offset",  "-7",   "--ratio", "0.25",
                                       "--weights", "1e3",   "--weights", "-0.5", "-4"};
  Matches matches;
  ASSERT_FALSE(match(constant_tree<kMeter>, words, matches));
  const auto meter = read_record<Meter>(matches.level(0));
  ASSERT_TRUE(meter);
  EXPECT_EQ(meter->nice, -20);
  EXPECT_EQ(meter->level, 3u);  // the default
  EXPECT_EQ(meter->offset, -7);
  // Exact comparison works here because 0.25 has an exact binary form, as have 1000 and -0.5
  // below.
  EXPECT_EQ(meter->ratio, 0.25);
  EXPECT_EQ(meter->weights, (std::vector<double>{1000.0, -0.5}));
  EXPECT_EQ(meter->shift, -4);
  // A field of another sign or type is told the one that holds the kind.
  EXPECT_EQ(field_problem<std::uint32_t>(kMeterArgs[0]),
            "is declared with a form or value kind its field cannot hold: a signed 32-bit "
            "number, held by std::int32_t");
  EXPECT_EQ(field_problem<std::optional<double>>(kMeterArgs[3]), "");
  EXPECT_NE(field_problem<std::optional<std::int64_t>>(kMeterArgs[3]), "");
  EXPECT_EQ(read_by_id<std::optional<std::int64_t>>(matches.level(0), "offset").value(), -7);
}

// -1 could be the flag or minus one for shift, so this pair is refused. The next array has the
// same flag beside an unsigned kind, which takes no '-', and passes.
constexpr Arg kDigitShort[] = {flag("one").short_form('1'), positional("shift", ValueKind::I64)};
constexpr Arg kDigitShortUnsigned[] = {flag("one").short_form('1'),
                                       positional("count", ValueKind::U64)};
// Neither level clashes by itself: the flag is global and so reaches sub, where ratio may be -1.
// The fault is therefore reported under "tool sub".
constexpr Arg kGlobalDigit[] = {flag("one").short_form('1').global()};
constexpr Arg kBelowGlobalDigit[] = {option("ratio", ValueKind::F64)};
constexpr Command kBelow[] = {command("sub").args(kBelowGlobalDigit)};
// The other way round: a number kind reaches below as a global, a digit is declared there.
constexpr Arg kGlobalNumber[] = {option("offset", ValueKind::I32).global()};
constexpr Arg kBelowDigit[] = {flag("five").short_form('5')};
constexpr Command kBelowWithDigit[] = {command("sub").args(kBelowDigit)};
// Other names after one dash that a negative number begins as: '.' ("-.5"), another short
// name, a name after one dash.
constexpr OtherName kSevenToo[] = {{"-7"}};
constexpr OtherName kTenToo[] = {{"-10"}};
constexpr Arg kDotShort[] = {flag("dot").short_form('.'), positional("ratio", ValueKind::F64)};
// Here the number is an option's value, not a positional, and the digit comes from the second
// name, -7; the short name s alone would not clash.
constexpr Arg kOtherDigitShort[] = {flag("seven").short_form('s').also_named(kSevenToo),
                                    option("shift", ValueKind::I32)};
constexpr Arg kOtherDigitName[] = {flag("ten").also_named(kTenToo),
                                   option("shift", ValueKind::I32)};
// A longer name clashes too, since -5x starts as the number -5 does.
constexpr Arg kDigitSingleDash[] = {flag("5x").single_dash(), option("shift", ValueKind::I64)};
constexpr Arg kTextBounds[] = {option("name").at_most(3)};
constexpr Arg kUpsideDown[] = {option("level", ValueKind::U32).between(5u, 1u)};
// 2 to the 40th is 1099511627776, past the 4294967295 that 32 bits hold.
constexpr Arg kPastLimit[] = {option("level", ValueKind::U32).at_most(std::uint64_t{1} << 40)};
constexpr Arg kNegativeUnsigned[] = {option("level", ValueKind::U32).at_least(-1)};
constexpr Arg kNotFinite[] = {
    option("ratio", ValueKind::F64).at_most(std::numeric_limits<double>::infinity())};
// The bounds themselves are in order; it is the default 9, outside 1 to 5, that is refused, and
// with another message than faulty bounds get.
constexpr Arg kDefaultOutside[] = {
    option("level", ValueKind::U32).between(1u, 5u).defaults_to("9")};
constexpr Arg kNegativeDefault[] = {option("nice", ValueKind::I32).defaults_to("-5")};

std::vector<std::string> faults_of(const Command& root) {
  return check_declaration(root);
}

TEST(NumberKinds, TheDeclarationCheckHoldsBoundsAndDigitShortNames) {
  // Wraps an array as a root named tool, hence the "tool: " prefix. The cases with a subcommand
  // build their tree in place and get "tool sub: ".
  const auto one = [](std::span<const Arg> args) { return faults_of(command("tool").args(args)); };
  using Faults = std::vector<std::string>;
  EXPECT_EQ(one(kDigitShort),
            Faults{"tool: a name after one dash that begins with a digit or '.', where a "
                   "value may be a negative number (\"-5\", \"-.5\"): one"});
  EXPECT_EQ(one(kDigitShortUnsigned), Faults{});
  EXPECT_EQ(faults_of(command("tool").args(kGlobalDigit).subcommands(kBelow)),
            Faults{"tool sub: a name after one dash that begins with a digit or '.', where a "
                   "value may be a negative number (\"-5\", \"-.5\"): one"});
  EXPECT_EQ(faults_of(command("tool").args(kGlobalNumber).subcommands(kBelowWithDigit)),
            Faults{"tool sub: a name after one dash that begins with a digit or '.', where a "
                   "value may be a negative number (\"-5\", \"-.5\"): five"});
  const std::string dash_number =
      "tool: a name after one dash that begins with a digit or '.', where a value may be a "
      "negative number (\"-5\", \"-.5\"): ";
  EXPECT_EQ(one(kDotShort), Faults{dash_number + "dot"});
  EXPECT_EQ(one(kOtherDigitShort), Faults{dash_number + "seven"});
  EXPECT_EQ(one(kOtherDigitName), Faults{dash_number + "ten"});
  EXPECT_EQ(one(kDigitSingleDash), Faults{dash_number + "5x"});
  // A size other than 0 means that a fault text was found. The static_assert shows that a clash
  // between a global and a subcommand's flag is caught while compiling too.
  static_assert(
      first_declaration_fault(command("tool").args(kGlobalNumber).subcommands(kBelowWithDigit))
          .size != 0);
  const std::string bounds =
      "tool: bounds that are not of a number kind, not finite, past its kind's limits, or a "
      "least above the most: ";
  EXPECT_EQ(one(kTextBounds), Faults{bounds + "name"});
  EXPECT_EQ(one(kUpsideDown), Faults{bounds + "level"});
  EXPECT_EQ(one(kPastLimit), Faults{bounds + "level"});
  EXPECT_EQ(one(kNegativeUnsigned), Faults{bounds + "level"});
  EXPECT_EQ(one(kNotFinite), Faults{bounds + "ratio"});
  EXPECT_EQ(one(kDefaultOutside), Faults{"tool: a default its kind refuses: level"});
  EXPECT_EQ(one(kNegativeDefault), Faults{});
  // The same checks hold a constant tree while compiling.
  static_assert(first_declaration_fault(command("tool").args(kDefaultOutside)).size != 0);
  static_assert(first_declaration_fault(command("tool").args(kMeterArgs)).size == 0);
}

// The pattern a tool schema gives the digits of a whole number of `arg`.
std::string pattern_of(const Arg& arg) {
  const Arg args[] = {arg};
  const Command root = command("tool").args(args);
  const auto tools = generate::tools_of(root);
  const auto schema = generate::read_json(generate::input_schema(tools.at(0)));
  const auto* property = schema->find("properties")->find(arg.id);
  // The second alternative of anyOf is the one with the pattern. This holds for whole-number
  // kinds: ratio, a floating one, has a bare type in its property, with no anyOf to find.
  return property->find("anyOf")->items[1].find("pattern")->text;
}

TEST(NumberKinds, AToolSchemaPatternTakesExactlyTheNumbersWithinTheBounds) {
  // least and most repeat the declared bounds as plain signed numbers, so the test decides by
  // itself what is within and does not rely on the code that wrote the pattern.
  struct Bounds {
    Arg arg;
    std::int64_t least;
    std::int64_t most;
  };
  // The ranges differ in their digits: one across zero, one of single digits, 7 to 1234 through
  // four lengths, one with both ends negative, where the longer digits are not the larger number,
  // 99 to 100 over a change of length, and zero as either end.
  const Bounds cases[] = {
      {option("n", ValueKind::I32).between(-20, 19), -20, 19},
      {option("n", ValueKind::U32).between(1u, 5u), 1, 5},
      {option("n", ValueKind::U32).between(7u, 1234u), 7, 1234},
      {option("n", ValueKind::I64).between(-305, -17), -305, -17},
      {option("n", ValueKind::I32).between(0, 100), 0, 100},
      {option("n", ValueKind::U64).between(99u, 100u), 99, 100},
      {option("n", ValueKind::I32).between(-1000, 0), -1000, 0},
  };
  for (const Bounds& bounds : cases) {
    const std::string pattern = pattern_of(bounds.arg);
    SCOPED_TRACE(pattern);
    const std::regex digits{pattern};
    // Covers every range above with a margin: the lowest least is -1000 and the highest most is
    // 1234.
    for (std::int64_t n = -1100; n <= 1300; ++n) {
      const bool within = n >= bounds.least && n <= bounds.most;
      // regex_match must take the whole text, so 190 cannot pass on its first two digits for -20
      // to 19. ASSERT ends the test at the first wrong number instead of reporting up to 2401 of
      // them.
      ASSERT_EQ(std::regex_match(std::to_string(n), digits), within) << n;
    }
    // A leading '+' and zeros are read as the engine reads them.
    if (bounds.most > 0) {
      // For 19 this is "+0019". A negative most would give a text such as "+00-17", which is no
      // number, hence the condition.
      EXPECT_TRUE(std::regex_match("+00" + std::to_string(bounds.most), digits));
    }
  }
}

TEST(NumberKinds, AToolSchemaStatesBoundsAndACallIsCheckedAsALineIs) {
  const auto tools = generate::tools_of(kMeter);
  const std::string schema = generate::input_schema(tools.at(0));
  EXPECT_NE(schema.find(
                R"("ratio":{"description":"Share kept","type":"number","minimum":0,"maximum":1})"),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find(R"("type":"integer","minimum":-20,"maximum":19)"), std::string::npos);
  EXPECT_NE(schema.find(R"("default":3)"), std::string::npos);
  const auto call = generate::read_json(R"({"nice": -5, "ratio": 0.5, "shift": -2})");
  const auto words = generate::call_words(tools.at(0), *call);
  ASSERT_TRUE(words) << words.error().message;
  // Negative values need a form that is not read as an option: nice is joined with '=' and shift
  // follows "--". level is not in the call and gets no word, though it has a default.
  EXPECT_EQ(*words, (std::vector<std::string>{"meter", "--nice=-5", "--ratio=0.5", "--", "-2"}));
  Matches matches;
  EXPECT_FALSE(match(constant_tree<kMeter>, *words, matches));
  const auto outside = generate::read_json(R"({"nice": -25})");
  const auto refused = generate::call_words(tools.at(0), *outside);
  // Turning a call into words does not check the bounds: nice -25 comes through, and match()
  // refuses it below, as it would on a typed line.
  ASSERT_TRUE(refused);
  const auto error = match(constant_tree<kMeter>, *refused, matches);
  ASSERT_TRUE(error);
  EXPECT_EQ(number_text(error->least), "-20");
  EXPECT_EQ(number_text(error->most), "19");
}

TEST(NumberKinds, EachKindAcceptsEveryWordOfTheKindsItSaysItDoes) {
  // Words of each kind, checked against every kind that claims to accept all of them.
  const std::string_view samples[] = {"0",          "+7",
                                      "4294967295", "18446744073709551615",
                                      "-1",         "-9223372036854775808",
                                      "2147483647", "x",
                                      "",           "-x",
                                      "1.5"};
  // Walks the claims in the table itself, so a new entry in accepts_all_of is tested without a
  // change here, as far as the samples reach.
  for (const ValueKindRule& wide : kValueKinds) {
    for (const ValueKind narrow : wide.accepts_all_of) {
      for (const std::string_view word : samples) {
        if (narrow == ValueKind::Choice) continue;  // its words are its argument's
        // Words the narrower kind refuses say nothing about the claim. With U32 as the narrower
        // kind, "4294967295" is tried on the wider one and "x" is skipped.
        if (!value_of_kind(narrow, word)) continue;
        EXPECT_TRUE(value_of_kind(wide.kind, word))
            << wide.name << " refuses '" << word << "' of " << rule_of(narrow).name;
      }
    }
  }
  // 4294967295 is past the signed 32-bit most of 2147483647, while a signed 64-bit number holds
  // it. In the last check it is -1 that has no place in an unsigned kind.
  EXPECT_FALSE(accepts_all_of(ValueKind::I32, ValueKind::U32));
  EXPECT_TRUE(accepts_all_of(ValueKind::I64, ValueKind::U32));
  EXPECT_FALSE(accepts_all_of(ValueKind::U64, ValueKind::I32));
}

// Entry by entry with kBoundsAfter, under the same ids, one thing changes: level's most falls from
// 22 to 9, nice's least from -20 to -40, ratio loses its most, count gains a least, and shift and
// size move from 32 to 64 bits.
constexpr Arg kBoundsBefore[] = {option("level", ValueKind::U32).between(1u, 22u),
                                 option("nice", ValueKind::I32).between(-20, 19),
                                 option("ratio", ValueKind::F64).at_most(1.0),
                                 option("count", ValueKind::U32),
                                 option("shift", ValueKind::I32),
                                 option("size", ValueKind::U32)};
constexpr Arg kBoundsAfter[] = {option("level", ValueKind::U32).between(1u, 9u),
                                option("nice", ValueKind::I32).between(-40, 19),
                                option("ratio", ValueKind::F64),
                                option("count", ValueKind::U32).at_least(1u),
                                option("shift", ValueKind::I64),
                                option("size", ValueKind::U64)};

TEST(NumberKinds, TheGuardNamesBoundsAndKindsNarrowedOrWidened) {
  const std::string before = generate::grammar_json(command("t").args(kBoundsBefore), "t");
  const std::string after = generate::grammar_json(command("t").args(kBoundsAfter), "t");
  EXPECT_NE(before.find(R"("least": "-20")"), std::string::npos) << before;
  const auto codes = [](const std::string& from, const std::string& to) {
    const auto changes = generate::compare_grammars(from, to);
    EXPECT_TRUE(changes) << changes.error().reason;
    std::vector<std::string> out;
    for (const auto& change : changes.value()) {
      out.push_back(std::string{generate::name_of(change.code)} + " " + change.argument);
    }
    // Sorted so that the expected lists do not depend on the order in which changes are reported.
    std::sort(out.begin(), out.end());
    return out;
  };
  using Codes = std::vector<std::string>;
  // count is narrowed though its kind is unchanged: 0 was accepted before and is not after.
  EXPECT_EQ(codes(before, after),
            (Codes{"bounds-narrowed --count", "bounds-narrowed --level", "bounds-widened --nice",
                   "bounds-widened --ratio", "kind-widened --shift", "kind-widened --size"}));
  EXPECT_EQ(codes(after, before),
            (Codes{"bounds-narrowed --nice", "bounds-narrowed --ratio", "bounds-widened --count",
                   "bounds-widened --level", "kind-narrowed --shift", "kind-narrowed --size"}));
  // A bound that is no number of its kind is refused when read.
  std::string faulty = before;
  // 14 is the length of the text replaced, quotes included. The new text is as long and starts as
  // a number, so just the trailing x is wrong. The find must succeed, since replace() throws
  // std::out_of_range for npos.
  faulty.replace(faulty.find(R"("least": "-20")"), 14, R"("least": "-2x")");
  EXPECT_FALSE(generate::compare_grammars(faulty, after));
}

}  // namespace
