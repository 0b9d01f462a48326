#!/usr/bin/env bash
# The lines for using the completions from the build tree that the engine's guide shows (the
# block may stand in any document given), run as written in each real shell: every line whose
# comment names the shell, from a folder where build/default is the build. Each shell must then
# find the kite of the build, keep the rest of its PATH, and complete a line through the adapter.
# Exit 77 (skipped) when none of the shells is installed.
# usage: readme_lines_test.sh BUILD_DIR DOCUMENT...
set -uo pipefail
build=$(cd "$1" && pwd)
shift
documents=()
for document in "$@"; do documents+=("$(cd "$(dirname "$document")" && pwd)/$(basename "$document")"); done
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
mkdir -p "$here/build"
ln -s "$build" "$here/build/default"
cd "$here"

# The lines of the block that follows "To use them from the build tree" whose comment names the
# shell.
lines_for() {
  awk -v shell="$1" '
    /To use them from the build tree/ { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside && index($0, "#") && substr($0, index($0, "#")) ~ ("[^a-z]" shell "([^a-z]|$)") { print }
  ' "${documents[@]}"
}

failures=0
tried=0
check() {
  local shell=$1 lines
  shift
  command -v "$shell" >/dev/null || { echo "skip  $shell is not installed"; return; }
  tried=$((tried + 1))
  lines=$(lines_for "$shell")
  if [[ -z $lines ]]; then
    echo "FAIL  no document shows a line for $shell: ${documents[*]}"
    failures=$((failures + 1))
    return
  fi
  local got
  if got=$("$@" "$lines" "$here/build/default/kite" 2>&1); then
    echo "ok    $shell: $(tr '\n' ' ' <<<"$got")"
  else
    echo "FAIL  $shell, after the documented lines:"
    sed 's/^/        /' <<<"$lines"
    sed 's/^/      | /' <<<"$got"
    failures=$((failures + 1))
  fi
}

# Each shell runs the lines, then: which kite it finds, that /usr/bin is still searched, and
# what the adapter offers for `kite live st`. (bash and zsh take the name of the program after
# the command as $0; fish takes none.)
check bash env -i HOME="$here" PATH=/usr/bin:/bin bash --norc --noprofile -c '
  eval "$1" || exit 1
  [[ $(command -v kite) == "$2" ]] || { echo "kite is $(command -v kite)"; exit 1; }
  [[ :$PATH: == *:/usr/bin:* ]] || { echo "PATH lost /usr/bin: $PATH"; exit 1; }
  COMP_LINE="kite live st" COMP_POINT=12 COMP_WORDBREAKS=$COMP_WORDBREAKS _kite_complete
  printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " " | grep -qx "start stop " || exit 1
  printf "%s\n" "${COMPREPLY[@]}"' _
check zsh env -i HOME="$here" PATH=/usr/bin:/bin zsh -f -c '
  eval "$1" || exit 1
  [[ $commands[kite] == $2 ]] || { echo "kite is $commands[kite]"; exit 1; }
  [[ :$PATH: == *:/usr/bin:* ]] || { echo "PATH lost /usr/bin: $PATH"; exit 1; }
  [[ $_comps[kite] == _kite ]] || { echo "kite completes by ${_comps[kite]:-nothing}"; exit 1; }
  echo "_kite"' _
check fish env -i HOME="$here" PATH=/usr/bin:/bin fish --no-config -c '
  eval $argv[1]; or exit 1
  set -l found (command -v kite)
  test "$found" = $argv[2]; or begin; echo "kite is $found"; exit 1; end
  contains -- /usr/bin $PATH; or begin; echo "PATH lost /usr/bin: $PATH"; exit 1; end
  set -l offered (complete -C "kite live st" | cut -f1)
  test "$offered" = "start stop"; or begin; echo "offered: $offered"; exit 1; end
  printf "%s\n" $offered'

((tried)) || { echo "none of bash, zsh and fish is installed: skipped"; exit 77; }
((failures == 0))
