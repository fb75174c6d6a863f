#!/usr/bin/env bash
# Writes the seed corpus of the object_model fuzz target into fuzz/corpus/object_model/.
#   fuzz/object_model_seeds.sh
# The target reads its input front to back, one choice a byte (fuzz/object_model/InputBytes.hpp),
# in the order its operations make them (fuzz/object_model.cpp), so each seed below is written
# choice by choice. The first byte of an operation picks it: 0 create, 2 reflective write,
# 4 reflective read, 5 sequence edit, 6 destroy, 7 proxy, 8 begin a level, 9 commit it,
# 10 abandon it, 11 end an outer level, 12 hostile builder tree, 13 a kept builder again,
# 14 one tree by builders and by setters. Classes are numbered 0 Color, 1 Curve, 2 Direction,
# 3 Face, 4 Frame, 5 Point, 6 Renderable, 7 Rotation, 8 SceneGraph, 9 Surface, 10 Transform3,
# 11 Vector3; models 0 A and 1 B; an element choice below 48 takes the kept (recently made)
# element of that number modulo their count. Run the target with KEL_FUZZ_TRACE=1 on a seed to
# see what it does.
set -euo pipefail
corpus="$(cd "$(dirname "$0")" && pwd)/corpus/object_model"
mkdir -p "$corpus"

# seed NAME BYTE...: writes the decimal bytes as the seed NAME.
seed() {
  local name=$1 out=""
  shift
  for byte in "$@"; do
    out+=$(printf '\\x%02x' "$byte")
  done
  printf "$out" > "$corpus/$name"
}

# A Colour in A; r written reflectively (0.25, under PUBLIC_ACCESS) and read back as stored.
seed write-read \
  0 0 0 0 \
  2 0 1 0 0 8 1 4 \
  4 0 1 0 2

# A level of A abandoned over a new Vector3 and its x; a Rotation committed in a level of B; two
# levels of A, the outer one committed out of order (refused), then abandoned with the inner one.
seed levels \
  8 0 \
  0 11 0 0 \
  2 1 1 0 0 8 1 2 \
  10 0 \
  8 1 0 7 1 0 9 1 \
  8 0 8 0 0 1 0 0 \
  11 0 1 0 \
  11 0 0 0

# A Surface and a Vector3 in A: the vector appended to vertices, inserted into normals (it moves),
# then removed at index 0 of normals; appended to vertices again and removed raw, appended to
# normals and those cleared raw.
seed sequences \
  0 9 0 0 \
  0 11 0 0 \
  5 0 0 0 1 0 \
  5 0 1 0 1 1 \
  5 0 4 0 0 1 \
  5 0 0 0 1 0 \
  5 0 10 0 1 0 \
  5 0 0 0 1 1 \
  5 0 9 0 0 1

# A Frame given a Transform3 reflectively; the transform made a proxy whose id names no element;
# the frame's transform read under PUBLIC_ACCESS (it does not resolve); the proxy's scale written
# (refused); the frame destroyed with it.
seed proxies \
  0 10 0 0 \
  0 4 0 0 \
  2 1 1 12 0 8 1 0 \
  7 0 1 0 0 10 4 1 \
  4 1 1 12 0 \
  2 0 1 2 0 8 1 2 \
  6 1 0

# A Renderable builder bound to A, given a Colour builder (r 0.5) and a name, created; then its
# colour builder used again through createIntoColor of the new renderable.
seed builders \
  12 6 0 \
  2 5 1 5 1 2 1 0 1 0 8 1 1 \
  0 1 0 8 2 65 0 66 0 \
  1 0 0 0 \
  13 0 1 3 0 0 0

# A Renderable described with a name and a Colour, made by builders (doCreate) and by setters.
seed two-roads \
  14 6 2 \
  0 1 120 0 \
  5 1 0 1 4 1 2 \
  0

# A SceneGraph made by builders in B with a Renderable and a Transform3, then destroyed.
seed destroy \
  12 8 1 \
  2 5 1 0 1 2 0 5 1 1 1 2 0 \
  1 0 0 0 \
  6 0 0

# All of the above in one input, twice: libFuzzer starts with inputs as long as its longest seed,
# and many faults take many operations to reach. (Joined, the later parts pick other elements
# than they do alone, since an element choice counts among the elements made so far.)
cat "$corpus"/write-read "$corpus"/levels "$corpus"/sequences "$corpus"/proxies "$corpus"/builders \
    "$corpus"/two-roads "$corpus"/destroy > "$corpus/all.tmp"
cat "$corpus/all.tmp" "$corpus/all.tmp" > "$corpus/all-twice"
rm "$corpus/all.tmp"
