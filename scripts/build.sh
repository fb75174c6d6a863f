#!/usr/bin/env bash
# Configures and builds one build variant: scripts/build.sh --help for the options. Prints the
# build folder on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'TEXT'
Usage: scripts/build.sh [--sanitize address|thread] [--release] [--compiler gcc|clang] [--target NAME]

Configures and builds one variant of the project, everything or only the target NAME, with g++
unless told clang. Prints the build folder on standard output; the build's own lines go to
standard error.

Options:
  --sanitize address    under AddressSanitizer and UndefinedBehaviorSanitizer (build/address)
  --sanitize thread     under ThreadSanitizer (build/thread)
  --compiler gcc|clang  the compiler: g++ (the default) or clang (build/clang-...)
  --release             the optimised build (build/release)
  --target NAME         builds only the target NAME
  -h, --help            prints this text and exits
TEXT
}

# Every option is checked before anything is built, so a mistyped one leaves no build folder.
fail() {
  echo "scripts/build.sh: $1" >&2
  echo "Try 'scripts/build.sh --help' for the options." >&2
  exit 2
}

sanitize=""
build_type=RelWithDebInfo
compiler=gcc
target=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --sanitize | --compiler | --target)
      [ $# -ge 2 ] && [ -n "$2" ] && [ "${2#-}" = "$2" ] || fail "$1 needs a value"
      case "$1=$2" in
        --sanitize=address | --sanitize=thread) sanitize="$2" ;;
        --sanitize=*) fail "unknown sanitizer '$2' (address or thread)" ;;
        --compiler=gcc | --compiler=clang) compiler="$2" ;;
        --compiler=*) fail "unknown compiler '$2' (gcc or clang)" ;;
        *) target=(--target "$2") ;;
      esac
      shift 2 ;;
    --release) build_type=Release; shift ;;
    *) fail "unknown option '$1'" ;;
  esac
done

case "$compiler" in
  gcc) cxx=g++; extra=(); prefix="" ;;
  clang) cxx=clang++; extra=(clang libclang-rt-14-dev); prefix="clang-" ;;
esac

"$root/scripts/install-deps.sh" "${extra[@]}" >&2
dir="$root/build/$prefix${sanitize:-default}"
[ "$build_type" = Release ] && dir="$root/build/${prefix}release"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" \
      -DKEL_SANITIZE="$sanitize" -DKEL_WARNINGS_AS_ERRORS=ON >&2
cmake --build "$dir" -j "$(nproc)" "${target[@]}" >&2
echo "$dir"
