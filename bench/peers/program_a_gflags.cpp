// Program A on gflags: the flags are defined as globals when the program starts (not counted),
// then the line is parsed into them and read into Settings. gflags has no short names and no
// lists: a flag given again keeps its last value; an unknown flag is reported on standard error
// and ends the program.
#include <gflags/gflags.h>

#include "program_a.hpp"

DEFINE_string(output, "", "Where the result goes");
DEFINE_string(include, "", "A folder to search");
DEFINE_string(define, "", "A name to define");
DEFINE_string(exclude, "", "A pattern to leave out");
DEFINE_string(tag, "", "A tag for the result");
DEFINE_string(library, "", "A library to link");
DEFINE_uint32(jobs, 1, "Jobs at once");
DEFINE_bool(verbose, false, "Say more");
DEFINE_bool(quiet, false, "Say nothing");
DEFINE_bool(force, false, "Build what is up to date too");
DEFINE_bool(dry_run, false, "Show what would be done");
DEFINE_bool(keep_going, false, "Go on after a failure");
DEFINE_string(color, "auto", "When to colour");
DEFINE_string(format, "text", "How to report");
DEFINE_string(config, "", "A file of settings");
DEFINE_string(prefix, "/usr/local", "Where to install");
DEFINE_string(name, "", "The result's name");
DEFINE_string(log, "", "A file to log to");
DEFINE_uint32(level, 2, "How hard to optimise");
DEFINE_uint64(timeout, 0, "Seconds to wait at most");

namespace {
program_a::Settings settings;
}

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  Settings& s = settings;
  gflags::ParseCommandLineFlags(&argc, &argv, true);
  s.output = FLAGS_output;
  if (!FLAGS_include.empty()) s.include.push_back(FLAGS_include);
  if (!FLAGS_define.empty()) s.define.push_back(FLAGS_define);
  if (!FLAGS_exclude.empty()) s.exclude.push_back(FLAGS_exclude);
  if (!FLAGS_tag.empty()) s.tag.push_back(FLAGS_tag);
  if (!FLAGS_library.empty()) s.library.push_back(FLAGS_library);
  s.jobs = FLAGS_jobs;
  s.verbose = FLAGS_verbose ? 1 : 0;
  s.quiet = FLAGS_quiet;
  s.force = FLAGS_force;
  s.dry_run = FLAGS_dry_run;
  s.keep_going = FLAGS_keep_going;
  s.color = FLAGS_color;
  s.format = FLAGS_format;
  s.config = FLAGS_config;
  s.prefix = FLAGS_prefix;
  s.name = FLAGS_name;
  s.log = FLAGS_log;
  s.level = FLAGS_level;
  s.timeout = FLAGS_timeout;
  for (int i = 1; i < argc; ++i) s.files.emplace_back(argv[i]);
  return {.parsed = true, .values = values_of(s)};
}
