// kite-gen: writes what can be made from the kite grammar's declarations (shell completions,
// manual pages, a Markdown reference, the grammar as JSON) and checks a change to the grammar
// against a released one. Its own command line is declared with the same engine.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "cli/parse.hpp"
#include "cli/version.hpp"
#include "cmdline/constant_text.hpp"
#include "cmdline/declaration_check.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "generate/compat.hpp"
#include "generate/completion.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/grammar_tree.hpp"
#include "generate/parse_document.hpp"
#include "generate/tool_call.hpp"
#include "terminal/terminal.hpp"
#include "tools/error_codes_doc.hpp"
#include "tools/fd_write.hpp"
#include "tools/files.hpp"
#include "tools/kite_gen_agents.hpp"
#include "tools/kite_record.hpp"

namespace {

using cmdline::command;
using cmdline::positional;

using cmdline::option;

constexpr std::string_view kReportFormats[] = {"text", "json"};
constexpr std::string_view kErrorFormats[] = {"markdown", "json"};
constexpr std::string_view kManualPrograms[] = {"kite", "kite-gen"};

// clang-format off
constexpr cmdline::Arg completion_args[] = {
    positional("shell").required().choices(cmdline::generate::kShellNames).help("The shell to complete in"),
};
constexpr cmdline::Arg man_args[] = {
    positional("dir", cmdline::ValueKind::Path).required().help("The folder to write the pages into; it must exist"),
    option("date").help("The date each page's header shows, as YYYY-MM-DD [default: today]"),
    option("program").choices(kManualPrograms).defaults_to("kite").help("Whose pages to write: kite's, or kite-gen's own"),
};
constexpr cmdline::Arg compat_args[] = {
    positional("baseline", cmdline::ValueKind::Path).required().help("A grammar written by `kite-gen json` for a released version"),
    positional("current", cmdline::ValueKind::Path).help("A grammar file to compare with it [default: kite's own grammar]"),
    option("format").choices(kReportFormats).defaults_to("text").help("How to report; json is described by docs/compat.schema.json"),
};
constexpr cmdline::Arg errors_args[] = {
    option("format").choices(kErrorFormats).defaults_to("markdown").help("How to print them; json lists every code with its kind, meaning, source and example"),
};
constexpr cmdline::Arg explain_args[] = {
    option("grammar", cmdline::ValueKind::Path).help("A grammar file, as `kite-gen json` writes one, to read the words by in place of kite's: a tree tried without compiling it"),
    positional("words").rest().help("The words of a kite command line after the program name; put `--` before them"),
};
constexpr cmdline::Command gen_commands[] = {
    command("completion").args(completion_args).about("Print the adapter that completes kite in a shell (kite itself answers)"),
    command("man").args(man_args).about("Write a manual page for kite (or kite-gen) and for each visible command"),
    command("markdown").about("Print the command reference in Markdown"),
    command("json").about("Print the whole grammar as JSON, hidden commands included"),
    command("compat").args(compat_args).about("Compare a grammar with a baseline: exit 0 if compatible, 1 if a change breaks command lines, 2 if they cannot be compared"),
    command("explain").args(explain_args).about("Print, as JSON, how kite reads a command line and what comes of it"),
    command("errors").args(errors_args).about("Print the reference of error codes in Markdown, or as JSON"),
    command("tools").about("Print kite's commands as tools for agents: names, descriptions and JSON Schemas"),
    command("mcp").about("Serve kite's commands as MCP tools on standard input and output (JSON-RPC, one message a line)"),
};
// clang-format on
constexpr cmdline::Command kGenRoot = command("kite-gen")
                                          .version(kite::cli::kVersion)
                                          .about("Generate what the kite grammar declares")
                                          .help_when_empty()
                                          .subcommands(gen_commands);
static_assert(cmdline::sound_declaration<kGenRoot>());

constexpr int kStdout = 1;
constexpr int kStderr = 2;
constexpr std::string_view kProgram = "kite-gen";

int fail(std::string_view message) {
  kite::tools::write_all(kStderr, std::string{message});
  return 2;
}

// The line's own words, for a failure of kite-gen's own checks to name where it arose.
struct Place {
  std::string_view program;
  const cmdline::CommandMatch& command;
};

// The argument `id` of `args`, found while compiling: an id no argument has stops the build.
template <std::size_t N>
consteval const cmdline::Arg& declared(const cmdline::Arg (&args)[N], std::string_view id) {
  for (const cmdline::Arg& arg : args) {
    if (arg.id == id) return arg;
  }
  throw "kite-gen names an argument its tables do not declare";
}

// A value of kite-gen's own line that its checks refuse, shown as the engine shows a failure of
// the parse: the message, the command's usage and the pointer to its help.
int refuse(const Place& place, const cmdline::Arg& arg, std::string_view word, std::string message,
           std::string_view after = {}) {
  const cmdline::Command* const chain[] = {&kGenRoot, &place.command.command()};
  const cmdline::CommandPath path{place.program, chain};
  cmdline::Error error;
  error.reason = cmdline::ErrorReason::Other;
  error.kind = cmdline::kind_of(error.reason);
  error.message = std::move(message);
  error.program = std::string{place.program};
  error.command_words = {std::string{place.command.command().word}};
  error.command_path = cmdline::path_text(path);
  error.usage = cmdline::usage_line(path);
  error.argument_id = std::string{arg.id};
  error.argument = cmdline::display_name(arg);
  error.word = std::string{word};
  return fail(cmdline::render(error, cmdline::terminal::style_for(kStderr)) + std::string{after});
}

// The engine has held the shell to its choices, so it names a row of the table of shells.
int completion(std::size_t shell) {
  return kite::tools::write_and_exit_status(
      kStdout,
      cmdline::generate::completion_adapter("kite", "KITE_COMPLETE",
                                            cmdline::generate::kShells[shell].shell),
      0, kProgram);
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&now));
  return text;
}

// Whether `date` is a day of the calendar written YYYY-MM-DD.
bool is_date(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  const auto number = [&](std::size_t from, std::size_t digits) {
    unsigned value = 0;
    for (std::size_t i = from; i < from + digits; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  const std::chrono::year_month_day day{std::chrono::year{static_cast<int>(number(0, 4))},
                                        std::chrono::month{number(5, 2)},
                                        std::chrono::day{number(8, 2)}};
  return day.ok();
}

// `text` as it may be shown at a terminal: escaped as the engine escapes words.
std::string shown(std::string_view text) {
  std::string out;
  cmdline::append_escaped(out, text, false);
  return out;
}

int man(const Place& place, std::string_view dir, std::optional<std::string_view> date,
        std::string_view program) {
  const std::string when = date ? std::string{*date} : today();
  if (!is_date(when)) {
    return refuse(place, declared(man_args, "date"), when,
                  "the date " + cmdline::quoted(when) + " is not a date written YYYY-MM-DD");
  }
  const std::string folder{dir};
  struct stat about {};
  const bool found = stat(folder.c_str(), &about) == 0;
  if (!found || !S_ISDIR(about.st_mode)) {
    const int why = found ? ENOTDIR : errno;  // the system's own reason: missing, denied, too long
    return fail(std::string{kProgram} + ": cannot write into " + shown(folder) + ": " +
                std::strerror(why) + "\n");
  }
  // Each page is written whole or not at all; the first that fails ends the run.
  const cmdline::Command& root = program == "kite" ? kite::cli::root_command() : kGenRoot;
  for (const cmdline::generate::ManualPage& page :
       cmdline::generate::manual_pages(root, program, when)) {
    if (const std::string problem =
            kite::tools::write_file_whole(folder, page.file_name, page.text);
        !problem.empty()) {
      return fail(std::string{kProgram} + ": cannot write " + shown(folder + "/" + page.file_name) +
                  ": " + problem + "\n");
    }
  }
  return 0;
}

// The most a baseline may hold: the whole grammar of a very large program fits many times over.
constexpr std::size_t kLargestBaseline = std::size_t{64} << 20;

// Reads the grammar file at `path` into `text`, or says why it cannot.
bool read_grammar_file(const std::string& path, std::string& text) {
  if (const std::string problem = kite::tools::read_regular_file(path, kLargestBaseline, text);
      !problem.empty()) {
    fail(std::string{kProgram} + ": cannot read " + shown(path) + ": " + problem + "\n");
    return false;
  }
  return true;
}

// Exit statuses: 0 when every command line that worked still works, 1 when a change breaks
// some, 2 when the grammars could not be compared (or the report not written).
int compat(std::string_view baseline_path, std::optional<std::string_view> current_path,
           std::string_view format) {
  const std::string path{baseline_path};
  const std::string other{current_path.value_or("")};
  std::string baseline;
  std::string current;
  if (!read_grammar_file(path, baseline)) return 2;
  if (current_path) {
    if (!read_grammar_file(other, current)) return 2;
  } else {
    current = cmdline::generate::grammar_json(kite::cli::root_command(), "kite");
  }
  const auto changes = cmdline::generate::compare_grammars(baseline, current);
  if (!changes) {
    using Cause = cmdline::generate::CompatError::Cause;
    std::string source;
    switch (changes.error().cause) {
      case Cause::BaselineUnreadable:
        source = shown(path) + ": ";
        break;
      case Cause::CurrentUnreadable:
        source = current_path ? shown(other) + ": " : std::string{"the current grammar: "};
        break;
      case Cause::TooManyChanges:
      case Cause::OutOfMemory:
        break;
    }
    return fail(std::string{kProgram} + ": " + source + shown(changes.error().reason) + "\n");
  }
  std::size_t breaking = 0;
  for (const cmdline::generate::GrammarChange& change : *changes)
    breaking += change.breaking() ? 1 : 0;
  std::string report;
  if (format == "json") {
    report = cmdline::generate::changes_json(*changes, path, other);
  } else {
    report = cmdline::generate::changes_text(*changes, path);
  }
  return kite::tools::write_and_exit_status(kStdout, report, breaking > 0 ? 1 : 0, kProgram, 2);
}

// How kite reads `words` (after the program name), as JSON: the engine's account of each word,
// and the command's record or the error, as kite's own parse gives them.
int explain(std::span<const std::string> after_program) {
  std::vector<std::string> words{"kite"};
  words.insert(words.end(), after_program.begin(), after_program.end());
  return kite::tools::write_and_exit_status(
      kStdout,
      cmdline::generate::parse_call(kite::cli::root_command(), words, kite::tools::kite_parse,
                                    cmdline::terminal::process_environment())
              .document +
          "\n",
      0, kProgram);
}

// How the tree a grammar file declares reads `words`, as JSON, the file's program first, its
// arguments falling back on the process's environment as the program's own would (and as
// explain does for kite). A file that is no grammar, or declares a faulty tree, is refused
// naming the fault, status 2.
int explain_grammar(const std::string& path, std::span<const std::string> after_program) {
  std::string text;
  if (!read_grammar_file(path, text)) return 2;
  const auto tree = cmdline::generate::read_grammar_tree(text);
  if (!tree) {
    return fail(std::string{kProgram} + ": " + shown(path) + ": " + shown(tree.error()) + "\n");
  }
  std::vector<std::string> words{std::string{tree->program()}};
  words.insert(words.end(), after_program.begin(), after_program.end());
  cmdline::Matches matches;
  cmdline::WordAccount account;
  const std::optional<cmdline::Error> error = cmdline::match(
      tree->root(), words, matches, cmdline::terminal::process_environment(), &account);
  return kite::tools::write_and_exit_status(
      kStdout,
      cmdline::generate::parse_document(tree->root(), words, account, matches,
                                        error ? &*error : nullptr, {}) +
          "\n",
      0, kProgram);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words(argv, argv + argc);
  // The words that `explain -- WORDS...` explains are kite's, not kite-gen's: they are taken as
  // they stand, whatever they hold (kite-gen's own line refuses what is not UTF-8).
  std::vector<std::string> explained;
  if (words.size() > 2 && words[1] == "explain") {
    if (const auto dashes = std::find(words.begin() + 2, words.end(), "--");
        dashes != words.end()) {
      explained.assign(dashes + 1, words.end());
      words.erase(dashes + 1, words.end());
    }
  }
  cmdline::Matches matches;
  if (const auto error = cmdline::match(kGenRoot, words, matches)) {
    // Help, the version or a mistake, laid out for its stream as kite lays out its own.
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(kGenRoot, *error);
    return kite::tools::write_and_exit_status(reply.fd, reply.text, reply.status, kProgram);
  }
  const cmdline::CommandMatch& sub = matches.level(1);
  const Place place{cmdline::program_name_of(kGenRoot, words), sub};
  const std::string_view word = sub.command().word;
  const cmdline::Command& root = kite::cli::root_command();
  if (word == "completion") return completion(*sub.choice(0));
  if (word == "man") return man(place, *sub.text(0), sub.text(1), *sub.text(2));
  if (word == "markdown") {
    return kite::tools::write_and_exit_status(
        kStdout, cmdline::generate::markdown_reference(root, "kite"), 0, kProgram);
  }
  if (word == "json") {
    return kite::tools::write_and_exit_status(
        kStdout, cmdline::generate::grammar_json(root, "kite"), 0, kProgram);
  }
  if (word == "compat") return compat(*sub.text(0), sub.text(1), *sub.text(2));
  if (word == "explain") {
    const auto listed = sub.list(1);
    explained.insert(explained.begin(), listed.begin(), listed.end());
    if (const auto grammar = sub.text(0)) return explain_grammar(std::string{*grammar}, explained);
    return explain(explained);
  }
  if (word == "tools") return kite::tools::print_tools();
  if (word == "mcp") return kite::tools::serve_mcp();
  if (word == "errors") {
    return kite::tools::write_and_exit_status(
        kStdout,
        *sub.text(0) == "json" ? kite::tools::error_codes_json() : kite::tools::error_codes_doc(),
        0, kProgram);
  }
  return fail("error: nothing to do\n");
}
