#!/usr/bin/env bash
# Builds and runs every test: scripts/test.sh --help for the options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'TEXT'
Usage: scripts/test.sh [--sanitize address|thread] [--compiler gcc|clang] [--release]

Builds the project with its tests and runs every test with CTest; without options the plain g++
build, in build/default.

Options:
  --sanitize address    under AddressSanitizer and UndefinedBehaviorSanitizer (build/address)
  --sanitize thread     under ThreadSanitizer (build/thread)
  --compiler gcc|clang  the compiler: g++ (the default) or clang (build/clang-...)
  --release             the optimised build (build/release)
  -h, --help            prints this text and exits
TEXT
}

# Every option is checked before anything is built, so a mistyped one leaves no build folder.
fail() {
  echo "scripts/test.sh: $1" >&2
  echo "Try 'scripts/test.sh --help' for the options." >&2
  exit 2
}

build_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --sanitize | --compiler)
      [ $# -ge 2 ] && [ -n "$2" ] && [ "${2#-}" = "$2" ] || fail "$1 needs a value"
      case "$1=$2" in
        --sanitize=address | --sanitize=thread | --compiler=gcc | --compiler=clang) ;;
        --sanitize=*) fail "unknown sanitizer '$2' (address or thread)" ;;
        *) fail "unknown compiler '$2' (gcc or clang)" ;;
      esac
      build_options+=("$1" "$2")
      shift 2 ;;
    --release) build_options+=("$1"); shift ;;
    *) fail "unknown option '$1'" ;;
  esac
done

dir=$("$root/scripts/build.sh" "${build_options[@]}")

# Any sanitizer report fails the run. The out-of-memory tests need malloc to return null for
# impossible sizes rather than the sanitizer aborting the process.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:allocator_may_return_null=1"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" || status=$?

# The allocation-failure sweeps print their failure points and time; CTest keeps the output of a
# passing test in its log only.
sweeps=$(grep -h '^\[ sweep    \]' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null || true)
if [ -n "$sweeps" ]; then
  echo
  echo "Allocation-failure sweeps:"
  echo "$sweeps"
fi
exit "$status"
