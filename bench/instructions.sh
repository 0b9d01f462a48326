#!/usr/bin/env bash
# Instructions per suite vector (callgrind), the parse beside its floor: the same words copied
# from C strings, as argv holds them, into std::strings (the floor bench/peers.sh uses too).
# usage: bench/instructions.sh [BUILD_DIR]   (an -O3 build with benchmarks)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/release}
program=$build/bench/suite_instructions
[[ -x $program ]] || { echo "no $program: build the target suite_instructions first" >&2; exit 1; }
vectors=$(grep -c '^    {"kite"' "$source_dir/bench/suite_vectors.hpp")
count() {  # instructions inside the function $1 of a run with argument $2
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$1" "$program" "$2" \
    >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
  rm -f "$out"
}
parse=$(count "*counted*" parse)
floor=$(count "*counted*" floor)
awk -v p="$parse" -v f="$floor" -v n="$vectors" 'BEGIN {
  printf "instructions per suite vector (%d vectors): parse %.0f, floor %.0f, ratio %.2fx\n",
    n, p / n, f / n, p / f }'
