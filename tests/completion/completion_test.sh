#!/usr/bin/env bash
# Completion proven in a real shell: a table of partial kite command lines and what the shell
# offers for each, the offered words sorted. Exit 77 (skipped) when the shell is not installed.
# usage: completion_test.sh bash|zsh|fish COMPLETIONS_DIR
set -uo pipefail
shell=$1
completions=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v "$shell" >/dev/null || { echo "$shell is not installed: skipped"; exit 77; }

# A folder of files for the path values.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/notes.txt" "$files/nope.md"
mkdir "$files/drafts"

# What the shell offers for the line (which ends where the cursor is), sorted, on one line.
offered() {
  local line=$1
  case $shell in
    bash)
      (cd "$files" && bash -c '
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
      (cd "$files" && fish -c 'source $argv[1]; complete -C $argv[2]' "$completions/kite.fish" "$line" |
        cut -f1)
      ;;
    zsh)
      timeout 30 zsh "$here/zsh_complete.zsh" "$completions" "$files" "$line"
      ;;
  esac | grep -v '^$' | sed 's|/$||' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
  local line=$1 expected=$2 got
  got=$(offered "$line")
  if [[ "$got" == "$expected" ]]; then
    echo "ok    [$line]"
  else
    echo "FAIL  [$line]"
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
# Nothing given twice; --all and --offline exclude each other.
check "kite send x --deferred -" "--help --reply-to -h"
check "kite live list --all -" "--help --here --verbose -h"
check "kite live list --offline -" "--help --here --verbose -h"
check "kite live signoff q -m bye -" "--help -h"
# A path value completes files; other values complete nothing, never an option.
check "kite new-alarm me 5m --message-file " "drafts nope.md notes.txt"
check "kite new-alarm me 5m --message-file no" "nope.md notes.txt"
check "kite poll me --timeout " ""
check "kite poll me --timeout -" ""
check "kite live pulse-wait " ""
check "kite live start q --period " ""
# After "--", and inside a list that takes the rest of the line, no options.
check "kite send x -- " ""
check "kite send x -- -" ""
check "kite live amend-signoff q a -" ""
check "kite new-alarm me 5m first --" ""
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
