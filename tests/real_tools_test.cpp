// Real tools' command lines declared as constant trees, each line read as the tool means it:
// short-only and several names, optional values, clusters, old-style letters, wrappers whose
// command keeps its own options, positionals or a subcommand, one-dash names, external commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/declaration_check.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/tree.hpp"

namespace {

using namespace cmdline;

// ls: short-only flags, a value that may be left out, a long alias.
constexpr std::string_view kWhen[] = {"always", "auto", "never"};
// The spelling here carries its own dashes, while an id is written bare. A value given through it
// lands under the argument's own id, so --colour=never is read as color=never. Both ls and grep
// use this array.
constexpr OtherName kColour[] = {{"--colour"}};
// The order of these entries fixes the order in which reading() prints them, whatever order the
// line used: "-lart dir" comes out as all, long, time, reverse, files. A bare --color takes
// "always" and does not consume the next word, so "--color dir" still leaves dir to files. An
// argument without a long name is still printed by its id.
constexpr Arg kLsArgs[] = {
    flag("all").short_form('a'),
    flag("almost_all").short_form('A'),
    flag("long").short_form('l').no_long_name(),
    flag("one").short_form('1').no_long_name(),
    flag("time").short_form('t').no_long_name(),
    flag("reverse").short_form('r'),
    flag("recursive").short_form('R'),
    option("color").choices(kWhen).optional_value("always").also_named(kColour),
    option("ignore").short_form('I').many(),
    option("width", ValueKind::U32).short_form('w'),
    positional("files").many(),
};
constexpr Command kLs = command("ls").args(kLsArgs);

// grep: patterns given by -e many times, contexts with their number attached.
constexpr Arg kGrepArgs[] = {
    flag("extended_regexp").short_form('E'),
    flag("ignore_case").short_form('i'),
    flag("invert_match").short_form('v'),
    flag("line_number").short_form('n'),
    flag("recursive").short_form('r'),
    flag("count").short_form('c'),
    option("regexp").short_form('e').many(),
    option("after_context", ValueKind::U32).short_form('A'),
    option("context", ValueKind::U32).short_form('C'),
    option("color").choices(kWhen).optional_value("auto").also_named(kColour),
    positional("words").many(),
};
// A tree cannot make the meaning of the first bare word depend on whether -e was given, so pattern
// and files share the one list "words". Options are still read after a bare word, as in "-vi pat
// -c", until "--" turns the rest into words: "x -- -v" gives words=x,-v.
constexpr Command kGrep = command("grep").args(kGrepArgs);

// tar: the first word's letters without a dash, values taken in the letters' order.
constexpr Arg kTarArgs[] = {
    flag("extract").short_form('x'),
    flag("create").short_form('c'),
    flag("list").short_form('t'),
    flag("gzip").short_form('z'),
    flag("verbose").short_form('v').counted(),
    option("file").short_form('f'),
    option("directory").short_form('C'),
    option("exclude").many(),
    positional("paths").many(),
};
// In "xfC a.tar /tmp p" the letters f and C each wait for a value and are served in that order:
// file=a.tar, directory=/tmp, and p is left for paths. The old style is an addition, since "-xvf
// a.tar" is still read as an ordinary cluster.
constexpr Command kTar = command("tar").args(kTarArgs).old_style();

// ssh: options end at the host; the command keeps its own.
constexpr Arg kSshArgs[] = {
    option("port", ValueKind::U32).short_form('p').no_long_name(),
    option("identity").short_form('i').no_long_name().many(),
    option("option").short_form('o').no_long_name().many(),
    flag("verbose").short_form('v').no_long_name().counted(),
    flag("tty").short_form('t').no_long_name(),
    positional("host").required(),
    positional("command").rest(),
};
// The host is the first positional, and from there on no word is taken as an option: in "host -v"
// the -v goes to command and verbose stays unset. Even a "--" after the host is kept as a word of
// the command, so "h -- x" gives command=--,x.
constexpr Command kSsh = command("ssh").args(kSshArgs).options_first();

// sudo, env and nice: wrappers of a command and all its words.
constexpr Arg kSudoArgs[] = {
    option("user").short_form('u'),
    flag("preserve_env").short_form('E'),
    flag("non_interactive").short_form('n'),
    positional("command").rest(),
};
// A "--" before the command ends sudo's own options and is dropped, unlike one that comes after
// the first positional. "sudo -- rm -u" therefore gives command=rm,-u, although sudo declares a -u
// of its own that would want a value.
constexpr Command kSudo = command("sudo").args(kSudoArgs).options_first();
constexpr Arg kEnvArgs[] = {
    flag("ignore_environment").short_form('i'),
    option("unset").short_form('u').many(),
    positional("command").rest(),
};
// Assignments such as A=1 are not told apart from the command. The first of them already ends
// env's options, so "-i A=1 cmd -x" puts A=1, cmd and -x in the one list.
constexpr Command kEnv = command("env").args(kEnvArgs).options_first();
constexpr Arg kNiceArgs[] = {
    option("adjustment", ValueKind::I32).short_form('n'),
    positional("command").rest(),
};
// The kind is signed so that a negative number can be given. In "-n -5" the word after -n is taken
// as its value even though it starts with a dash.
constexpr Command kNice = command("nice").args(kNiceArgs).options_first();

// curl: '#' as a short name, repeated headers and data.
constexpr Arg kCurlArgs[] = {
    flag("progress_bar").short_form('#'),    flag("silent").short_form('s'),
    flag("show_error").short_form('S'),      flag("location").short_form('L'),
    flag("remote_name").short_form('O'),     option("output").short_form('o').many(),
    option("header").short_form('H').many(), option("data").short_form('d').many(),
    option("request").short_form('X'),       positional("urls").many(),
};
// A letter that takes a value claims whatever is left of its word, so -of2 is output=f2 while
// -sSLO is four flags. A long option is split at its first '=' alone: --data=b=2 gives the value
// b=2.
constexpr Command kCurl = command("curl").args(kCurlArgs);

// pass: a name, or one of its subcommands.
constexpr Arg kPassGitArgs[] = {positional("words").rest()};
// "name" is required only as long as no subcommand is reached: "pass git" is accepted without it,
// while "pass" alone fails with RequiredMissing.
constexpr Arg kPassArgs[] = {flag("clip").short_form('c'), positional("name").required()};
constexpr Command kPassCommands[] = {command("git").args(kPassGitArgs), command("ls")};
// A first word that names a subcommand wins over the positional, so "pass ls" enters ls. An entry
// that is itself called ls is reached with "--", which makes "pass -- ls" read as name=ls.
constexpr Command kPass =
    command("pass").args(kPassArgs).subcommands(kPassCommands).positionals_or_subcommands();

// find: names after one dash, beside short ones that no such name begins with.
constexpr Arg kFindArgs[] = {
    flag("follow").short_form('L').no_long_name(),
    flag("physical").short_form('P').no_long_name(),
    option("name").single_dash(),
    option("type").single_dash(),
    option("newer").single_dash(),
    option("maxdepth", ValueKind::U32).single_dash(),
    flag("print").single_dash(),
    positional("paths").many(),
};
// Short flags still cluster beside the one-dash names: -LP sets both follow and physical. A
// one-dash name is not accepted with two dashes, so --name is an UnknownOption.
constexpr Command kFind = command("find").args(kFindArgs);

// git: options before its command word, commands of its own, others run as git-WORD.
constexpr Arg kCommitArgs[] = {
    flag("all").short_form('a'),
    option("message").short_form('m').many(),
    flag("amend"),
};
constexpr Arg kLogArgs[] = {
    option("max_count", ValueKind::U32).short_form('n'),
    flag("oneline"),
    positional("revisions").many(),
};
constexpr Command kGitCommands[] = {command("commit").args(kCommitArgs),
                                    command("log").args(kLogArgs)};
// An underscore in an id becomes a dash on the line, so git_dir is given as --git-dir. These
// options belong to git's own level and come before the command word. The -c here and the options
// of commit or log are matched at separate levels.
constexpr Arg kGitArgs[] = {
    option("directory", ValueKind::Path).short_form('C').no_long_name().many(),
    option("config").short_form('c').no_long_name().many(),
    option("git_dir", ValueKind::Path),
    option("exec_path").optional_value(""),
    flag("no_pager"),
    flag("paginate").short_form('p'),
};
// A word that is no declared command, such as lfs, ends the reading: it and all words after it are
// kept as they stand, so --all in "lfs pull --all" is never looked up. A line with no command word
// at all is accepted too.
constexpr Command kGit =
    command("git").args(kGitArgs).subcommands(kGitCommands).external_subcommands();

// cut and head: values attached to their letter.
constexpr Arg kCutArgs[] = {
    option("delimiter").short_form('d'),
    option("fields").short_form('f'),
    flag("only_delimited").short_form('s'),
    positional("files").many(),
};
// The fields stay text because lists such as "2-" and "1,3" are not numbers. The latter is one
// value, comma included.
constexpr Command kCut = command("cut").args(kCutArgs);
constexpr Arg kHeadArgs[] = {
    option("lines", ValueKind::I64).short_form('n'),
    option("bytes", ValueKind::I64).short_form('c'),
    flag("quiet").short_form('q'),
    positional("files").many(),
};
// Both counts are signed, which lets "--lines=-5" and "-c -100" through as values.
constexpr Command kHead = command("head").args(kHeadArgs);

// A tool has to be listed here for its lines to be matched, because its name is looked up as a
// subcommand of the root.
constexpr Command kTools[] = {kLs,   kGrep, kTar,  kSsh, kSudo, kEnv, kNice,
                              kCurl, kPass, kFind, kGit, kCut,  kHead};
// Each tool a subcommand of one root, so that one constant tree holds them all; the root
// declares nothing that a tool's words could meet.
constexpr Command kRoot = command("tools").subcommands(kTools);
// A declaration that the check refuses stops the build, so the tests below run on a tree that has
// passed it.
static_assert(sound_declaration<kRoot>());

// What a line gave, level by level: the command word, then each argument given with its
// values (a flag its count), then an external command and its words.
std::string reading(const std::vector<std::string>& words) {
  // The matcher expects the program's own word first, and the callers' lines start at the tool, so
  // the root's word is put in front. This vector must outlive m, because the values read from the
  // match are views into its words.
  std::vector<std::string> line = {"tools"};
  line.insert(line.end(), words.begin(), words.end());
  Matches m;
  // An error is turned into text as well, so that a refused line can stand in the same table as an
  // accepted one. The match is not read after an error.
  if (const auto error = match(constant_tree<kRoot>, line, m)) {
    return std::string{"error "}.append(name_of(error->reason));
  }
  std::string out;
  // Level 0 is the root, which is the same for each line and is left out. "git commit" has a depth
  // of 3, so levels 1 and 2 are printed with " |" between them.
  for (std::size_t level = 1; level < m.depth(); ++level) {
    const CommandMatch& here = m.level(level);
    if (level > 1) out += " |";
    out += here.command().word;
    // The index i names the same argument in the declaration and in the match. Walking it gives
    // declared order: "-w80 -I *.o" prints ignore before width.
    for (std::size_t i = 0; i < here.command().arg_list.size(); ++i) {
      if (here.count(i) == 0) continue;
      const Arg& arg = here.command().arg_list[i];
      out.append(" ").append(arg.id);
      // A flag has no values to list. Given once it prints its id alone, given more often its
      // count too, so -vvv becomes verbose*3.
      if (arg.form == ArgForm::Flag) {
        if (here.count(i) > 1) out.append("*").append(std::to_string(here.count(i)));
        continue;
      }
      // The first value follows '=' and later ones follow ','. Nothing is escaped, so a value
      // "1,3" looks like two values, and a delimiter of '=' prints as "delimiter==".
      char between = '=';
      for (const std::string_view value : here.values(i)) {
        out.append(1, between).append(value);
        between = ',';
      }
    }
  }
  // An external command opens no level of its own, so it is added after the loop and without the "
  // |" mark.
  if (const auto external = m.external()) {
    out.append(" external=").append(external->word);
    for (const std::string& word : external->words) out.append(",").append(word);
  }
  return out;
}

// The words leave out the root's own, which reading() adds. The expected text is compared exactly,
// so its arguments must stand in declared order, not in the order typed.
struct Line {
  std::vector<std::string> words;
  std::string meant;
};

TEST(RealTools, EachLineIsReadAsTheToolMeansIt) {
  const Line lines[] = {
      // ls
      {{"ls", "-la"}, "ls all long"},
      {{"ls", "-lart", "dir"}, "ls all long time reverse files=dir"},
      {{"ls", "--color", "dir"}, "ls color=always files=dir"},
      {{"ls", "--colour=never", "-1"}, "ls one color=never"},
      {{"ls", "-w80", "-I", "*.o", "-I*.a"}, "ls ignore=*.o,*.a width=80"},
      {{"ls", "a", "-R", "b"}, "ls recursive files=a,b"},
      {{"ls", "--", "-l", "-"}, "ls files=-l,-"},
      {{"ls", "--width=80", "-A"}, "ls almost_all width=80"},
      // grep
      {{"grep", "-rn", "foo", "."}, "grep line_number recursive words=foo,."},
      {{"grep", "-e", "foo", "-e", "bar", "f"}, "grep regexp=foo,bar words=f"},
      {{"grep", "-A3", "-C", "2", "x"}, "grep after_context=3 context=2 words=x"},
      {{"grep", "-vi", "pat", "-c"}, "grep ignore_case invert_match count words=pat"},
      {{"grep", "--colour=always", "-E", "a|b"}, "grep extended_regexp color=always words=a|b"},
      {{"grep", "-e-x", "--regexp=-y", "f"}, "grep regexp=-x,-y words=f"},
      {{"grep", "x", "--", "-v"}, "grep words=x,-v"},
      // tar
      {{"tar", "xvf", "a.tar"}, "tar extract verbose file=a.tar"},
      {{"tar", "czf", "out.tgz", "dir"}, "tar create gzip file=out.tgz paths=dir"},
      {{"tar", "-xvf", "a.tar"}, "tar extract verbose file=a.tar"},
      {{"tar", "xfC", "a.tar", "/tmp", "p"}, "tar extract file=a.tar directory=/tmp paths=p"},
      {{"tar", "-x", "-f", "a.tar", "--exclude=*.o", "--exclude", "*.a"},
       "tar extract file=a.tar exclude=*.o,*.a"},
      {{"tar", "tvvf", "a.tar"}, "tar list verbose*2 file=a.tar"},
      {{"tar", "xvzf", "a.tgz", "-C", "out"}, "tar extract gzip verbose file=a.tgz directory=out"},
      {{"tar", "cf", "-", "dir"}, "tar create file=- paths=dir"},
      // ssh
      {{"ssh", "-p", "22", "host", "ls", "-la"}, "ssh port=22 host=host command=ls,-la"},
      {{"ssh", "host", "-v"}, "ssh host=host command=-v"},
      {{"ssh", "-vvv", "-i", "key", "host"}, "ssh identity=key verbose*3 host=host"},
      {{"ssh", "-o", "A=1", "-oB=2", "-t", "h"}, "ssh option=A=1,B=2 tty host=h"},
      {{"ssh", "h", "--", "x"}, "ssh host=h command=--,x"},
      // sudo, env, nice
      {{"sudo", "-u", "root", "ls", "-l"}, "sudo user=root command=ls,-l"},
      {{"sudo", "-En", "env", "-i"}, "sudo preserve_env non_interactive command=env,-i"},
      {{"sudo", "--", "rm", "-u"}, "sudo command=rm,-u"},
      {{"sudo", "-u", "root", "--", "ls"}, "sudo user=root command=ls"},
      {{"env", "-i", "A=1", "cmd", "-x"}, "env ignore_environment command=A=1,cmd,-x"},
      {{"env", "-u", "HOME", "-u", "PATH", "sh"}, "env unset=HOME,PATH command=sh"},
      {{"nice", "-n", "10", "make", "-j4"}, "nice adjustment=10 command=make,-j4"},
      {{"nice", "--adjustment=-5", "cmd"}, "nice adjustment=-5 command=cmd"},
      {{"nice", "-n", "-5", "cmd"}, "nice adjustment=-5 command=cmd"},
      // curl
      {{"curl", "-#L", "-o", "out", "http://x"},
       "curl progress_bar location output=out urls=http://x"},
      {{"curl", "-sSLO", "u"}, "curl silent show_error location remote_name urls=u"},
      {{"curl", "-H", "A: b", "-HC: d", "u"}, "curl header=A: b,C: d urls=u"},
      {{"curl", "-X", "POST", "-d", "a=1", "--data=b=2", "u"},
       "curl data=a=1,b=2 request=POST urls=u"},
      {{"curl", "u1", "-o", "f1", "u2", "-of2"}, "curl output=f1,f2 urls=u1,u2"},
      // pass
      {{"pass", "email/work"}, "pass name=email/work"},
      {{"pass", "-c", "email"}, "pass clip name=email"},
      {{"pass", "git", "push", "-f"}, "pass |git words=push,-f"},
      {{"pass", "ls"}, "pass |ls"},
      {{"pass", "git"}, "pass |git"},
      {{"pass", "--", "ls"}, "pass name=ls"},
      {{"pass"}, "error RequiredMissing"},
      // find
      {{"find", ".", "-name", "*.c", "-type", "f"}, "find name=*.c type=f paths=."},
      {{"find", "-L", "dir", "-maxdepth", "2", "-print"}, "find follow maxdepth=2 print paths=dir"},
      {{"find", "d", "-newer", "ref"}, "find newer=ref paths=d"},
      {{"find", "-LP", "d"}, "find follow physical paths=d"},
      {{"find", "--name", "x"}, "error UnknownOption"},
      // git
      {{"git", "-C", "repo", "commit", "-am", "msg"}, "git directory=repo |commit all message=msg"},
      {{"git", "--git-dir", "/x", "log", "-n", "5", "--oneline"},
       "git git_dir=/x |log max_count=5 oneline"},
      {{"git", "--no-pager", "log", "-n5", "main", "dev"},
       "git no_pager |log max_count=5 revisions=main,dev"},
      {{"git", "lfs", "pull", "--all"}, "git external=lfs,pull,--all"},
      {{"git", "-C", "a", "-C", "b", "log", "--", "path"}, "git directory=a,b |log revisions=path"},
      {{"git", "-c", "a.b=1", "-p", "status"}, "git config=a.b=1 paginate external=status"},
      {{"git", "--exec-path"}, "git exec_path="},
      {{"git", "--exec-path=/usr/lib/git", "commit", "-m", "a", "-m", "b"},
       "git exec_path=/usr/lib/git |commit message=a,b"},
      // cut, head
      {{"cut", "-d,", "-f1", "f"}, "cut delimiter=, fields=1 files=f"},
      // A delimiter of '=' given apart or doubled: "-d=" is "-d" and the empty value.
      {{"cut", "-d", "=", "-f2"}, "cut delimiter== fields=2"},
      {{"cut", "-d==", "-f2"}, "cut delimiter== fields=2"},
      {{"cut", "-d", " ", "-f", "2-"}, "cut delimiter=  fields=2-"},
      {{"cut", "-d:", "-sf1,3", "/etc/passwd"},
       "cut delimiter=: fields=1,3 only_delimited files=/etc/passwd"},
      {{"head", "-n", "5", "f"}, "head lines=5 files=f"},
      {{"head", "-n5", "-q", "a", "b"}, "head lines=5 quiet files=a,b"},
      {{"head", "--lines=-5", "f"}, "head lines=-5 files=f"},
      {{"head", "-c", "-100", "f"}, "head bytes=-100 files=f"},
  };
  for (const Line& line : lines) {
    // The words are joined again to show in a failure message which line went wrong. EXPECT_EQ
    // lets the loop go on, so one run reports each line that is misread.
    std::string spelled;
    for (const std::string& word : line.words) spelled.append(" ").append(word);
    EXPECT_EQ(reading(line.words), line.meant) << spelled;
  }
}

}  // namespace
