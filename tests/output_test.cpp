// The programs' output through a non-blocking pipe, as a Node.js parent (an agent, an editor, a
// test runner) hands them one: when it is full they wait until it drains, and write it all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ProgramRun {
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
ProgramRun run_into_full_pipe(const std::string& program, const std::vector<std::string>& args) {
  ProgramRun run;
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
  const ProgramRun run = run_into_full_pipe(KITE_GEN_PATH, {"json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string whole = slurp(std::string{SOURCE_DIR} + "/docs/grammar.json");
  EXPECT_EQ(run.out.size(), whole.size());
  EXPECT_TRUE(run.out == whole) << "the document differs from docs/grammar.json";
}

TEST(NonBlockingOutput, KiteWritesItsHelpThroughAFullPipe) {
  const ProgramRun run = run_into_full_pipe(KITE_PATH, {"--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(run.out, plain_output(KITE_PATH, {"--help"}));
}

}  // namespace
