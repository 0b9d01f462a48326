// The kite front end as a person at a shell meets it: exit status, standard output and what it
// says on standard error, through pipes (a full non-blocking one among them, kite-gen's too) and
// on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/parse.hpp"
#include "cli/version.hpp"
#include "cmdline/style.hpp"

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<char*> argv_of(std::string& program, std::vector<std::string>& args) {
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs the kite program with `args` and `environment` added to its own, its output captured in
// files (or written to `out_file` instead) so neither stream can block.
ToolRun run_kite(std::vector<std::string> args, const std::vector<std::string>& environment = {},
                 const char* out_file = nullptr, std::string program_name = KITE_PATH) {
  char out_path[] = "/tmp/kite-out-XXXXXX";
  char err_path[] = "/tmp/kite-err-XXXXXX";
  const int out_fd = out_file != nullptr ? open(out_file, O_WRONLY) : mkstemp(out_path);
  const int err_fd = mkstemp(err_path);
  std::string program = KITE_PATH;
  const std::vector<char*> argv = argv_of(program_name, args);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    const int no_input = open("/dev/null", O_RDONLY);
    dup2(no_input, 0);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(out_fd);
  close(err_fd);
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              out_file != nullptr ? "" : slurp(out_path), slurp(err_path)};
  if (out_file == nullptr) std::remove(out_path);
  std::remove(err_path);
  return run;
}

// Runs kite on a pseudo-terminal `columns` wide and returns everything it wrote there.
std::string run_kite_on_terminal(std::vector<std::string> args, unsigned short columns,
                                 const std::vector<std::string>& environment = {}) {
  std::string program = KITE_PATH;
  const std::vector<char*> argv = argv_of(program, args);
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 50;
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid == 0) {
    unsetenv("COLUMNS");
    unsetenv("NO_COLOR");
    unsetenv("CLICOLOR_FORCE");
    setenv("TERM", "xterm", 1);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  waitpid(pid, nullptr, 0);
  close(terminal);
  // The terminal turns each line feed into a carriage return and a line feed.
  std::string text;
  for (const char c : seen) {
    if (c != '\r') text += c;
  }
  return text;
}

// The text the library answers `words` with: help, or a version.
std::string answer_to(const std::vector<std::string>& words) {
  return kite::cli::Cli::try_parse_args(words).error().message;
}

struct Row {
  std::vector<std::string> args;
  int status;
  std::string out;  // standard output, exactly
  std::string err;  // standard error, exactly
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << "kite";
  for (const std::string& arg : row.args) *out << " [" << arg << "]";
}

class ToolRows : public testing::TestWithParam<Row> {};

TEST_P(ToolRows, ExitsAndPrintsAsAPersonExpects) {
  const Row& row = GetParam();
  const ToolRun run = run_kite(row.args);
  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.out, row.out);
  EXPECT_EQ(run.err, row.err);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ToolRows,
    testing::Values(
        // A parse: the command's debug text on one line.
        Row{{"send", "target", "--deferred"},
            0,
            "Send { target: \"target\", from: None, reply_to: None, deferred: true }\n",
            ""},
        Row{{"live", "amend-signoff", "quill", "a", "-m"},
            0,
            "Live { command: AmendSignoff { self_id: \"quill\", message: [\"a\", \"-m\"] } }\n",
            ""},
        Row{{"send", "café", "Ωmega"},
            0,
            "Send { target: \"café\", from: Some(\"Ωmega\"), reply_to: None, deferred: false }\n",
            ""},
        // Help and version requests: the text on standard output.
        Row{{"--version"}, 0, "kite " + std::string{kite::cli::kVersion} + "\n", ""},
        Row{{"live", "start", "--help"}, 0, answer_to({"kite", "live", "start", "--help"}), ""},
        // Help when given nothing: the help itself on standard error, status 2.
        Row{{}, 2, "", answer_to({"kite"})}, Row{{"live"}, 2, "", answer_to({"kite", "live"})},
        // Mistakes: the message, a tip, usage and a pointer to help.
        Row{{"sedn", "x"},
            2,
            "",
            "error: unrecognized subcommand 'sedn'\n\n  tip: a similar subcommand exists: 'send'\n\n"
            "Usage: kite [COMMAND]\n\nFor more information, try 'kite --help'.\n"},
        // A beginning several command words share: each of them, in the order declared (help
        // lists them so); after help's word too.
        Row{{"li"},
            2,
            "",
            "error: unrecognized subcommand 'li'\n\n  tip: some similar subcommands exist: 'list', "
            "'live', 'list-working'\n\nUsage: kite [COMMAND]\n\nFor more information, try 'kite "
            "--help'.\n"},
        Row{{"help", "live", "s"},
            2,
            "",
            "error: unrecognized subcommand 's'\n\n  tip: some similar subcommands exist: 'start', "
            "'stop', 'suppress-drift', 'signoff'\n\nUsage: kite live <COMMAND>\n\nFor more "
            "information, try 'kite live --help'.\n"},
        Row{{"poll", "me", "--timeout", "x"},
            2,
            "",
            "error: invalid value 'x' for '--timeout <TIMEOUT>': expected a whole number from 0 to "
            "18446744073709551615\n\nUsage: kite poll [OPTIONS] <ID> [MODE]\n\n"
            "For more information, try 'kite poll --help'.\n"},
        // A value that begins with '-': how to pass it where the argument takes one (text, a
        // path), and what it takes where no such value is valid (a number), with no tip.
        Row{{"send", "x", "--reply-to", "-bob"},
            2,
            "",
            "error: the word '-bob' after '--reply-to <REPLY_TO>' begins with '-', so it is not "
            "taken as its value\n\n  tip: to pass '-bob' as a value, use '--reply-to=-bob'\n\n"
            "Usage: kite send [OPTIONS] <TARGET> [FROM]\n\nFor more information, try 'kite send "
            "--help'.\n"},
        Row{{"new-alarm", "me", "5m", "--message-file", "-notes"},
            2,
            "",
            "error: the word '-notes' after '--message-file <MESSAGE_FILE>' begins with '-', so it "
            "is not taken as its value\n\n  tip: to pass '-notes' as a value, use "
            "'--message-file=-notes'\n\nUsage: kite new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> "
            "[MESSAGE]...\n\nFor more information, try 'kite new-alarm --help'.\n"},
        Row{{"poll", "me", "--timeout", "-1"},
            2,
            "",
            "error: a value is required for '--timeout <TIMEOUT>', and '-1' is not one: it takes "
            "a whole number from 0 to 18446744073709551615\n\n"
            "Usage: kite poll [OPTIONS] <ID> [MODE]\n\nFor more information, try 'kite poll "
            "--help'.\n"},
        Row{{"live", "pulse-wait", "-1"},
            2,
            "",
            "error: unexpected argument '-1' found\n\nUsage: kite live pulse-wait <SECONDS>\n\n"
            "For more information, try 'kite live pulse-wait --help'.\n"},
        Row{{"live", "amend-signoff", "-me"},
            2,
            "",
            "error: unexpected argument '-me' found\n\n  tip: to pass '-me' as a value, put '--' "
            "before it\n\nUsage: kite live amend-signoff <SELF_ID> [MESSAGE]...\n\nFor more "
            "information, try 'kite live amend-signoff --help'.\n"},
        // A word that is not UTF-8 is reported where it stands: as setup's positional, as an
        // option's value, inside a list, after help's command words.
        Row{{"setup", std::string{"bad\xff"}},
            2,
            "",
            "error: invalid UTF-8 in argument 'bad\\xff'\n\nUsage: kite setup <ID> [MODE]\n\n"
            "For more information, try 'kite setup --help'.\n"},
        Row{{"live", "start", "--period", std::string{"\xff"}},
            2,
            "",
            "error: invalid UTF-8 in argument '\\xff'\n\nUsage: kite live start [OPTIONS] <ID>\n\n"
            "For more information, try 'kite live start --help'.\n"},
        Row{{"new-alarm", "me", "5m", "a", std::string{"b\xff"}, "--help"},
            2,
            "",
            "error: invalid UTF-8 in argument 'b\\xff'\n\nUsage: kite new-alarm [OPTIONS] <SELF_ID> "
            "<TIME_SPEC> [MESSAGE]...\n\nFor more information, try 'kite new-alarm --help'.\n"},
        Row{{"help", "live", std::string{"\xff"}},
            2,
            "",
            "error: invalid UTF-8 in argument '\\xff'\n\nUsage: kite live <COMMAND>\n\n"
            "For more information, try 'kite live --help'.\n"}));

TEST(Tool, AFailedWriteIsReportedAndFails) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"send", "x"}}) {
    const ToolRun run = run_kite(args, {}, "/dev/full");
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.err, "kite: write error: No space left on device\n") << args[0];
  }
}

std::size_t widest_line(const std::string& text) {
  std::size_t widest = 0;
  std::istringstream lines{text};
  for (std::string line; std::getline(lines, line);) {
    widest = std::max(widest, cmdline::display_width(line));
  }
  return widest;
}

// Lines wider than `width` that a break could have shortened: more than one word.
std::vector<std::string> overlong_lines(const std::string& text, std::size_t width) {
  std::vector<std::string> overlong;
  std::istringstream lines{text};
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find_first_not_of(' ');
    const bool one_word = first == std::string::npos || line.find(' ', first) == std::string::npos;
    if (cmdline::display_width(line) > width && !one_word) overlong.push_back(line);
  }
  return overlong;
}

bool coloured(const std::string& text) {
  return text.find("\x1b[") != std::string::npos;
}

TEST(Terminal, HelpIsWrappedToTheTerminalAndColoured) {
  const std::string help = run_kite_on_terminal({"poll", "--help"}, 60);
  EXPECT_EQ(overlong_lines(help, 60), std::vector<std::string>{}) << help;
  EXPECT_TRUE(coloured(help));
  EXPECT_NE(help.find("\x1b[1;4mUsage:\x1b[0m"), std::string::npos) << help;
  EXPECT_NE(help.find("\x1b[1m--timeout\x1b[0m"), std::string::npos) << help;
  // COLUMNS, where set, is the width.
  const std::string narrow = run_kite_on_terminal({"poll", "--help"}, 60, {"COLUMNS=45"});
  EXPECT_EQ(overlong_lines(narrow, 45), std::vector<std::string>{}) << narrow;
  EXPECT_GT(widest_line(narrow), 40u);
  // An error on the terminal: its markers coloured.
  const std::string error = run_kite_on_terminal({"sedn"}, 80);
  EXPECT_NE(error.find("\x1b[1;31merror:\x1b[0m"), std::string::npos) << error;
  EXPECT_NE(error.find("\x1b[32mtip:\x1b[0m"), std::string::npos) << error;
  EXPECT_NE(error.find("'\x1b[32msend\x1b[0m'"), std::string::npos) << error;
}

TEST(Terminal, ColourFollowsNoColorTermAndClicolorForce) {
  EXPECT_FALSE(coloured(run_kite_on_terminal({"poll", "--help"}, 80, {"NO_COLOR=1"})));
  EXPECT_TRUE(coloured(run_kite_on_terminal({"poll", "--help"}, 80, {"NO_COLOR="})));
  EXPECT_FALSE(coloured(run_kite_on_terminal({"poll", "--help"}, 80, {"TERM=dumb"})));
  EXPECT_TRUE(
      coloured(run_kite_on_terminal({"poll", "--help"}, 80, {"NO_COLOR=1", "CLICOLOR_FORCE=1"})));
  // Through a pipe: as declared, unless colour is forced; never wrapped.
  const std::string declared = answer_to({"kite", "poll", "--help"});
  EXPECT_EQ(run_kite({"poll", "--help"}).out, declared);
  EXPECT_EQ(run_kite({"poll", "--help"}, {"CLICOLOR_FORCE=0"}).out, declared);
  const ToolRun forced = run_kite({"poll", "--help"}, {"CLICOLOR_FORCE=1"});
  EXPECT_TRUE(coloured(forced.out));
  EXPECT_EQ(widest_line(forced.out), widest_line(declared));
}

TEST(Terminal, ErrorsAreWrappedWithTheirWordsWholeAndPipedAsTheyStand) {
  const std::vector<std::string> line{"poll", "me", "--timeout", "-1"};
  const std::string piped = run_kite(line).err;
  EXPECT_EQ(piped,
            cmdline::render(
                kite::cli::Cli::try_parse_args({"kite", "poll", "me", "--timeout", "-1"}).error()));
  for (const unsigned short columns : {40, 80}) {
    const std::string shown = run_kite_on_terminal(line, columns, {"NO_COLOR=1"});
    EXPECT_EQ(overlong_lines(shown, columns), std::vector<std::string>{}) << shown;
    // Continuation lines stand under the text they continue: 7 columns in, under "error: " and
    // "Usage: ", at the margin for the pointer to help. Undone, they give the piped text.
    std::string undone;
    for (std::size_t at = 0; at < shown.size(); ++at) {
      if (shown.compare(at, 8, "\n       ") == 0) {
        undone += ' ';
        at += 7;
      } else {
        undone += shown[at];
      }
    }
    const std::size_t pointer = undone.rfind("\n\n");
    ASSERT_NE(pointer, std::string::npos);
    for (std::size_t at = undone.find('\n', pointer + 2);
         at + 1 < undone.size() && at != std::string::npos; at = undone.find('\n', at)) {
      undone[at] = ' ';
    }
    EXPECT_EQ(undone, piped) << shown;
  }
  EXPECT_NE(run_kite_on_terminal(line, 40, {"NO_COLOR=1"}), piped);
  // The command to try stays whole on its line.
  const std::string pointer = run_kite_on_terminal({"send"}, 40, {"NO_COLOR=1"});
  EXPECT_NE(pointer.find("\n'kite send --help'."), std::string::npos) << pointer;
}

TEST(Tool, AProgramNameIsShownEscapedWherever) {
  const std::string hostile = "\x1b[2Jkite";
  const ToolRun mistake = run_kite({"sedn"}, {}, nullptr, hostile);
  EXPECT_EQ(mistake.status, 2);
  EXPECT_EQ(mistake.err.find('\x1b'), std::string::npos) << mistake.err;
  EXPECT_NE(mistake.err.find("Usage: \\u{1b}[2Jkite [COMMAND]"), std::string::npos) << mistake.err;
  EXPECT_NE(mistake.err.find("try '\\u{1b}[2Jkite --help'"), std::string::npos) << mistake.err;
  for (const std::vector<std::string>& asked :
       {std::vector<std::string>{"--help"}, {"live", "start", "-h"}, {"--version"}, {}}) {
    const ToolRun answer = run_kite(asked, {}, nullptr, hostile);
    const std::string text = answer.out + answer.err;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("\\u{1b}[2Jkite"), std::string::npos) << text;
  }
}

// Output through a non-blocking pipe, as a Node.js parent (an agent, an editor, a test runner)
// hands one: when it is full the programs wait until it drains, and write it all.

// The state letter of process `pid` in /proc: 'R' running, 'S' asleep, 'Z' ended, ...
char state_of(pid_t pid) {
  const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
  const auto end_of_name = stat.rfind(')');
  return end_of_name == std::string::npos || end_of_name + 2 >= stat.size() ? '?'
                                                                            : stat[end_of_name + 2];
}

// Runs `program` with `args`, its standard output a non-blocking pipe that is full when it
// starts. Reading begins only once the program has had to wait (it sleeps) or has given up
// (it ended), and then goes a little at a time, so the pipe fills again and again.
ToolRun run_into_full_pipe(const std::string& program, const std::vector<std::string>& args) {
  ToolRun run;
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return run;
  fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096);
  fcntl(pipe_ends[1], F_SETFL, fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
  const std::string filler(512, 'f');
  std::size_t filled = 0;
  for (ssize_t wrote = 0; wrote >= 0; filled += wrote > 0 ? static_cast<std::size_t>(wrote) : 0) {
    wrote = write(pipe_ends[1], filler.data(), filler.size());
  }
  EXPECT_EQ(errno, EAGAIN) << "the pipe could not be filled";
  char err_path[] = "/tmp/kite-output-err-XXXXXX";
  const int err_fd = mkstemp(err_path);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_ends[1], 1);
    dup2(err_fd, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  while (state_of(pid) != 'S' && state_of(pid) != 'Z') std::this_thread::yield();
  std::string all;
  char chunk[100];
  for (ssize_t got = 1; got > 0;) {
    got = read(pipe_ends[0], chunk, sizeof chunk);
    if (got > 0) all.append(chunk, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_EQ(all.substr(0, filled), std::string(filled, 'f'));
  run.out = all.substr(std::min(filled, all.size()));
  run.err = slurp(err_path);
  unlink(err_path);
  close(err_fd);
  return run;
}

// The same, to a regular file: what the program writes when nothing stands in its way.
std::string plain_output(const std::string& program, const std::vector<std::string>& args) {
  std::string command = program;
  for (const std::string& arg : args) command += " " + arg;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    for (std::size_t got = 0; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
      out.append(chunk, got);
    }
    pclose(pipe);
  }
  return out;
}

TEST(NonBlockingOutput, KiteGenWritesAWholeDocumentThroughAFullPipe) {
  const ToolRun run = run_into_full_pipe(KITE_GEN_PATH, {"json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string whole = slurp(std::string{SOURCE_DIR} + "/docs/grammar.json");
  EXPECT_EQ(run.out.size(), whole.size());
  EXPECT_TRUE(run.out == whole) << "the document differs from docs/grammar.json";
}

TEST(NonBlockingOutput, KiteWritesItsHelpThroughAFullPipe) {
  const ToolRun run = run_into_full_pipe(KITE_PATH, {"--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(run.out, plain_output(KITE_PATH, {"--help"}));
}

}  // namespace
