#!/usr/bin/env bash
# Program A (bench/peers/) on the engine beside CLI11, cxxopts, Boost.Program_options, argh,
# docopt and gflags, each as Debian ships it: instructions (callgrind, so the figures repeat
# exactly) from argc/argv to the filled record or the failure's text, each run a process of its
# own; then the stripped program's size and the CPU time its file takes to compile. Every figure
# is shown beside the floor (bench/peers/floor.cpp: the words copied from argv into
# std::strings) and each peer's beside the engine's. A peer whose headers are missing is
# skipped with a message (apt-get install libcli11-dev libcxxopts-dev
# libboost-program-options-dev libargh-dev libdocopt-dev libgflags-dev).
# usage: bench/peers.sh [BUILD_DIR]   (a release build; default build/release). Needs valgrind.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/release}
peers_dir=$source_dir/bench/peers
[[ -f $build/libkite_cmdline.a ]] || {
  echo "no $build/libkite_cmdline.a: build the release preset first" >&2
  exit 1
}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 100,000 values of one option are 200,000 words, more than the default stack's share for them.
ulimit -s unlimited 2>/dev/null || ulimit -s 65536 2>/dev/null || true

cxx=${CXX:-g++}
flags=(-std=c++20 -O2 -I"$peers_dir")
# Each program as a consumer would build it: the peers' libraries linked statically too, so that
# the sizes compare like with like. The engine's consumer links with --gc-sections (docs/guide.md).
static() { echo "-Wl,-Bstatic -l$1 -Wl,-Bdynamic"; }
declare -A extra=(
  [floor]=""
  [kite]="-I$source_dir/src $build/libkite_cmdline.a -Wl,--gc-sections"
  [cli11]="" [cxxopts]="" [argh]=""
  [boost]="$(static boost_program_options)"
  [docopt]="$(static docopt)"
  [gflags]="$(static gflags) -pthread"
)
declare -A source=([floor]=floor.cpp [kite]=program_a_kite.cpp [cli11]=program_a_cli11.cpp
  [cxxopts]=program_a_cxxopts.cpp [boost]=program_a_boost.cpp [argh]=program_a_argh.cpp
  [docopt]=program_a_docopt.cpp [gflags]=program_a_gflags.cpp)
declare -A package=([cli11]=libcli11-dev [cxxopts]=libcxxopts-dev
  [boost]=libboost-program-options-dev [argh]=libargh-dev [docopt]=libdocopt-dev
  [gflags]=libgflags-dev)
programs=()
for name in floor kite cli11 cxxopts boost argh docopt gflags; do
  # shellcheck disable=SC2086  # the extra flags are words
  if "$cxx" "${flags[@]}" "$peers_dir/${source[$name]}" ${extra[$name]} -o "$work/$name" \
    2>"$work/$name.errors"; then
    programs+=("$name")
  else
    echo "skipped $name: it does not build here (apt-get install ${package[$name]:-?})" >&2
  fi
done

count() {  # instructions of parse_line in one run: count PROGRAM WORDS...
  local program=$1
  shift
  LD_BIND_NOW=1 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    --toggle-collect='*parse_line*' "$work/$program" "$@" >/dev/null 2>&1 || true
  callgrind_annotate "$work/out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
# gflags has long names only: the same line with each short option spelled long.
spelled_for() {
  local program=$1
  shift
  if [[ $program != gflags ]]; then printf '%s\n' "$@"; return; fi
  for word in "$@"; do
    case $word in
      -o) echo --output ;; -I) echo --include ;; -j) echo --jobs ;; -v) echo --verbose ;;
      *) echo "$word" ;;
    esac
  done
}
repeated() {  # -I w, $1 times
  for ((k = 0; k < $1; ++k)); do printf -- '-I\nw\n'; done
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.1fx", a / b }'; }
thousands() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }

typical=(-o out.bin -I include -j 4 -v --color=never main.c)
slipped=(-o out.bin -I include -j 4 --verbos --color=never main.c)
fixed=(-o out.bin -I include -j 4 --verbose --color=never main.c)

line_of() {  # the words of a scenario for a program, one a line
  local program=$1 scenario=$2
  case $scenario in
    typical) spelled_for "$program" "${typical[@]}" ;;
    slipped) spelled_for "$program" "${slipped[@]}" ;;
    fixed) spelled_for "$program" "${fixed[@]}" ;;
    repeated) spelled_for "$program" $(repeated 500) ;;
  esac
}
declare -A figure
for program in "${programs[@]}"; do
  for scenario in typical slipped fixed repeated; do
    mapfile -t words < <(line_of "$program" "$scenario")
    figure[$program.$scenario]=$(count "$program" "${words[@]}")
  done
done

echo "Instructions from argc/argv to the filled record (the failure's text for '--verbos'):"
echo
echo "| Program | 10 words | × engine | '--verbos', message made | × its line parsed | -I w ×500 (1,000 words) | × engine | × floor |"
echo "|---|---|---|---|---|---|---|---|"
for program in "${programs[@]}"; do
  [[ $program == floor ]] && continue
  t=${figure[$program.typical]} s=${figure[$program.slipped]} f=${figure[$program.fixed]}
  r=${figure[$program.repeated]}
  echo "| $program | $(thousands "$t") | $(ratio "$t" "${figure[kite.typical]}") |" \
    "$(thousands "$s") | $(ratio "$s" "$f") | $(thousands "$r") | $(ratio "$r" "${figure[kite.repeated]}") |" \
    "$(ratio "$r" "${figure[floor.repeated]}") |"
done
echo "| floor | $(thousands "${figure[floor.typical]}") | | | | $(thousands "${figure[floor.repeated]}") | | |"

echo
echo "The engine's cost per value of an option given again and again, beside the floor's:"
echo
echo "| Values (-I w) | Engine | Per word | Floor per word | × floor |"
echo "|---|---|---|---|---|"
for values in 10 100 1000 10000 100000; do
  mapfile -t words < <(repeated "$values")
  engine=$(count kite "${words[@]}")
  floor=$(count floor "${words[@]}")
  awk -v e="$engine" -v f="$floor" -v w=$((2 * values)) -v v="$values" \
    'BEGIN { printf "| %d | %d | %.1f | %.1f | %.2fx |\n", v, e, e / w, f / w, e / f }'
done

echo
echo "The stripped program and the CPU time (user + system, the least of three) its file takes"
echo "to compile at -O2 with $("$cxx" --version | head -1):"
echo
echo "| Program | Stripped | × floor | Compile | × floor |"
echo "|---|---|---|---|---|"
compile_time() {  # the least CPU time of three compilations of the program's file
  local best="" program=$1
  # shellcheck disable=SC2086
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/time" -f '%U %S' "$cxx" "${flags[@]}" -I"$source_dir/src" -c \
      "$peers_dir/${source[$program]}" -o /dev/null
    best=$(awk -v b="$best" '{ t = $1 + $2; if (b == "" || t < b) b = t; print b }' "$work/time")
  done
  echo "$best"
}
declare -A size seconds
for program in "${programs[@]}"; do
  strip -o "$work/$program.stripped" "$work/$program"
  size[$program]=$(stat -c %s "$work/$program.stripped")
  seconds[$program]=$(compile_time "$program")
done
for program in "${programs[@]}"; do
  echo "| $program | $(thousands "${size[$program]}") B | $(ratio "${size[$program]}" "${size[floor]}") |" \
    "${seconds[$program]} s | $(ratio "${seconds[$program]}" "${seconds[floor]}") |"
done
