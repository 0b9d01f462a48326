// Matching against glibc's own getopt_long and getopt_long_only: random option tables, each
// declared the same as a tree built at run time, and random lines read by both. What each option
// received (its values in order, a flag's count), the positionals in order and whether the line
// is refused at all must agree, but where the guide says the engine reads otherwise on purpose,
// which the lines are drawn to leave out: a long name is never abbreviated, a one-dash name takes
// no "--" form, a value apart from its option is never a word that looks like an option, "-o=v"
// is "v" (getopt_long's "=v"), and a repeat is declared as one (counted, many).
#include <getopt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline/parser.hpp"
#include "cmdline/tree.hpp"

namespace {

namespace cl = cmdline;
using cl::Arg;
using cl::ArgForm;
using cl::Command;
using cl::CommandMatch;
using cl::Matches;
using cl::Tree;

enum class Takes { Nothing, Value, MaybeValue };

// One option of a table: a short letter, a long name, or both, and what it takes.
struct TableOption {
  char letter = '\0';
  std::string name;
  bool one_dash = false;  // getopt_long_only's "-name"
  Takes takes = Takes::Nothing;
};

struct Table {
  std::vector<TableOption> options;
  bool options_first = false;  // '+' at the head of the option string
  bool long_only = false;
};

// What a line gave: each option's values (a flag's times as that many empty values), the
// positionals, or a refusal.
struct Reading {
  bool refused = false;
  std::vector<std::vector<std::string>> values;
  std::vector<std::string> positionals;
  friend bool operator==(const Reading&, const Reading&) = default;
};

Reading refusal() {
  Reading refused;
  refused.refused = true;
  return refused;
}

// What an option given bare without its optional value received, on both sides.
constexpr std::string_view kBare = "<bare>";

Reading read_with_getopt(const Table& table, const std::vector<std::string>& line) {
  std::string optstring = table.options_first ? "+:" : ":";
  std::vector<::option> longs;
  for (std::size_t i = 0; i < table.options.size(); ++i) {
    const TableOption& o = table.options[i];
    const int has = o.takes == Takes::Nothing ? no_argument
                    : o.takes == Takes::Value ? required_argument
                                              : optional_argument;
    if (o.letter != '\0') {
      optstring += o.letter;
      if (o.takes == Takes::Value) optstring += ':';
      if (o.takes == Takes::MaybeValue) optstring += "::";
    }
    if (!o.name.empty())
      longs.push_back({o.name.c_str(), has, nullptr, 1000 + static_cast<int>(i)});
  }
  longs.push_back({nullptr, 0, nullptr, 0});
  std::vector<std::string> copies = line;
  std::vector<char*> argv;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  Reading reading;
  reading.values.resize(table.options.size());
  optind = 0;  // glibc starts afresh, the permutation and '+' read again
  opterr = 0;
  for (;;) {
    const int got =
        table.long_only
            ? getopt_long_only(argc, argv.data(), optstring.c_str(), longs.data(), nullptr)
            : getopt_long(argc, argv.data(), optstring.c_str(), longs.data(), nullptr);
    if (got == -1) break;
    if (got == '?' || got == ':') return refusal();
    std::size_t index = 0;
    if (got >= 1000) {
      index = static_cast<std::size_t>(got - 1000);
    } else {
      while (table.options[index].letter != got) ++index;
    }
    const Takes takes = table.options[index].takes;
    reading.values[index].push_back(takes == Takes::Nothing ? std::string{}
                                    : optarg == nullptr     ? std::string{kBare}
                                                            : std::string{optarg});
  }
  for (int k = optind; k < argc; ++k) reading.positionals.push_back(argv[k]);
  return reading;
}

// The same table as a tree: a flag counted, an option many(), the positionals one many() list.
class TableTree {
 public:
  explicit TableTree(const Table& table) {
    for (std::size_t i = 0; i < table.options.size(); ++i) {
      const TableOption& o = table.options[i];
      const std::string_view id = ids_.emplace_back(std::string{"o"}.append(std::to_string(i)));
      Arg arg = o.takes == Takes::Nothing ? cl::flag(id).counted() : cl::option(id).many();
      if (o.takes == Takes::MaybeValue) arg = arg.optional_value(kBare);
      if (o.letter != '\0') arg = arg.short_form(o.letter);
      if (o.name.empty()) {
        arg = arg.no_long_name();
      } else {
        arg = arg.long_name(ids_.emplace_back(o.name));
        if (o.one_dash) arg = arg.single_dash();
      }
      args_.push_back(arg);
    }
    args_.push_back(cl::positional("words").many());
    Command root = cl::command("tool").args(args_);
    if (table.options_first) root = root.options_first();
    root_ = root;
    tree_.emplace(root_);
  }
  const Tree& tree() const { return *tree_; }

  Reading read(const std::vector<std::string>& line) const {
    Matches m;
    if (cl::match(tree_->view(), line, m)) return refusal();
    const CommandMatch& root = m.level(0);
    Reading reading;
    for (std::size_t i = 0; i + 1 < args_.size(); ++i) {
      std::vector<std::string>& values = reading.values.emplace_back();
      if (args_[i].form == ArgForm::Flag) {
        values.resize(root.count(i));
      } else if (root.count(i) != 0) {
        for (const std::string_view value : root.values(i)) values.emplace_back(value);
      }
    }
    if (root.count(args_.size() - 1) != 0) {
      for (const std::string_view word : root.values(args_.size() - 1))
        reading.positionals.emplace_back(word);
    }
    return reading;
  }

 private:
  std::deque<std::string> ids_;
  std::vector<Arg> args_;
  Command root_ = cl::command("tool");
  std::optional<Tree> tree_;
};

// Letters and names the tables draw from: no 'h' or 'V' and no "help" or "version", which the
// built-in requests take; names that begin one another, so that only exact names are matched.
constexpr std::string_view kLetters = "abcdefgijklmnopqrstuvwxyzABCDEFGIJKLMNOPQRSTUWXYZ0123456789";
const std::vector<std::string> kNames = {"all",   "almost", "color", "colors", "depth",  "dry-run",
                                         "file",  "files",  "mode",  "x",      "quiet",  "size",
                                         "sizes", "tab",    "width", "z9",     "record", "list"};

struct Generator {
  std::mt19937 random;
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  Table table() {
    Table t;
    t.long_only = chance(20);
    t.options_first = chance(30);
    std::string letters{kLetters};
    std::shuffle(letters.begin(), letters.end(), random);
    std::vector<std::string> names = kNames;
    std::shuffle(names.begin(), names.end(), random);
    const std::size_t count = 1 + below(7);
    std::size_t next_letter = 0;
    std::string taken;
    for (std::size_t i = 0; i < count; ++i) {
      TableOption o;
      const int form = static_cast<int>(below(3));  // short, long, both
      if (form != 1) o.letter = letters[next_letter++];
      if (form != 0) o.name = names[i];
      const std::size_t takes = below(10);
      o.takes = takes < 4 ? Takes::Nothing : takes < 8 ? Takes::Value : Takes::MaybeValue;
      t.options.push_back(o);
      if (o.letter != '\0') taken += o.letter;
    }
    if (t.long_only) {
      // Each long name after one dash; one whose first letter a short name takes would be
      // read either way, which the declaration check refuses, so such an option keeps only its
      // letter. A name of one letter is a short one.
      for (TableOption& o : t.options) {
        if (o.name.empty()) continue;
        if (o.name.size() < 2 || taken.find(o.name[0]) != std::string::npos) {
          o.name.clear();
          // A letter of its own, which no name begins.
          while (o.letter == '\0') {
            const char letter = letters[next_letter++];
            bool begins_a_name = false;
            for (const TableOption& other : t.options) {
              begins_a_name |= !other.name.empty() && other.name[0] == letter;
            }
            if (!begins_a_name) o.letter = letter;
          }
        } else {
          o.one_dash = true;
        }
      }
    }
    return t;
  }

  // A word that is no option, sometimes one that looks like one to neither reader.
  std::string plain_word() {
    static const std::vector<std::string> kWords = {"a",   "file.txt", "",    "-",
                                                    "x=1", "=",        "val", "--x"};
    std::string word = kWords[below(kWords.size())];
    return word == "--x" ? "word" : word;
  }
  // A value given apart from its option: never one that begins with '-' but "-" itself.
  std::string value_word() {
    static const std::vector<std::string> kValues = {"v", "", "-", "a=b", "x y", "=v", "1"};
    return kValues[below(kValues.size())];
  }
  // A value attached to its option, which may be anything.
  std::string attached_value() {
    static const std::vector<std::string> kValues = {"v", "", "-x", "--", "a=b", "=", "w"};
    return kValues[below(kValues.size())];
  }

  // One use of an option, in one of the ways getopt_long reads it, appended to `line`.
  void use(const Table& t, const TableOption& o, std::vector<std::string>& line) {
    const bool by_letter = o.letter != '\0' && (o.name.empty() || chance(50));
    if (by_letter) {
      std::string word = "-";
      word += o.letter;
      // A cluster: flags before it.
      if (chance(30)) {
        for (const TableOption& other : t.options) {
          if (other.letter != '\0' && other.takes == Takes::Nothing && chance(50)) {
            word.insert(1, 1, other.letter);
          }
        }
        // getopt_long_only reads "-ab" as a long name where one begins so: keep such words
        // to those the declaration leaves one reading.
        if (t.long_only && word.size() > 2) {
          for (const TableOption& other : t.options) {
            if (other.one_dash && other.name.starts_with(word.substr(1, 1))) word.resize(2);
          }
        }
      }
      if (o.takes == Takes::Nothing) {
        line.push_back(word);
      } else if (o.takes == Takes::Value && chance(50)) {
        line.push_back(word);
        line.push_back(value_word());
      } else if (o.takes == Takes::MaybeValue && chance(40)) {
        line.push_back(word);
      } else {
        std::string value = attached_value();
        // "-o=v" is read as "=v" by getopt_long; a value beginning with '=' is kept out while
        // the engine strips it, see the guide.
        if (value.starts_with('=')) value = "w";
        if (value.empty()) {
          line.push_back(word);
          if (o.takes == Takes::Value) line.push_back(value_word());
        } else {
          line.push_back(word + value);
        }
      }
      return;
    }
    const std::string spelled = std::string{o.one_dash ? "-" : "--"}.append(o.name);
    if (o.takes == Takes::Nothing) {
      line.push_back(spelled);
    } else if (o.takes == Takes::Value && chance(40)) {
      line.push_back(spelled);
      line.push_back(value_word());
    } else if (o.takes == Takes::MaybeValue && chance(40)) {
      line.push_back(spelled);
    } else {
      line.push_back(std::string{spelled}.append("=").append(attached_value()));
    }
  }

  std::vector<std::string> line(const Table& t) {
    std::vector<std::string> words = {"tool"};
    const std::size_t count = below(8);
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t what = below(20);
      if (what < 11) {
        use(t, t.options[below(t.options.size())], words);
      } else if (what < 16) {
        words.push_back(plain_word());
      } else if (what < 17) {
        words.push_back("--");
      } else if (what < 18) {
        // Any letter, an option's or none's; getopt_long_only would read one that begins a
        // one-dash name as that name abbreviated, which the engine never does.
        const char letter = chance(30) ? '%' : kLetters[below(kLetters.size())];
        bool begins_a_name = false;
        for (const TableOption& o : t.options) begins_a_name |= o.one_dash && o.name[0] == letter;
        words.push_back(begins_a_name ? std::string{"-%"} : std::string{"-"}.append(1, letter));
        // An option's value apart from it is never a word that looks like an option: getopt_long
        // takes any, the engine only attached (see the guide).
        for (const TableOption& o : t.options) {
          if (o.letter == letter && o.takes == Takes::Value && !begins_a_name) {
            words.push_back(value_word());
          }
        }
      } else if (what < 19) {
        // A long name no option has, and no name begins.
        words.push_back("--nothing-declared");
      } else {
        // A long option given a value where it takes none.
        for (const TableOption& o : t.options) {
          if (o.takes == Takes::Nothing && !o.name.empty()) {
            words.push_back(std::string{o.one_dash ? "-" : "--"}.append(o.name).append("=1"));
            break;
          }
        }
      }
    }
    return words;
  }
};

std::string describe(const Table& t) {
  std::ostringstream out;
  out << (t.long_only ? "getopt_long_only" : "getopt_long") << (t.options_first ? ", '+'" : "")
      << ":";
  for (const TableOption& o : t.options) {
    out << " [";
    if (o.letter != '\0') out << '-' << o.letter;
    if (o.letter != '\0' && !o.name.empty()) out << ' ';
    if (!o.name.empty()) out << (o.one_dash ? "-" : "--") << o.name;
    out << (o.takes == Takes::Value ? " V" : o.takes == Takes::MaybeValue ? " [V]" : "") << ']';
  }
  return out.str();
}

std::string describe(const Reading& r) {
  if (r.refused) return "refused";
  std::ostringstream out;
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    out << "o" << i << "{";
    for (const std::string& v : r.values[i]) out << "'" << v << "'";
    out << "} ";
  }
  out << "positionals{";
  for (const std::string& p : r.positionals) out << "'" << p << "'";
  out << "}";
  return out.str();
}

std::string describe(const std::vector<std::string>& line) {
  std::string out;
  for (const std::string& word : line) out.append("'").append(word).append("' ");
  return out;
}

// A smaller line that still disagrees, each word left out in turn while one does.
std::vector<std::string> smallest_disagreeing(const Table& t, const TableTree& tree,
                                              std::vector<std::string> line) {
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    for (std::size_t k = 1; k < line.size(); ++k) {
      std::vector<std::string> fewer = line;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
      if (read_with_getopt(t, fewer) != tree.read(fewer)) {
        line = fewer;
        shrunk = true;
        break;
      }
    }
  }
  return line;
}

TEST(GetoptDifferential, RandomTablesAndLinesReadAsGetoptLongReadsThem) {
  std::size_t lines = 0;
  std::size_t refused = 0;
  std::size_t long_only = 0;
  std::size_t options_first = 0;
  for (const unsigned seed : {20270101u, 7u, 4242u}) {
    Generator generate{std::mt19937{seed}};
    for (int table_number = 0; table_number < 400; ++table_number) {
      const Table t = generate.table();
      const TableTree tree{t};
      ASSERT_TRUE(tree.tree().faults().empty()) << describe(t) << ": " << tree.tree().faults()[0];
      long_only += t.long_only ? 1 : 0;
      options_first += t.options_first ? 1 : 0;
      for (int k = 0; k < 20; ++k) {
        const std::vector<std::string> line = generate.line(t);
        const Reading expected = read_with_getopt(t, line);
        ++lines;
        refused += expected.refused ? 1 : 0;
        if (expected != tree.read(line)) {
          const std::vector<std::string> small = smallest_disagreeing(t, tree, line);
          FAIL() << "seed " << seed << ", " << describe(t) << "\n  line: " << describe(small)
                 << "\n  getopt: " << describe(read_with_getopt(t, small))
                 << "\n  engine: " << describe(tree.read(small));
        }
      }
    }
  }
  // Each reading is exercised: lines refused and lines taken, both getopt functions, '+'.
  EXPECT_GT(refused, lines / 20);
  EXPECT_LT(refused, lines / 2);
  EXPECT_GT(long_only, 100u);
  EXPECT_GT(options_first, 100u);
}

}  // namespace
