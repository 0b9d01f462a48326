#include "generate/completion.hpp"

#include <algorithm>
#include <vector>

#include "cmdline/help.hpp"

namespace cmdline {
namespace {

// The tree as a table a shell reads, one line per fact, fields split by tabs:
//   s NODE WORD TARGET SHOWN DESCRIPTION   a command word (or alias) below NODE leads to TARGET
//   o NODE LONG SHORT VALUE EXCLUDES DESCRIPTION
//                                          an option: VALUE 0 for a flag, f for a file path, v
//                                          for any other value; EXCLUDES the long names it
//                                          cannot be given with, blank-separated, or "-"
//   p NODE KIND REQUIRED                   the next positional: f a file path, v another
//                                          value, r a list that takes the rest of the line
// Nodes are numbered from 0, the root, in the order the tree is walked.
class Table {
 public:
  explicit Table(const Command& root) { add(root); }
  const std::string& text() const { return text_; }

 private:
  std::size_t add(const Command& command) {
    const std::size_t node = next_node_++;
    add_options(command, node);
    for (const Arg& arg : command.arg_list) {
      if (arg.is_named()) continue;
      const char* kind = arg.takes_rest ? "r" : arg.kind == ValueKind::Path ? "f" : "v";
      line({"p", number(node), kind, arg.is_required ? "1" : "0"});
    }
    for (const Command& sub : command.subcommand_list) {
      const std::size_t target = add(sub);
      const std::string description = one_line(sub.about_text);
      line({"s", number(node), std::string{sub.word}, number(target), sub.is_hidden ? "0" : "1",
            description});
      for (const Alias& alias : sub.alias_list) {
        const bool shown = alias.shown && !sub.is_hidden;
        line({"s", number(node), std::string{alias.word}, number(target), shown ? "1" : "0",
              description});
      }
    }
    return node;
  }

  void add_options(const Command& command, std::size_t node) {
    for (const Arg& arg : command.arg_list) {
      if (!arg.is_named()) continue;
      std::string excludes;
      for (const Arg& other : command.arg_list) {
        if (&other == &arg || !excludes_each_other(arg, other)) continue;
        if (!excludes.empty()) excludes += ' ';
        excludes += "--" + long_name(other);
      }
      const char* value = !arg.takes_value() ? "0" : arg.kind == ValueKind::Path ? "f" : "v";
      line({"o", number(node), "--" + long_name(arg),
            arg.short_name != '\0' ? std::string{'-', arg.short_name} : "-", value,
            excludes.empty() ? "-" : excludes, one_line(arg.help_text)});
    }
    line({"o", number(node), "--help", "-h", "0", "-", "Print help"});
    if (!command.version_text.empty()) {
      line({"o", number(node), "--version", "-V", "0", "-", "Print version"});
    }
  }

  // A declared text as one line: controls and tabs become blanks.
  static std::string one_line(std::string_view text) {
    std::string out;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '\n' || byte == '\r') break;
      out += byte < 0x20 || byte == 0x7f ? ' ' : c;
    }
    return out.empty() ? "-" : out;
  }

  static std::string number(std::size_t n) { return std::to_string(n); }

  void line(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) text_ += '\t';
      text_ += field;
      first = false;
    }
    text_ += '\n';
  }

  std::string text_;
  std::size_t next_node_ = 0;
};

// The program's name as it may stand in a shell function's name.
std::string identifier_for(std::string_view program) {
  std::string out;
  for (const char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  return out;
}

// `text` as a $'...' string of bash and zsh.
std::string ansi_c_quoted(std::string_view text) {
  std::string out = "$'";
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "'";
}

// `text` as a '...' string of fish, where only \\ and \' are escapes.
std::string fish_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// `text` with every @NAME@ replaced.
std::string filled(std::string text, std::string_view name, std::string_view value) {
  std::string marker(1, '@');
  marker.append(name).push_back('@');
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

// The walkers. Each reads the table, follows the words before the cursor (command words,
// options and the values they take, positionals, "--", "help") and offers what may come next.
constexpr std::string_view kBashWalker =
    R"(# bash completion for @PROGRAM@, generated from its declared command line.
__@ID@_table=@TABLE@

# Prints the table's lines of kind $1 at node $2, without those two fields.
__@ID@_lines() {
  local kind node rest
  while IFS=$'\t' read -r kind node rest; do
    [[ $kind == "$1" && $node == "$2" ]] && printf '%s\n' "$rest"
  done <<< "$__@ID@_table"
}

__@ID@_complete() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local node=0 pending= ended=0 rest=0 help=0 positional=0 given=' '
  local i word long short value excludes description target shown kind required line
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $pending ]]; then pending=; continue; fi
    ((rest)) && continue
    if ((!ended && !help)) && [[ $word == -- ]]; then ended=1; continue; fi
    if ((!ended && !help)) && [[ $word == -?* ]]; then
      while IFS=$'\t' read -r long short value excludes description; do
        if [[ ${word%%=*} == "$long" ]]; then
          given+="$long "
          [[ $value != 0 && $word != *=* ]] && pending=$value
          break
        elif [[ $short != - && $word == "$short"* ]]; then
          given+="$long "
          [[ $value != 0 && $word == "$short" ]] && pending=$value
          break
        fi
      done < <(__@ID@_lines o "$node")
      continue
    fi
    if ((!ended)); then
      target=
      while IFS=$'\t' read -r long target shown description; do
        [[ $long == "$word" ]] && break
        target=
      done < <(__@ID@_lines s "$node")
      if [[ -n $target ]]; then node=$target; positional=0; given=' '; continue; fi
      if ((help)); then return; fi
      if [[ $word == help && -n $(__@ID@_lines s "$node") ]]; then help=1; continue; fi
    fi
    line=$(__@ID@_lines p "$node" | sed -n "$((positional + 1))p")
    [[ ${line%%$'\t'*} == r ]] && rest=1
    ((positional++))
  done
  if [[ -n $pending ]]; then
    [[ $pending == f ]] && __@ID@_files
    return
  fi
  ((rest)) && return
  if ((help)); then __@ID@_words; return; fi
  if ((!ended)) && [[ $cur == -* ]]; then __@ID@_options; return; fi
  if ((!ended)) && [[ -n $(__@ID@_lines s "$node") ]]; then __@ID@_words; return; fi
  line=$(__@ID@_lines p "$node" | sed -n "$((positional + 1))p")
  kind=${line%%$'\t'*}
  required=${line##*$'\t'}
  if [[ $kind == f ]]; then __@ID@_files; return; fi
  [[ -n $kind && $required == 1 ]] && return
  ((ended)) && return
  [[ -z $cur ]] && __@ID@_options
}

__@ID@_words() {
  local word target shown description
  local -a offered=()
  while IFS=$'\t' read -r word target shown description; do
    [[ $shown == 1 ]] && offered+=("$word")
  done < <(__@ID@_lines s "$node")
  mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
}

__@ID@_options() {
  local long short value excludes description other
  local -a offered=()
  while IFS=$'\t' read -r long short value excludes description; do
    [[ $given == *" $long "* ]] && continue
    if [[ $excludes != - ]]; then
      for other in $excludes; do
        [[ $given == *" $other "* ]] && continue 2
      done
    fi
    offered+=("$long")
    [[ $short != - ]] && offered+=("$short")
  done < <(__@ID@_lines o "$node")
  mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
}

__@ID@_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F __@ID@_complete @PROGRAM@
)";

constexpr std::string_view kZshWalker = R"(#compdef @PROGRAM@
# zsh completion for @PROGRAM@, generated from its declared command line.

__@ID@_table=@TABLE@

# The table's lines of kind $1 at node $2, without those two fields, in the array `reply`.
__@ID@_lines() {
  local line
  reply=()
  for line in "${(@f)__@ID@_table}"; do
    [[ $line == "$1"$'\t'"$2"$'\t'* ]] && reply+=("${line#$1$'\t'$2$'\t'}")
  done
}

_@ID@() {
  local cur=${words[CURRENT]}
  local node=0 pending= ended=0 rest=0 help=0 positional=0 given=' '
  local i word target kind required entry
  local -a reply fields
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if [[ -n $pending ]]; then pending=; continue; fi
    ((rest)) && continue
    if ((!ended && !help)) && [[ $word == -- ]]; then ended=1; continue; fi
    if ((!ended && !help)) && [[ $word == -?* ]]; then
      __@ID@_lines o $node
      for entry in "${reply[@]}"; do
        fields=("${(@ps:\t:)entry}")
        if [[ ${word%%=*} == "$fields[1]" ]]; then
          given+="$fields[1] "
          [[ $fields[3] != 0 && $word != *=* ]] && pending=$fields[3]
          break
        elif [[ $fields[2] != - && $word == "$fields[2]"* ]]; then
          given+="$fields[1] "
          [[ $fields[3] != 0 && $word == "$fields[2]" ]] && pending=$fields[3]
          break
        fi
      done
      continue
    fi
    if ((!ended)); then
      target=
      __@ID@_lines s $node
      for entry in "${reply[@]}"; do
        fields=("${(@ps:\t:)entry}")
        if [[ $fields[1] == "$word" ]]; then target=$fields[2]; break; fi
      done
      if [[ -n $target ]]; then node=$target; positional=0; given=' '; continue; fi
      ((help)) && return 1
      __@ID@_lines s $node
      if [[ $word == help && ${#reply} -gt 0 ]]; then help=1; continue; fi
    fi
    __@ID@_lines p $node
    entry=${reply[positional + 1]}
    [[ ${entry%%$'\t'*} == r ]] && rest=1
    ((positional++))
  done
  if [[ -n $pending ]]; then
    [[ $pending == f ]] && _files
    return
  fi
  ((rest)) && return 1
  if ((help)); then __@ID@_words; return; fi
  if ((!ended)) && [[ $cur == -* ]]; then __@ID@_options; return; fi
  __@ID@_lines s $node
  if ((!ended && ${#reply} > 0)); then __@ID@_words; return; fi
  __@ID@_lines p $node
  entry=${reply[positional + 1]}
  kind=${entry%%$'\t'*}
  required=${entry##*$'\t'}
  if [[ $kind == f ]]; then _files; return; fi
  [[ -n $kind && $required == 1 ]] && return 1
  ((ended)) && return 1
  [[ -z $cur ]] && __@ID@_options
}

__@ID@_words() {
  local entry
  local -a fields offered
  __@ID@_lines s $node
  for entry in "${reply[@]}"; do
    fields=("${(@ps:\t:)entry}")
    [[ $fields[3] == 1 ]] && offered+=("${fields[1]//:/\\:}:${fields[4]}")
  done
  _describe -t commands command offered
}

__@ID@_options() {
  local entry other
  local -a fields names shown
  __@ID@_lines o $node
  for entry in "${reply[@]}"; do
    fields=("${(@ps:\t:)entry}")
    [[ $given == *" $fields[1] "* ]] && continue
    if [[ $fields[4] != - ]]; then
      for other in ${=fields[4]}; do
        [[ $given == *" $other "* ]] && continue 2
      done
    fi
    names+=("$fields[1]")
    shown+=("$fields[1]  -- $fields[5]")
    if [[ $fields[2] != - ]]; then
      names+=("$fields[2]")
      shown+=("$fields[2]  -- $fields[5]")
    fi
  done
  # Added as they stand: _describe would hold back words that begin with "-" until one is typed.
  compadd -l -d shown -a names
}

_@ID@ "$@"
)";

constexpr std::string_view kFishWalker =
    R"(# fish completion for @PROGRAM@, generated from its declared command line.
set -g __@ID@_table @TABLE@

# The table's lines of kind $argv[1] at node $argv[2], without those two fields.
function __@ID@_lines
    for line in (string split \n -- $__@ID@_table)
        set -l fields (string split \t -- $line)
        if test "$fields[1]" = $argv[1] -a "$fields[2]" = $argv[2]
            string join \t -- $fields[3..-1]
        end
    end
end

function __@ID@_complete
    set -l tokens (commandline -opc)
    set -l cur (commandline -ct)
    set -l node 0
    set -l pending
    set -l ended 0
    set -l rest 0
    set -l help 0
    set -l positional 0
    set -l given
    for word in $tokens[2..-1]
        if test -n "$pending"
            set pending
            continue
        end
        test $rest = 1; and continue
        if test $ended = 0 -a $help = 0; and test "$word" = --
            set ended 1
            continue
        end
        if test $ended = 0 -a $help = 0; and string match -qr -- '^-.' $word
            for entry in (__@ID@_lines o $node)
                set -l fields (string split \t -- $entry)
                set -l name (string split -m1 = -- $word)[1]
                if test "$name" = "$fields[1]"
                    set -a given $fields[1]
                    if test "$fields[3]" != 0; and not string match -q -- '*=*' $word
                        set pending $fields[3]
                    end
                    break
                else if test "$fields[2]" != -; and string match -q -- "$fields[2]*" $word
                    set -a given $fields[1]
                    if test "$fields[3]" != 0 -a "$word" = "$fields[2]"
                        set pending $fields[3]
                    end
                    break
                end
            end
            continue
        end
        if test $ended = 0
            set -l target
            for entry in (__@ID@_lines s $node)
                set -l fields (string split \t -- $entry)
                if test "$fields[1]" = "$word"
                    set target $fields[2]
                    break
                end
            end
            if test -n "$target"
                set node $target
                set positional 0
                set given
                continue
            end
            test $help = 1; and return
            if test "$word" = help; and test (count (__@ID@_lines s $node)) -gt 0
                set help 1
                continue
            end
        end
        set -l slots (__@ID@_lines p $node)
        set positional (math $positional + 1)
        if test (count $slots) -ge $positional
            test (string split \t -- $slots[$positional])[1] = r; and set rest 1
        end
    end
    if test -n "$pending"
        test "$pending" = f; and __fish_complete_path $cur
        return
    end
    test $rest = 1; and return
    if test $help = 1
        __@ID@_words $node
        return
    end
    if test $ended = 0; and string match -q -- '-*' $cur
        __@ID@_options $node $given
        return
    end
    if test $ended = 0; and test (count (__@ID@_lines s $node)) -gt 0
        __@ID@_words $node
        return
    end
    set -l slots (__@ID@_lines p $node)
    set -l next (math $positional + 1)
    if test (count $slots) -ge $next
        set -l slot (string split \t -- $slots[$next])
        if test $slot[1] = f
            __fish_complete_path $cur
            return
        end
        test $slot[2] = 1; and return
    end
    test $ended = 1; and return
    test -z "$cur"; and __@ID@_options $node $given
end

function __@ID@_words
    for entry in (__@ID@_lines s $argv[1])
        set -l fields (string split \t -- $entry)
        test "$fields[3]" = 1; and printf '%s\t%s\n' $fields[1] $fields[4]
    end
end

function __@ID@_options
    set -l given $argv[2..-1]
    for entry in (__@ID@_lines o $argv[1])
        set -l fields (string split \t -- $entry)
        contains -- $fields[1] $given; and continue
        set -l excluded 0
        if test "$fields[4]" != -
            for other in (string split ' ' -- $fields[4])
                contains -- $other $given; and set excluded 1
            end
        end
        test $excluded = 1; and continue
        printf '%s\t%s\n' $fields[1] $fields[5]
        test "$fields[2]" != -; and printf '%s\t%s\n' $fields[2] $fields[5]
    end
end

complete -c @PROGRAM@ -f -a '(__@ID@_complete)'
)";

}  // namespace

std::string_view name_of(Shell shell) noexcept {
  switch (shell) {
    case Shell::Bash:
      return "bash";
    case Shell::Zsh:
      return "zsh";
    case Shell::Fish:
      return "fish";
  }
  return "bash";
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish}) {
    if (name == name_of(shell)) return shell;
  }
  return std::nullopt;
}

std::string completion_script(const Command& root, std::string_view program, Shell shell) {
  const Table table{root};
  std::string script;
  std::string quoted_table;
  switch (shell) {
    case Shell::Bash:
      script = kBashWalker;
      quoted_table = ansi_c_quoted(table.text());
      break;
    case Shell::Zsh:
      script = kZshWalker;
      quoted_table = ansi_c_quoted(table.text());
      break;
    case Shell::Fish:
      script = kFishWalker;
      quoted_table = fish_quoted(table.text());
      break;
  }
  script = filled(std::move(script), "ID", identifier_for(program));
  script = filled(std::move(script), "PROGRAM", program);
  return filled(std::move(script), "TABLE", quoted_table);
}

}  // namespace cmdline
