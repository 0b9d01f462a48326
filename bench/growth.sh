#!/usr/bin/env bash
# How the cost of a parse grows with the grammar and the line, in instructions (callgrind, so the
# figures repeat exactly), the engine beside CLI11 on the same generated grammars; then what it
# costs to compile the public parse header and constant trees of 1,000 and 10,000 options.
# usage: bench/growth.sh [BUILD_DIR]   (an optimised build with the benchmarks; default
# build/release). Needs valgrind and Debian's libcli11-dev.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/release}
program=$build/bench/growth
[[ -x $program ]] || { echo "no $program: build the target growth (needs libcli11-dev)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # instructions of one parse: growth ARGS...
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='*counted_parse*' \
    "$program" "$@" >/dev/null 2>&1 || { echo "failed"; return; }
  callgrind_annotate "$work/out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# CLI11 checks each option it is given against those it has, so declaring 10,000 of them takes
# longer under callgrind than this script waits for (CLI11_LARGEST to go further).
cli11_largest=${CLI11_LARGEST:-1000}
cli11() {
  if (($2 > cli11_largest)); then echo "not run"; else count cli11 "$@"; fi
}
echo "| Grammar | Size | Engine | CLI11 |"
echo "|---|---|---|---|"
for kind in options words; do
  for size in 10 100 1000 10000; do
    echo "| $kind | $size | $(count engine $kind $size) | $(cli11 $kind $size) |"
  done
done
for size in 2 4 8 16; do
  echo "| depth | $size | $(count engine depth $size) | $(cli11 depth $size) |"
done
echo
echo "| kite line (words) | Instructions | Per word |"
echo "|---|---|---|"
for words in 10 100 1000 10000 100000; do
  n=$(count kite $words)
  echo "| $words | $n | $(awk -v n="$n" -v w="$words" 'BEGIN { printf "%.1f", n / w }') |"
done

# Compile time (user + system CPU), -O2, of a file that includes the public parse header, and
# of files that match constant trees of generated options (checked and indexed while compiling).
compile() {  # seconds of CPU, or what stopped the compiler
  if /usr/bin/time -o "$work/time" -f '%U %S' "$@" >/dev/null 2>"$work/errors"; then
    awk '{ printf "%.1f s", $1 + $2 }' "$work/time"
  else
    grep -o -m1 "exceeds limit[^(]*\|constexpr-ops-limit\|constexpr-steps\|error: .*" "$work/errors" \
      | head -1
  fi
}
printf '#include "cli/parse.hpp"\nint main() { return 0; }\n' >"$work/header.cpp"
for size in 1000 10000; do
  cat >"$work/tree$size.cpp" <<CPP
#include "cmdline/parser.hpp"
#include "generated_trees.hpp"
inline constexpr auto ids = generated::names<$size>('o');
inline constexpr auto options = generated::options(ids);
inline constexpr cmdline::Command root = cmdline::command("tool").args(options);
const cmdline::TreeView& tree = cmdline::constant_tree<root>;
CPP
done
flags=(-std=c++20 -O2 -c -I"$source_dir/src" -I"$source_dir/tests" -o /dev/null)
echo
echo "| Compiled | g++ | clang++ |"
echo "|---|---|---|"
echo "| a file that includes cli/parse.hpp | $(compile g++ "${flags[@]}" "$work/header.cpp") | $(compile clang++ "${flags[@]}" "$work/header.cpp") |"
for size in 1000 10000; do
  echo "| a constant tree of $size options | $(compile g++ "${flags[@]}" "$work/tree$size.cpp") | $(compile clang++ "${flags[@]}" "$work/tree$size.cpp") |"
done
