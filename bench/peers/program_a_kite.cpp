// Program A on the engine: a constant tree, matched without allocating, read into a record.
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/declare.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "program_a.hpp"

namespace {

using namespace cmdline;

// A constant at namespace scope, so that kArgs, itself a constant, can refer to it.
constexpr std::string_view kColors[] = {"auto", "always", "never"};
constexpr std::string_view kFormats[] = {"text", "json"};
// The names here are the keys that Build::fields() repeats, so a new option needs three edits: an
// entry here, a member in Build and a Field joining them. many() goes with a vector member,
// counted() with a number, and an option without a default with an optional.
constexpr Arg kArgs[] = {
    option("output").short_form('o').help("Where the result goes"),
    option("include").short_form('I').many().help("A folder to search"),
    option("define").short_form('D').many().help("A name to define"),
    option("exclude").short_form('x').many().help("A pattern to leave out"),
    option("tag").many().help("A tag for the result"),
    option("library").short_form('l').many().help("A library to link"),
    option("jobs", ValueKind::U32).short_form('j').defaults_to("1").help("Jobs at once"),
    flag("verbose").short_form('v').counted().help("Say more"),
    flag("quiet").short_form('q').help("Say nothing"),
    flag("force").short_form('f').help("Build what is up to date too"),
    flag("dry_run").short_form('n').help("Show what would be done"),
    flag("keep_going").short_form('k').help("Go on after a failure"),
    option("color").choices(kColors).defaults_to("auto").help("When to colour"),
    option("format").choices(kFormats).defaults_to("text").help("How to report"),
    option("config").help("A file of settings"),
    option("prefix").defaults_to("/usr/local").help("Where to install"),
    option("name").help("The result's name"),
    option("log").help("A file to log to"),
    option("level", ValueKind::U32).defaults_to("2").help("How hard to optimise"),
    option("timeout", ValueKind::U64).help("Seconds to wait at most"),
    positional("files").many().help("The files to build"),
};
// constexpr with static storage, which lets it be the template argument of constant_tree and
// MatchesFor: the grammar is fixed at compile time and parse_line() spends nothing on building it.
constexpr Command kRoot = command("build").about("Build files").args(kArgs);

// The record for kRoot. Its text members are views, so it owns no characters and is good only
// while the words it was read from live.
struct Build {
  static constexpr const Command& declaration = kRoot;
  static constexpr std::string_view name = "Build";
  // Optional because the declaration has no default, which keeps an option not given apart from
  // one given an empty value.
  std::optional<std::string_view> output;
  std::vector<std::string_view> include, define, exclude, tag, library;
  std::uint32_t jobs = 1;
  std::uint32_t verbose = 0;
  bool quiet = false, force = false, dry_run = false, keep_going = false;
  // Plain views, unlike output: both options declare a default, so there is a value even when the
  // line has none.
  std::string_view color, format;
  std::optional<std::string_view> config;
  std::string_view prefix;
  // The underscore avoids a clash with the static name above; fields() still maps the member to
  // "name".
  std::optional<std::string_view> name_, log;
  std::uint32_t level = 2;
  std::optional<std::uint64_t> timeout;
  std::vector<std::string_view> files;
  // Ties each declared name to the member that receives it, by pointer to member, so the record
  // can be filled without code written for each option.
  static constexpr auto fields() {
    return std::tuple{Field{"output", &Build::output},   Field{"include", &Build::include},
                      Field{"define", &Build::define},   Field{"exclude", &Build::exclude},
                      Field{"tag", &Build::tag},         Field{"library", &Build::library},
                      Field{"jobs", &Build::jobs},       Field{"verbose", &Build::verbose},
                      Field{"quiet", &Build::quiet},     Field{"force", &Build::force},
                      Field{"dry_run", &Build::dry_run}, Field{"keep_going", &Build::keep_going},
                      Field{"color", &Build::color},     Field{"format", &Build::format},
                      Field{"config", &Build::config},   Field{"prefix", &Build::prefix},
                      Field{"name", &Build::name_},      Field{"log", &Build::log},
                      Field{"level", &Build::level},     Field{"timeout", &Build::timeout},
                      Field{"files", &Build::files}};
  }
};

// The words and the record outlive the parse, as a program's would.
std::vector<std::string> words;
// Empty until a parse succeeds. Declared after words, it is destroyed before them, so its views do
// not outlast the strings.
std::optional<Build> record;

}  // namespace

[[gnu::noinline]] program_a::Outcome program_a::parse_line(int argc, char** argv) {
  // Copies the arguments, the program's name included, into strings that stay after the return.
  // This is inside the counted function, so its allocations are part of the cost even though
  // matching makes none. It must come before match(), and assigning again would leave the views of
  // an earlier record dangling.
  words.assign(argv, argv + argc);
  MatchesFor<kRoot> matches;
  // match() returns something that tests true on failure, so the branch is the error path, and
  // render() turns the error into the text main() prints.
  if (const auto error = match(constant_tree<kRoot>, words, matches)) {
    return {.parsed = false, .message = render(*error)};
  }
  // Level 0 is the root command, and kRoot declares no subcommands, so the whole line is found
  // there. matches is a local and ends with this call; the record is what remains.
  record = read_record<Build>(matches.level(0));
  // The same sum as values_of(), written out because that takes a Settings. A missing output adds
  // 0, as an empty string does there. For -o out -I a -I b main.c it is 2 folders, 1 file, 3
  // characters and the default 1 job: 7.
  return {.parsed = true,
          .values = record->include.size() + record->define.size() + record->exclude.size() +
                    record->tag.size() + record->library.size() + record->files.size() +
                    (record->output ? record->output->size() : 0) + record->jobs + record->verbose};
}
