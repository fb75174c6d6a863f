#!/usr/bin/env bash
# The main job's errors on its command line and output folder: one line naming the program and
# the reason, for a bad option a second pointing to --help, and no usage text; exit code 2.
#   command-line-errors.sh <the scene_session program>
set -uo pipefail
program=${1:?the scene_session program}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# check EXPECTED_STDERR ARGUMENT...: the program exits 2 with exactly that on standard error.
check() {
  local expected=$1
  shift
  local err rc
  err=$(cd "$scratch" && "$program" "$@" 2>&1 > /dev/null); rc=$?
  if [ "$rc" -ne 2 ] || [ "$err" != "$expected" ]; then
    echo "FAIL: scene_session $* exits $rc with:"
    echo "$err"
    echo "instead of 2 with:"
    echo "$expected"
    failures=$((failures + 1))
  else
    echo "ok: scene_session $*"
  fi
}

check "$program: --density takes a whole number from 1 to 1024, not \"0\"
Try '$program --help' for the options." --density 0
check "$program: unknown option \"--densty=4\"
Try '$program --help' for the options." --densty=4
check "$program: --output needs a value
Try '$program --help' for the options." --output
check "$program: cannot write to the output folder /proc: its file system takes no new files" --output /proc
touch "$scratch/file"
check "$program: cannot use the output folder file: it is not a folder" --output file

usage=$("$program" --help); rc=$?
if [ "$rc" -ne 0 ] || [[ "$usage" != "usage: $program "* ]]; then
  echo "FAIL: scene_session --help exits $rc with: $usage"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
