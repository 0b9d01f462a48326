// Program A on docopt: the usage text is parsed at run time, then the line against it, then
// the values are read into Settings.
#include <docopt/docopt.h>

#include "program_a.hpp"

namespace {
program_a::Settings settings;

// This text is the grammar, so editing it changes the parse. The "..." after an option makes its
// value a list, or a count for -v, which takes no argument; [options] stands for the rest of the
// options listed below. At least two spaces must part an option from its description, and a
// [default: ...] becomes its value as a string.
constexpr const char kUsage[] = R"(Build files.

Usage:
  build [options] [-I DIR]... [-D TEXT]... [-x TEXT]... [--tag TEXT]... [-l TEXT]... [-v]... [<file>...]

Options:
  -o PATH, --output PATH   Where the result goes
  -I DIR, --include DIR    A folder to search
  -D TEXT, --define TEXT   A name to define
  -x TEXT, --exclude TEXT  A pattern to leave out
  --tag TEXT               A tag for the result
  -l TEXT, --library TEXT  A library to link
  -j N, --jobs N           Jobs at once [default: 1]
  -v, --verbose            Say more
  -q, --quiet              Say nothing
  -f, --force              Build what is up to date too
  -n, --dry-run            Show what would be done
  -k, --keep-going         Go on after a failure
  --color WHEN             When to colour [default: auto]
  --format FORMAT          How to report [default: text]
  --config PATH            A file of settings
  --prefix PATH            Where to install [default: /usr/local]
  --name TEXT              The result's name
  --log PATH               A file to log to
  --level N                How hard to optimise [default: 2]
  --timeout N              Seconds to wait at most
)";

// An option neither given nor defaulted holds an empty value, which is not a string, so the field
// keeps what it had. at() throws if key is not spelled as in the usage text.
void text(const std::map<std::string, docopt::value>& found, const char* key, std::string& into) {
  if (const docopt::value& v = found.at(key); v.isString()) into = v.asString();
}
// The same for repeated options: only a value that docopt made a list is copied, which depends on
// the "..." in the usage line.
void list(const std::map<std::string, docopt::value>& found, const char* key,
          std::vector<std::string>& into) {
  if (const docopt::value& v = found.at(key); v.isStringList()) into = v.asStringList();
}
}  // namespace

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  Settings& s = settings;
  try {
    // argv + 1 drops the program's name, which docopt does not expect. The true turns on its
    // handling of help, and the false lets options follow files. docopt_parse() throws on a bad
    // line, where docopt::docopt() would print and exit, so the failure can be returned as text.
    const std::map<std::string, docopt::value> found =
        docopt::docopt_parse(kUsage, {argv + 1, argv + argc}, true, false);
    text(found, "--output", s.output);
    list(found, "--include", s.include);
    list(found, "--define", s.define);
    list(found, "--exclude", s.exclude);
    list(found, "--tag", s.tag);
    list(found, "--library", s.library);
    // docopt gives numbers as strings. The default in the usage text means there is one to convert
    // even without -j; -j four makes stoul throw, which the catch below reports.
    s.jobs = static_cast<unsigned>(std::stoul(found.at("--jobs").asString()));
    // A repeatable flag holds a number, 0 when absent and 2 for -v -v, hence asLong() here and
    // asBool() for the flags below.
    s.verbose = static_cast<unsigned>(found.at("--verbose").asLong());
    s.quiet = found.at("--quiet").asBool();
    s.force = found.at("--force").asBool();
    s.dry_run = found.at("--dry-run").asBool();
    s.keep_going = found.at("--keep-going").asBool();
    text(found, "--color", s.color);
    text(found, "--format", s.format);
    text(found, "--config", s.config);
    text(found, "--prefix", s.prefix);
    text(found, "--name", s.name);
    text(found, "--log", s.log);
    s.level = static_cast<unsigned>(std::stoul(found.at("--level").asString()));
    // This number has no default, so without the check asString() would throw on each line that
    // leaves it out; timeout then stays 0.
    if (const docopt::value& v = found.at("--timeout"); v.isString()) {
      s.timeout = std::stoull(v.asString());
    }
    list(found, "<file>", s.files);
  } catch (const std::exception& error) {
    // std::exception rather than a docopt type, because the number conversions and at() throw
    // standard exceptions too.
    return {.parsed = false, .message = std::string{error.what()} + "\n"};
  }
  return {.parsed = true, .values = values_of(s)};
}
