#!/usr/bin/env bash
# Builds the Debian packages from a release build and checks them: kite and kite-gen, every manual
# page and the four completion adapters where Debian's shells read them; the programs run once
# extracted; installed (as root), kite completes in an interactive zsh and bash with their
# default settings from the installed files alone; lintian (if installed) reports no error.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKITE_TESTS=OFF >/dev/null
cmake --build "$work/build" >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)
deb=$(ls "$work"/build/kite_*_amd64.deb)
dev=$(ls "$work"/build/kite-dev_*_amd64.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"

missing=0
expect() {
  grep -qx "$1" "$work/files" || { echo "missing from the package: $1" >&2; missing=1; }
}
expect /usr/bin/kite
expect /usr/bin/kite-gen
# Each shell's adapter where Debian keeps them, as the one table of shells places it
# (src/generate/shells.hpp: its installed name and Debian folder, the last two of a row).
while IFS= read -r row; do
  [[ $row =~ \{Shell::[A-Za-z]+,\ \"[a-z]+\",\ \"[^\"]+\",\ \"[^\"]+\",\ \"([^\"]+)\",\ \"([^\"]+)\"\}, ]] ||
    continue
  installed=${BASH_REMATCH[1]}
  expect "/usr/share/${BASH_REMATCH[2]}/${installed//@PROGRAM@/kite}"
  shells_found=1
done <"$source_dir/src/generate/shells.hpp"
[[ ${shells_found:-0} == 1 ]] || { echo "no row of src/generate/shells.hpp read" >&2; missing=1; }
expect /usr/share/doc/kite/copyright
mkdir "$work/pages"
"$work/build/kite-gen" man "$work/pages"
"$work/build/kite-gen" man "$work/pages" --program kite-gen
pages=0
for page in "$work"/pages/*.1; do
  expect "/usr/share/man/man1/$(basename "$page").gz"
  pages=$((pages + 1))
done
packaged=$(grep -c '^/usr/share/man/man1/.*\.1\.gz$' "$work/files")
[[ $packaged == "$pages" ]] || { echo "$packaged pages packaged, $pages made" >&2; missing=1; }
((missing == 0)) || exit 1
echo "the package holds kite and kite-gen, $pages manual pages and the completions"

# The development package keeps the engine's core and its generators apart.
dpkg-deb -c "$dev" | awk '{print $6}' | sed 's|^\./|/|' >"$work/dev-files"
for f in /usr/lib/libkite_cmdline.a /usr/lib/libkite_generate.a /usr/lib/libkite_cli.a \
         /usr/include/kite/cmdline/parser.hpp /usr/include/kite/generate/completion.hpp \
         /usr/lib/pkgconfig/kite-cli.pc /usr/lib/pkgconfig/kite-generate.pc; do
  grep -qx "$f" "$work/dev-files" || { echo "missing from kite-dev: $f" >&2; exit 1; }
done
if grep -q '^/usr/include/kite/cmdline/\(completion\|documents\|grammar_json\|json\)\.hpp$' \
  "$work/dev-files"; then
  echo "a generator's header is installed with the core" >&2
  exit 1
fi
echo "kite-dev holds the core and the generators apart"

dpkg-deb -x "$deb" "$work/root"
out=$("$work/root/usr/bin/kite" send target from)
[[ $out == 'Send { target: "target", from: Some("from"), reply_to: None, deferred: false }' ]] ||
  { echo "the packaged program printed: $out" >&2; exit 1; }
zcat "$work/root/usr/share/man/man1/kite-live-start.1.gz" | grep -q '^\.SH OPTIONS$' ||
  { echo "the packaged manual page is not readable" >&2; exit 1; }
# kite-gen compares any two grammars: the packaged one's grammar with itself breaks nothing.
"$work/root/usr/bin/kite-gen" json >"$work/grammar.json"
"$work/root/usr/bin/kite-gen" compat "$work/grammar.json" "$work/grammar.json" >/dev/null ||
  { echo "the packaged kite-gen does not compare a grammar with itself" >&2; exit 1; }
zcat "$work/root/usr/share/man/man1/kite-gen-compat.1.gz" | grep -q '^\.SH OPTIONS$' ||
  { echo "kite-gen's packaged manual page is not readable" >&2; exit 1; }
echo "the packaged programs run"

# Installed, in interactive shells on a terminal: `kite live st<TAB>` offers start and stop.
if [[ $(id -u) == 0 ]] && command -v tmux >/dev/null && command -v zsh >/dev/null; then
  if dpkg -s kite >/dev/null 2>&1; then
    echo "kite is installed already: the interactive check needs a clean machine" >&2
    exit 1
  fi
  dpkg -i "$deb" >/dev/null
  trap 'dpkg -r kite >/dev/null 2>&1; rm -rf "$work"' EXIT
  session="kite-package-$$"
  tmux() { command tmux -L "$session" "$@"; }  # a server of its own, as the shell tests have
  ready=$(mktemp -u)
  # Types `kite live st` and TAB (twice, for bash's list) in SHELL... once it has run its setup,
  # and shows the screen as soon as it offers both words (or, past a generous deadline, as it is).
  screen_after_tab() {
    local screen deadline=$((SECONDS + 300))
    rm -f "$ready"
    tmux new-session -d -s "$session" -x 120 -y 30 "$@"
    tmux send-keys -t "$session" "$setup; touch '$ready'" Enter
    until [[ -e $ready ]] || ((SECONDS > deadline)); do sleep 0.05; done
    tmux send-keys -t "$session" C-l
    tmux send-keys -t "$session" -l "kite live st"
    tmux send-keys -t "$session" Tab Tab
    until screen=$(tmux capture-pane -p -t "$session") && grep -q start <<<"$screen" &&
      grep -q stop <<<"$screen" || ((SECONDS > deadline)); do
      sleep 0.05
    done
    echo "$screen"
    tmux kill-session -t "$session"
  }
  # zsh as Debian ships it, with the completion system turned on as its users do.
  setup="autoload -Uz compinit && compinit -u"
  zsh_screen=$(HOME="$work" screen_after_tab env -u ZDOTDIR zsh)
  # bash with bash-completion loaded, as Debian's default ~/.bashrc does.
  printf 'source /usr/share/bash-completion/bash_completion\n' >"$work/bashrc"
  setup="PS1='$ '"
  bash_screen=$(screen_after_tab bash --rcfile "$work/bashrc" -i)
  for shell_and_screen in "zsh:$zsh_screen" "bash:$bash_screen"; do
    shell=${shell_and_screen%%:*}
    screen=${shell_and_screen#*:}
    if ! grep -q "start" <<<"$screen" || ! grep -q "stop" <<<"$screen"; then
      echo "$shell did not complete 'kite live st' from the installed files:" >&2
      echo "$screen" >&2
      exit 1
    fi
  done
  dpkg -r kite >/dev/null
  echo "installed, kite completes in interactive zsh and bash"
else
  echo "skip: completing the installed package needs root, tmux and zsh"
fi

if command -v lintian >/dev/null; then
  report=$(lintian "$deb" "$dev" 2>&1 | grep -v 'running with root privileges' || true)
  echo "$report"
  if grep -q '^E:' <<<"$report"; then
    echo "lintian reports errors" >&2
    exit 1
  fi
  echo "lintian reports no error"
else
  echo "lintian is not installed: skipped"
fi
