#!/usr/bin/env bash
# What kite-gen makes, checked where it lives: the committed reference and grammar equal a fresh
# generation, the grammar keeps its compatibility with the released baseline, every manual
# page is lint-clean, and bad input to kite-gen is refused with status 2.
# usage: docs_test.sh KITE_GEN SOURCE_DIR VERSION   (KITE_SHELLS, the shells of the table, set by the build)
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
    fail "${kind#*:} differs from 'kite-gen ${kind%%:*}': write it again (cmake --build --preset default --target docs) and review the change"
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

# The codes as JSON are the reference's, each once, every one with its source and those of
# the parse with the example the reference shows.
run errors --format json
if [[ $status == 0 ]] && python3 - "$work/out" "$source_dir/docs/errors.md" <<'PY'
import json, re, sys
codes = json.load(open(sys.argv[1]))["codes"]
listed = re.findall(r"^\| `([a-z0-9-]+)` \|", open(sys.argv[2]).read(), re.M)
names = [code["code"] for code in codes]
assert names == listed, (names, listed)
for code in codes:
    assert code["source"] in ("parse", "tool-call"), code
    if code["example"] is not None:
        assert code["example"]["words"][0] == "kite" and code["example"]["message"], code
assert sum(code["example"] is not None for code in codes) >= 15
PY
then ok "kite-gen errors --format json lists the reference's codes"; else
  fail "kite-gen errors --format json disagrees with docs/errors.md"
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
[[ $status == 1 && $out == *"breaking    kite poll: --time-out renamed --timeout (option-renamed)"* ]] &&
  ok "a renamed option breaks, its code shown" || fail "a renamed option: status $status, '$out'"
# Any two grammar files compare: 0 when compatible, 1 when a change breaks, 2 when one cannot
# be read (the file named).
run compat "$baseline" "$baseline"
[[ $status == 0 && $out == "0 breaking, 0 compatible changes against $baseline" ]] &&
  ok "a grammar file is compatible with itself" || fail "OLD OLD: status $status, '$out'"
run compat "$work/renamed.json" "$baseline"
[[ $status == 1 && $out == *"(option-renamed)"* ]] &&
  ok "two grammar files: a breaking change exits 1" || fail "OLD NEW: status $status, '$out'"
run compat "$baseline" "$work/renamed.json"
[[ $status == 1 ]] && ok "the other way round it breaks too" || fail "NEW OLD: status $status"
run compat "$baseline" "$work/missing.json"
[[ $status == 2 && $err == "kite-gen: cannot read $work/missing.json: No such file or directory" ]] &&
  ok "a missing second grammar is refused" || fail "a missing NEW: status $status, '$err'"
head -c 300 "$baseline" >"$work/cut-new.json"
run compat "$baseline" "$work/cut-new.json"
[[ $status == 2 && $err == "kite-gen: $work/cut-new.json: not JSON: "* ]] &&
  ok "a cut second grammar is refused, named" || fail "a cut NEW: status $status, '$err'"
# Every output that cannot be written is reported and fails, help and the version included: 1,
# as kite's own, for what is printed; ...
if [[ -w /dev/full ]]; then
  for line in "json" "markdown" "errors" "errors --format json" "tools" "completion bash" "explain -- send x" "--help" \
              "--version" "man --help"; do
    read -ra words <<<"$line"
    status=0
    "$gen" "${words[@]}" >/dev/full 2>"$work/err" || status=$?
    [[ $status == 1 && $(cat "$work/err") == "kite-gen: write error: No space left on device" ]] ||
      fail "kite-gen $line into a full disk: status $status, '$(cat "$work/err")'"
  done
  ok "a failed write of what kite-gen prints is reported and exits 1"
  status=0
  printf '%s\n' '{"jsonrpc":"2.0","id":1,"method":"ping"}' |
    "$gen" mcp >/dev/full 2>"$work/err" || status=$?
  [[ $status == 1 && $(cat "$work/err") == "kite-gen: cannot write an answer to standard output" ]] &&
    ok "an MCP answer that cannot be written ends the server with status 1" ||
    fail "mcp into a full disk: status $status, '$(cat "$work/err")'"
fi
# ... while a report that cannot be written is a failure to do it (2), never "breaking" (1).
if [[ -w /dev/full ]]; then
  status=0
  "$gen" compat "$baseline" >/dev/full 2>"$work/err" || status=$?
  [[ $status == 2 && $(cat "$work/err") == "kite-gen: write error: No space left on device" ]] &&
    ok "a failed write exits 2" || fail "a failed write: status $status, '$(cat "$work/err")'"
fi

# Bad baselines: status 2 and the file named, never a crash or a false "compatible".
run compat "$work/missing.json"
[[ $status == 2 && $err == "kite-gen: cannot read $work/missing.json: No such file or directory" ]] &&
  ok "a missing baseline is refused" || fail "a missing baseline: status $status, '$err'"
head -c 300 "$baseline" >"$work/cut.json"
run compat "$work/cut.json"
[[ $status == 2 && $err == "kite-gen: $work/cut.json: not JSON: "* ]] &&
  ok "a cut baseline is refused" || fail "a cut baseline: status $status, '$err'"
# What the file holds is echoed cut to a readable length, marked as cut.
{ printf '{"schema_version": '; head -c 1000000 /dev/zero | tr '\0' 1; printf '}'; } >"$work/digits.json"
run compat "$work/digits.json"
[[ $status == 2 && ${#err} -lt 300 && $err == *"(cut: 1000000 bytes in all), but this reads version 1" ]] &&
  ok "a number of a million digits is echoed cut" || fail "a long number: status $status, '${err:0:300}'"
# Reading safely: only a regular file, up to a size, a member named once, numbers as written.
mkfifo "$work/fifo"
status=0
timeout 10 "$gen" compat "$work/fifo" >"$work/out" 2>"$work/err" || status=$?
[[ $status == 2 && $(cat "$work/err") == "kite-gen: cannot read $work/fifo: not a regular file" ]] &&
  ok "a FIFO is refused at once" || fail "a FIFO: status $status, '$(cat "$work/err")'"
run compat /dev/zero
[[ $status == 2 && $err == "kite-gen: cannot read /dev/zero: not a regular file" ]] &&
  ok "a device is refused" || fail "/dev/zero: status $status, '$err'"
truncate -s 65M "$work/huge.json"
run compat "$work/huge.json"
[[ $status == 2 && $err == *"larger than the 64 MiB a file may be" ]] &&
  ok "an oversized file is refused, the limit named" || fail "oversized: status $status, '$err'"
sed '0,/"schema_version": 1,/s//"schema_version": 1, "schema_version": 2,/' "$baseline" >"$work/twice.json"
run compat "$work/twice.json"
[[ $status == 2 && $err == *'the member "schema_version" given twice'* ]] &&
  ok "a member named twice is refused" || fail "a duplicate key: status $status, '$err'"
sed 's/"schema_version": 1/"schema_version": 1.0000001/' "$baseline" >"$work/v1x.json"
run compat "$work/v1x.json"
[[ $status == 2 && $err == *"schema_version 1.0000001, but this reads version 1" ]] &&
  ok "a version is reported as written" || fail "1.0000001: status $status, '$err'"
# What comes from the file or the command line reaches the terminal escaped.
sed '0,/"id": "target"/s//"id": "tar\\u001b]0;x\\u0007\\u001b[2Jget"/' "$baseline" >"$work/esc.json"
run compat "$work/esc.json"
[[ $status == 0 && $out != *$'\e'* && $out == *'\u{1b}[2JGET> renamed <TARGET>'* ]] &&
  ok "a hostile id in the baseline is shown escaped" || fail "escape in an id: '$out'"
# A command word no declaration can have (a control character, NUL) is refused, shown escaped.
for word_and_shown in 'who\\u001b]0;x\\u0007\\u001b[2Jami|who\u{1b}]0;x\u{7}\u{1b}[2Jami' \
                      'who\\u0000ami|who\0ami'; do
  sed "s/\"word\": \"whoami\"/\"word\": \"${word_and_shown%%|*}\"/" "$baseline" >"$work/esc.json"
  run compat "$work/esc.json"
  [[ $status == 2 && $err != *$'\e'* &&
     $err == *"kite: a command word or alias that holds a blank or control character, is not UTF-8 or begins with '-': ${word_and_shown#*|}" ]] &&
    ok "a command word ${word_and_shown#*|} in the baseline is refused, shown escaped" ||
    fail "command word ${word_and_shown#*|}: status $status, '$err'"
done
cp "$baseline" "$work/"$'\e[2J'"base.json"
run compat "$work/"$'\e[2J'"base.json"
[[ $status == 0 && $out != *$'\e'* && $out == *'\u{1b}[2Jbase.json'* ]] &&
  ok "a hostile path is shown escaped" || fail "escape in a path: '$out'"
run compat "$work/"$'\e[2J'"missing.json"
[[ $status == 2 && $err != *$'\e'* ]] &&
  ok "a hostile path in an error is shown escaped" || fail "escape in an error: '$err'"
# The report as JSON, for scripts: one finding per change with its code.
sed 's/"help_when_empty": true/"help_when_empty": false/' "$baseline" >"$work/empty.json"
run compat "$work/empty.json" --format json
[[ $status == 1 && $out == *'"code":"help-when-empty-changed"'* &&
  $out == *'"before":false,"after":true'* ]] &&
  ok "help_when_empty is compared" || fail "help_when_empty: status $status, '$out'"
if [[ -n $validator ]]; then
  if "$validator" - "$source_dir/docs/compat.schema.json" "$work/out" <<'PY'
import json, sys, jsonschema
schema, report = (json.load(open(path)) for path in sys.argv[1:3])
jsonschema.validate(report, schema)
assert report["breaking"] >= 1 and report["changes"][0]["command_path"][0] == "kite"
assert report["current"] is None
PY
  then ok "the JSON report follows docs/compat.schema.json"; else fail "the JSON report"; fi
fi
run compat "$baseline" --format yaml
[[ $status == 2 && $err == "error: invalid value 'yaml' for '--format <FORMAT>': expected one of 'text', 'json'"* ]] &&
  ok "an unknown format is refused" || fail "format yaml: status $status, '$err'"
sed 's/"schema_version": 1/"schema_version": 2/' "$baseline" >"$work/v2.json"
run compat "$work/v2.json"
[[ $status == 2 && $err == "kite-gen: $work/v2.json: schema_version 2, but this reads version 1" ]] &&
  ok "another schema version is refused" || fail "schema version 2: status $status, '$err'"
run compat "$source_dir"
[[ $status == 2 && $err == "kite-gen: cannot read $source_dir: "* ]] &&
  ok "a folder as baseline is refused" || fail "a folder: status $status, '$err'"

# Completion: an unknown shell is refused with the list of shells (the nearest one suggested),
# and none is refused with the list too.
# The shells as the table lists them (KITE_SHELLS, set by the build from src/generate/shells.hpp).
shells=${KITE_SHELLS:?the build sets KITE_SHELLS from the shell table}
quoted_shells="'${shells// /\', \'}'"
run completion powershell
[[ $status == 2 && $err == "error: invalid value 'powershell' for '<SHELL>': expected one of $quoted_shells"$'\n\n'"Usage: "* ]] &&
  ok "an unknown shell is refused" || fail "powershell: status $status, '$err'"
# kite-gen's own checks read like the engine's failures: the message, the usage of the command
# and the pointer to its help.
for line in "completion powershell" "compat $baseline --format yaml" "man $work --date 2024-13-01"; do
  read -ra words <<<"$line"
  run "${words[@]}"
  [[ $status == 2 && $err == "error: "*$'\n\nUsage: kite-gen '"${words[0]} "*$'\n\nFor more information, try \'kite-gen '"${words[0]} --help'."* ]] ||
    fail "kite-gen $line: status $status, '$err'"
done
ok "kite-gen's own errors carry the usage and the pointer to help"
run completion zhs
[[ $status == 2 && $err == *$'\n\n'"  tip: a similar value exists: 'zsh'"$'\n\n'* ]] &&
  ok "a misspelt shell is answered with the nearest" || fail "zhs: status $status, '$err'"
run completion
[[ $status == 2 && $err == "error: the following required argument was not provided: <SHELL>"$'\n\n'"  tip: <SHELL> takes one of $quoted_shells"$'\n\n'* ]] &&
  ok "no shell is refused, the shells listed" || fail "no shell: status $status, '$err'"

# Manual pages: lint-clean, and man shows each one.
mkdir "$work/man"
run man "$work/man" --date 2026-12-16
[[ $status == 0 ]] || fail "kite-gen man: status $status, '$err'"
# A folder that cannot be written into: the system's reason.
run man "$work/no-such-folder"
[[ $status == 2 && $err == "kite-gen: cannot write into $work/no-such-folder: No such file or directory" ]] &&
  ok "a missing folder is refused" || fail "no folder: status $status, '$err'"
run man "$baseline"
[[ $status == 2 && $err == "kite-gen: cannot write into $baseline: Not a directory" ]] &&
  ok "a file as the folder is refused" || fail "a file: status $status, '$err'"
long_name=$(printf 'd%.0s' {1..300})
run man "$work/$long_name"
[[ $status == 2 && $err == *": File name too long" ]] &&
  ok "a name too long is refused with its reason" || fail "a long name: status $status, '$err'"
if [[ $(id -u) != 0 ]]; then
  mkdir -p "$work/closed/inner" && chmod 0 "$work/closed"
  run man "$work/closed/inner"
  chmod 700 "$work/closed"
  [[ $status == 2 && $err == *": Permission denied" ]] &&
    ok "a folder it may not enter is refused with its reason" || fail "closed: status $status, '$err'"
fi
run man ""
[[ $status == 2 && $err == *"a path may not be empty"* ]] &&
  ok "an empty folder name is refused" || fail "empty folder: status $status, '$err'"
for date in $'2024-01-01\n.SH X' 2024-1-1 2024-13-01 yesterday 2024-02-31 2023-02-29 2024-04-31 \
  2024-00-10 2024-01-00 0000-00-00; do
  run man "$work/man" --date "$date"
  [[ $status == 2 && $err == *"is not a date written YYYY-MM-DD"* ]] ||
    fail "the date '$date': status $status, '$err'"
done
ok "a date not written YYYY-MM-DD, or no day of the calendar, is refused"
mkdir "$work/dated"
for date in 2024-02-29 2000-02-29 2026-12-31; do
  run man "$work/dated" --date "$date"
  [[ $status == 0 ]] || fail "the date '$date': status $status, '$err'"
done
ok "a leap day and the last day of a year are dates"
# A symlink at a page's name is replaced, never followed.
mkdir "$work/linked"
echo "keep me" >"$work/target"
ln -s "$work/target" "$work/linked/kite.1"
run man "$work/linked" --date 2026-12-16
if [[ $status == 0 && $(cat "$work/target") == "keep me" && ! -L "$work/linked/kite.1" ]] &&
  cmp -s "$work/linked/kite.1" "$work/man/kite.1"; then
  ok "a symlink at a page's name is replaced, not followed"
else
  fail "a symlink at a page's name: status $status, target now '$(cat "$work/target")'"
fi
# A full disk: the run fails, and what it leaves are whole pages only.
if [[ $(id -u) == 0 ]] && mkdir "$work/full" && mount -t tmpfs -o size=48k tmpfs "$work/full" 2>/dev/null; then
  run man "$work/full" --date 2026-12-16
  partial=0
  for page in "$work"/full/*.1 "$work"/full/.*; do
    [[ -f $page ]] || continue
    cmp -s "$page" "$work/man/$(basename "$page")" || partial=1
  done
  umount "$work/full"
  [[ $status == 2 && $err == "kite-gen: cannot write "*"No space left on device" && $partial == 0 ]] &&
    ok "a full disk fails the run and leaves no partial page" ||
    fail "a full disk: status $status, '$err', partial $partial"
else
  echo "skip  a full disk needs root to mount a small tmpfs"
fi
# explain --grammar reads the words by the tree a grammar file declares, the file's program first;
# a file that declares a faulty tree is refused naming the fault, as a table would be.
run json
printf '%s\n' "$out" >"$work/kite.json"
quill_grammar=$source_dir/examples/quill/grammar-0.4.0.json
run explain --grammar "$quill_grammar" -- write Soup -v
[[ $status == 0 && $out == *'"word":"quill","role":"program"'* && $out == *'"outcome":"parsed"'* &&
   $out == *'"command_path":["write"]'* ]] &&
  ok "explain --grammar reads the words by another program's grammar" ||
  fail "explain --grammar quill: status $status, $out$err"
# An argument's environment variable is read as the program reads it.
QUILL_BOOK=work run explain --grammar "$source_dir/examples/quill/grammar-0.5.0.json" -- write Soup
[[ $status == 0 && $out == *'"name":"book","property":"book","level":1,"value":"work","source":"environment"'* ]] &&
  ok "explain --grammar reads an argument's environment variable" ||
  fail "explain --grammar QUILL_BOOK: status $status, $out$err"
run explain --grammar "$work/kite.json" -- send target from
[[ $status == 0 && $out == *'"command_path":["send"]'* && $out == *'"value":"target","source":"given"'* &&
   $out == *'"value":"from","source":"given"'* ]] &&
  ok "explain --grammar reads kite's own grammar file as kite reads the line" ||
  fail "explain --grammar kite: status $status, $out$err"
sed 's/"id": "target"/"id": "from"/' "$work/kite.json" >"$work/faulty.json"
run explain --grammar "$work/faulty.json" -- send x
[[ $status == 2 && -z $out && $err == "kite-gen: $work/faulty.json: kite send: duplicate id from" ]] &&
  ok "explain --grammar refuses a faulty tree naming the fault, status 2" ||
  fail "explain --grammar faulty: status $status, out '$out', err '$err'"
printf '[1' >"$work/broken.json"
run explain --grammar "$work/broken.json" -- send x
[[ $status == 2 && -z $out && $err == "kite-gen: $work/broken.json: not JSON: "* ]] &&
  ok "explain --grammar refuses a file that is not JSON, status 2" ||
  fail "explain --grammar broken: status $status, err '$err'"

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
  # Narrow, groff would hyphenate long words (writing U+2010); literal words never are.
  hyphenated=$(for page in "$work"/man/*.1; do MANWIDTH=30 man -l "$page" 2>/dev/null; done |
    grep -c $'\u2010' || true)
  [[ $hyphenated == 0 ]] && ok "no word is hyphenated" || fail "$hyphenated hyphenated lines"
fi

((failures == 0)) || exit 1
echo "generated documents checked"
