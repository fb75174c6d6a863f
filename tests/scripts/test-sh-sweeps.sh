#!/usr/bin/env bash
# Runs a copy of scripts/test.sh on a scratch project whose one test prints an allocation sweep's
# line and passes: test.sh must show that line, which CTest keeps only in its log for a passing
# test.
#   test-sh-sweeps.sh <the project's scripts folder>
set -uo pipefail
scripts=${1:?the scripts folder}
. "$(dirname "$0")/scratch-tree.sh"
make_scratch_tree "$scripts"
cat > "$scratch/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(scratch NONE)
enable_testing()
add_test(NAME sweep COMMAND sh -c "echo '[ sweep    ] scratch: 3 failure points, 0.01 s'")
PROJECT

line="[ sweep    ] scratch: 3 failure points, 0.01 s"
out=$("$scratch/scripts/test.sh" 2> "$scratch/stderr"); rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: test.sh exits $rc: $out $(cat "$scratch/stderr")"
  exit 1
fi
if [[ "$out" != *"$line"* ]]; then
  echo "FAIL: test.sh does not show the sweep's line: $out"
  exit 1
fi
echo "ok: test.sh shows the sweep's line"
