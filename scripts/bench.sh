#!/usr/bin/env bash
# Builds the Release variant and runs the benchmarks under bench/, each with its reference.
#   scripts/bench.sh [extra Google Benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" --release)
for bench in "$dir"/bench/*/*_bench; do
  echo "== $(basename "$bench")"
  # Interleaved repetitions keep a benchmark and its reference under the same machine noise.
  "$bench" --benchmark_repetitions=20 --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true \
           --benchmark_report_aggregates_only=true "$@"
done
