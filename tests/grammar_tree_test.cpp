// The grammar file read back as the tree it declares: held to the declaration check a table is
// held to, and written again byte for byte.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cmdline/declaration_check.hpp"
#include "examples/quill/tree.hpp"
#include "generate/compat.hpp"
#include "generate/grammar_json.hpp"
#include "generate/grammar_tree.hpp"
#include "small_grammars.hpp"
#include "tool_grammar.hpp"

namespace {

using namespace cmdline;
using generate::grammar_json;
using generate::read_grammar_tree;

// What the writer writes of `root`, read back and written again.
std::string written_again(const std::string& json) {
  // A refusal comes back as text that cannot equal the JSON passed in, so the caller's comparison
  // fails and prints the reason.
  const auto tree = read_grammar_tree(json);
  if (!tree) return "refused: " + tree.error();
  return grammar_json(tree->root(), tree->program());
}

TEST(GrammarTree, TheTreesOfTheProgramsAreWrittenBackByteForByte) {
  const struct {
    const Command& root;
    std::string_view program;
  } trees[] = {{kite::cli::root_command(), "kite"},
               {quill::kRoot, "quill"},
               {testing_grammar::tool, "tool"},
               {testing_grammar::bk, "bk"}};
  // The struct holds each root by reference, so the tree written here is the program's own and not
  // a copy of it.
  for (const auto& tree : trees) {
    const std::string json = grammar_json(tree.root, tree.program);
    EXPECT_EQ(written_again(json), json) << tree.program;
  }
}

// Random trees, built as a program builds one while it runs: sound ones are written, read back
// and written again; the writer's bytes never change on the way.
class RandomTree {
 public:
  // The tree is made in the constructor's body, when the deques that `make` fills already exist. A
  // seed gives the same tree on each run with one standard library; another library's distribution
  // may draw differently.
  explicit RandomTree(unsigned seed) : random_(seed) { root_ = make(0, "tool"); }
  const Command& root() const { return root_; }

 private:
  // The view points into the string stored in `texts_`, so it holds for as long as this object
  // does, even for a short string kept inside its own object.
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  // Draws from 0 to `below - 1`; `below` must be at least 1, as 0 would wrap to the largest size.
  std::size_t pick(std::size_t below) {
    return std::uniform_int_distribution<std::size_t>(0, below - 1)(random_);
  }
  bool chance(int percent) { return pick(100) < static_cast<std::size_t>(percent); }

  // The two flags belong to one command and carry over from argument to argument: they keep a
  // required positional from following an optional one, and any positional from following a list.
  Arg make_arg(std::size_t at, bool& optional_seen, bool& list_seen, std::size_t depth) {
    static constexpr ValueKind kKinds[] = {ValueKind::Text, ValueKind::Path, ValueKind::U64,
                                           ValueKind::U32};
    const ArgForm form = static_cast<ArgForm>(pick(3));
    // Names join depth and position, so they differ within a command and from those of its
    // parents: the third argument of the root is "f0_2" as a flag and "a0_2" otherwise.
    Arg arg = form == ArgForm::Flag ? flag(keep(std::string{"f"}
                                                    .append(std::to_string(depth))
                                                    .append("_")
                                                    .append(std::to_string(at))))
                                    : make_arg_of(form, kKinds[pick(4)], at, depth);
    // The dash beyond ASCII and the angle brackets make the text harder to carry through the JSON
    // unchanged than plain words would be.
    if (chance(40)) arg.help_text = keep("Help of " + std::to_string(at) + " \xe2\x80\x94 <it>");
    if (form == ArgForm::Positional) {
      // A positional drawn after a list is dropped for a flag, which has no place in the order of
      // positionals.
      if (list_seen) return flag(keep("late" + std::to_string(depth) + "_" + std::to_string(at)));
      if (!optional_seen && chance(50)) {
        arg.is_required = true;
      } else {
        optional_seen = true;
        if (chance(30)) arg.default_text = arg.kind == ValueKind::U32 ? "7" : std::string_view{"x"};
      }
      // Either kind of list closes the row of positionals; an argument is given at most one of the
      // two.
      if (arg.kind == ValueKind::Text && chance(15)) {
        arg.takes_rest = true;
        list_seen = true;
      } else if (chance(10)) {
        arg.takes_many = true;
        list_seen = true;
      }
      return arg;
    }
    // With at most six arguments the letters run from 'a' to 'f' and differ within a command,
    // though a subcommand can use a letter of its parent's again.
    if (chance(30)) arg.short_name = static_cast<char>('a' + (at % 26));
    if (form == ArgForm::Option) {
      if (chance(20))
        arg.is_required = true;
      else if (chance(30))
        arg.default_text = arg.kind == ValueKind::Path ? "p" : std::string_view{"3"};
      if (chance(20)) arg.takes_many = true;
      if (chance(15)) {
        const auto& list = choice_lists_.emplace_back(std::vector<std::string_view>{"one", "two"});
        arg.kind = ValueKind::Choice;
        arg.choice_list = list;
        // The default drawn above, "p" or "3", is not among the choices "one" and "two", so it is
        // cleared when the kind changes.
        arg.default_text = std::nullopt;
      }
    } else if (chance(20)) {
      // Only flags get here: positionals have returned and options took the branch above.
      arg.is_counted = true;
    }
    if (chance(20))
      arg.long_text = keep("other-" + std::to_string(depth) + "-" + std::to_string(at));
    // Only flags and options of the root can be global.
    if (depth == 0 && chance(30)) arg.is_global = true;
    return arg;
  }
  Arg make_arg_of(ArgForm form, ValueKind kind, std::size_t at, std::size_t depth) {
    const std::string_view id =
        keep(std::string{"a"}.append(std::to_string(depth)).append("_").append(std::to_string(at)));
    return form == ArgForm::Positional ? positional(id, kind) : option(id, kind);
  }

  // Builds a command and, by calling itself, those below it. Depths run from 0 to 2 with up to
  // three subcommands each, so a tree has at most 1 + 3 + 9 = 13 commands.
  Command make(std::size_t depth, std::string_view word) {
    Command command = cmdline::command(word);
    if (chance(60)) command.about_text = keep("About " + std::string{word});
    if (depth == 0 && chance(50)) command.version_text = "1.2.3";
    command.is_hidden = depth > 0 && chance(15);
    std::vector<Arg>& args = arg_lists_.emplace_back();
    bool optional_seen = false;
    bool list_seen = false;
    const std::size_t count = pick(6);
    for (std::size_t i = 0; i < count; ++i)
      args.push_back(make_arg(i, optional_seen, list_seen, depth));
    // Some exclude others, named one way.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      // Only flags and options name an excluded argument, but the one after them that they name
      // may be a positional.
      if (!chance(20) || args[i].form == ArgForm::Positional) continue;
      const auto& ids = choice_lists_.emplace_back(std::vector<std::string_view>{args[i + 1].id});
      args[i].conflicting_ids = ids;
    }
    // The list is handed over once it is full, as adding to the vector later could move its
    // elements.
    command.arg_list = args;
    // This reference is held while the calls below add lists to the same deque; growing a deque at
    // its end leaves references to its elements valid, where a vector's growth would not.
    std::vector<Command>& subs = command_lists_.emplace_back();
    if (depth < 2) {
      const std::size_t below = pick(4);
      subs.reserve(below);
      for (std::size_t i = 0; i < below; ++i) {
        // Each word extends its parent's, as in "tool-1" and "tool-1-0", so no two commands share
        // one.
        subs.push_back(make(depth + 1, keep(std::string{word} + "-" + std::to_string(i))));
      }
    }
    if (!subs.empty() && chance(30)) {
      auto& aliases = alias_lists_.emplace_back();
      aliases.push_back(Alias{keep(std::string{word} + "-alias"), chance(50)});
      subs.front().alias_list = aliases;
    }
    command.subcommand_list = subs;
    command.requires_subcommand = !subs.empty() && chance(30);
    command.shows_help_when_empty = chance(20);
    return command;
  }

  std::mt19937 random_;
  // These deques own what the tree refers to, and must live as long as `root_` is read.
  std::deque<std::string> texts_;
  std::deque<std::vector<Arg>> arg_lists_;
  std::deque<std::vector<Command>> command_lists_;
  std::deque<std::vector<Alias>> alias_lists_;
  std::deque<std::vector<std::string_view>> choice_lists_;
  Command root_;
};

TEST(GrammarTree, EverySoundTreeIsWrittenBackByteForByte) {
  std::size_t sound = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    const RandomTree tree{seed};
    // The drawing does not rule out each fault, so the declaration check decides which trees
    // count; the rest are skipped.
    if (!check_declaration(tree.root()).empty()) continue;
    ++sound;
    const std::string json = grammar_json(tree.root(), "tool");
    EXPECT_EQ(written_again(json), json) << "seed " << seed;
  }
  // Most of the trees made are sound: the property is held to hundreds of shapes.
  EXPECT_GT(sound, 200u) << sound;
}

// A file is held to the rules a table is, with the same message: faults the layout allows
// (a global taken again below, a name the engine gives help) are refused as the check names them.
constexpr Arg kShadowedAbove[] = {flag("verbose").global()};
constexpr Arg kShadowedBelow[] = {flag("verbose")};
constexpr Command kShadowedSubs[] = {command("run").args(kShadowedBelow)};
constexpr Command kShadowed = command("tool").args(kShadowedAbove).subcommands(kShadowedSubs);
constexpr Arg kHelpArgs[] = {flag("help")};
constexpr Command kHelp = command("tool").args(kHelpArgs);
// The third fault is a choice listed twice in one option.
constexpr std::string_view kTwoOptions[] = {"x", "x"};
constexpr Arg kChoiceTwiceArgs[] = {option("mode").choices(kTwoOptions)};
constexpr Command kChoiceTwice = command("tool").args(kChoiceTwiceArgs);

TEST(GrammarTree, AFaultyFileIsRefusedAsItsTreeWouldBe) {
  for (const Command* faulty : {&kShadowed, &kHelp, &kChoiceTwice}) {
    const std::vector<std::string> faults = check_declaration(*faulty);
    // Stops here if the check finds nothing, since `front()` of an empty list is undefined.
    ASSERT_FALSE(faults.empty());
    const auto read = read_grammar_tree(grammar_json(*faulty, "tool"));
    ASSERT_FALSE(read) << faults.front();
    // Of the faults found, the reader reports the first, word for word.
    EXPECT_EQ(read.error(), faults.front());
    // The guard compares nothing it could not read as a tree.
    const auto compared = generate::compare_grammars(grammar_json(*faulty, "tool"),
                                                     kite_tests::one_command_grammar(""));
    ASSERT_FALSE(compared);
    // The reason is the first grammar's fault, passed on unchanged from reading it.
    EXPECT_EQ(compared.error().reason, faults.front());
  }
}

}  // namespace
