#!/usr/bin/env bash
# What starting kite costs, beside a C program that does nothing: both run side by side in one
# hyperfine run, so the machine's state weighs on both alike. Needs hyperfine and python3. kite links its C++ runtime
# statically; the same program linked the usual way runs beside them for comparison.
# usage: bench/startup.sh [BUILD_DIR]   (a release build; default build/release)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/release}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 1; }
[[ -x $build/kite ]] || { echo "no kite in $build: build the release preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'int main(void) { return 0; }\n' >"$work/noop.c"
cc -O2 -o "$work/noop" "$work/noop.c"
# The same front end with the C++ runtime as a shared library, for comparison.
c++ -std=c++20 -O2 -I"$source_dir/src" -I"$source_dir" "$source_dir/tools/kite.cpp" \
  "$source_dir/tools/fd_write.cpp" "$build/libkite_generate.a" "$build/libkite_cli.a" \
  "$build/libkite_cmdline.a" \
  -o "$work/kite-shared-runtime"
hyperfine -N --warmup 50 --runs "${RUNS:-2000}" --export-json "$work/startup.json" \
  -n 'C program that does nothing' "$work/noop" \
  -n 'kite send target from' "$build/kite send target from" \
  -n 'kite send target from (shared C++ runtime)' "$work/kite-shared-runtime send target from" \
  -n 'env, then a completion request (kite live st<TAB>)' "env KITE_COMPLETE=bash $build/kite 2 kite live st" \
  -n 'env, then kite send target from' "env $build/kite send target from" \
  >/dev/null
# Wall time and CPU time (user + system) per run, and each beside the C program's.
python3 - "$work/startup.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
floor = results[0]
cpu = lambda r: r["user"] + r["system"]
print("| Command | Wall (median) | CPU (mean) | Wall ratio | CPU ratio |")
print("|---|---|---|---|---|")
for r in results:
    print(f"| {r['command']} | {r['median'] * 1e3:.2f} ms | {cpu(r) * 1e3:.2f} ms "
          f"| {r['median'] / floor['median']:.2f}x | {cpu(r) / cpu(floor):.2f}x |")
PY
