#!/usr/bin/env bash
# Builds the fuzz targets under fuzz/ with clang and runs them side by side.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Runs every target (or those named) for SECONDS (60 by default) on a fresh copy of its seed
# corpus fuzz/corpus/<target>/, in build/fuzz/runs/<target>/. Fails when any target reports a
# finding: a broken property, a crash, a sanitizer report, a leak or a timeout; the input is
# kept in build/fuzz/runs/<target>/findings/ and the end of the target's log is printed. At the
# end each target's executions, speed and corpus size are listed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

seconds=60
if [ $# -gt 0 ]; then
  seconds="$1"
  shift
fi
case "$seconds" in
  '' | *[!0-9]*) echo "SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev >&2
dir="$root/build/fuzz"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKEL_FUZZ=ON -DKEL_BUILD_TESTS=OFF -DKEL_BUILD_BENCHMARKS=OFF -DKEL_BUILD_EXAMPLES=OFF \
      -DKEL_WARNINGS_AS_ERRORS=ON >&2
cmake --build "$dir" -j "$(nproc)" >&2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
  done
fi

# Any sanitizer report ends the run as a finding; leaks are reported by libFuzzer itself.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

runs="$dir/runs"
pids=()
for target in "${targets[@]}"; do
  [ -x "$dir/fuzz/$target" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
  work="$runs/$target"
  rm -rf "$work"
  mkdir -p "$work/findings"
  cp -r "$root/fuzz/corpus/$target" "$work/corpus"
  (
    cd "$work"
    exec "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
         -artifact_prefix=findings/ corpus > log 2>&1
  ) &
  pids+=($!)
done

failed=0
results=()
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    results+=(ok)
  else
    failed=1
    results+=(FINDING)
    target="${targets[$i]}"
    echo "== $target: FINDING (input kept in $runs/$target/findings/)" >&2
    tail -n 40 "$runs/$target/log" >&2
  fi
done

# libFuzzer's final statistics (-print_final_stats), e.g. stat::number_of_executed_units: 123.
stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1; }

printf '%-20s %14s %10s %8s  %s\n' target executions exec/s corpus result
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="$runs/$target/log"
  printf '%-20s %14s %10s %8s  %s\n' "$target" "$(stat "$log" number_of_executed_units)" "$(stat "$log" average_exec_per_sec)" \
         "$(ls "$runs/$target/corpus" | wc -l)" "${results[$i]}"
done
exit "$failed"
