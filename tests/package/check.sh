#!/usr/bin/env bash
# Builds the Debian packages from a release build and checks them: the program, every manual
# page and the three completion scripts where the shells read them; the program runs once
# extracted; lintian (if installed) reports no error.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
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
expect /usr/share/bash-completion/completions/kite
expect /usr/share/zsh/site-functions/_kite
expect /usr/share/fish/vendor_completions.d/kite.fish
expect /usr/share/doc/kite/copyright
mkdir "$work/pages"
"$work/build/kite-gen" man "$work/pages"
pages=0
for page in "$work"/pages/*.1; do
  expect "/usr/share/man/man1/$(basename "$page").gz"
  pages=$((pages + 1))
done
packaged=$(grep -c '^/usr/share/man/man1/.*\.1\.gz$' "$work/files")
[[ $packaged == "$pages" ]] || { echo "$packaged pages packaged, $pages made" >&2; missing=1; }
((missing == 0)) || exit 1
echo "the package holds the program, $pages manual pages and the completions"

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
echo "the packaged program runs"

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
