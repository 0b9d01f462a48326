#!/usr/bin/env bash
# Completion proven in a real shell: a table of partial kite command lines and what the shell
# offers for each, the offered words sorted. The shell runs kite's own adapter, which asks the
# kite program found on the PATH. Exit 77 (skipped) when the shell is not installed.
#
# bash (with and without the bash-completion package), zsh and elvish run interactively on a
# tmux terminal, started once. Each line is handed over through a file the shell reads (so a
# line of thousands of characters is not typed), and the shell writes what it offered to an
# answer file, renamed into place when complete: every check waits for its own answer, so one
# that offers nothing has still been seen to run. Nothing waits a fixed time: the one deadline
# is for the whole test (COMPLETION_TEST_DEADLINE seconds, 15 minutes unless set), and missing
# it fails naming the line.
# usage: completion_test.sh bash|bash-plain|zsh|fish|elvish COMPLETIONS_DIR KITE_DIR
set -uo pipefail
shell=$1
completions=$(cd "$2" && pwd)
PATH="$(cd "$3" && pwd):$PATH"
export PATH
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
session="kite-completion-$$"
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null
  rm -rf "$files" "$talk"
}
trap cleanup EXIT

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
source '$completions/kite.bash'
# What the adapter put in COMPREPLY, for the harness.
_kite_probe() {
  _kite_complete "\$@"
  printf '%s\n' "\${COMPREPLY[@]}" > '$answer.part'
  mv '$answer.part' '$answer'
}
complete -F _kite_probe kite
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
  if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "\$@"; return \$?; fi
  local -a kite_hits; builtin compadd -A kite_hits "\$@"; local kite_status=\$?
  print -rl -- \$kite_hits >> '$answer.part'
  return \$kite_status
}
kite_finish() { mv '$answer.part' '$answer' }
kite_load() {
  BUFFER=\$(<'$line_file'); CURSOR=\$#BUFFER
  : >| '$answer.part'
  comppostfuncs=(kite_finish)
}
zle -N kite_load; bindkey '^X^L' kite_load
cd '$files'
EOF
    tmux new-session -d -s "$session" -x 200 -y 50 "env HOME='$files' zsh -f -i"
    ;;
  elvish)
    mkdir -p "$talk/lib/elvish/lib"
    cp "$completions/kite.elv" "$talk/lib/elvish/lib/"
    cat >"$talk/setup" <<EOF
use kite
cd '$files'
EOF
    tmux new-session -d -s "$session" -x 200 -y 50 \
      "env XDG_DATA_DIRS='$talk/lib' HOME='$files' elvish -norc"
    ;;
esac
if [[ $shell != fish ]]; then
  # Ready once the setup has run; elvish's `use` must be typed, as modules load at its top level.
  if [[ $shell == elvish ]]; then
    shell_command "use kite; cd '$files'"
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
      tmux send-keys -t "$session" -l "\$edit:completion:arg-completer[kite] (from-lines < '$line_file') | each {|c| put \$c[stem] } | to-lines > '$answer.part'; mv '$answer.part' '$answer'"
      tmux send-keys -t "$session" Enter
      wait_for "$answer" "$line"
      awk -v typed="${words[${#words[@]}-1]}" 'index($0, typed) == 1' "$answer"
      ;;
    fish)
      (cd "$files" && fish --no-config -c 'source $argv[1]; complete -C $argv[2]' \
        "$completions/kite.fish" "$line" | cut -f1)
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

visible="cleanup-session doctor gsd-setup list list-working live new-alarm plugin-session-start poll reboot ring send session-resume setup stop whoami"
live="amend-signoff boot-spine clear-psyche commune fork list list-psyches pick-spec psyche-download pulse-wait revive signoff start stop suppress-drift"

# Each level's visible words; the help command's words.
check "kite " "$visible"
check "kite li" "list list-working live"
check "kite live " "$live"
check "kite live st" "start stop"
check "kite help li" "list list-working live"
check "kite help live st" "start stop"
# Options and flags, long and short, --help, and --version at the root only.
check "kite -" "--help --version -V -h"
check "kite send x -" "--deferred --help --reply-to -h"
check "kite live signoff q -" "--help --message -h -m"
check "kite live list " "--all --help --here --offline --verbose -h"
# Nothing given twice; --all and --offline exclude each other; a short option takes the next
# word, in a cluster or alone.
check "kite send x --deferred -" "--help --reply-to -h"
check "kite live list --all -" "--help --here --verbose -h"
check "kite live list --offline -" "--help --here --verbose -h"
check "kite live signoff q -m bye -" "--help -h"
check "kite live signoff q -m " ""
# A value given with '=' or as the next word leaves <ID> due all the same.
check "kite live start --period=5 " "--help --pulse-psyche -h"
check "kite live start --period 5 " "--help --pulse-psyche -h"
# A path value completes files; other values complete nothing, never an option. A next word
# that begins with '-' is not taken as the value, so no file is offered for it.
check "kite new-alarm me 5m --message-file " "-dash.txt at:one.txt at:two.txt drafts nope.md notes.txt"
check "kite new-alarm me 5m --message-file no" "nope.md notes.txt"
check "kite new-alarm me 5m --message-file -d" ""
# A name holding ':' or '=', alone or after "--option=". bash replaces only what follows the last
# of them typed, so that part alone is offered; zsh the value after "--option="; fish and elvish
# the whole word.
case $shell in
  bash*) alone="one.txt two.txt" after_option="one.txt two.txt" ;;
  zsh) alone="at:one.txt at:two.txt" after_option="at:one.txt at:two.txt" ;;
  *) alone="at:one.txt at:two.txt" after_option="--message-file=at:one.txt --message-file=at:two.txt" ;;
esac
check "kite new-alarm me 5m --message-file at:" "$alone"
check "kite new-alarm me 5m --message-file=at:" "$after_option"
# The word being completed, quoted or escaped, is read as the shell reads it too; a quoted or
# escaped ':' is no break, so bash too replaces the word from its start (or its open quote).
if [[ $shell != elvish ]]; then
  check "kite 'li" "list list-working live"
  check "kite new-alarm me 5m --message-file 'no" "nope.md notes.txt"
  check "kite new-alarm me 5m --message-file \"at:o" "at:one.txt"
  check "kite new-alarm me 5m --message-file at\\:o" "at:one.txt"
  check "kite new-alarm me 5m --message-file 'at':o" "$(sed 's/ [^ ]*two.txt//' <<<"$alone")"
fi
check "kite poll me --timeout " ""
check "kite poll me --timeout -" ""
check "kite live pulse-wait " "--help -h"
check "kite live start q --period " ""
# After "--", and inside a list that takes the rest of the line, no options.
check "kite send x -- " ""
check "kite send x -- -" ""
check "kite live amend-signoff q a -" ""
check "kite new-alarm me 5m first --" ""
# Words that a shell would run or expand are passed as they stand, never run.
check "kite send x\$(touch\${IFS}$marker) -" "--deferred --help --reply-to -h"
# (bash itself never asks for completion on a line that holds a command in backquotes.)
[[ $shell != bash* ]] && check "kite send \`touch\${IFS}$marker\` --d" "--deferred"
check "kite send 'a b' --r" "--reply-to"
check "kite send \"\$HOME\" --r" "--reply-to"
[[ -e $marker ]] && { echo "FAIL  a word of the line was run"; failures=$((failures + 1)); }
# Quoted and escaped words are read as the shell reads them.
if [[ $shell != elvish ]]; then
  check "kite 'live' st" "start stop"
  check "kite \"live\" \\list --a" "--all"
fi
# A line of a thousand words is answered by one request.
long="kite live amend-signoff q"
for i in $(seq 1000); do long+=" w$i"; done
check "$long " ""
check "kite live list --verbose --here -" "--all --help --offline -h"
# bash's adapter reads the line 256 characters at a time: an escape, and a quote, that straddle
# two pieces are read as one.
if [[ $shell == bash* ]]; then
  straddling="kite new-alarm me 5m --message-file ."
  while ((${#straddling} < 255)); do straddling+=/; done
  path=${straddling#kite new-alarm me 5m --message-file }
  check "$straddling\\no" "${path}nope.md ${path}notes.txt"
  straddling="kite send x --reply-to \"$(printf '%0300d' 0)"
  while ((${#straddling} < 511)); do straddling+=0; done
  check "$straddling\\\"\" --d" "--deferred"
fi
# With no kite on the PATH, the adapter completes nothing and prints nothing.
if [[ $shell != elvish && ! -e /usr/bin/kite && ! -e /bin/kite ]]; then
  saved_path=$PATH
  if [[ $shell == fish ]]; then PATH=/usr/bin:/bin; else shell_command "PATH=/usr/bin:/bin"; fi
  check "kite live st" ""
  if [[ $shell == fish ]]; then PATH=$saved_path; else shell_command "PATH='$saved_path'"; fi
  check "kite live st" "start stop"
fi
# Hidden commands and unshown aliases are never offered.
hidden="signoff stash reply version-remind hook-subagent-start hook-subagent-stop _psyche-wrapper _spine-wrapper _touch-wrapper hook-check hook-idle hook-prompt _echo-commune"
check_never "kite " $hidden deliver ask
check_never "kite sig" signoff
check_never "kite del" deliver
check_never "kite as" ask
check_never "kite _" _psyche-wrapper _spine-wrapper _touch-wrapper _echo-commune
check_never "kite hook-" hook-check hook-idle hook-prompt hook-subagent-start hook-subagent-stop
check_never "kite help sig" signoff

if ((failures)); then
  echo "$shell: $failures line(s) completed wrongly"
  exit 1
fi
echo "$shell: every line completed as expected"
