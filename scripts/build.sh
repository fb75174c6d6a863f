#!/usr/bin/env bash
# Configures and builds one build variant.
#   scripts/build.sh [--sanitize address|thread] [--release] [--target NAME]
# Builds everything, or only the target NAME. Prints the build folder on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sanitize=""
build_type=RelWithDebInfo
target=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize="$2"; shift 2 ;;
    --release) build_type=Release; shift ;;
    --target) target=(--target "$2"); shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh" >&2
dir="$root/build/${sanitize:-default}"
[ "$build_type" = Release ] && dir="$root/build/release"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DKEL_SANITIZE="$sanitize" \
      -DKEL_WARNINGS_AS_ERRORS=ON >&2
cmake --build "$dir" -j "$(nproc)" "${target[@]}" >&2
echo "$dir"
