#!/usr/bin/env bash
# Builds and runs every test.
#   scripts/test.sh                      the plain build
#   scripts/test.sh --sanitize address   under AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/test.sh --sanitize thread    under ThreadSanitizer
#   scripts/test.sh --compiler clang     built with clang (any of the above)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" "$@")

# Any sanitizer report fails the run. The out-of-memory tests need malloc to return null for
# impossible sizes rather than the sanitizer aborting the process.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:allocator_may_return_null=1"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
