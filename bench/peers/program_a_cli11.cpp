// Program A on CLI11: the parser is built at run time, then parses into Settings.
#include <CLI/CLI.hpp>

#include "program_a.hpp"

namespace {
program_a::Settings settings;
}

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  // The options below bind references to these fields, so parsing writes straight into the record
  // and no copying step follows.
  Settings& s = settings;
  CLI::App app{"Build files", "build"};
  // An option missing from the line leaves its field alone. The defaults are therefore the initial
  // values in Settings, such as jobs = 1 and color = "auto", and are not repeated here.
  app.add_option("-o,--output", s.output, "Where the result goes");
  app.add_option("-I,--include", s.include, "A folder to search");
  app.add_option("-D,--define", s.define, "A name to define");
  app.add_option("-x,--exclude", s.exclude, "A pattern to leave out");
  app.add_option("--tag", s.tag, "A tag for the result");
  app.add_option("-l,--library", s.library, "A library to link");
  app.add_option("-j,--jobs", s.jobs, "Jobs at once");
  // Bound to an unsigned, the flag counts its uses, so -vv gives 2; the flags below are bound to
  // bool and only turn on.
  app.add_flag("-v,--verbose", s.verbose, "Say more");
  app.add_flag("-q,--quiet", s.quiet, "Say nothing");
  app.add_flag("-f,--force", s.force, "Build what is up to date too");
  app.add_flag("-n,--dry-run", s.dry_run, "Show what would be done");
  app.add_flag("-k,--keep-going", s.keep_going, "Go on after a failure");
  // A word outside the set makes the parse throw a ParseError, so it is reported by the same catch
  // as an unknown option.
  app.add_option("--color", s.color, "When to colour")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  app.add_option("--format", s.format, "How to report")->check(CLI::IsMember({"text", "json"}));
  app.add_option("--config", s.config, "A file of settings");
  app.add_option("--prefix", s.prefix, "Where to install");
  app.add_option("--name", s.name, "The result's name");
  app.add_option("--log", s.log, "A file to log to");
  app.add_option("--level", s.level, "How hard to optimise");
  app.add_option("--timeout", s.timeout, "Seconds to wait at most");
  // No leading dash makes this a positional, and the vector lets it take many words.
  app.add_option("files", s.files, "The files to build");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 adds --help by itself and signals it with an exception derived from ParseError, so a
    // request for help also returns from here as not parsed.
    return {.parsed = false, .message = std::string{error.what()} + "\n"};
  }
  return {.parsed = true, .values = values_of(s)};
}
