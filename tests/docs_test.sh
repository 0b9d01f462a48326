#!/usr/bin/env bash
# What kite-gen makes, checked where it lives: the committed reference and grammar equal a fresh
# generation, the grammar keeps its compatibility with the released baseline, every manual
# page is lint-clean, and bad input to kite-gen is refused with status 2.
# usage: docs_test.sh KITE_GEN SOURCE_DIR VERSION
set -uo pipefail
gen=$1
source_dir=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
ok() { echo "ok    $*"; }

# Runs kite-gen with the given words; sets status, out and err.
run() {
  status=0
  "$gen" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for kind in markdown:docs/commands.md json:docs/grammar.json errors:docs/errors.md; do
  run "${kind%%:*}"
  if [[ $status == 0 ]] && cmp -s "$work/out" "$source_dir/${kind#*:}"; then
    ok "${kind#*:} equals a fresh 'kite-gen ${kind%%:*}'"
  else
    fail "${kind#*:} differs from 'kite-gen ${kind%%:*}': regenerate it and review the change"
  fi
done

# Each code's example gives that code.
run errors
if grep -q "WRONG EXAMPLE" <<<"$out"; then
  fail "an example in docs/errors.md gives another code:"
  grep "WRONG EXAMPLE" <<<"$out"
else
  ok "every example in docs/errors.md gives its code"
fi

# The grammar follows its documented schema (where a JSON Schema validator is at hand).
validator=
for python in /usr/bin/python3 python3; do
  if "$python" -c 'import jsonschema' 2>/dev/null; then validator=$python; break; fi
done
if [[ -n $validator ]]; then
  if "$validator" - "$source_dir/docs/grammar.schema.json" "$source_dir/docs/grammar.json" <<'PY'
import json, sys, jsonschema
schema, grammar = (json.load(open(path)) for path in sys.argv[1:3])
jsonschema.validate(grammar, schema)
PY
  then ok "docs/grammar.json follows docs/grammar.schema.json"; else
    fail "docs/grammar.json does not follow its schema"
  fi
else
  echo "skip  no JSON Schema validator (apt-get install python3-jsonschema)"
fi

baseline="$source_dir/compat/$version.json"
run compat "$baseline"
if [[ $status == 0 ]]; then ok "compatible with compat/$version.json"; else
  fail "the grammar breaks command lines that worked with $version: raise the version on purpose"
  echo "$out"
fi

# A breaking change to a copy of the baseline: exit 1, the change named.
sed 's/"long": "--timeout"/"long": "--time-out"/' "$baseline" >"$work/renamed.json"
run compat "$work/renamed.json"
[[ $status == 1 && $out == *"breaking    kite poll: --time-out renamed --timeout"* ]] &&
  ok "a renamed option breaks" || fail "a renamed option: status $status, '$out'"

# Bad baselines: status 2 and the file named, never a crash or a false "compatible".
run compat "$work/missing.json"
[[ $status == 2 && $err == "kite-gen: cannot read $work/missing.json: No such file or directory" ]] &&
  ok "a missing baseline is refused" || fail "a missing baseline: status $status, '$err'"
head -c 300 "$baseline" >"$work/cut.json"
run compat "$work/cut.json"
[[ $status == 2 && $err == "kite-gen: $work/cut.json: not JSON: "* ]] &&
  ok "a cut baseline is refused" || fail "a cut baseline: status $status, '$err'"
sed 's/"schema_version": 1/"schema_version": 2/' "$baseline" >"$work/v2.json"
run compat "$work/v2.json"
[[ $status == 2 && $err == "kite-gen: $work/v2.json: schema_version 2, but this reads version 1" ]] &&
  ok "another schema version is refused" || fail "schema version 2: status $status, '$err'"
run compat "$source_dir"
[[ $status == 2 && $err == "kite-gen: cannot read $source_dir: "* ]] &&
  ok "a folder as baseline is refused" || fail "a folder: status $status, '$err'"

# Completion: an unknown shell or none is refused with the list of shells.
run completion powershell
[[ $status == 2 && $err == *"Supported shells: bash, zsh, fish, elvish"* ]] &&
  ok "an unknown shell is refused" || fail "powershell: status $status, '$err'"
run completion
[[ $status == 2 && $err == *"Supported shells: bash, zsh, fish, elvish"* ]] &&
  ok "no shell is refused" || fail "no shell: status $status, '$err'"

# Manual pages: lint-clean, and man shows each one.
mkdir "$work/man"
run man "$work/man" --date 2026-12-16
[[ $status == 0 ]] || fail "kite-gen man: status $status, '$err'"
run man "$work/no-such-folder"
[[ $status == 2 && $err == "kite-gen: cannot write $work/no-such-folder/kite.1: "* ]] &&
  ok "an unwritable folder is refused" || fail "no folder: status $status, '$err'"
if command -v mandoc >/dev/null; then
  lint=$(mandoc -Tlint -Wwarning "$work"/man/*.1 2>&1)
  [[ -z $lint ]] && ok "every manual page is lint-clean" || fail "mandoc: $lint"
else
  echo "skip  mandoc is not installed"
fi
if command -v man >/dev/null; then
  for page in "$work"/man/*.1; do
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME' || fail "man -l $page shows nothing"
  done
  ok "man shows every page"
fi

((failures == 0)) || exit 1
echo "generated documents checked"
