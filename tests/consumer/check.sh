#!/usr/bin/env bash
# Installs the grammar into a temporary prefix and builds the consumer program three ways (the
# CMake package, the source tree as a subdirectory with GoogleTest hidden, pkg-config), each
# with strict warnings as errors, under g++ and clang; runs what each built. The same for a
# program on the engine alone, which as a subproject builds nothing of kite's grammar or of the
# generators, and for one that serves completion through kite-generate. Builds the example
# program (examples/) against the install and as a subproject, and checks it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/kite_version.sh"
version=$(kite_version "$source_dir")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
strict=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror)

echo "-- install a Release build into $prefix"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKITE_TESTS=OFF >/dev/null
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" --prefix "$prefix" >/dev/null

echo "-- installed files stay under bin/, lib/, include/kite/, share/"
stray=$(cd "$prefix" && find . -type f | grep -Ev '^\./(bin|lib|include/kite|share)/' || true)
if [[ -n "$stray" ]]; then
  echo "files outside the expected folders:" >&2
  echo "$stray" >&2
  exit 1
fi
for f in bin/kite lib/libkite_cli.a lib/libkite_cmdline.a lib/libkite_generate.a \
         include/kite/cli/parse.hpp include/kite/cmdline/error.hpp \
         include/kite/generate/completion.hpp lib/pkgconfig/kite-generate.pc lib/cmake/kite_cli/kite_cli-config.cmake \
         lib/cmake/kite_cli/kite_cli-config-version.cmake lib/pkgconfig/kite-cli.pc \
         lib/libkite_terminal.a include/kite/terminal/terminal.hpp lib/pkgconfig/kite-cmdline.pc; do
  [[ -f "$prefix/$f" ]] || { echo "missing from the install: $f" >&2; exit 1; }
done

# Runs a built consumer on a parse, a help request and a mistake.
check_program() {
  local program=$1 name out status
  name=$(basename "$program")  # the program names itself by how it was started
  out=$("$program" send target --deferred)
  [[ "$out" == "send to target, deferred" ]] || { echo "$program: parse gave '$out'" >&2; exit 1; }
  out=$("$program" live list)
  [[ "$out" == "parsed Live" ]] || { echo "$program: live list gave '$out'" >&2; exit 1; }
  out=$("$program" --version)
  [[ "$out" == "$name $version" ]] || { echo "$program: version gave '$out'" >&2; exit 1; }
  "$program" live start --help | grep -q "^Usage: $name live start \\[OPTIONS\\] <ID>$" ||
    { echo "$program: no help" >&2; exit 1; }
  status=0
  out=$("$program" sedn 2>&1 >/dev/null) || status=$?
  [[ $status == 2 && "$out" == *"tip: a similar subcommand exists: 'send'"* ]] ||
    { echo "$program: mistake gave status $status and '$out'" >&2; exit 1; }
  echo "   $program: ok"
}

# Runs a built program on the engine alone on a parse, a request and a mistake.
check_tool() {
  local program=$1 name out status
  name=$(basename "$program")
  out=$("$program" copy src --dry-run)
  [[ "$out" == "copy src, depth 1, dry run" ]] || { echo "$program: parse gave '$out'" >&2; exit 1; }
  out=$("$program" --version)
  [[ "$out" == "$name 0.1.0" ]] || { echo "$program: version gave '$out'" >&2; exit 1; }
  "$program" copy --help | grep -q "^Usage: $name copy \\[OPTIONS\\] <SOURCE>$" ||
    { echo "$program: no help" >&2; exit 1; }
  status=0
  out=$("$program" copy src --depth x 2>&1 >/dev/null) || status=$?
  [[ $status == 2 && "$out" == "error: invalid value 'x' for '--depth <DEPTH>'"* ]] ||
    { echo "$program: mistake gave status $status and '$out'" >&2; exit 1; }
  echo "   $program: ok"
}

for compiler in g++ clang++; do
  echo "-- $compiler: find_package after install"
  cmake -S "$source_dir/tests/consumer" -B "$work/package-$compiler" -G Ninja \
    -DCMAKE_CXX_COMPILER=$compiler -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/package-$compiler" >/dev/null
  check_program "$work/package-$compiler/consumer"
  check_tool "$work/package-$compiler/tool"

  echo "-- $compiler: add_subdirectory, GoogleTest hidden"
  cmake -S "$source_dir/tests/consumer" -B "$work/subdir-$compiler" -G Ninja \
    -DCMAKE_CXX_COMPILER=$compiler -DKITE_SOURCE_DIR="$source_dir" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -Wno-dev --no-warn-unused-cli >/dev/null
  cmake --build "$work/subdir-$compiler" >/dev/null
  check_program "$work/subdir-$compiler/consumer"

  echo "-- $compiler: add_subdirectory for a program on the engine alone builds nothing of kite"
  cmake -S "$source_dir/tests/consumer" -B "$work/engine-$compiler" -G Ninja \
    -DCMAKE_CXX_COMPILER=$compiler -DKITE_SOURCE_DIR="$source_dir" -DENGINE_ONLY=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -Wno-dev --no-warn-unused-cli >/dev/null
  cmake --build "$work/engine-$compiler" >/dev/null
  check_tool "$work/engine-$compiler/tool"
  built=$(cd "$work/engine-$compiler" && find . -name '*.o' -path '*kite_cli.dir*' -o \
            -name '*.o' -path '*kite_generate.dir*' -o -name 'libkite_cli.a' -o \
            -name 'libkite_generate.a')
  [[ -z $built ]] || { echo "the engine's subproject built kite's grammar or generators:" >&2
                       echo "$built" >&2; exit 1; }

  echo "-- $compiler: pkg-config"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs kite-cli)
  # shellcheck disable=SC2086
  $compiler "${strict[@]}" "$source_dir/tests/consumer/main.cpp" $flags -o "$work/pc-$compiler"
  check_program "$work/pc-$compiler"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs kite-cmdline)
  # shellcheck disable=SC2086
  $compiler "${strict[@]}" "$source_dir/tests/consumer/tool.cpp" $flags -o "$work/tool-$compiler"
  check_tool "$work/tool-$compiler"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs kite-generate)
  # shellcheck disable=SC2086
  $compiler "${strict[@]}" "$source_dir/tests/consumer/completing_tool.cpp" $flags \
    -o "$work/completing-$compiler"
  out=$(TOOL_COMPLETE=bash "$work/completing-$compiler" 1 tool co)
  [[ "$out" == $'command\tcopy\tCopy a tree' ]] ||
    { echo "completing tool: '$out'" >&2; exit 1; }
  echo "-- $compiler: the example program, quill, against the installed package"
  cmake -S "$source_dir/examples" -B "$work/quill-$compiler" -G Ninja \
    -DCMAKE_CXX_COMPILER=$compiler -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/quill-$compiler" >/dev/null
  bash "$source_dir/examples/check.sh" "$work/quill-$compiler" >"$work/quill.log" ||
    { cat "$work/quill.log" >&2; exit 1; }
  echo "-- $compiler: quill with the engine as a subproject builds nothing of kite's grammar"
  cmake -S "$source_dir/examples" -B "$work/quill-subdir-$compiler" -G Ninja \
    -DCMAKE_CXX_COMPILER=$compiler -DKITE_SOURCE_DIR="$source_dir" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -Wno-dev --no-warn-unused-cli >/dev/null
  cmake --build "$work/quill-subdir-$compiler" >/dev/null
  bash "$source_dir/examples/check.sh" "$work/quill-subdir-$compiler" >"$work/quill.log" ||
    { cat "$work/quill.log" >&2; exit 1; }
  built=$(cd "$work/quill-subdir-$compiler" && find . -name '*.o' -path '*kite_cli.dir*' -o \
            -name 'libkite_cli.a')
  [[ -z $built ]] || { echo "quill's subproject built kite's grammar: $built" >&2; exit 1; }
  echo "   quill: ok"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs kite-cli)

  echo "-- $compiler: a program that only parses links nothing of the generators"
  [[ $flags != *kite_generate* ]] || { echo "kite-cli.pc links the generators: $flags" >&2; exit 1; }
  for program in "$work/package-$compiler/consumer" "$work/pc-$compiler"; do
    if nm -C "$program" | grep -E 'cmdline::generate::(completion_adapter|completion_answer|grammar_json|manual_pages|markdown_reference|parse_document|compare_grammars)'; then
      echo "$program holds generator code" >&2
      exit 1
    fi
  done
done
echo "consumer checks passed"
