// The kite front end as a person at a shell meets it: exit status, standard output and what it
// says on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Runs the kite program with `args`, its output captured in files so neither stream can block.
ToolRun run_kite(const std::vector<std::string>& args) {
  char out_path[] = "/tmp/kite-out-XXXXXX";
  char err_path[] = "/tmp/kite-err-XXXXXX";
  const int out_fd = mkstemp(out_path);
  const int err_fd = mkstemp(err_path);
  std::vector<char*> argv;
  std::string program = KITE_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    const int no_input = open("/dev/null", O_RDONLY);
    dup2(no_input, 0);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(out_fd);
  close(err_fd);
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out_path), slurp(err_path)};
  std::remove(out_path);
  std::remove(err_path);
  return run;
}

struct Row {
  std::vector<std::string> args;
  int status;
  std::string out;           // standard output, exactly
  std::string err_fragment;  // a piece of standard error ("" when it must be empty)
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
  if (row.err_fragment.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(row.err_fragment), std::string::npos) << run.err;
  }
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
        // Help and version requests: the text on standard output.
        Row{{"--version"}, 0, "kite 1.11.14\n", ""},
        // Help when given nothing: on standard error, status 2.
        Row{{}, 2, "", "Usage: kite [COMMAND]\n"},
        Row{{"live"}, 2, "", "Usage: kite live <COMMAND>\n"},
        // Mistakes: the message, a suggestion for a near miss, usage and a pointer to help.
        Row{{"sedn", "x"},
            2,
            "",
            "error: unrecognized subcommand 'sedn'\n\n  tip: a similar subcommand exists: 'send'\n\n"
            "Usage: kite [COMMAND]\n\nFor more information, try 'kite --help'.\n"},
        Row{{"list", "--verbos"}, 2, "", "tip: a similar argument exists: '--verbose'"},
        Row{{"poll", "me", "--timeout", "-1"},
            2,
            "",
            "error: a value is required for '--timeout <TIMEOUT>' but none was supplied"},
        Row{{"setup", std::string{"bad\xff"}},
            2,
            "",
            "error: invalid UTF-8 in argument 'bad\\xff'"}));

TEST(Tool, PrintsHelpOnStandardOutput) {
  const ToolRun run = run_kite({"live", "start", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Start a live agent\n\nUsage: kite live start [OPTIONS] <ID>\n", 0), 0u);
  EXPECT_EQ(run.err, "");
}

}  // namespace
