#!/usr/bin/env bash
# Completion proven in a real shell: a table of partial command lines of a program (LINES, read
# by this script) and what the shell offers for each, the offered words sorted. The shell runs
# the program's own adapter, which asks the program found on the PATH: the adapters in
# COMPLETIONS_DIR (PROGRAM.bash, _PROGRAM, PROGRAM.fish, PROGRAM.elv) or, without it, the ones
# the program writes when asked (PROGRAM_COMPLETE=SHELL PROGRAM). Exit 77 (skipped) when the
# shell is not installed.
#
# bash (with and without the bash-completion package), zsh and elvish run interactively on a
# tmux terminal, started once. Each line is handed over through a file the shell reads (so a
# line of thousands of characters is not typed), and the shell writes what it offered to an
# answer file, renamed into place when complete: every check waits for its own answer, so one
# that offers nothing has still been seen to run. Nothing waits a fixed time: the one deadline
# is for the whole test (COMPLETION_TEST_DEADLINE seconds, 15 minutes unless set), and missing
# it fails naming the line.
# usage: completion_test.sh bash|bash-plain|zsh|fish|elvish PROGRAM PROGRAM_DIR LINES [COMPLETIONS_DIR]
# (without COMPLETIONS_DIR, KITE_SHELL_FILES names each adapter the program writes; the build sets it)
set -uo pipefail
shell=$1
name=$2
PATH="$(cd "$3" && pwd):$PATH"
export PATH
lines=$4
deadline=$((SECONDS + ${COMPLETION_TEST_DEADLINE:-900}))
program=${shell%-plain}
command -v "$program" >/dev/null || { echo "$program is not installed: skipped"; exit 77; }
bash_completion=/usr/share/bash-completion/bash_completion
if [[ $shell == bash && ! -f $bash_completion ]]; then
  echo "bash-completion is not installed: skipped"
  exit 77
fi
if [[ $shell != fish ]] && ! command -v tmux >/dev/null; then
  echo "$shell is tested at a terminal, and tmux is not installed: skipped"
  exit 77
fi

# A folder of files for the path values, and a file that appears if a word is ever run.
files=$(mktemp -d)
touch "$files/notes.txt" "$files/nope.md" "$files/-dash.txt" "$files/at:one.txt" "$files/at:two.txt"
mkdir "$files/drafts"
marker="$files/pwned"
talk=$(mktemp -d)  # the files the harness and the shell talk through
line_file=$talk/line
answer=$talk/answer
session="$name-completion-$$"
# A tmux server of this test's own: tests run side by side, and a server shared with another
# test ends when that test's last session does.
tmux() { command tmux -L "$session" "$@"; }
cleanup() {
  tmux kill-server 2>/dev/null
  rm -rf "$files" "$talk"
}
trap cleanup EXIT

if [[ $# -ge 5 ]]; then
  completions=$(cd "$5" && pwd)
else
  completions=$talk/completions
  mkdir "$completions"
  variable="$(tr '[:lower:]-' '[:upper:]_' <<<"$name")_COMPLETE"
  # Each shell of the table, its adapter's file named as the table names it (KITE_SHELL_FILES,
  # set by the build from src/generate/shells.hpp).
  for each in ${KITE_SHELL_FILES:?the build sets KITE_SHELL_FILES from the shell table}; do
    file=${each#*:}
    env "$variable=${each%%:*}" "$name" >"$completions/${file//@PROGRAM@/$name}" ||
      { echo "FAIL  $name gave no ${each%%:*} adapter"; exit 1; }
  done
fi

# Waits until FILE exists; past the deadline, fails the test naming what was awaited.
wait_for() {
  local file=$1 what=$2
  until [[ -e $file ]]; do
    if ((SECONDS > deadline)); then
      {
        echo "FAIL  no answer for [${what:0:80}] before the test's deadline"
        tmux capture-pane -p -t "$session" 2>/dev/null | tail -5
      } >&2
      exit 1
    fi
    sleep 0.05
  done
}

# Runs a command in the interactive shell and waits until it has run.
shell_command() {
  local done_file
  done_file=$(mktemp -u "$talk/doneXXXXXX")
  tmux send-keys -t "$session" C-e C-u
  tmux send-keys -t "$session" -l "$1; touch '$done_file'"
  tmux send-keys -t "$session" Enter
  wait_for "$done_file" "$1"
}

# The interactive shells: a setup file each reads once; the answer file each writes.
case $shell in
  bash | bash-plain)
    {
      [[ $shell == bash ]] && echo "source '$bash_completion'"
      cat <<EOF
PS1='\$ '
source '$completions/$name.bash'
# What the adapter put in COMPREPLY, for the harness.
_probe() {
  _${name}_complete "\$@"
  printf '%s\n' "\${COMPREPLY[@]}" > '$answer.part'
  mv '$answer.part' '$answer'
}
complete -F _probe $name
bind -x '"\C-x\C-l": READLINE_LINE=\$(<"$line_file"); READLINE_POINT=\${#READLINE_LINE}'
cd '$files'
EOF
    } >"$talk/setup"
    tmux new-session -d -s "$session" -x 200 -y 50 "env HOME='$files' bash --norc --noprofile -i"
    ;;
  zsh)
    cat >"$talk/setup" <<EOF
PS1='\$ '; PROMPT='\$ '; RPROMPT=''
fpath=('$completions' \$fpath); autoload -U compinit; compinit -u -D
zstyle ':completion:*' menu no; zstyle ':completion:*' list-prompt ''
bindkey '^I' complete-word
# Every word added for display passes here and is written down instead of being added.
compadd() {
  if (( probe_shows )) || [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "\$@"; return \$?; fi
  local -a probe_hits; builtin compadd -A probe_hits "\$@"; local probe_status=\$?
  print -rl -- \$probe_hits >> '$answer.part'
  return \$probe_status
}
probe_finish() { mv '$answer.part' '$answer' }
probe_load() {
  probe_shows=0
  BUFFER=\$(<'$line_file'); CURSOR=\$#BUFFER
  : >| '$answer.part'
  comppostfuncs=(probe_finish)
}
zle -N probe_load; bindkey '^X^L' probe_load
# The same line completed as a user sees it: the words added and listed at the terminal.
probe_show() { probe_shows=1; BUFFER=\$(<'$line_file'); CURSOR=\$#BUFFER; comppostfuncs=() }
zle -N probe_show; bindkey '^X^Y' probe_show
cd '$files'
EOF
    tmux new-session -d -s "$session" -x 200 -y 50 "env HOME='$files' zsh -f -i"
    ;;
  elvish)
    mkdir -p "$talk/lib/elvish/lib"
    cp "$completions/$name.elv" "$talk/lib/elvish/lib/"
    cat >"$talk/setup" <<EOF
use $name
cd '$files'
EOF
    tmux new-session -d -s "$session" -x 200 -y 50 \
      "env XDG_DATA_DIRS='$talk/lib' HOME='$files' elvish -norc"
    ;;
esac
if [[ $shell != fish ]]; then
  # Ready once the setup has run; elvish's `use` must be typed, as modules load at its top level.
  if [[ $shell == elvish ]]; then
    shell_command "use $name; cd '$files'"
  else
    shell_command "source '$talk/setup'"
  fi
fi

# What the shell offers for the line (which ends where the cursor is), sorted, on one line.
offered() {
  local line=$1
  rm -f "$answer"
  case $shell in
    bash | bash-plain | zsh)
      printf '%s' "$line" >"$line_file"
      tmux send-keys -t "$session" C-x C-l Tab
      wait_for "$answer" "$line"
      cat "$answer"
      ;;
    elvish)
      # elvish's completer is called with the words; its editor keeps the candidates that begin
      # with the word typed (its prefix matcher).
      local -a words
      read -r -a words <<<"$line"
      [[ $line == *" " ]] && words+=("")
      printf '%s\n' "${words[@]}" >"$line_file"
      tmux send-keys -t "$session" -l "\$edit:completion:arg-completer[$name] (from-lines < '$line_file') | each {|c| put \$c[stem] } | to-lines > '$answer.part'; mv '$answer.part' '$answer'"
      tmux send-keys -t "$session" Enter
      wait_for "$answer" "$line"
      awk -v typed="${words[${#words[@]}-1]}" 'index($0, typed) == 1' "$answer"
      ;;
    fish)
      (cd "$files" && fish --no-config -c 'source $argv[1]; complete -C $argv[2]' \
        "$completions/$name.fish" "$line" | cut -f1)
      ;;
  esac | { grep -v '^$' || true; } | sed 's|/$||' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
  local line=$1 expected=$2 got
  got=$(offered "$line") || exit 1
  if [[ "$got" == "$expected" ]]; then
    echo "ok    [${line:0:80}]"
  else
    echo "FAIL  [${line:0:80}]"
    echo "      expected: $expected"
    echo "      got:      $got"
    failures=$((failures + 1))
  fi
}

# zsh: the rows the shell lists at the terminal for the line, once they show every expected
# word, must show those words and nothing else (no "--" where a word has no description).
check_listing() {
  local line=$1 expected=$2 rows got
  printf '%s' "$line" >"$line_file"
  tmux send-keys -t "$session" C-x C-y Tab
  while :; do
    # The rows below the last prompt that shows the line (the terminal keeps no trailing blank).
    rows=$(tmux capture-pane -p -t "$session" | awk -v prompt="\$ ${line%"${line##*[! ]}"}" \
      'index($0, prompt) == 1 { rows = ""; seen = 1; next } seen { rows = rows " " $0 } END { print rows }')
    got=$(tr -s ' ' '\n' <<<"$rows" | grep -v '^$' | sort | tr '\n' ' ' | sed 's/ $//')
    local all=1 word
    for word in $expected; do [[ " $got " == *" $word "* ]] || all=0; done
    ((all)) && break
    if ((SECONDS > deadline)); then
      echo "FAIL  no listing for [${line:0:80}] before the test's deadline: [$rows]" >&2
      exit 1
    fi
    sleep 0.05
  done
  if [[ "$got" == "$expected" ]]; then
    echo "ok    [${line:0:80}] lists $expected"
  else
    echo "FAIL  [${line:0:80}] lists [$got], not [$expected]"
    failures=$((failures + 1))
  fi
  shell_command ":"
}

# Fails if the shell offers any of the words for the line. (fish falls back to words that merely
# contain what was typed, so these lines need not come out empty.)
check_never() {
  local line=$1 got word
  shift
  got=" $(offered "$line") " || exit 1
  for word in "$@"; do
    if [[ "$got" == *" $word "* ]]; then
      echo "FAIL  [$line] offers $word"
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok    [$line] offers none of: $*"
}


# The lines and what each must offer, in the shell at hand (`$shell`).
# shellcheck source=/dev/null
source "$lines"

if ((failures)); then
  echo "$shell: $failures line(s) completed wrongly"
  exit 1
fi
echo "$shell: every line completed as expected"
