#!/usr/bin/env bash
# Completion proven in a real shell: a table of partial kite command lines and what the shell
# offers for each, the offered words sorted. The shell runs kite's own adapter, which asks the
# kite program found on the PATH. Exit 77 (skipped) when the shell is not installed.
# usage: completion_test.sh bash|zsh|fish|elvish COMPLETIONS_DIR KITE_DIR
set -uo pipefail
shell=$1
completions=$(cd "$2" && pwd)
PATH="$(cd "$3" && pwd):$PATH"
export PATH
here=$(cd "$(dirname "$0")" && pwd)
command -v "$shell" >/dev/null || { echo "$shell is not installed: skipped"; exit 77; }
if [[ $shell == elvish ]] && ! command -v tmux >/dev/null; then
  echo "elvish completes only at a terminal, and tmux is not installed: skipped"
  exit 77
fi

# A folder of files for the path values, and a file that appears if a word is ever run.
files=$(mktemp -d)
touch "$files/notes.txt" "$files/nope.md"
mkdir "$files/drafts"
marker="$files/pwned"
session="kite-completion-$$"
cleanup() {
  [[ $shell == elvish ]] && tmux kill-session -t "$session" 2>/dev/null
  rm -rf "$files"
}
trap cleanup EXIT

# elvish: one interactive elvish on a tmux terminal with the adapter loaded (`use kite`); each
# line is completed through the completer the adapter registered.
if [[ $shell == elvish ]]; then
  mkdir -p "$files/.lib/elvish/lib"
  cp "$completions/kite.elv" "$files/.lib/elvish/lib/"
  tmux new-session -d -s "$session" -x 200 -y 50 \
    "env XDG_DATA_DIRS='$files/.lib' PATH='$PATH' elvish -norc"
  tmux send-keys -t "$session" -l "use kite; cd '$files'"
  tmux send-keys -t "$session" Enter
fi
elvish_offered() {
  local line=$1 list="" word out
  local -a words
  read -r -a words <<<"$line"
  [[ $line == *" " ]] && words+=("")
  for word in "${words[@]}"; do list+=" '${word//\'/\'\'}'"; done
  out=$(mktemp -u "$files/.outXXXXXX")
  tmux send-keys -t "$session" -l \
    "\$edit:completion:arg-completer[kite]$list | each {|c| put \$c[stem] } | to-lines > '$out.part'; mv '$out.part' '$out'"
  tmux send-keys -t "$session" Enter
  for _ in $(seq 200); do [[ -e $out ]] && break; sleep 0.05; done
  # elvish's editor keeps the candidates that begin with the word typed (its prefix matcher).
  awk -v typed="${words[${#words[@]}-1]}" 'index($0, typed) == 1' "$out" 2>/dev/null
}

# What the shell offers for the line (which ends where the cursor is), sorted, on one line.
offered() {
  local line=$1
  case $shell in
    bash)
      (cd "$files" && bash -c '
        [[ -f /usr/share/bash-completion/bash_completion ]] &&
          source /usr/share/bash-completion/bash_completion
        source "$1"
        read -r -a COMP_WORDS <<< "$2"
        [[ $2 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
        COMP_LINE=$2; COMP_POINT=${#COMP_LINE}
        function=$(complete -p kite | sed -E "s/.*-F ([^ ]+) .*/\1/")
        "$function" kite "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$completions/kite.bash" "$line")
      ;;
    fish)
      (cd "$files" && fish --no-config -c 'source $argv[1]; complete -C $argv[2]' \
        "$completions/kite.fish" "$line" | cut -f1)
      ;;
    zsh)
      timeout 30 zsh "$here/zsh_complete.zsh" "$completions" "$files" "$line"
      ;;
    elvish)
      elvish_offered "$line"
      ;;
  esac | grep -v '^$' | sed 's|/$||' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
  local line=$1 expected=$2 got
  got=$(offered "$line")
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
  got=" $(offered "$line") "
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
# A path value completes files; other values complete nothing, never an option.
check "kite new-alarm me 5m --message-file " "drafts nope.md notes.txt"
check "kite new-alarm me 5m --message-file no" "nope.md notes.txt"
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
check "kite send \`touch\${IFS}$marker\` --d" "--deferred"
check "kite send 'a b' --r" "--reply-to"
check "kite send \"\$HOME\" --r" "--reply-to"
[[ -e $marker ]] && { echo "FAIL  a word of the line was run"; failures=$((failures + 1)); }
# A line of a thousand words is answered by one request.
long="kite live amend-signoff q"
for i in $(seq 1000); do long+=" w$i"; done
check "$long " ""
check "kite live list --verbose$(printf ' --here%.0s' 1) -" "--all --help --offline -h"
# With no kite on the PATH, the adapter completes nothing and prints nothing.
if [[ $shell != elvish && ! -e /usr/bin/kite && ! -e /bin/kite ]]; then
  saved_path=$PATH
  PATH=/usr/bin:/bin
  check "kite live st" ""
  PATH=$saved_path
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
