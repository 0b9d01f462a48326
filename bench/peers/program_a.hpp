// What every program A of bench/peers.sh shares: the settings the peers fill and the main() that
// runs a parse once. Program A is a build tool of 20 options (five of them lists, one counted
// flag, two choices, numbers, paths, flags) and a list of files; each program_a_*.cpp declares
// it with one library and fills a record from main()'s arguments in parse_line(), the one
// function callgrind counts (--toggle-collect), so what is counted runs from argc/argv to the
// filled record or the text of the failure. The engine fills a record of its own kind (views
// into the arguments); the others fill Settings, in the types they hold values in.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace program_a {

struct Settings {
  std::string output;                 // -o, --output PATH
  std::vector<std::string> include;   // -I, --include DIR, many
  std::vector<std::string> define;    // -D, --define TEXT, many
  std::vector<std::string> exclude;   // -x, --exclude TEXT, many
  std::vector<std::string> tag;       // --tag TEXT, many
  std::vector<std::string> library;   // -l, --library TEXT, many
  unsigned jobs = 1;                  // -j, --jobs N, 1 by default
  unsigned verbose = 0;               // -v, --verbose, counted
  bool quiet = false;                 // -q, --quiet
  bool force = false;                 // -f, --force
  bool dry_run = false;               // -n, --dry-run
  bool keep_going = false;            // -k, --keep-going
  std::string color = "auto";         // --color auto|always|never
  std::string format = "text";        // --format text|json
  std::string config;                 // --config PATH
  std::string prefix = "/usr/local";  // --prefix PATH
  std::string name;                   // --name TEXT
  std::string log;                    // --log PATH
  unsigned level = 2;                 // --level N
  unsigned long long timeout = 0;     // --timeout N
  std::vector<std::string> files;     // FILE...
};

// What a parse came to: the settings, or the text a person is shown.
struct Outcome {
  bool parsed = false;
  std::string message{};   // the failure as shown, when not parsed
  std::size_t values = 0;  // values kept, so that the compiler keeps the work of filling them
};

// Defined by each program: its library's parse of the line, into a record it keeps.
Outcome parse_line(int argc, char** argv);

// What the settings hold, counted for main() to show.
inline std::size_t values_of(const Settings& s) {
  return s.include.size() + s.define.size() + s.exclude.size() + s.tag.size() + s.library.size() +
         s.files.size() + s.output.size() + s.jobs + s.verbose;
}

}  // namespace program_a

int main(int argc, char** argv) {
  const program_a::Outcome outcome = program_a::parse_line(argc, argv);
  if (!outcome.parsed) {
    std::fputs(outcome.message.c_str(), stderr);
    return 2;
  }
  std::printf("%zu values\n", outcome.values);
  return 0;
}
