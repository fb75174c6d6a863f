#!/usr/bin/env bash
# Configures and builds one build variant.
#   scripts/build.sh [--sanitize address|thread] [--release] [--compiler gcc|clang] [--target NAME]
# Builds everything, or only the target NAME, with g++ unless told clang. Prints the build folder
# on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sanitize=""
build_type=RelWithDebInfo
compiler=gcc
target=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize="$2"; shift 2 ;;
    --release) build_type=Release; shift ;;
    --compiler) compiler="$2"; shift 2 ;;
    --target) target=(--target "$2"); shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

case "$compiler" in
  gcc) cxx=g++; extra=(); prefix="" ;;
  clang) cxx=clang++; extra=(clang libclang-rt-14-dev); prefix="clang-" ;;
  *) echo "unknown compiler: $compiler" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" "${extra[@]}" >&2
dir="$root/build/$prefix${sanitize:-default}"
[ "$build_type" = Release ] && dir="$root/build/${prefix}release"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" \
      -DKEL_SANITIZE="$sanitize" -DKEL_WARNINGS_AS_ERRORS=ON >&2
cmake --build "$dir" -j "$(nproc)" "${target[@]}" >&2
echo "$dir"
