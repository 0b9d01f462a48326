#!/usr/bin/env bash
# Runs, as written and in order, every shell block of README.md that is marked
#   <!-- .ci/run runs this block as written -->
# on the line before its fence, from the source folder: so an install or package line that
# breaks fails CI. It runs as root (as CI does), which the README's lines name as one of the two
# ways to run them. What they install is checked, then removed again.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"

if [[ $(id -u) != 0 ]]; then
  echo "skip: the README's install lines run as root (or with sudo)"
  exit 77
fi

script=$(mktemp)
trap 'rm -f "$script"' EXIT
awk '
  /<!-- \.ci\/run runs this block as written -->/ { marked = 1; next }
  marked && /^```sh$/ { inside = 1; marked = 0; next }
  inside && /^```$/ { inside = 0; next }
  inside { print }
  { marked = marked && /^$/ }
' README.md >"$script"
[[ -s "$script" ]] || { echo "README.md marks no block to run" >&2; exit 1; }
echo "-- the README's marked lines:"
cat "$script"

prefix_existed=0
[[ -e /opt/kite ]] && prefix_existed=1
cleanup() {
  rm -f "$script"
  ((prefix_existed)) || rm -rf /opt/kite
  if dpkg -s kite >/dev/null 2>&1 || dpkg -s kite-dev >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y kite kite-dev >/dev/null
  fi
}
trap cleanup EXIT

echo "-- running them"
bash -euxo pipefail "$script"

echo "-- what they installed works"
[[ $(/opt/kite/bin/kite --version) == "kite 1.11.14" ]] || { echo "/opt/kite/bin/kite" >&2; exit 1; }
[[ -f /opt/kite/lib/cmake/kite_cli/kite_cli-config.cmake ]] || { echo "no CMake package" >&2; exit 1; }
[[ $(/usr/bin/kite --version) == "kite 1.11.14" ]] || { echo "the packaged kite" >&2; exit 1; }
[[ -f /usr/lib/pkgconfig/kite-cli.pc ]] || { echo "the kite-dev package" >&2; exit 1; }
echo "the README's build, install and package lines work as written"
