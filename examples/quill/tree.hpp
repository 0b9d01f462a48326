// The command line of quill, a made-up tool that keeps notes in plain text files: a program of
// our own on the engine, declared as constant tables, leaves first. It shows every kind of
// argument the engine has: single values of each kind, a list that takes the rest of the line and
// one that stops at an option word, an option given many times, a counted flag, choices, a long
// name other than the id, and a global option; a value that may be left out, one given attached
// only, several values each time, every word up to the next option, values split at a comma, a
// repeat the last of which wins, a most number of times; a command that takes its positional or
// a subcommand, one whose first positional ends option reading, and external commands.
#pragma once

#include <string_view>

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/unit_kinds.hpp"
#include "sources.hpp"

namespace quill {

using cmdline::Alias;
using cmdline::Arg;
using cmdline::command;
using cmdline::Command;
using cmdline::flag;
using cmdline::kAnyCount;
using cmdline::option;
using cmdline::positional;
using cmdline::ValueKind;

// --- quill write TITLE [BODY]...: the wide command.
constexpr cmdline::OtherName kColourName[] = {{"--colour", true}};
constexpr std::string_view kExcludesDraft[] = {"draft"};
constexpr std::string_view kExcludesVerbose[] = {"verbose"};
constexpr std::string_view kExcludesEditor[] = {"editor"};
// In the order of the enum that reads them (records.hpp).
constexpr std::string_view kFormats[] = {"markdown", "plain", "org"};
constexpr Arg kWriteArgs[] = {
    positional("title").required().help("The note's title"),
    // Takes every word after the title, options included; many() (a list that stops at an
    // option word) would let options follow the body, but would read "-v" in a body as --verbose.
    positional("body").rest().help("The note's text, when not written in an editor"),
    option("book")
        .short_form('b')
        .defaults_to("inbox")
        .env("QUILL_BOOK")
        .completed_by(notebooks)
        .help("The notebook to write in"),
    option("tag").short_form('t').many().split_at(',').completed_by(tags).help(
        "A tag to file the note under; give it again, or several at once, for more"),
    option("format").choices(kFormats).defaults_to("markdown").help("How the note is written"),
    option("priority", ValueKind::U32)
        .between(1u, 5u)
        .defaults_to("3")
        .help("From 1 (highest) to 5"),
    option("weight", ValueKind::F64).between(0.0, 1.0).help("How much the note counts in lists"),
    option("template", ValueKind::Path).help("A file whose text the note starts from"),
    option("editor").help("The editor to write the note in"),
    option("from_file", ValueKind::Path)
        .help("Take the note's text from a file")
        .conflicts_with(kExcludesEditor),
    option("remind_in", cmdline::kDuration).help("How long until a reminder: 90s, 5m, 1h30m"),
    option("wrap", ValueKind::U32)
        .defaults_to("80")
        .help("Column to wrap the text at; 0 never wraps"),
    flag("draft").help("Keep the note as a draft"),
    flag("publish")
        .help("Publish the note to the notebook's readers")
        .conflicts_with(kExcludesDraft),
    // Counted: -vv says more than -v.
    flag("verbose").short_form('v').counted().given_at_most(3).help("Say what is done"),
    flag("quiet").short_form('q').help("Say nothing").conflicts_with(kExcludesVerbose),
    flag("dry_run").short_form('n').help("Show the note, and write nothing"),
    option("author").help("Who wrote the note, when not you"),
    option("language").defaults_to("en").help("The note's language, for spelling"),
    option("summary").help("One line about the note, shown in lists"),
    option("due").help("A day the note is due (YYYY-MM-DD)"),
    option("location").help("Where the note was written"),
    option("link").help("An address the note refers to"),
    // Alone it means auto; "--color never" leaves "never" to the body, as ls reads it. Also
    // spelled --colour, which help shows beside it.
    option("color")
        .optional_value("auto")
        .also_named(kColourName)
        .help("When to mark the note in colour in lists: auto, always or never"),
    option("icon").help("An emoji shown beside the title"),
    option("share_with").help("Someone who may read this note alone"),
    option("timezone").defaults_to("UTC").help("The zone the due day and reminder are in"),
    option("expire_days", ValueKind::U32).help("Days until the note is archived by itself"),
    option("max_size", cmdline::kSize).help("The size the note may not grow past: 10K, 4MiB, 1G"),
    option("word_limit", ValueKind::U32).help("Words the body may not grow past"),
    option("indent", ValueKind::U32).defaults_to("0").help("Blanks before each line of the body"),
    option("attach", ValueKind::Path).help("A file to keep with the note"),
    option("output", ValueKind::Path).short_form('o').help("Write the note here instead"),
    option("backup_dir", ValueKind::Path).help("Keep the note's previous text here"),
    option("key_file", ValueKind::Path).help("The key to encrypt the note with"),
    option("mood").help("How you felt, for a journal"),
    option("source_url").help("Where the note's text was taken from"),
    flag("pin").help("Keep the note at the top of its notebook"),
    flag("encrypt").help("Encrypt the note"),
    flag("sign").help("Sign the note"),
    flag("lock").help("Refuse later edits"),
    // Negatable: --index puts the note in the search index, --no-index leaves it out.
    flag("index").negatable().help("Put the note in the search index, or leave it out"),
    flag("no_sync").help("Keep the note on this machine"),
    flag("open").short_form('e').help("Open the note in the editor after writing it"),
    flag("force").short_form('f').help("Write over a note of the same title"),
    flag("checksum").help("Keep a checksum of the note beside it"),
    flag("title_case").help("Write the title in title case"),
    // Read by its id, written as the phrase mail uses.
    option("reply_to").long_name("in-reply-to").help("The title of the note this one answers"),
    // For maintainers: read, but in no help, page or completion.
    flag("debug_index").hidden().help("Print the index entries the note makes"),
};

// --- quill find QUERY
constexpr Alias kFindAliases[] = {{"search", true}, {"f"}};
constexpr std::string_view kExcludesRegex[] = {"regex"};
constexpr Arg kFindArgs[] = {
    positional("query").help("What to look for"),
    // Named after one dash, as find names its tests.
    option("name").single_dash().help("Only notes whose title matches this pattern"),
    option("newer", ValueKind::Path).single_dash().help("Only notes changed after this file"),
    option("book").short_form('b').completed_by(notebooks).help("Look in this notebook only"),
    // The last one wins, so a shell alias can set a limit that a user then overrides.
    option("limit", ValueKind::U32)
        .defaults_to("20")
        .last_one_wins()
        .help("At most this many notes"),
    option("since").help("Only notes written since this day (YYYY-MM-DD)"),
    flag("regex").short_form('r').help("Read the query as a regular expression"),
    flag("whole_word")
        .short_form('w')
        .help("Match whole words only")
        .conflicts_with(kExcludesRegex),
    flag("ignore_case").short_form('i').help("Match letters in either case"),
};

// --- quill book create|archive|share ...: three levels down.
constexpr Arg kCreateArgs[] = {
    positional("name").required().help("The notebook's name"),
    option("description").help("What the notebook is for"),
    option("folder", ValueKind::Path).help("Where its files live, when not in the notes folder"),
};
// Several notebooks at once; options may stand among them ("archive old -f older").
constexpr Arg kArchiveArgs[] = {
    positional("name").required().many().completed_by(notebooks).help("The notebooks to archive"),
    flag("force").short_form('f').help("Archive it even with drafts in it"),
};
constexpr Arg kGrantArgs[] = {
    positional("book").required().completed_by(notebooks).help("The notebook to share"),
    positional("person").required().help("Who may read it"),
    flag("write").help("Let them write in it too"),
    option("expires_in", ValueKind::U32).help("Days until the grant lapses"),
};
constexpr Arg kRevokeArgs[] = {
    positional("book").required().completed_by(notebooks).help("The notebook shared"),
    positional("person").required().help("Who may no longer read it"),
};
constexpr Arg kShareListArgs[] = {
    positional("book").completed_by(notebooks).help(
        "One notebook's grants; every notebook's without it"),
};
constexpr Command kShareCommands[] = {
    command("grant").args(kGrantArgs).about("Let someone read a notebook"),
    command("revoke").args(kRevokeArgs).about("Take back a grant"),
    command("list").args(kShareListArgs).about("Show who may read what"),
};
constexpr Command kBookCommands[] = {
    command("create").args(kCreateArgs).about("Start a notebook"),
    command("archive").args(kArchiveArgs).about("Put a notebook away"),
    command("share")
        .subcommands(kShareCommands)
        .subcommand_required()
        .help_when_empty()
        .about("Who may read a notebook"),
};

// --- quill edit TITLE: a signed number, counted back from the end when negative.
constexpr Arg kEditArgs[] = {
    positional("title").required().help("The note to edit"),
    option("line", ValueKind::I32).help("The line to start at; -1 is the last"),
};

// --- quill sync
constexpr Arg kSyncArgs[] = {
    option("remote").required().help("The remote to exchange notes with"),
    option("timeout", ValueKind::U64).defaults_to("30").help("Seconds to wait for the remote"),
    flag("dry_run").short_form('n').help("Show what would move, and move nothing"),
    option("git_dir", ValueKind::Path).attached().help("The notes' git folder, as --git-dir=DIR"),
};

// --- quill tag NAME, or quill tag add --pair KEY VALUE...: its positional or a subcommand.
constexpr std::string_view kKeyValue[] = {"KEY", "VALUE"};
constexpr Arg kTagAddArgs[] = {
    option("pair").value_names(kKeyValue).many().required().help(
        "A tag and the title of a note to file under it; give it again for more"),
};
constexpr Command kTagCommands[] = {
    command("add").args(kTagAddArgs).about("File notes under tags"),
};
constexpr Arg kTagArgs[] = {
    positional("name").required().help("The tag whose notes to list"),
};

// --- quill export --to BOOK... --as FORMAT: every word up to the next option.
constexpr std::string_view kExportFormats[] = {"md", "html", "txt"};
constexpr Arg kExportArgs[] = {
    option("to").values_until_option(1, kAnyCount).required().help("The notebooks to export"),
    option("as").choices(kExportFormats).defaults_to("md").help("The format to export in"),
};

// --- quill run PROGRAM [ARGS]...: a wrapper, whose program keeps its own options.
constexpr Arg kRunArgs[] = {
    flag("background").short_form('B').help("Do not wait for the program to end"),
    positional("program").required().help("The program to run in the notes folder"),
    positional("args").rest().help("The program's own words, options among them"),
};

// --- quill: the root. Its global option every command accepts too (quill write -C DIR ...).
constexpr Arg kRootArgs[] = {
    option("notes_dir", ValueKind::Path)
        .short_form('C')
        .global()
        .help("The folder notes are kept in"),
    // A short name alone, as ls -1 has.
    flag("quiet").short_form('q').no_long_name().help("Say nothing of what is done"),
};
constexpr Alias kWriteAliases[] = {{"new", true}, {"w"}};
constexpr Command kCommands[] = {
    command("write").aliases(kWriteAliases).args(kWriteArgs).about("Write a note"),
    command("find").aliases(kFindAliases).args(kFindArgs).about("Find notes"),
    command("book")
        .subcommands(kBookCommands)
        .subcommand_required()
        .help_when_empty()
        .about("Manage notebooks"),
    command("sync").args(kSyncArgs).about("Exchange notes with a remote"),
    command("reindex").hidden().about("Rebuild the search index (for maintainers)"),
    command("edit").args(kEditArgs).about("Edit a note"),
    command("tag")
        .args(kTagArgs)
        .subcommands(kTagCommands)
        .positionals_or_subcommands()
        .about("List the notes under a tag, or manage tags"),
    command("export").args(kExportArgs).about("Export notebooks"),
    command("run").args(kRunArgs).options_first().about("Run a program in the notes folder"),
};
// A word no command has is an external command, quill-WORD, which quill runs itself.
constexpr Command kRoot = command("quill")
                              .version("0.6.0")
                              .external_subcommands()
                              .about("Keep notes in plain text files")
                              .help_when_empty()
                              .args(kRootArgs)
                              .subcommands(kCommands);
static_assert(cmdline::sound_declaration<kRoot>());

}  // namespace quill
