// Help laid out for reading: a value name of one's own, headings that group options and
// commands, and a name too wide for the name column putting its own description below; the
// manual pages, the reference and the grammar keep the same groups and names.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/style.hpp"
#include "generate/compat.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/grammar_tree.hpp"
#include "generate/tool_schema.hpp"

namespace {

using namespace cmdline;

constexpr std::string_view kLevels[] = {"fast", "full"};
constexpr Arg kCreateArgs[] = {
    positional("source", ValueKind::Path).required().value_name("DIR").help("What to back up"),
    option("checkpoint_interval", ValueKind::U32)
        .value_name("N")
        .between(1u, 60u)
        .defaults_to("5")
        .help("Minutes between checkpoints"),
    option("repo").short_form('r').env("STOW_REPO").help("Where backups go"),
    option("report_format").heading("Output").choices(kLevels).help("How the report is written"),
    flag("quiet").short_form('q').heading("Output").help("Say nothing"),
    option("exclude_if_present_in_parent_directory")
        .heading("Filters")
        .help("Skip each folder whose parent holds a file of this name"),
    option("exclude").short_form('x').many().heading("Filters").help("A pattern to skip"),
    flag("verbose").short_form('v').counted().heading("Output").help("Say more"),
    option("level", ValueKind::I32).at_least(-5).help("How hard to compress"),
};
constexpr Command kStowCommands[] = {
    command("create").args(kCreateArgs).about("Make a backup"),
    command("gc").heading("Ancillary commands").about("Drop chunks no backup refers to"),
    command("restore").about("Bring a backup back"),
    command("benchmark-the-machine-in-depth").heading("Ancillary commands").about("Time the disks"),
    command("debug").hidden().heading("Ancillary commands"),
};
constexpr Command kStow = command("stow").version("1.0").subcommands(kStowCommands);
static_assert(first_declaration_fault(kStow).size == 0);

const Command* const kCreatePath[] = {&kStow, &kStowCommands[0]};

std::string create_help(std::size_t width) {
  return help_text(CommandPath{"stow", kCreatePath}, Style{width, false});
}

// The part of `help` from the line "`title`:" to the blank line after it.
std::string section_of(const std::string& help, const std::string& title) {
  const std::size_t start = help.find("\n" + title + ":\n");
  if (start == std::string::npos) return {};
  const std::size_t end = help.find("\n\n", start + 1);
  return help.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

TEST(HelpLayout, HeadingsGroupCommandsAndOptionsInTheOrderTheyFirstAppear) {
  const Command* root[] = {&kStow};
  // The commands of no heading under "Commands:", then each heading; a hidden one is in none.
  EXPECT_EQ(help_text(CommandPath{"stow", root}),
            "Usage: stow [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  create   Make a backup\n"
            "  restore  Bring a backup back\n"
            "\n"
            "Ancillary commands:\n"
            "  gc                              Drop chunks no backup refers to\n"
            "  benchmark-the-machine-in-depth  Time the disks\n"
            "\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
  // Options of no heading (and the built-in ones) under "Options:"; "Output" before "Filters"
  // as its first option comes first, --verbose joining it from further down; each section has
  // a column of its own. A bound shows as a range, the kind's own limit for one not declared.
  EXPECT_EQ(create_help(0),
            "Make a backup\n"
            "\n"
            "Usage: stow create [OPTIONS] <DIR>\n"
            "\n"
            "Arguments:\n"
            "  <DIR>  What to back up\n"
            "\n"
            "Options:\n"
            "      --checkpoint-interval <N>  Minutes between checkpoints [default: 5] [range: "
            "1..60]\n"
            "  -r, --repo <REPO>              Where backups go [env: STOW_REPO]\n"
            "      --level <LEVEL>            How hard to compress [range: -5..2147483647]\n"
            "  -h, --help                     Print help\n"
            "\n"
            "Output:\n"
            "      --report-format <REPORT_FORMAT>  How the report is written [possible values: "
            "fast, full]\n"
            "  -q, --quiet                          Say nothing\n"
            "  -v, --verbose...                     Say more\n"
            "\n"
            "Filters:\n"
            "      --exclude-if-present-in-parent-directory "
            "<EXCLUDE_IF_PRESENT_IN_PARENT_DIRECTORY>  Skip each folder whose parent holds a file "
            "of this name\n"
            "  -x, --exclude <EXCLUDE>...                                                        "
            "     A pattern to skip\n");
}

TEST(HelpLayout, ANameWiderThanTheNameColumnPutsItsOwnDescriptionBelow) {
  struct Case {
    std::size_t width;
    std::string filters;  // the section of the long name
  };
  const Case cases[] = {
      // 40 columns for names at 60 and 80: the long one goes below, under the column its
      // neighbour sets, and its neighbour keeps its description beside it.
      {60,
       "Filters:\n"
       "      --exclude-if-present-in-parent-directory\n"
       "      <EXCLUDE_IF_PRESENT_IN_PARENT_DIRECTORY>\n"
       "                              Skip each folder whose parent\n"
       "                              holds a file of this name\n"
       "  -x, --exclude <EXCLUDE>...  A pattern to skip\n"},
      {80,
       "Filters:\n"
       "      --exclude-if-present-in-parent-directory\n"
       "      <EXCLUDE_IF_PRESENT_IN_PARENT_DIRECTORY>\n"
       "                              Skip each folder whose parent holds a file of this\n"
       "                              name\n"
       "  -x, --exclude <EXCLUDE>...  A pattern to skip\n"},
      // 48 at 120 (40%): its names stand on one line, their description on the next.
      {120,
       "Filters:\n"
       "      --exclude-if-present-in-parent-directory <EXCLUDE_IF_PRESENT_IN_PARENT_DIRECTORY>\n"
       "                              Skip each folder whose parent holds a file of this name\n"
       "  -x, --exclude <EXCLUDE>...  A pattern to skip\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.width);
    const std::string help = create_help(row.width);
    EXPECT_EQ(section_of(help, "Filters"), row.filters) << help;
    std::istringstream lines{help};
    for (std::string line; std::getline(lines, line);) EXPECT_LE(display_width(line), row.width);
    // The other sections, of names that fit, are laid out as ever: beside, at their own column.
    EXPECT_NE(section_of(help, "Output").find("  -q, --quiet                          Say nothing"),
              std::string::npos)
        << help;
  }
  // Names of up to 40 columns stay beside their descriptions at 60 too, where they are more
  // than 40% of the width: the rule leaves a section alone that fits as it always did.
  constexpr static Arg kFitting[] = {
      option("message_file").help("A file whose text is the body"),
      flag("x").short_form('x').help("Extra"),
  };
  constexpr static Command kFittingCommand = command("tool").args(kFitting);
  const Command* chain[] = {&kFittingCommand};
  EXPECT_EQ(section_of(help_text(CommandPath{"tool", chain}, Style{60, false}), "Options"),
            "Options:\n"
            "      --message-file <MESSAGE_FILE>  A file whose text is\n"
            "                                     the body\n"
            "  -x, --x                            Extra\n"
            "  -h, --help                         Print help\n");
}

TEST(HelpLayout, AValueNameOfOnesOwnIsShownWhereverTheValueIs) {
  const CommandPath path{"stow", kCreatePath};
  EXPECT_EQ(usage_line(path), "stow create [OPTIONS] <DIR>");
  EXPECT_NE(create_help(0).find("      --checkpoint-interval <N>  "), std::string::npos);
  // A refusal names the option by it.
  const std::vector<std::string> words{"stow", "create", "--checkpoint-interval", "99", "d"};
  Matches matches;
  const auto error = match(kStow, words, matches);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("'--checkpoint-interval <N>'"), std::string::npos)
      << error->message;
  // The manual page, the reference, the grammar and the tool schema name it the same.
  const auto pages = generate::manual_pages(kStow, "stow", "2026-12-16");
  const auto page = std::find_if(pages.begin(), pages.end(),
                                 [](const auto& p) { return p.file_name == "stow-create.1"; });
  ASSERT_NE(page, pages.end());
  EXPECT_NE(page->text.find("\\fB\\-\\-checkpoint\\-interval\\fR \\fI<N>\\fR"), std::string::npos)
      << page->text;
  EXPECT_NE(page->text.find(".SH ARGUMENTS\n.TP\n.I <DIR>\n"), std::string::npos) << page->text;
  EXPECT_NE(generate::markdown_reference(kStow, "stow").find("| `--checkpoint-interval <N>` |"),
            std::string::npos);
  const std::string grammar = generate::grammar_json(kStow, "stow");
  EXPECT_NE(grammar.find(R"("value_name": "N")"), std::string::npos);
  EXPECT_NE(grammar.find(R"("value_name": "DIR")"), std::string::npos);
  // A tool schema describes an argument without help by its name as messages give it.
  constexpr static Arg kUndescribed[] = {option("checkpoint_interval").value_name("N")};
  constexpr static Command kTool = command("tool").args(kUndescribed);
  const auto tools = generate::tools_of(kTool);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_NE(generate::input_schema(tools[0]).find("--checkpoint-interval <N> of `tool`"),
            std::string::npos)
      << generate::input_schema(tools[0]);
}

TEST(HelpLayout, ManualPagesAndTheReferenceKeepTheHeadings) {
  const auto pages = generate::manual_pages(kStow, "stow", "2026-12-16");
  const auto page_named = [&](std::string_view name) {
    const auto page = std::find_if(pages.begin(), pages.end(),
                                   [&](const auto& p) { return p.file_name == name; });
    return page == pages.end() ? std::string{} : page->text;
  };
  // Options of no heading, then a subsection for each heading in the order help has them.
  const std::string create = page_named("stow-create.1");
  const std::size_t options = create.find(".SH OPTIONS\n");
  const std::size_t help = create.find("\\fB\\-h\\fR, \\fB\\-\\-help\\fR");
  const std::size_t output = create.find(".SS Output\n.TP\n\\fB\\-\\-report\\-format\\fR");
  const std::size_t verbose = create.find("\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR");
  const std::size_t filters = create.find(".SS Filters\n.TP\n");
  const std::size_t environment = create.find(".SH ENVIRONMENT\n");
  ASSERT_NE(environment, std::string::npos) << create;
  EXPECT_TRUE(options < help && help < output && output < verbose && verbose < filters &&
              filters < environment)
      << create;
  const std::string root = page_named("stow.1");
  EXPECT_NE(root.find(".SH COMMANDS\n.TP\n.B create\n"), std::string::npos) << root;
  const std::size_t restore = root.find(".B restore\n");
  const std::size_t ancillary = root.find(".SS Ancillary commands\n.TP\n.B gc\n");
  EXPECT_TRUE(restore != std::string::npos && ancillary != std::string::npos && restore < ancillary)
      << root;
  EXPECT_EQ(root.find(".B debug"), std::string::npos) << root;
  const std::string reference = generate::markdown_reference(kStow, "stow");
  EXPECT_NE(reference.find("**Ancillary commands**\n\n| Command | Description |\n|---|---|\n"
                           "| `gc` |"),
            std::string::npos)
      << reference;
  EXPECT_NE(reference.find("**Output**\n\n| Option | Default | Excludes | Description |\n"
                           "|---|---|---|---|\n| `--report-format <REPORT_FORMAT>` |"),
            std::string::npos)
      << reference;
}

TEST(HelpLayout, TheGrammarCarriesHeadingsAndValueNamesAndTheGuardCallsAMoveCompatible) {
  const std::string grammar = generate::grammar_json(kStow, "stow");
  EXPECT_NE(grammar.find(R"("heading": "Ancillary commands")"), std::string::npos);
  EXPECT_NE(grammar.find(R"("heading": "Output")"), std::string::npos);
  // Read back, the tree shows the same help and writes the same grammar.
  const auto tree = generate::read_grammar_tree(grammar);
  ASSERT_TRUE(tree) << tree.error();
  EXPECT_EQ(generate::grammar_json(tree->root(), "stow"), grammar);
  const Command* read_path[] = {&tree->root(), &tree->root().subcommand_list[0]};
  for (const std::size_t width : {std::size_t{0}, std::size_t{60}, std::size_t{120}}) {
    EXPECT_EQ(help_text(CommandPath{"stow", read_path}, Style{width, false}), create_help(width));
  }
  // An empty heading is not one the writer makes.
  std::string empty = grammar;
  empty.replace(empty.find(R"("heading": "Output")"), 19, R"("heading": "")");
  EXPECT_FALSE(generate::read_grammar_tree(empty));
  // Moving an option or a command to another heading changes no line that works.
  std::string moved = grammar;
  moved.replace(moved.find(R"("heading": "Ancillary commands")"), 31, R"("heading": "Upkeep")");
  const auto changes = generate::compare_grammars(grammar, moved);
  ASSERT_TRUE(changes) << changes.error().reason;
  ASSERT_FALSE(changes->empty());
  for (const generate::GrammarChange& change : *changes) {
    EXPECT_EQ(generate::name_of(change.code), "heading-changed") << change;
    EXPECT_FALSE(change.breaking()) << change;
  }
}

}  // namespace
