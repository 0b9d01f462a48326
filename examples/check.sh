#!/usr/bin/env bash
# shellcheck disable=SC2015  # `pass` only prints: `CHECK && pass || fail` is if-then-else here
# Checks a built quill and quill-gen (both in DIR) as a person and a shell meet them: help, a
# parse, mistakes, completion answered and offered in the shells that are installed, manual pages
# (linted by mandoc when installed) and the grammar (held to its schema when python3-jsonschema
# is installed, and compared with the released one).
# usage: check.sh DIR
set -uo pipefail
dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$dir:$PATH"  # the adapters ask the quill on the PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
pass() { echo "ok    $1"; }
fail() { echo "FAIL  $1"; failures=$((failures + 1)); }
# run COMMAND...: its standard output and error, joined, in $out and its status in $code.
run() {
  code=0
  out=$("$@" 2>&1) || code=$?
}
# expect NAME WANTED_STATUS WANTED_OUTPUT COMMAND...: the command prints that, with that status.
expect() {
  local name=$1 status=$2 wanted=$3
  shift 3
  run "$@"
  if [[ $code == "$status" && $out == "$wanted" ]]; then pass "$name"; else
    fail "$name: status $code, output:"
    printf '%s\n--- wanted (status %s):\n%s\n' "$out" "$status" "$wanted"
  fi
}

# A parse, a list that takes the rest of the line, the path of a third-level command.
expect "parse write" 0 "quill write, title 'Soup', body of 3 words 'leeks' '-v' 'stock', book 'recipes', tag of 1 words 'food', format 'markdown', priority 1, wrap 80, draft, verbose 0, language 'en', timezone 'UTC', indent 0" \
  quill write Soup -b recipes --priority=1 -t food --draft leeks -v stock
expect "parse book share grant" 0 "quill book share grant, notes_dir 'n', book 'recipes', person 'ann', write" \
  quill -C n book share grant recipes ann --write
expect "an alias" 0 "quill find, query 'soup', limit 20, ignore_case" quill search -i soup
expect "a path, a number" 0 "quill sync, notes_dir 'a b/c', remote 'r', timeout 5, dry_run" \
  quill --notes-dir 'a b/c' sync --remote=r --timeout 5 -n
# A global option after its command's words, a counted flag given twice.
expect "a global option below its command" 0 "quill book share grant, notes_dir 'n', book 'recipes', person 'ann', write" \
  quill book share grant recipes ann --write -C n
expect "a counted flag" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 3, language 'en', timezone 'UTC', indent 0" \
  quill write t -vv --verbose
# An option given many times keeps each value in order; a choice; a long name other than the id,
# read by the id; a list that stops at each option word and goes on after it.
expect "many values, a choice, a long name" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 3 words 'food' '' 'soup', format 'org', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0, reply_to 'Leeks'" \
  quill write t -t food --tag= --format org -t soup --in-reply-to Leeks
expect "a list that stops at an option word" 0 "quill book archive, name of 3 words 'old' 'older' '-f', force" \
  quill book archive old -f older -- -f
expect "version" 0 "quill 0.6.0" quill --version
# Names: another long name of --color, a short name alone, names after one dash on find's
# own options, and a hidden flag that is read but shown nowhere.
expect "an alias of --color" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', color 'never', timezone 'UTC', indent 0" \
  quill write --colour=never t
expect "a short name alone" 0 "quill, quiet" quill -q
expect "no long name for it" 2 "error: unexpected argument '--q' found

Usage: quill [OPTIONS] [COMMAND]

For more information, try 'quill --help'." quill --q
expect "names after one dash" 0 "quill find, name 'X', newer 'Y', limit 20" quill find -name X -newer Y
expect "a hidden flag" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0, debug_index" \
  quill write t --debug-index
run quill write --help
if [[ $code == 0 && $out == *"--color[=<COLOR>]"*"[aliases: --colour]"* && $out != *debug* ]]; then
  pass "help shows the alias and leaves the hidden flag out"
else fail "quill write --help: $code ${out:0:300}"; fi
run quill find --help
if [[ $code == 0 && $out == *$'\n      -name <NAME>'* && $out == *$'\n      -newer <NEWER>'* ]]; then
  pass "help shows names after one dash as given"
else fail "quill find --help: $code ${out:0:300}"; fi
# Numbers: held to their bounds, signed ("-3" is a value where one is due), floating.
expect "a number past its bounds" 2 "error: invalid value '9' for '--priority <PRIORITY>': expected a whole number from 1 to 5

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." quill write t --priority 9
expect "a signed number" 0 "quill edit, title 'soup', line -3" quill edit soup --line -3
expect "a floating number" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, weight 0.5, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0" \
  quill write t --weight 0.5
# A negatable flag: --index and --no-index, the last one given winning.
expect "a negatable flag turned off" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0, index off" \
  quill write t --no-index
expect "a negatable flag, the last one winning" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0, index on" \
  quill write t --no-index --index
# A value from the environment when the line gives none, checked as a word of the line is.
expect "a value from the environment" 0 "quill write, title 't', body of 0 words, book 'work', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0" \
  env QUILL_BOOK=work quill write t
expect "the line before the environment" 0 "quill write, title 't', body of 0 words, book 'home', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0" \
  env QUILL_BOOK=work quill write t -b home
expect "a variable that is not UTF-8" 2 "error: invalid UTF-8 in the environment variable QUILL_BOOK for '--book <BOOK>': '\\xff'

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." env QUILL_BOOK=$'\xff' quill write t
# A value that may be left out: alone it is 'auto', attached it is given, and the next word is
# not taken for it ('never' is the body here).
expect "a value left out" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', color 'auto', timezone 'UTC', indent 0" \
  quill write t --color
expect "a value attached where it may be left out" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', color 'never', timezone 'UTC', indent 0" \
  quill write t --color=never
expect "the word after a value that may be left out" 0 "quill write, title 't', body of 1 words 'never', book 'inbox', tag of 0 words, format 'markdown', priority 3, wrap 80, verbose 0, language 'en', color 'auto', timezone 'UTC', indent 0" \
  quill write t --color never
# Values split at a comma; a counted flag given at most three times.
expect "values split at a comma" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 3 words 'a' 'b' 'c', format 'markdown', priority 3, wrap 80, verbose 0, language 'en', timezone 'UTC', indent 0" \
  quill write t -t a,b -t c
expect "given too often" 2 "error: the argument '--verbose' cannot be used more than 3 times

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." quill write t -vv -vv
# Two values each time, given twice; the positional or the subcommand.
expect "two values each time" 0 "quill tag add, pair of 2 pairs 'KEY'='VALUE' 'soup'='Leek soup'" \
  quill tag add --pair KEY VALUE --pair soup 'Leek soup'
expect "too few values" 2 "error: '--pair <KEY> <VALUE>' takes 2 values but 1 was supplied

Usage: quill tag add [OPTIONS] --pair <KEY> <VALUE>

For more information, try 'quill tag add --help'." quill tag add --pair KEY
expect "the positional, not the subcommand" 0 "quill tag, name 'food'" quill tag food
# Every word up to the next option.
expect "values up to the next option" 0 "quill export, to of 3 words 'a' 'b' 'c', as 'md'" \
  quill export --to a b c --as md
# A wrapper: the first positional ends quill's options, so --wait goes to EDITOR.
expect "a wrapper's command keeps its options" 0 "quill run, program 'EDITOR', args of 2 words '--wait' 'FILE'" \
  quill run EDITOR --wait FILE
expect "a wrapper's own option before its command" 0 "quill run, background, program 'EDITOR', args of 0 words" \
  quill run -B EDITOR
# An external command: the word and every word after it, for quill to run as quill-sync-notes
# when there is one on the PATH; a word with none is no command, told as one.
mkdir "$work/plugins" && printf '#!/bin/sh\n' >"$work/plugins/quill-sync-notes" &&
  chmod +x "$work/plugins/quill-sync-notes"
expect "an external command" 0 "quill, external 'quill-sync-notes', args of 0 words" \
  env PATH="$work/plugins:$PATH" quill sync-notes
expect "an external command's words" 0 "quill, external 'quill-sync-notes', args of 2 words '--all' '-v'" \
  env PATH="$work/plugins:$PATH" quill sync-notes --all -v
expect "an external command with no program" 2 "error: unrecognized subcommand 'sync-notes'

Usage: quill [OPTIONS] [COMMAND]

For more information, try 'quill --help'." quill sync-notes
# The last one wins; a value given attached only.
expect "the last one wins" 0 "quill find, query 'q', limit 7" quill find q --limit 5 --limit 7
expect "a value given attached only" 2 "error: a value is required for '--git-dir=<GIT_DIR>', attached to it: the next word is not taken as its value

Usage: quill sync [OPTIONS] --remote <REMOTE>

For more information, try 'quill sync --help'." quill sync --remote r --git-dir .git

# Help: asked for on standard output with status 0; shown for nothing given with status 2.
help=$(quill write --help) && [[ $help == *$'\nUsage: quill write [OPTIONS] <TITLE> [BODY]...\n'* &&
  $help == *"  -b, --book <BOOK>"*"[default: inbox] [env: QUILL_BOOK]"* &&
  $help == *"  -t, --tag <TAG>...  "* &&
  $help == *"[default: markdown] [possible values: markdown, plain, org]"* &&
  $help == *"  -v, --verbose...  "* &&
  $help == *"      --[no-]index  "* &&
  $help == *"      --in-reply-to <REPLY_TO>  "* ]] && pass "help of write" || fail "help of write: $help"
options=$(grep -cE '^  (-[a-zA-Z], )?    --[a-z]|^  -[a-zA-Z], --[a-z]' <<<"$help")
((options >= 41)) && pass "write has $options options, --help among them" || fail "write has $options options"
help=$(quill book archive --help) && [[ $help == *$'\nUsage: quill book archive [OPTIONS] <NAME>...\n'* ]] &&
  pass "help of book archive" || fail "help of book archive: $help"
run quill book share
if [[ $code == 2 && $out == *"Usage: quill book share [OPTIONS] <COMMAND>"* ]]; then pass "help when empty"; else
  fail "help when empty: $code $out"
fi

# Mistakes, each naming the word at fault, with status 2.
# (quill itself takes any other word as an external command; book takes none.)
expect "a misspelt command" 2 "error: unrecognized subcommand 'creat'

  tip: a similar subcommand exists: 'create'

Usage: quill book [OPTIONS] <COMMAND>

For more information, try 'quill book --help'." quill book creat x
expect "a conflict" 2 "error: the argument '--quiet' cannot be used with '--verbose'

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." quill write t -v --quiet
# A command that needs a subcommand names them; a beginning several words share names each,
# a shown alias among them.
expect "a subcommand missing" 2 "error: a subcommand is required but one was not provided

  tip: give one of its subcommands: 'grant', 'revoke', 'list'

Usage: quill book share [OPTIONS] <COMMAND>

For more information, try 'quill book share --help'." quill book share -C notes
expect "a beginning of several words" 2 "error: unrecognized subcommand 's'

  tip: some similar subcommands exist: 'search', 'sync'

Usage: quill [OPTIONS] [COMMAND]

For more information, try 'quill --help'." quill s
# quill's own check, shown at the command it concerns.
expect "a check of quill's own" 2 "error: invalid value 'soon' for '--due <DUE>': a day is written YYYY-MM-DD

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." quill write t --due soon
run quill find soup --limit many
if [[ $code == 2 && $out == "error: invalid value 'many' for '--limit <LIMIT>'"* ]]; then
  pass "a bad number"
else fail "a bad number: $code $out"; fi
expect "a mistyped choice" 2 "error: invalid value 'mardown' for '--format <FORMAT>': expected one of 'markdown', 'plain', 'org'

  tip: a similar value exists: 'markdown'

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." quill write t --format mardown
run quill sync
if [[ $code == 2 && $out == *"--remote <REMOTE>"* ]]; then pass "a required option"; else
  fail "a required option: $code $out"
fi

# Completion answered by quill itself.
expect "completion request" 0 $'command\tshare\tWho may read a notebook' \
  env QUILL_COMPLETE=bash quill 2 quill book sh
# quill's notebooks, in the notes folder it keeps by default (~/.local/share/quill, or under
# $XDG_DATA_HOME) when the line names none, each with how many notes it holds.
mkdir -p "$work/home/.local/share/quill/journal" "$work/data/quill/drafts"
touch "$work/home/.local/share/quill/journal/monday.txt"
expect "notebooks of the default notes folder" 0 $'value\tjournal\t1 note' \
  env HOME="$work/home" XDG_DATA_HOME= QUILL_COMPLETE=bash quill 3 quill write --book ''
expect "notebooks under XDG_DATA_HOME" 0 $'value\tdrafts\t0 notes' \
  env HOME="$work/home" XDG_DATA_HOME="$work/data" QUILL_COMPLETE=bash quill 3 quill write --book ''
expect "completion of a path value" 0 $'file\t--template=\t' \
  env QUILL_COMPLETE=bash quill 2 quill write --template=
expect "completion of a choice" 0 $'value\tmarkdown\t\nvalue\tplain\t\nvalue\torg\t' \
  env QUILL_COMPLETE=bash quill 4 quill write t --format ''

# ... and offered by each shell's adapter in the shell itself.
QUILL_COMPLETE=bash quill >"$work/quill.bash"
offered=$(bash -c 'source "$1"; COMP_LINE=$2 COMP_POINT=${#2}; _quill_complete; printf "%s\n" "${COMPREPLY[@]}"' \
  _ "$work/quill.bash" "quill book share g" | sort | tr '\n' ' ')
[[ $offered == "grant " ]] && pass "bash offers grant" || fail "bash offered '$offered'"
offered=$(bash -c 'source "$1"; COMP_LINE=$2 COMP_POINT=${#2}; _quill_complete; printf "%s\n" "${COMPREPLY[@]}"' \
  _ "$work/quill.bash" "quill find q --whole-word -" | sort | tr '\n' ' ')
[[ $offered == "--book --help --ignore-case --limit --notes-dir --since -C -b -h -i -name -newer " ]] &&
  pass "bash offers the flags left, not the one excluded" || fail "bash offered '$offered'"
if command -v fish >/dev/null; then
  QUILL_COMPLETE=fish quill >"$work/quill.fish"
  offered=$(fish --no-config -c 'source $argv[1]; complete -C"quill book "' "$work/quill.fish" | cut -f1 | sort | tr '\n' ' ')
  [[ $offered == "archive create share " ]] && pass "fish offers the book commands" || fail "fish offered '$offered'"
else
  echo "skip  fish is not installed"
fi
if command -v zsh >/dev/null; then
  QUILL_COMPLETE=zsh quill >"$work/_quill"
  zsh -f -n "$work/_quill" && grep -q "QUILL_COMPLETE=zsh" "$work/_quill" &&
    pass "zsh reads its adapter" || fail "zsh's adapter"
else
  echo "skip  zsh is not installed"
fi
# elvish loads its adapter only in an interactive editor (tests/completion/ drives one at a
# terminal for kite); here its answer to the adapter's request is checked.
QUILL_COMPLETE=elvish quill | grep -q 'QUILL_COMPLETE=elvish' && pass "elvish's adapter asks quill" ||
  fail "elvish's adapter"
expect "elvish's request" 0 $'command\tsync\tExchange notes with a remote' \
  env QUILL_COMPLETE=elvish quill 1 quill sy

# Manual pages, a page for every visible command path.
mkdir "$work/man"
if quill-gen man "$work/man" --date 2026-12-16; then
  pages=$(cd "$work/man" && ls | tr '\n' ' ')
  [[ $pages == "quill-book-archive.1 quill-book-create.1 quill-book-share-grant.1 quill-book-share-list.1 quill-book-share-revoke.1 quill-book-share.1 quill-book.1 quill-edit.1 quill-export.1 quill-find.1 quill-run.1 quill-sync.1 quill-tag-add.1 quill-tag.1 quill-write.1 quill.1 " ]] &&
    pass "manual pages written" || fail "manual pages: $pages"
  grep -q '^\.TH QUILL\\-WRITE 1 "2026-12-16" "quill 0.6.0"' "$work/man/quill-write.1" && pass "the write page" ||
    fail "the write page: $(head -3 "$work/man/quill-write.1")"
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W warning "$work"/man/*.1 2>&1) && pass "mandoc finds nothing" || fail "mandoc: $lint"
  fi
else
  fail "quill-gen man"
fi

# A duration and a size, read by the engine's kinds into quill's record, and a size refused with
# its kind's reason.
expect "a duration and a size" 0 "quill write, title 't', body of 0 words, book 'inbox', tag of 0 words, format 'markdown', priority 3, remind_in 1h30m, wrap 80, verbose 0, language 'en', timezone 'UTC', max_size 10240, indent 0" \
  env -u QUILL_BOOK quill write t --remind-in 1h30m --max-size 10K
expect "a size of an unknown unit" 2 "error: invalid value '10Q' for '--max-size <SIZE>': unknown unit: the units are B; K, M, G, T, P, E and KiB to EiB (powers of 1024); kB or KB, MB, GB, TB, PB and EB (powers of 1000)

Usage: quill write [OPTIONS] <TITLE> [BODY]...

For more information, try 'quill write --help'." env -u QUILL_BOOK quill write t --max-size 10Q
run quill write t --remind-in 90
[[ $code == 2 && $out == "error: invalid value '90' for '--remind-in <DURATION>': a number needs its unit"* ]] &&
  pass "a bare number is no duration" || fail "a bare duration: $code $out"
run quill write t --remind-in=1h1h
[[ $code == 2 && $out == *"each unit may stand once"* ]] && pass "a unit given twice is refused" ||
  fail "1h1h: $code $out"

# The grammar: held to its schema, and compatible with the released one.
quill-gen json >"$work/grammar.json" || fail "quill-gen json"
if python3 -c 'import jsonschema' 2>/dev/null; then
  python3 - "$here/../docs/grammar.schema.json" "$work/grammar.json" <<'PY' && pass "the grammar fits its schema" || fail "the grammar's schema"
import json, sys, jsonschema
jsonschema.validate(json.load(open(sys.argv[2])), json.load(open(sys.argv[1])))
PY
fi
# The release's grammar is what quill-gen writes, and nothing breaks against it.
cmp -s "$work/grammar.json" "$here/quill/grammar-0.6.0.json" && pass "the release's grammar is quill's" ||
  fail "grammar-0.6.0.json differs from quill-gen json: $(diff "$work/grammar.json" "$here/quill/grammar-0.6.0.json" | head -5)"
run quill-gen compat "$here/quill/grammar-0.6.0.json"
if [[ $code == 0 && $out == "0 breaking, 0 compatible changes against $here/quill/grammar-0.6.0.json" ]]; then
  pass "compatible with the release"
else
  fail "compat: $code $out"
fi
# quill's commands as tools for agents: listed, and a call answered with quill's parse.
run quill-gen tools
if [[ $code == 0 ]] && python3 -c '
import json, sys
names = [tool["name"] for tool in json.loads(sys.argv[1])["tools"]]
assert "write" in names and "book_share_grant" in names, names' "$out"; then
  pass "quill-gen tools lists quill's commands"
else fail "quill-gen tools: $code ${out:0:300}"; fi
out=$(printf '%s\n' \
  '{"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-11-25"}}' \
  '{"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"write","arguments":{"title":"t","priority":3}}}' \
  '{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"write","arguments":{"title":"t","prority":3}}}' |
  quill-gen mcp 2>&1) && code=0 || code=$?
if [[ $code == 0 && $out == *'"record":null'*'"isError":false'*'"code":"unknown-property"'*'"suggestion":"priority"'* ]]; then
  pass "quill-gen mcp answers a call, and a mistyped property with the one it must mean"
else fail "quill-gen mcp: $code ${out:0:600}"; fi
# From 0.5.0, the break that made 0.6.0 a new release: --remind-in and --max-size, once any
# whole number, now a duration and a size, each named by its kind.
run quill-gen compat "$here/quill/grammar-0.5.0.json"
if [[ $code == 1 && $out == *$'breaking    quill write: --remind-in: value kind narrowed from u64 to duration (kind-narrowed)\n'* &&
  $out == *$'breaking    quill write: --max-size: value kind narrowed from u64 to size (kind-narrowed)'* ]]; then
  pass "0.5.0 to 0.6.0 lists its changes"
else fail "compat with 0.5.0: $code $out"; fi
# From 0.4.0, the breaks that made 0.5.0 a new release (and 0.6.0's), each named by its code: --priority held
# to 1..5, --tag split at commas, --verbose given at most three times, --color's value that may be
# left out, the flag --no-index become the negatable --index.
run quill-gen compat "$here/quill/grammar-0.4.0.json"
breaks=$(grep '^breaking' <<<"$out" | sed 's/.*(\(.*\))$/\1/' | sort | tr '\n' ' ')
if [[ $code == 1 && $breaks == "argument-removed bounds-narrowed delimiter-changed kind-narrowed kind-narrowed times-narrowed value-optional-changed " &&
  $out == *$'breaking    quill write: --priority: bounds narrowed from 0..4294967295 to 1..5 (bounds-narrowed)\n'* &&
  $out == *"(command-added)"* && $out == *"new optional argument --weight (argument-added)"* &&
  $out == *"(env-added)"* && $out == *"flag --no-index removed (argument-removed)"* ]]; then
  pass "0.4.0 to 0.5.0 lists its changes"
else fail "compat with 0.4.0: $code $out"; fi
# From 0.3.0, --format narrowed from any text to its choices too: a line that worked may not.
run quill-gen compat "$here/quill/grammar-0.3.0.json"
breaks=$(grep '^breaking' <<<"$out" | sed 's/.*(\(.*\))$/\1/' | sort | tr '\n' ' ')
if [[ $code == 1 && $breaks == "bounds-narrowed delimiter-changed kind-narrowed kind-narrowed times-narrowed " &&
  $out == *$'\nbreaking    quill write: --format: value kind narrowed from text to choice (kind-narrowed)\n'* ]]; then
  pass "0.3.0 to 0.4.0 breaks --format, and 0.5.0 the rest"
else fail "compat with 0.3.0: $code $out"; fi
sed 's/"word": "archive"/"word": "retire"/' "$here/quill/grammar-0.6.0.json" >"$work/renamed.json"
run quill-gen compat "$work/renamed.json"
if [[ $code == 1 && $out == *"(command-removed)"* ]]; then pass "a removed command breaks"; else
  fail "compat: $code $out"
fi

((failures == 0)) || { echo "$failures failed"; exit 1; }
echo "quill checks passed"
