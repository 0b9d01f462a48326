// Program A on argh: the options that take a value are named before the parse, then each is
// read into Settings. argh keeps one value of an option given again (the first), and checks
// nothing: an unknown option is one more flag.
#include <argh.h>

#include "program_a.hpp"

namespace {
program_a::Settings settings;
}

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  Settings& s = settings;
  argh::parser line;
  line.add_params({"-o",     "--output",  "-I",       "--include", "-D",        "--define",
                   "-x",     "--exclude", "--tag",    "-l",        "--library", "-j",
                   "--jobs", "--color",   "--format", "--config",  "--prefix",  "--name",
                   "--log",  "--level",   "--timeout"});
  line.parse(argc, argv);
  const auto one = [&](std::initializer_list<const char* const> names,
                       std::vector<std::string>& into) {
    std::string value;
    if (line(names) >> value) into.push_back(value);
  };
  line({"-o", "--output"}) >> s.output;
  one({"-I", "--include"}, s.include);
  one({"-D", "--define"}, s.define);
  one({"-x", "--exclude"}, s.exclude);
  one({"--tag"}, s.tag);
  one({"-l", "--library"}, s.library);
  line({"-j", "--jobs"}, 1) >> s.jobs;
  s.verbose = line[{"-v", "--verbose"}] ? 1 : 0;
  s.quiet = line[{"-q", "--quiet"}];
  s.force = line[{"-f", "--force"}];
  s.dry_run = line[{"-n", "--dry-run"}];
  s.keep_going = line[{"-k", "--keep-going"}];
  line("--color", "auto") >> s.color;
  line("--format", "text") >> s.format;
  line("--config") >> s.config;
  line("--prefix", "/usr/local") >> s.prefix;
  line("--name") >> s.name;
  line("--log") >> s.log;
  line("--level", 2) >> s.level;
  line("--timeout") >> s.timeout;
  for (std::size_t i = 1; i < line.size(); ++i) s.files.push_back(line[i]);
  return {.parsed = true, .values = values_of(s)};
}
