// Program A on cxxopts: the parser is built at run time, then its result read into Settings.
#include <cxxopts.hpp>

#include "program_a.hpp"

namespace {
// parse_line() runs once, so the initial values in this record still stand when the results are
// read and serve as the values of options not given.
program_a::Settings settings;

// Copies an option's value only if the line gave it. T is deduced from the field and must be the
// type the option was declared with, since as<T>() casts to it: a field changed to another type
// needs its value<T>() changed too. count() leaves out values that come from default_value(), so
// without -j the field keeps its own 1 and the declared "1" is not read. The two defaults have to
// be kept equal by hand.
template <class T>
void read(const cxxopts::ParseResult& result, const char* name, T& into) {
  if (result.count(name) != 0) into = result[name].as<T>();
}
}  // namespace

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  using cxxopts::value;
  using List = std::vector<std::string>;
  Settings& s = settings;
  try {
    cxxopts::Options options("build", "Build files");
    // The short letter comes before the long name, and later lookups use the long one. An option
    // without a value<T>() is a boolean switch.
    options.add_options()("o,output", "Where the result goes", value<std::string>())(
        "I,include", "A folder to search", value<List>())(
        "D,define", "A name to define", value<List>())("x,exclude", "A pattern to leave out",
                                                       value<List>())(
        "tag", "A tag for the result", value<List>())("l,library", "A library to link",
                                                      value<List>())(
        "j,jobs", "Jobs at once", value<unsigned>()->default_value("1"))("v,verbose", "Say more")(
        "q,quiet", "Say nothing")("f,force", "Build what is up to date too")(
        "n,dry-run", "Show what would be done")("k,keep-going", "Go on after a failure")(
        "color", "When to colour", value<std::string>()->default_value("auto"))(
        "format", "How to report", value<std::string>()->default_value("text"))(
        "config", "A file of settings", value<std::string>())(
        "prefix", "Where to install", value<std::string>()->default_value("/usr/local"))(
        "name", "The result's name", value<std::string>())(
        "log", "A file to log to", value<std::string>())("level", "How hard to optimise",
                                                         value<unsigned>()->default_value("2"))(
        "timeout", "Seconds to wait at most", value<unsigned long long>())(
        "files", "The files to build", value<List>());
    // Words that belong to no option are stored under files; as its type is a list, it takes them
    // all.
    options.parse_positional({"files"});
    // Nothing is in Settings yet: the result holds the values, and the reads below move them over
    // one by one.
    const cxxopts::ParseResult result = options.parse(argc, argv);
    read(result, "output", s.output);
    read(result, "include", s.include);
    read(result, "define", s.define);
    read(result, "exclude", s.exclude);
    read(result, "tag", s.tag);
    read(result, "library", s.library);
    read(result, "jobs", s.jobs);
    // The number of uses is the value here, so -v -v gives 2; the switches below need only know
    // whether it is zero.
    s.verbose = static_cast<unsigned>(result.count("verbose"));
    s.quiet = result.count("quiet") != 0;
    s.force = result.count("force") != 0;
    s.dry_run = result.count("dry-run") != 0;
    s.keep_going = result.count("keep-going") != 0;
    read(result, "color", s.color);
    read(result, "format", s.format);
    read(result, "config", s.config);
    read(result, "prefix", s.prefix);
    read(result, "name", s.name);
    read(result, "log", s.log);
    read(result, "level", s.level);
    read(result, "timeout", s.timeout);
    read(result, "files", s.files);
    // Choices are the program's to check.
    if (s.color != "auto" && s.color != "always" && s.color != "never") {
      // Checked after the read, so s.color already holds the refused word when this returns. It is
      // a plain return and does not pass through the catch below.
      return {.parsed = false, .message = "invalid --color: " + s.color + "\n"};
    }
  } catch (const cxxopts::exceptions::exception& error) {
    // The base class of the library's exceptions covers a bad declaration as well as a bad line.
    return {.parsed = false, .message = std::string{error.what()} + "\n"};
  }
  return {.parsed = true, .values = values_of(s)};
}
