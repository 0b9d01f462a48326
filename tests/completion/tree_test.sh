#!/usr/bin/env bash
# Another program built on the engine (the engine's own test grammar, as `tool`) serves
# completion with the one call in its main: its bash adapter, and its answers in bash.
# usage: tree_test.sh TOOL   (KITE_SHELLS, the shells of the table, set by the build)
set -uo pipefail
tool=$1
export PATH="$(dirname "$tool"):$PATH"
script=$(mktemp)
trap 'rm -f "$script" "$script.err"' EXIT
TOOL_COMPLETE=bash tool > "$script" || { echo "no adapter"; exit 1; }

offered() {
  bash -c '
    source "$1"
    COMP_LINE=$2 COMP_POINT=${#2}
    _tool_complete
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
check "tool short -ab -" "--help --out -h -o"
check "tool short -ao " ""
check "tool -" "--help --version -V -h"
check "tool put k --count " ""
check "tool rest h a -" ""
# Without a request, the program parses as usual; an unknown shell is refused with status 2.
[[ $(tool put k) == parsed ]] || { echo "FAIL  tool put k did not parse"; failures=$((failures + 1)); }
status=0
err=$(TOOL_COMPLETE=tcsh tool 2>&1 >/dev/null) || status=$?
shells=${KITE_SHELLS:?the build sets KITE_SHELLS from the shell table}
if [[ $status == 2 && $err == *"Supported shells: ${shells// /, }"* ]]; then
  echo "ok    an unknown shell is refused"
else
  echo "FAIL  an unknown shell gave $status: $err"
  failures=$((failures + 1))
fi
# A request that names no word of the line says so on standard error and fails with status 2;
# set but empty, the variable is not set.
for request in "9 tool" "x tool put" "-1 tool" "+1 tool" "1"; do
  expected="not the position of a word"
  [[ $request == 1 ]] && expected="no line is given"
  status=0
  # shellcheck disable=SC2086
  out=$(TOOL_COMPLETE=bash tool $request 2>"$script.err") || status=$?
  if [[ $status == 2 && -z $out && $(<"$script.err") == *"$expected"* ]]; then
    echo "ok    [$request] is refused"
  else
    echo "FAIL  [$request] gave $status: $out $(<"$script.err")"
    failures=$((failures + 1))
  fi
done
out=$(TOOL_COMPLETE=bash tool 1 tool "$(printf 'p\xff')") && [[ -z $out ]] ||
  { echo "FAIL  a word that is not UTF-8 was answered: $out"; failures=$((failures + 1)); }
[[ $(TOOL_COMPLETE= tool put k) == parsed ]] ||
  { echo "FAIL  TOOL_COMPLETE set empty did not parse"; failures=$((failures + 1)); }
((failures == 0)) || exit 1
echo "the other program completes by the engine too"
