#!/usr/bin/env bash
# The completion scripts follow the tree they are made from: the engine's own test grammar,
# completed in bash.
# usage: tree_test.sh FIXTURE
set -uo pipefail
script=$(mktemp)
trap 'rm -f "$script"' EXIT
"$1" bash > "$script" || exit 1

offered() {
  bash -c '
    source "$1"
    read -r -a COMP_WORDS <<< "$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    __tool_complete
    printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$1" | grep -v '^$' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
  local got
  got=$(offered "$1")
  if [[ "$got" == "$2" ]]; then echo "ok    [$1]"; else
    echo "FAIL  [$1] expected: $2; got: $got"
    failures=$((failures + 1))
  fi
}

# Visible words and the shown alias; the hidden command and the unshown alias never.
check "tool " "add bare group put rest short"
check "tool s" "short"
check "tool group " "inner"
check "tool put k -" "--count --file --force --help --limit --name --quiet -h -n"
check "tool put k --quiet -" "--count --file --help --limit --name -h -n"
check "tool short -" "--alpha --beta --help --out -a -b -h -o"
check "tool -" "--help --version -V -h"
check "tool put k --count " ""
check "tool rest h a -" ""
((failures == 0)) || exit 1
echo "the script follows the test grammar"
