// Options and flags by the names real tools give them: a short name alone (ls -1), several
// long and short names (--color and --colour), names after one dash (find -name) or after '+'
// (xterm +vb), short names of any printable character (curl -#), and hidden ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "generate/compat.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/grammar_tree.hpp"

namespace {

using namespace cmdline;

// The flag after a name says whether it is shown. Only --colour is marked, so help lists it as an
// alias and completion offers it, while --colors and -C are still read on the line but appear in
// neither.
constexpr OtherName color_names[] = {{"--colour", true}, {"--colors"}, {"-C"}};
constexpr OtherName all_names[] = {{"-?", true}};
// Help lists the possible values in this order, so reordering them changes the expected help text
// below.
constexpr std::string_view kWhen[] = {"always", "never", "auto"};
// The order of the arguments matters to the tests: outcome() prints values, and help and
// completion list options, by place in this array. An id need not be the name on the line:
// debug_index is typed --debug-index, and "one" only as -1.
constexpr Arg ls_args[] = {
    flag("one").short_form('1').no_long_name().help("One entry a line"),
    flag("all").short_form('a').also_named(all_names),
    option("lines", ValueKind::U32).short_form('n').no_long_name(),
    option("color").choices(kWhen).also_named(color_names),
    flag("progress").short_form('#').no_long_name(),
    flag("colon").short_form(':').no_long_name(),
    flag("debug_index").hidden(),
    positional("file").many(),
};
// The short name for -depth is a capital D because a command that takes -d could not also declare
// -depth: the declaration check refuses a one-dash name that begins with a short name of the same
// command. For the same reason nothing here takes -n or -p.
constexpr Arg find_args[] = {
    option("name").single_dash(),
    option("newer", ValueKind::Path).single_dash(),
    flag("print").single_dash().help("Print each name found"),
    flag("depth").single_dash().short_form('D'),
    positional("start"),
};
// Two pairs of flags share a name and differ by the sign before it. Ids must still tell them
// apart, so the '+' ones are no_vb and no_e with long_name() giving the name typed. The flag -e is
// a short name without a long one, since a single letter declared with single_dash() is refused,
// while a single letter after '+' is accepted.
constexpr Arg term_args[] = {
    flag("vb").single_dash().help("Ring a visual bell"),
    flag("no_vb").long_name("vb").plus_name().help("Ring no visual bell"),
    flag("e").short_form('e').no_long_name(),
    flag("no_e").long_name("e").plus_name(),
    positional("rest").many(),
};
constexpr Command names_commands[] = {
    command("ls").args(ls_args),
    command("find").args(find_args),
    command("term").args(term_args),
};
// This has to be a constant with static storage, because constant_tree takes the root by reference
// as a template argument. The same object is also used to build a tree at run time.
constexpr Command names_root = command("tool").subcommands(names_commands);

// The command reached and each argument given, "id=value"; or the error's reason and word.
std::string outcome(const TreeView& tree, const std::vector<std::string>& args) {
  // The first word stands for the program's own name, as in argv, so rows leave it out and start
  // at the command word.
  std::vector<std::string> words{"tool"};
  words.insert(words.end(), args.begin(), args.end());
  Matches m;
  // A returned value means the line was refused, and an empty one means success with the matches
  // filled in. They are read only after this branch has returned.
  if (auto error = match(tree, words, m)) {
    std::string out = "error " + std::string{name_of(error->reason)};
    // Either part may be empty, so each is added only when present: "error UnknownOption '--one'"
    // has no argument, and "error MissingValue -name <NAME>" has no word.
    if (!error->argument.empty()) out += " " + error->argument;
    if (!error->word.empty()) out.append(" ").append(cmdline::quoted(error->word));
    return out;
  }
  // Level 0 is the root and level 1 the command below it. This relies on each line that matches
  // naming a command, as every row of the table does.
  const CommandMatch& level = m.level(1);
  std::string out{level.command().word};
  // Walking the declared list rather than the words fixes the order of the output. The line "ls
  // -a1n5" gives "one=true all=true lines=5", although -a was typed first.
  for (std::size_t i = 0; i < level.command().arg_list.size(); ++i) {
    // Arguments that were not given on the line are left out of the result, so "ls -1" yields just
    // "ls one=true".
    if (level.at(i).source != ValueSource::Given) continue;
    const Arg& arg = level.command().arg_list[i];
    out.append(" ").append(arg.id).append("=");
    if (arg.form == ArgForm::Flag) {
      out += "true";
    } else if (arg.takes_many) {
      // Each value of a list is followed by a comma, the last one too, so the words "+x" and "+"
      // come out as "rest=+x,+,".
      for (const std::string_view value : level.values(i)) out += std::string{value} + ",";
    } else {
      // The value can be read without a check because an option given without one has already
      // ended in MissingValue above.
      out += std::string{*level.text(i)};
    }
  }
  return out;
}

// One line to parse, without the program name, and the exact text outcome() must give for it.
struct Row {
  std::vector<std::string> args;
  std::string expected;
};

TEST(Names, EachIsReadAsItsDeclarationSays) {
  const Row rows[] = {
      // A short name alone, alone or in a cluster, its value attached or not.
      {{"ls", "-1"}, "ls one=true"},
      {{"ls", "-1a"}, "ls one=true all=true"},
      {{"ls", "-a1n5"}, "ls one=true all=true lines=5"},
      {{"ls", "-n", "5"}, "ls lines=5"},
      {{"ls", "-n=5"}, "ls lines=5"},
      {{"ls", "--one"}, "error UnknownOption '--one'"},
      {{"ls", "--lines", "5"}, "error UnknownOption '--lines'"},
      // Several long and short names, shown in help or not, all the same argument.
      {{"ls", "--color", "never"}, "ls color=never"},
      {{"ls", "--colour=never"}, "ls color=never"},
      {{"ls", "--colors", "auto"}, "ls color=auto"},
      {{"ls", "-C", "auto"}, "ls color=auto"},
      {{"ls", "-Cnever"}, "ls color=never"},
      {{"ls", "-?"}, "ls all=true"},
      {{"ls", "-a?"}, "error GivenTwice --all '-a?'"},
      {{"ls", "--color", "never", "--colour", "auto"},
       "error GivenTwice --color <COLOR> '--colour'"},
      // Short names of printable characters other than letters and digits.
      {{"ls", "-#"}, "ls progress=true"},
      {{"ls", "-#:1"}, "ls one=true progress=true colon=true"},
      {{"ls", "-%"}, "error DashPositional '-%'"},
      // A hidden flag is read as any other.
      {{"ls", "--debug-index", "x"}, "ls debug_index=true file=x,"},
      // Names after one dash, with the value after '=' or in the next word; "--name" is no
      // name of theirs.
      {{"find", ".", "-name", "*.c", "-newer", "ref", "-print"},
       "find name=*.c newer=ref print=true start=."},
      {{"find", "-name=x", "."}, "find name=x start=."},
      {{"find", "-D", "-depth", "."}, "error GivenTwice -depth '-depth'"},
      {{"find", "-DD"}, "error GivenTwice -depth '-DD'"},
      {{"find", "--name", "x"}, "error UnknownOption '--name'"},
      {{"find", "-nam", "x"}, "error DashPositional '-nam'"},
      {{"find", "-print=yes"}, "error ValueForFlag -print 'yes'"},
      {{"find", "-name"}, "error MissingValue -name <NAME>"},
      // Names after '+' beside the same after one dash; a word of '+' that names nothing is a
      // value as before.
      {{"term", "-vb"}, "term vb=true"},
      {{"term", "+vb"}, "term no_vb=true"},
      {{"term", "-e", "+e", "+x", "+"}, "term e=true no_e=true rest=+x,+,"},
      {{"term", "--", "+vb"}, "term rest=+vb,"},
  };
  // The index built while compiling and the one built at run time read alike.
  const Tree built{names_root};
  // Each row runs through both indexes, so a difference between them shows as one of the two
  // expectations failing. The last word of the row is printed to tell which row it was; args must
  // therefore never be empty, since back() is called on it.
  for (const Row& row : rows) {
    EXPECT_EQ(outcome(constant_tree<names_root>, row.args), row.expected) << row.args.back();
    EXPECT_EQ(outcome(built.view(), row.args), row.expected) << row.args.back();
  }
}

TEST(Names, HelpShowsEachAsItIsGivenAndLeavesHiddenOnesOut) {
  // Other names shown beside the argument's help, the hidden flag and unshown names nowhere.
  EXPECT_EQ(help_text(names_root, "tool", std::vector<std::string>{"ls"}),
            "Usage: tool ls [OPTIONS] [FILE]...\n"
            "\n"
            "Arguments:\n"
            "  [FILE]...\n"
            "\n"
            "Options:\n"
            "  -1                   One entry a line\n"
            "  -a, --all            [aliases: -?]\n"
            "  -n <LINES>\n"
            "      --color <COLOR>  [aliases: --colour] [possible values: always, never, auto]\n"
            "  -#\n"
            "  -:\n"
            "  -h, --help           Print help\n");
  const std::string find = help_text(names_root, "tool", std::vector<std::string>{"find"});
  // The leading newline and six spaces pin the column: a name after one dash lines up where long
  // names stand, past the room a short name such as "-D, " would take.
  EXPECT_NE(find.find("\n      -name <NAME>"), std::string::npos) << find;
  EXPECT_NE(find.find("\n  -D, -depth"), std::string::npos) << find;
  const std::string term = help_text(names_root, "tool", std::vector<std::string>{"term"});
  // The two spaces after +vb stand before its help text. The flags -e and +e have no help, so the
  // next two checks expect the line to end right after the name.
  EXPECT_NE(term.find("\n      +vb  "), std::string::npos) << term;
  EXPECT_NE(term.find("\n  -e\n"), std::string::npos) << term;
  EXPECT_NE(term.find("\n      +e\n"), std::string::npos) << term;
}

// The words completion offers where an option could stand on `command`.
std::vector<std::string> offered(std::string command, std::string typed) {
  // The words are the program, the command and the word being typed, which is why 2 is passed
  // below as the index of the word to complete.
  const std::vector<std::string> words{"tool", std::move(command), std::move(typed)};
  std::vector<std::string> out;
  for (const Candidate& candidate : complete(names_root, words, 2)) out.push_back(candidate.word);
  return out;
}

TEST(Names, CompletionOffersEachNameAsGivenButHiddenOnesAndUnshownNames) {
  // The whole list is compared, so order counts: arguments as declared, each with its long name,
  // then its short one, then its shown other names, and help at the end. Names that do not exist,
  // such as --one and --lines, must not turn up either.
  EXPECT_EQ(offered("ls", "-"),
            (std::vector<std::string>{"-1", "--all", "-a", "-?", "-n", "--color", "--colour", "-#",
                                      "-:", "--help", "-h"}));
  // The hidden --debug-index is the one name of ls that begins with --d, so nothing may be
  // offered.
  EXPECT_EQ(offered("ls", "--d"), std::vector<std::string>{});
  // A single dash and a letter completes to whole one-dash names, not just to short ones.
  EXPECT_EQ(offered("find", "-n"), (std::vector<std::string>{"-name", "-newer"}));
  EXPECT_EQ(offered("term", "+"), (std::vector<std::string>{"+vb", "+e"}));
}

TEST(Names, PagesAndTheReferenceNameEachAsGivenAndLeaveHiddenOnesOut) {
  // It stays empty if no page has the expected file name. The first search below then fails, so
  // the later check that "debug" is absent cannot pass merely because there was no page.
  std::string ls_page;
  for (const generate::ManualPage& page : generate::manual_pages(names_root, "tool", "2027")) {
    if (page.file_name == "tool-ls.1") ls_page = page.text;
  }
  // Backslashes are doubled for C++, so the page itself holds \fB\-1\fR: bold on, an escaped
  // hyphen, the name, then the font set back to roman. The line after .TP is the entry's tag.
  EXPECT_NE(ls_page.find(".TP\n\\fB\\-1\\fR\n"), std::string::npos) << ls_page;
  EXPECT_NE(ls_page.find("\\fB\\-a\\fR, \\fB\\-\\-all\\fR, \\fB\\-?\\fR\n"), std::string::npos)
      << ls_page;
  EXPECT_EQ(ls_page.find("debug"), std::string::npos) << ls_page;
  const std::string reference = generate::markdown_reference(names_root, "tool");
  EXPECT_NE(reference.find("| `-1` |"), std::string::npos) << reference;
  // The bar that closes the cell is part of the search, so the test also fails if the unshown
  // --colors or -C were added after --colour.
  EXPECT_NE(reference.find("| `--color <COLOR>`, `--colour` |"), std::string::npos) << reference;
  EXPECT_NE(reference.find("| `-name <NAME>` |"), std::string::npos) << reference;
  EXPECT_EQ(reference.find("debug"), std::string::npos) << reference;
}

TEST(Names, TheGrammarCarriesThemAndReadsBackToTheSameTree) {
  const std::string json = generate::grammar_json(names_root, "tool");
  // An option without a long name is written with null, not with a name made from its id. Names
  // that do exist keep their sign in the text, so -name, +vb and --colour stay distinct when read
  // back.
  EXPECT_NE(json.find(R"("long": null,)"), std::string::npos);
  EXPECT_NE(json.find(R"("long": "-name",)"), std::string::npos);
  EXPECT_NE(json.find(R"("long": "+vb",)"), std::string::npos);
  EXPECT_NE(json.find(R"("short": "-#",)"), std::string::npos);
  EXPECT_NE(json.find(R"("name": "--colour")"), std::string::npos);
  EXPECT_NE(json.find(R"("hidden": true)"), std::string::npos);
  // The result holds either a tree or an error text, so the assertion has to stop the test before
  // the tree is used.
  const auto tree = generate::read_grammar_tree(json);
  ASSERT_TRUE(tree.has_value()) << tree.error();
  // Comparing the text written from the tree read back covers every field the grammar carries at
  // once: anything the reader dropped or changed would show as a difference.
  EXPECT_EQ(generate::grammar_json(tree->root(), "tool"), json);
  // The tree read back reads lines as the declared one does.
  Matches m;
  // The line uses the unshown -C and the nameless -1 on purpose, as these depend on names beyond
  // the plain long one surviving the round trip. Only acceptance is checked, not the values.
  const std::vector<std::string> words{"tool", "ls", "-C", "never", "-1"};
  EXPECT_FALSE(match(tree->root(), words, m).has_value());
}

// What the guard says of a name added, removed, moved and of an option hidden.
constexpr OtherName colour_only[] = {{"--colour", true}};
constexpr OtherName c_only[] = {{"-C"}};
constexpr Arg before_args[] = {option("color").also_named(colour_only), flag("debug"),
                               flag("crash")};
// Against the list before, --colour moves from color to crash, color gains -C, and debug becomes
// hidden. The move must be reported, since the old spelling now sets a different argument.
constexpr Arg after_args[] = {option("color").also_named(c_only), flag("debug").hidden(),
                              flag("crash").also_named(colour_only)};
constexpr Command before_root = command("tool").args(before_args);
constexpr Command after_root = command("tool").args(after_args);

TEST(Names, TheGuardNamesEachChangeWithItsSeverity) {
  // The older grammar is the first argument and the newer the second. Swapped, a removed name
  // would count as an added one and the severities would be wrong.
  const auto changes = generate::compare_grammars(generate::grammar_json(before_root, "tool"),
                                                  generate::grammar_json(after_root, "tool"));
  ASSERT_TRUE(changes.has_value());
  std::vector<std::string> seen;
  for (const generate::GrammarChange& change : *changes) {
    seen.push_back(std::string{generate::name_of(change.code)} + " " + change.argument + " " +
                   (change.breaking() ? "breaking" : "compatible"));
  }
  // The comparison is exact, so it pins the order too: by argument, and for color the removal
  // before the addition. The moved --colour gives two entries, a breaking one where it was lost
  // and a compatible one where it was gained.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "name-removed --color breaking",
                      "name-added --color compatible",
                      "argument-hidden-changed --debug compatible",
                      "name-added --crash compatible",
                  }));
}

// The built-in --version is the root's, where a version is declared: a command below may take
// --version and -V as an option of its own (pip install --version 1.2, npm's --version X).
constexpr Arg pin_args[] = {option("version").short_form('V'), positional("package")};
constexpr Command pin_commands[] = {command("pin").args(pin_args)};
// The version is declared on the root alone, which is what makes --version built in there and
// leaves the name free for pin.
constexpr Command versioned_root = command("tool").version("1.0").subcommands(pin_commands);

TEST(Names, VersionBelowTheRootIsAnOrdinaryOption) {
  // The words are taken by value so the program name can be put in front without touching the
  // caller's list.
  const auto given = [](std::vector<std::string> words) {
    words.insert(words.begin(), "tool");
    Matches m;
    // A request for the version comes back through the same channel as an error, with its own
    // reason. The returned text therefore tells the two readings apart: "1.2" when pin took the
    // option, "VersionRequested" when the root did.
    if (const auto error = match(constant_tree<versioned_root>, words, m)) {
      return std::string{name_of(error->reason)};
    }
    // Index 0 is the version option, the first entry of pin_args; putting another argument before
    // it would make this read the wrong one.
    return std::string{*m.level(1).text(0)};
  };
  EXPECT_EQ(given({"pin", "--version", "1.2", "x"}), "1.2");
  EXPECT_EQ(given({"pin", "-V1.2", "x"}), "1.2");
  EXPECT_EQ(given({"--version"}), "VersionRequested");
  EXPECT_EQ(given({"-V"}), "VersionRequested");
}

namespace faults {
// Each set below is built to break a single rule, because the test expects exactly one fault from
// each. The arrays are named constants since the commands made from them refer to them rather than
// hold their own arguments.
constexpr Arg nameless[] = {flag("quiet").no_long_name()};
// Other names are written with their dashes, as on the line, so a bare word is refused.
constexpr OtherName bad_other[] = {{"colour"}};
constexpr Arg bad_other_args[] = {flag("color").also_named(bad_other)};
// By its length this could pass for a short name, a dash and one character, but '-' is the one
// printable character a short name may not be.
constexpr OtherName dash_dash_short[] = {{"--"}};
constexpr Arg dash_dash_args[] = {flag("color").also_named(dash_dash_short)};
constexpr OtherName twice[] = {{"--colour"}, {"--colour"}};
constexpr Arg twice_args[] = {flag("color").also_named(twice)};
// The clash is between an added name and another flag's own long name. The fault names "all", the
// flag declared first, not the one that added the name.
constexpr OtherName taken_other[] = {{"--all"}};
constexpr Arg taken_args[] = {flag("all"), flag("color").also_named(taken_other)};
constexpr OtherName short_taken[] = {{"-a"}};
constexpr Arg short_taken_args[] = {flag("all").short_form('a'),
                                    flag("any").also_named(short_taken)};
constexpr OtherName help_other[] = {{"-h"}};
constexpr Arg help_args[] = {flag("hold").also_named(help_other)};
// With both declared, -name could also be read as the short -n followed by more letters, so the
// pair is refused.
constexpr Arg reads_as_short[] = {flag("name").single_dash(), flag("no").short_form('n')};
// The same clash inside one flag: -n and -name both belong to "no". The fault ends in "name", the
// name at issue, not the flag's id.
constexpr OtherName dash_other[] = {{"-name"}};
constexpr Arg other_reads_as_short[] = {flag("no").short_form('n').also_named(dash_other)};
// Written -x, this would look just like a short name, so it is refused under the rule for long
// names.
constexpr Arg one_letter_dash[] = {flag("x").single_dash()};
constexpr Arg help_dash[] = {flag("help_me").single_dash()};
constexpr Arg dash_and_long[] = {flag("name").single_dash(), flag("nom").long_name("name")};
// The flag is global, so its -n is also taken by the run command below, where it collides with
// -name. The fault is therefore reported at "tool run", not at the root.
constexpr Arg global_n[] = {flag("now").short_form('n').global()};
constexpr Arg below_dash[] = {flag("name").single_dash()};
constexpr Command below[] = {command("run").args(below_dash)};
constexpr Arg named_positional[] = {positional("file").single_dash()};
constexpr Command named_positional_root = command("tool").args(named_positional);
constexpr Command nameless_root = command("tool").args(nameless);
constexpr Command bad_other_root = command("tool").args(bad_other_args);
constexpr Command dash_dash_root = command("tool").args(dash_dash_args);
constexpr Command twice_root = command("tool").args(twice_args);
constexpr Command taken_root = command("tool").args(taken_args);
constexpr Command short_taken_root = command("tool").args(short_taken_args);
constexpr Command help_root = command("tool").args(help_args);
constexpr Command reads_as_short_root = command("tool").args(reads_as_short);
constexpr Command other_reads_as_short_root = command("tool").args(other_reads_as_short);
constexpr Command one_letter_dash_root = command("tool").args(one_letter_dash);
constexpr Command help_dash_root = command("tool").args(help_dash);
constexpr Command dash_and_long_root = command("tool").args(dash_and_long);
constexpr Command global_below_root = command("tool").args(global_n).subcommands(below);
}  // namespace faults

TEST(Names, TheCheckRefusesWhatTheyMakePossibleAtCompileAndRunTime) {
  struct Case {
    // A reference is enough here, since every root is a namespace constant that outlives the
    // table.
    const Command& root;
    // Holds what first_declaration_fault() says, copied into a string while the temporary it
    // returns still exists.
    std::string compiled;
    std::string expected;
  };
  using namespace faults;
  const Case cases[] = {
      {nameless_root, std::string{first_declaration_fault(nameless_root).view()},
       "tool: has no long name (no_long_name()) and no short name either: quiet"},
      {named_positional_root, std::string{first_declaration_fault(named_positional_root).view()},
       "tool: a positional given an option's name (a positional is filled by its place): file"},
      {bad_other_root, std::string{first_declaration_fault(bad_other_root).view()},
       "tool: another name (also_named()) written otherwise than a name is on the line: "
       "'--long', '-s' (any printable character but '-'), '-long' or '+long': colour"},
      {dash_dash_root, std::string{first_declaration_fault(dash_dash_root).view()},
       "tool: another name (also_named()) written otherwise than a name is on the line: "
       "'--long', '-s' (any printable character but '-'), '-long' or '+long': --"},
      {twice_root, std::string{first_declaration_fault(twice_root).view()},
       "tool: a name that two options or flags take, or one twice: color"},
      {taken_root, std::string{first_declaration_fault(taken_root).view()},
       "tool: a name that two options or flags take, or one twice: all"},
      {short_taken_root, std::string{first_declaration_fault(short_taken_root).view()},
       "tool: a name that two options or flags take, or one twice: all"},
      {help_root, std::string{first_declaration_fault(help_root).view()},
       "tool: takes a name the engine gives help or the version (-h, --help, -V, --version): "
       "hold"},
      {reads_as_short_root, std::string{first_declaration_fault(reads_as_short_root).view()},
       "tool: a name after one dash that begins with a short name the command takes (it would "
       "read as that short option too): name"},
      {other_reads_as_short_root,
       std::string{first_declaration_fault(other_reads_as_short_root).view()},
       "tool: a name after one dash that begins with a short name the command takes (it would "
       "read as that short option too): name"},
      {one_letter_dash_root, std::string{first_declaration_fault(one_letter_dash_root).view()},
       "tool: a long name that holds a blank, control character or '=', is not UTF-8 or begins "
       "with '-': x"},
      // -h is help's short name: "-help_me" would read as it.
      {help_dash_root, std::string{first_declaration_fault(help_dash_root).view()},
       "tool: a name after one dash that begins with a short name the command takes (it would "
       "read as that short option too): help_me"},
      {global_below_root, std::string{first_declaration_fault(global_below_root).view()},
       "tool run: a name after one dash that begins with a short name the command takes (it "
       "would read as that short option too): name"},
  };
  for (const Case& c : cases) {
    // Three ways to the same answer must agree word for word: the full check, the first fault
    // alone, and the faults a Tree keeps when built from the command. Comparing with a list of one
    // also proves that a single mistake does not bring a second message with it.
    EXPECT_EQ(check_declaration(c.root), std::vector<std::string>{c.expected});
    EXPECT_EQ(c.compiled, c.expected);
    EXPECT_EQ(Tree{c.root}.faults(), std::vector<std::string>{c.expected});
  }
  // "-name" and "--name" are two names: both may be declared.
  EXPECT_TRUE(check_declaration(dash_and_long_root).empty());
}

}  // namespace
