// quill-gen: what the generators make from quill's declarations. Manual pages and the grammar
// as JSON for packaging, the compatibility guard for a release (it compares a released grammar
// with the current one), and quill's commands as tools for agents, listed or served over MCP.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/declare.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/text.hpp"
#include "generate/compat.hpp"
#include "generate/documents.hpp"
#include "generate/grammar_json.hpp"
#include "generate/mcp_server.hpp"
#include "generate/tool_schema.hpp"
#include "terminal/terminal.hpp"
#include "tree.hpp"

namespace {

using cmdline::command;
using cmdline::option;
using cmdline::positional;
using cmdline::ValueKind;

// The order matters: main() reads these by position, the folder as text(0) and the date as
// text(1). Both are required, which is why it dereferences them without a test.
constexpr cmdline::Arg kManArgs[] = {
    positional("dir", ValueKind::Path).required().help("The folder to write the pages in"),
    option("date").required().help("The date in each page's header (YYYY-MM-DD)"),
};
constexpr cmdline::Arg kCompatArgs[] = {
    positional("baseline", ValueKind::Path).required().help("A released grammar (quill-gen json)"),
};
// main() switches on a command's place in this array, 0 for man up to 4 for mcp, so a command
// moved or inserted here needs its case moved too. The last one is served by the default branch.
constexpr cmdline::Command kGenCommands[] = {
    command("man").args(kManArgs).about("Write quill's manual pages"),
    command("json").about("Print quill's grammar as JSON"),
    command("compat")
        .args(kCompatArgs)
        .about(
            "Compare a released grammar with quill's: exit 0 if compatible, 1 if a change breaks "
            "command lines, 2 if they cannot be compared"),
    command("tools").about("Print quill's commands as tools for agents, with their JSON Schemas"),
    command("mcp").about(
        "Serve quill's commands as MCP tools on standard input and output (JSON-RPC, one message "
        "a line)"),
};
// Because a subcommand is required, a line that matched has a level below the root, and main() can
// take level 1 without looking at the depth.
constexpr cmdline::Command kGen = command("quill-gen")
                                      .about("Make quill's manual pages and grammar")
                                      .help_when_empty()
                                      .subcommand_required()
                                      .subcommands(kGenCommands);
static_assert(cmdline::sound_declaration<kGen>());

// Returns the status as well as reporting, so a caller can write "return fail(...)". The status is
// 2 because compat keeps 1 for a breaking change.
int fail(const std::string& what) {
  std::cerr << "quill-gen: " << what << '\n' << std::flush;
  return 2;
}

// Each page is written to a temporary file renamed over its name, so none is left half-written.
int write_pages(const std::filesystem::path& dir, std::string_view date) {
  // Stops at the first page that cannot be written; pages renamed before it stay in place.
  for (const cmdline::generate::ManualPage& page :
       cmdline::generate::manual_pages(quill::kRoot, "quill", date)) {
    const std::filesystem::path target = dir / page.file_name;
    // In the same folder as the target, so that the rename stays within one file system and
    // replaces the page in one step.
    const std::filesystem::path temporary = dir / (page.file_name + ".tmp");
    std::ofstream out(temporary, std::ios::binary);
    out << page.text;
    // Closed before the stream is tested: buffered text may reach the disk only now, and a failure
    // to write it, as on a full disk, shows in the stream's state.
    out.close();
    std::error_code renamed;
    if (out) std::filesystem::rename(temporary, target, renamed);
    if (!out || renamed) {
      // The error code is reused only to keep remove() from throwing; the failure is already
      // decided, and what remove() puts there is not looked at.
      std::filesystem::remove(temporary, renamed);
      return fail("could not write " + cmdline::quoted(target.string()));
    }
  }
  return 0;
}

int compare(const std::string& baseline_path) {
  std::ifstream in(baseline_path, std::ios::binary);
  std::ostringstream baseline;
  baseline << in.rdbuf();
  // Inserting a stream buffer that yields no characters sets the fail bit of `baseline`, so an
  // empty file is reported as unreadable just as one that did not open.
  if (!in || !baseline) return fail("could not read " + cmdline::quoted(baseline_path));
  // The released grammar goes first and the current one second. The current one is made afresh
  // from kRoot, so the comparison is with the declarations this program was built from.
  const auto changes = cmdline::generate::compare_grammars(
      baseline.str(), cmdline::generate::grammar_json(quill::kRoot, "quill"));
  if (!changes) {
    return fail("cannot compare with " + cmdline::quoted(baseline_path) + ": " +
                cmdline::quoted(changes.error().reason));
  }
  const bool breaking = std::any_of(changes->begin(), changes->end(),
                                    [](const auto& change) { return change.breaking(); });
  // The whole report is printed whether or not a change breaks anything. If it cannot be written
  // the status is 2, so a lost report is not taken for a verdict of 0 or 1.
  std::cout << cmdline::generate::changes_text(*changes, baseline_path) << std::flush;
  if (!std::cout) return fail("could not write the report");
  return breaking ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Without this, writing to a pipe whose reader has gone would end the process by signal;
  // ignored, it leaves the stream failed, which the checks after each write turn into a status.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> words(argv, argv + argc);
  cmdline::Matches matches;
  // A request for help arrives here as well as a mistake, so the reply, not this branch, decides
  // the stream and the status.
  if (const auto error = cmdline::match(kGen, words, matches)) {
    const cmdline::terminal::Reply reply = cmdline::terminal::reply_to(kGen, *error);
    std::ostream& out = reply.fd == 1 ? std::cout : std::cerr;
    out << reply.text << std::flush;
    return out ? reply.status : 1;
  }
  const cmdline::CommandMatch& sub = matches.level(1);
  switch (sub.index_in_parent()) {
    case 0:
      return write_pages(std::string(*sub.text(0)), *sub.text(1));
    case 1:
      std::cout << cmdline::generate::grammar_json(quill::kRoot, "quill") << std::flush;
      return std::cout ? 0 : fail("could not write the grammar");
    case 2:
      return compare(std::string(*sub.text(0)));
    case 3:
      std::cout << cmdline::generate::tools_json(quill::kRoot) << '\n' << std::flush;
      return std::cout ? 0 : fail("could not write the tools");
    default: {
      const int status = cmdline::generate::serve_tools(
          {quill::kRoot, "quill", quill::kRoot.version_text}, std::cin, std::cout);
      // The server's 1 and 2 tell a failed write from a failed read; each gets its own message,
      // and both leave the program with status 2 through fail().
      if (status == 1) return fail("could not write an answer");
      if (status == 2) return fail("could not read standard input");
      return status;
    }
  }
}
