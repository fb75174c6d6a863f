#!/usr/bin/env bash
# Lays out the C++ sources by the .clang-format files of the checkout, with clang-format 16.
#   scripts/format.sh [FILE...]           rewrites the files that are not laid out so
#   scripts/format.sh --check [FILE...]   rewrites nothing: lists them and fails if there is any
# Without FILE, every C++ source and header of the checkout that git tracks or would track is
# taken, less the folders that hold no code of ours (the fuzz seed corpora, the kit folder);
# build folders are ignored by git and so left out too. The version is fixed because another
# clang-format lays out some lines otherwise, and the check would then fail on formatted code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
case "${1:-}" in
  -*) echo "unknown option: $1" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh" clang-format-16 >&2
clang_format=clang-format-16

list=$(mktemp)
trap 'rm -f "$list"' EXIT
if [ $# -gt 0 ]; then
  printf '%s\0' "$@" > "$list"
else
  cd "$root"
  git ls-files -z --cached --others --exclude-standard -- \
      '*.cpp' '*.hpp' '*.cc' '*.h' ':!:fuzz/corpus/' ':!:kitdir/' > "$list"
fi

if [ "$check" = false ]; then
  xargs -0 -r -P "$(nproc)" -n 16 "$clang_format" -i < "$list"
  exit 0
fi

# A file differs when clang-format's output is not the file itself.
differing=$(xargs -0 -r -P "$(nproc)" -n 16 sh -c '
  for file; do
    "$0" "$file" | cmp -s "$file" - || echo "$file"
  done' "$clang_format" < "$list" | sort)
if [ -n "$differing" ]; then
  echo "$differing"
  echo "$(echo "$differing" | wc -l) file(s) not laid out by .clang-format; scripts/format.sh FILE... rewrites them" >&2
  exit 1
fi
