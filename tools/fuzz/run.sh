#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for FUZZ_SECONDS (default 60) on a seed
# corpus. Usage: tools/fuzz/run.sh [fuzz_name ...]   (default: every tools/fuzz/fuzz_*.cpp)
# Seeds: files in tools/fuzz/seeds/<fuzz_name>/ if present, plus the fixtures listed below.
# Crashes land in build-fuzz/fuzz-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
fixtures=${TG_FIXTURES:-$root/tests/fixtures}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTG_FUZZ=ON -DTG_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$root"/tools/fuzz/fuzz_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build/fuzz-artifacts"
for name in "${names[@]}"; do
  corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  case $name in
    fuzz_nrbf) cp -f "$fixtures"/sniper-save/*.bin "$corpus"/ ;;
  esac
  if [ -d "$root/tools/fuzz/seeds/$name" ]; then
    cp -f "$root/tools/fuzz/seeds/$name"/* "$corpus"/
  fi
  echo "== $name for ${seconds}s"
  # Inputs are small; a big allocation is a bug, not a need.
  "$build/tools/fuzz/$name" -max_total_time="$seconds" -malloc_limit_mb=256 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus"
done
