#!/usr/bin/env bash
# Runs a copy of scripts/test.sh or scripts/build.sh (with build.sh) in a scratch tree whose project
# fails to configure and whose dependency installer does nothing: --help must print the options
# and exit 0, and a missing or unknown option value must fail with a clear message before any
# build folder exists.
#   script-options.sh <the project's scripts folder> test.sh|build.sh
set -uo pipefail
scripts=${1:?the scripts folder}
script=${2:?the script: test.sh or build.sh}
. "$(dirname "$0")/scratch-tree.sh"
make_scratch_tree "$scripts"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(scratch NONE)\nmessage(FATAL_ERROR "the scripts configured a build")\n' \
  > "$scratch/CMakeLists.txt"

failures=0
# Each case: the arguments (one word each, '' for an empty one), the exit code, and a text that
# standard output (for exit 0) or standard error must hold.
check() {
  local expected_rc=$1 expected_text=$2
  shift 2
  local out err rc
  out=$("$scratch/scripts/$script" "$@" 2> "$scratch/stderr"); rc=$?
  err=$(cat "$scratch/stderr")
  local shown="$script $*"
  local text=$err
  [ "$expected_rc" -eq 0 ] && text=$out
  if [ "$rc" -ne "$expected_rc" ]; then
    echo "FAIL: $shown exits $rc, not $expected_rc; stderr: $err"; failures=$((failures + 1))
  elif [[ "$text" != *"$expected_text"* ]]; then
    echo "FAIL: $shown does not print '$expected_text'; stdout: $out; stderr: $err"; failures=$((failures + 1))
  elif [ -e "$scratch/build" ]; then
    echo "FAIL: $shown left a build folder: $(ls "$scratch/build")"; failures=$((failures + 1))
  else
    echo "ok: $shown"
  fi
  rm -rf "$scratch/build"
}

check 0 "--sanitize address" --help
check 0 "--compiler gcc|clang" -h
check 2 "scripts/$script: --sanitize needs a value" --sanitize
check 2 "Try 'scripts/$script --help' for the options." --sanitize
check 2 "--sanitize needs a value" --sanitize ''
check 2 "--sanitize needs a value" --sanitize --compiler clang
check 2 "unknown sanitizer 'memory' (address or thread)" --sanitize memory
check 2 "unknown sanitizer 'memory' (address or thread)" --compiler clang --sanitize memory
check 2 "--compiler needs a value" --sanitize thread --compiler
check 2 "unknown compiler 'icc' (gcc or clang)" --compiler icc
check 2 "unknown option '--sanitise'" --sanitise address
check 2 "unknown option 'address'" address
if [ "$script" = build.sh ]; then
  check 0 "--target NAME" --help
  check 2 "--target needs a value" --target
  check 2 "--target needs a value" --target --release
fi
# A valid set of options reaches the build, which this scratch project refuses to configure.
out=$("$scratch/scripts/$script" --compiler gcc --sanitize address 2>&1); rc=$?
if [ "$rc" -eq 0 ] || [[ "$out" != *"the scripts configured a build"* ]]; then
  echo "FAIL: valid options did not reach the build (exit $rc): $out"; failures=$((failures + 1))
else
  echo "ok: valid options reach the build"
fi
[ "$failures" -eq 0 ]
