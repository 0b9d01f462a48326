// Names written against the engine's public hash (a tree built from a plugin list or a grammar
// file may hold any): a tree built at run time and the run-time declaration check file them
// under a key the names cannot aim at, so the longest probe among them stays as short as among
// ordinary names, where the public hash would make one run of them all. Work is counted in the
// tables' probes, not in time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/tree.hpp"

namespace cmdline {
namespace {

constexpr std::size_t kNames = 4096;
constexpr std::uint32_t kTable = 8192;  // table_size(kNames)
// Far beyond what hashing lets 4,096 names in 8,192 slots come to (a run of a few dozen at
// most), far below the run the crafted names make under the public hash.
constexpr std::size_t kShortProbe = 128;

static_assert(detail::table_size(kNames) == kTable);

enum class Names { Ordinary, Crafted };

// `kNames` names "plugin-N"; crafted, only those whose public hash (of a long name when
// `long_form`) falls in the first 64 slots of a table of kTable: 4,096 names in 64 slots.
std::vector<std::string> names_of(Names kind, bool long_form) {
  std::vector<std::string> names;
  for (std::uint64_t n = 0; names.size() < kNames; ++n) {
    std::string name = "plugin-" + std::to_string(n);
    const std::uint32_t hash = long_form ? detail::long_name_hash(name) : detail::name_hash(name);
    if (kind == Names::Ordinary || (hash & (kTable - 1)) < 64) names.push_back(std::move(name));
  }
  return names;
}

// The tree "tool" with a subcommand for each name, and an option for each.
struct BuiltTree {
  std::vector<std::string> words;
  std::vector<std::string> ids;
  std::vector<Command> subs;
  std::vector<Arg> args;
  Command root;

  explicit BuiltTree(Names kind) : words(names_of(kind, false)), ids(names_of(kind, true)) {
    for (const std::string& word : words) subs.push_back(command(word));
    for (const std::string& id : ids) args.push_back(option(id));
    root = command("tool").subcommands(subs).args(args);
  }
};

// The longest probe of each table of the tree's root: its subcommand words, its long names.
struct Probes {
  std::size_t words;
  std::size_t long_names;
};
Probes probes_of(const TreeView& tree) {
  return {detail::longest_probe(tree, tree.root().words),
          detail::longest_probe(tree, tree.root().long_names)};
}

TEST(HashFlood, CraftedNamesMeetUnderThePublicHash) {
  // The layout a constant tree of these names would have: hashed as the compiler hashes.
  const BuiltTree crafted{Names::Crafted};
  const TreeSize size = measure_tree(crafted.root);
  std::vector<CommandNode> nodes(size.nodes);
  std::vector<FiledName> names(size.names);
  std::vector<std::uint32_t> numbers(size.numbers);
  detail::TreeBuilder(nodes, names, numbers).add(crafted.root, 1);
  const TreeView public_layout{nodes, names, numbers, size.room, {}, nullptr};
  const Probes probes = probes_of(public_layout);
  EXPECT_GT(probes.words, kNames);
  EXPECT_GT(probes.long_names, kNames);
}

TEST(HashFlood, ATreeBuiltAtRunTimeFilesCraftedNamesAsOrdinaryOnes) {
  for (const Names kind : {Names::Ordinary, Names::Crafted}) {
    const BuiltTree built{kind};
    const Tree tree{built.root};
    ASSERT_TRUE(tree.faults().empty());
    const Probes probes = probes_of(tree.view());
    EXPECT_LE(probes.words, kShortProbe);
    EXPECT_LE(probes.long_names, kShortProbe);
    // And each is found where it was filed.
    Matches m;
    for (std::size_t i = 0; i < kNames; i += 97) {
      const std::vector<std::string> line{"tool", "--" + built.ids[i], "v", built.words[i]};
      ASSERT_FALSE(match(tree.view(), line, m)) << line[1];
      EXPECT_EQ(m.level(0).text(i), "v");
      EXPECT_EQ(m.level(1).command().word, built.words[i]);
    }
  }
}

// The declaration check files ids, long names, command words and choices in the same kind of
// table, hashed at run time under the same key.
TEST(HashFlood, TheRunTimeCheckFilesCraftedNamesAsOrdinaryOnes) {
  for (const bool long_form : {false, true}) {
    const std::vector<std::string> crafted = names_of(Names::Crafted, long_form);
    detail::NameSlots keyed(kNames);
    detail::NameSlots by_public_hash(kNames);
    for (std::size_t i = 0; i < kNames; ++i) {
      const std::string_view name = crafted[i];
      const auto same = [&](std::size_t at) { return crafted[at] == name; };
      ASSERT_EQ(keyed.file(detail::checked_name_hash(name, long_form), i, same),
                detail::NameSlots::npos);
      by_public_hash.file(detail::portable_hash(name, long_form), i, same);
    }
    EXPECT_LE(keyed.longest_probe(), kShortProbe);
    EXPECT_GT(by_public_hash.longest_probe(), kNames);
    // What a compiler checks is hashed as the public function hashes it.
    static_assert(detail::checked_name_hash("plugin-7", true) ==
                  detail::portable_hash("plugin-7", true));
  }
  // The check of a whole tree of them still finds what it must: a duplicate among them.
  BuiltTree built{Names::Crafted};
  built.subs.push_back(command(built.words[kNames / 2]));
  built.root = command("tool").subcommands(built.subs).args(built.args);
  EXPECT_EQ(check_declaration(built.root),
            std::vector<std::string>{"tool: duplicate command word " + built.words[kNames / 2]});
}

// A choice option's choices are looked up as names are: in a table, hashed under the tree's
// key, so a many() list given as often as it has choices is not read through for each.
TEST(HashFlood, ChoicesAreLookedUpInATableAndCraftedOnesSpreadToo) {
  for (const Names kind : {Names::Ordinary, Names::Crafted}) {
    const std::vector<std::string> words = names_of(kind, false);
    const std::vector<std::string_view> choices(words.begin(), words.end());
    const Arg args[] = {option("pick").choices(choices).many()};
    const Command root = command("tool").args(args);
    const Tree tree{root};
    ASSERT_TRUE(tree.faults().empty());
    const Range table = tree.view().choice_table(tree.view().root(), 0);
    ASSERT_EQ(table.size, kTable);
    EXPECT_LE(detail::longest_probe(tree.view(), table), kShortProbe);
    std::vector<std::string> line{"tool"};
    for (std::size_t i = kNames; i-- > 0;) {
      line.push_back("--pick");
      line.push_back(words[i]);
    }
    Matches m;
    ASSERT_FALSE(match(tree.view(), line, m));
    EXPECT_EQ(m.level(0).count(0), kNames);
    EXPECT_EQ(m.level(0).values(0)[0], words.back());
    line.back() = "plugin-none";
    const auto error = match(tree.view(), line, m);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, ErrorReason::InvalidChoice);
    EXPECT_EQ(error->word, "plugin-none");
  }
}

// A constant tree's table of choices is built while compiling, by the public hash; a short list
// is scanned and has none.
constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul",
                                        "aug", "sep", "oct", "nov", "dec", "q1",  "q2",
                                        "q3",  "q4",  "h1",  "h2",  "year"};
constexpr std::string_view kTwo[] = {"on", "off"};
constexpr Arg kPeriodArgs[] = {option("period").choices(kMonths), option("switch").choices(kTwo)};
constexpr Command kPeriods = command("report").args(kPeriodArgs);

TEST(HashFlood, AConstantTreeFilesItsLongListsOfChoicesWhileCompiling) {
  static_assert(std::size(kMonths) > detail::kScannedChoices);
  static_assert(std::size(kTwo) <= detail::kScannedChoices);
  const TreeView& tree = constant_tree<kPeriods>;
  EXPECT_EQ(tree.choice_table(tree.root(), 0).size, detail::table_size(std::size(kMonths)));
  EXPECT_EQ(tree.choice_table(tree.root(), 1).size, 0u);
  for (std::size_t k = 0; k < std::size(kMonths); ++k) {
    EXPECT_EQ(tree.choice_of(tree.root(), 0, kMonths[k]), k) << kMonths[k];
  }
  EXPECT_EQ(tree.choice_of(tree.root(), 0, "ja"), std::nullopt);
  EXPECT_EQ(tree.choice_of(tree.root(), 1, "off"), 1u);
  EXPECT_EQ(tree.choice_of(tree.root(), 1, "of"), std::nullopt);
  MatchesFor<kPeriods> m;
  // The match reads its values from the words, which live as long as it is read.
  const std::vector<std::string> words{"report", "--period", "q3", "--switch=on"};
  ASSERT_FALSE(match(tree, words, m));
  EXPECT_EQ(m.level(0).choice(0), 14u);
  EXPECT_EQ(m.level(0).choice(1), 0u);
  const auto error = match(tree, std::vector<std::string>{"report", "--period", "Q3"}, m);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, ErrorReason::InvalidChoice);
}

// The key is the reference SipHash-1-3's: its first test vector (key 00..0f, no input) and two
// more computed apart from the engine.
TEST(HashFlood, TheKeyedHashIsSipHash13) {
  const detail::HashKey key{0x0706050403020100u, 0x0F0E0D0C0B0A0908u};
  EXPECT_EQ(detail::keyed_hash("", false, key), 0xAEA3C584u);  // 0xabac0158050fc4dc folded
  EXPECT_EQ(detail::keyed_hash("with-library-alpha-support", false, key), 0xEC728AC6u);
  // A long name reads '_' as '-'.
  EXPECT_EQ(detail::keyed_hash("with_library_alpha_support", true, key), 0xEC728AC6u);
  EXPECT_NE(detail::keyed_hash("with_library_alpha_support", false, key), 0xEC728AC6u);
  const std::string fifteen{"\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e", 15};
  EXPECT_EQ(detail::keyed_hash(fifteen, false, key), 0xF971413Bu);
}

}  // namespace
}  // namespace cmdline
