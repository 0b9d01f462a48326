// Program A on Boost.Program_options: the description is built at run time, then the line is
// stored and notified into Settings. It has no counted flag: -v is a switch.
#include <boost/program_options.hpp>

#include "program_a.hpp"

namespace {
// Static, so the record is still filled after parse_line() returns, and the pointers given to the
// option descriptions never outlive it.
program_a::Settings settings;
}

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  namespace po = boost::program_options;
  using List = std::vector<std::string>;
  Settings& s = settings;
  // bool_switch() writes through a bool pointer, while Settings keeps verbose as an unsigned
  // count, so a local stands between them.
  bool verbose = false;
  try {
    po::options_description options("Options");
    // The long name comes first and the short letter after the comma. Each value holds a pointer
    // to its field but writes nothing yet. A List field gathers repeats: -I a -I b gives {a, b}.
    options.add_options()("output,o", po::value<std::string>(&s.output), "Where the result goes")(
        "include,I", po::value<List>(&s.include), "A folder to search")(
        "define,D", po::value<List>(&s.define), "A name to define")(
        "exclude,x", po::value<List>(&s.exclude), "A pattern to leave out")(
        "tag", po::value<List>(&s.tag), "A tag for the result")(
        "library,l", po::value<List>(&s.library), "A library to link")(
        "jobs,j", po::value<unsigned>(&s.jobs)->default_value(1), "Jobs at once")(
        "verbose,v", po::bool_switch(&verbose), "Say more")(
        "quiet,q", po::bool_switch(&s.quiet), "Say nothing")("force,f", po::bool_switch(&s.force),
                                                             "Build what is up to date too")(
        "dry-run,n", po::bool_switch(&s.dry_run), "Show what would be done")(
        "keep-going,k", po::bool_switch(&s.keep_going), "Go on after a failure")(
        "color", po::value<std::string>(&s.color)->default_value("auto"), "When to colour")(
        "format", po::value<std::string>(&s.format)->default_value("text"), "How to report")(
        "config", po::value<std::string>(&s.config), "A file of settings")(
        "prefix", po::value<std::string>(&s.prefix)->default_value("/usr/local"),
        "Where to install")("name", po::value<std::string>(&s.name), "The result's name")(
        "log", po::value<std::string>(&s.log), "A file to log to")(
        "level", po::value<unsigned>(&s.level)->default_value(2), "How hard to optimise")(
        "timeout", po::value<unsigned long long>(&s.timeout), "Seconds to wait at most")(
        "files", po::value<List>(&s.files), "The files to build");
    po::positional_options_description positional;
    // -1 sets no limit on the position, so each word that belongs to no option goes to files.
    positional.add("files", -1);
    po::variables_map map;
    // Parses and converts the line into map only; the fields of s are still untouched.
    po::store(po::command_line_parser(argc, argv).options(options).positional(positional).run(),
              map);
    // Here the bound fields are written, defaults included: with no -j, jobs gets 1 from its
    // default_value. Without this call the fields would keep their initial values, however good
    // the line.
    po::notify(map);
  } catch (const po::error& error) {
    // po::error is the base of the library's errors, so an unknown option and a value that does
    // not convert both end here as text.
    return {.parsed = false, .message = std::string{error.what()} + "\n"};
  }
  s.verbose = verbose ? 1 : 0;
  // For -o out -j 4 -v a.c this is 3 characters of output, 4 jobs, 1 for verbose and 1 file: 9.
  return {.parsed = true, .values = values_of(s)};
}
