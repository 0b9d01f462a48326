#!/usr/bin/env bash
# Runs, as written and in order (README.md's, then the engine's guide's, docs/guide.md), every
# shell block of either that is marked
#   <!-- .ci/run runs this block as written -->
# on the line before its fence, from the source folder: so an install or package line that
# breaks fails CI. Then every block marked
#   <!-- .ci/run runs these lines as written, beside the programs of tests/consumer -->
# in a folder holding a copy of those programs: the pkg-config lines against the install. It runs as root (as CI does), which the README's lines name as one of the two
# ways to run them. What they install is checked, then removed again.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tests/kite_version.sh"
version=$(kite_version "$source_dir")
cd "$source_dir"

if [[ $(id -u) != 0 ]]; then
  echo "skip: the README's install lines run as root (or with sudo)"
  exit 77
fi

script=$(mktemp)
beside_consumer=$(mktemp)
consumer_dir=$(mktemp -d)
trap 'rm -rf "$script" "$beside_consumer" "$consumer_dir"' EXIT
# The lines of the blocks marked with `$1`, in order.
marked_lines() {
  awk -v marker="<!-- .ci/run runs $1 -->" '
    $0 == marker { marked = 1; next }
    marked && /^```sh$/ { inside = 1; marked = 0; next }
    inside && /^```$/ { inside = 0; next }
    inside { print }
    { marked = marked && /^$/ }
  ' README.md docs/guide.md
}
marked_lines "this block as written" >"$script"
marked_lines "these lines as written, beside the programs of tests/consumer" >"$beside_consumer"
[[ -s "$script" ]] || { echo "neither README.md nor docs/guide.md marks a block to run" >&2; exit 1; }
[[ -s "$beside_consumer" ]] || { echo "neither README.md nor docs/guide.md marks a pkg-config line to run" >&2; exit 1; }
echo "-- the marked lines of README.md and docs/guide.md:"
cat "$script" "$beside_consumer"

prefix_existed=0
[[ -e /opt/kite ]] && prefix_existed=1
cleanup() {
  rm -rf "$script" "$beside_consumer" "$consumer_dir"
  ((prefix_existed)) || rm -rf /opt/kite
  if dpkg -s kite >/dev/null 2>&1 || dpkg -s kite-dev >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y kite kite-dev >/dev/null
  fi
}
trap cleanup EXIT

echo "-- running them"
bash -euxo pipefail "$script"
cp tests/consumer/*.cpp tests/consumer/*.hpp "$consumer_dir"
(cd "$consumer_dir" && bash -euxo pipefail "$beside_consumer")

echo "-- what they installed works"
[[ $(/opt/kite/bin/kite --version) == "kite $version" ]] || { echo "/opt/kite/bin/kite" >&2; exit 1; }
[[ -f /opt/kite/lib/cmake/kite_cli/kite_cli-config.cmake ]] || { echo "no CMake package" >&2; exit 1; }
[[ $(/usr/bin/kite --version) == "kite $version" ]] || { echo "the packaged kite" >&2; exit 1; }
[[ -f /usr/lib/pkgconfig/kite-cli.pc ]] || { echo "the kite-dev package" >&2; exit 1; }
[[ $("$consumer_dir/tool" copy src) == "copy src, depth 1" ]] ||
  { echo "the program built with kite-cmdline" >&2; exit 1; }
[[ $(TOOL_COMPLETE=bash "$consumer_dir/completing_tool" 1 tool co) == $'command\tcopy\tCopy a tree' ]] ||
  { echo "the program built with kite-generate" >&2; exit 1; }
echo "the README's build, install and package lines work as written"
