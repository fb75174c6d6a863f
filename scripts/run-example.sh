#!/usr/bin/env bash
# The main job: builds the library and runs the example host program, which builds a scene of
# several parts in scene trees on one generator, pushes it with pushToRealScene(true) to a
# scripted viewer on the loopback transport, prints the traffic and a summary, and writes every
# model buffer the viewer received to a folder, one JSON file each.
#   scripts/run-example.sh [--density N] [--output FOLDER] [--help]
# The build's own lines go to build/run-example-build.log; they are shown only when it fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log="$root/build/run-example-build.log"
mkdir -p "$root/build"
if ! dir=$("$root/scripts/build.sh" --target scene_session 2>"$log"); then
  tail -n 40 "$log" >&2
  echo "run-example.sh: the build failed; its whole log is $log" >&2
  exit 1
fi
# The program's usage names the command that was typed, not the build's path of the binary.
exec -a "$0" "$dir/examples/scene_session/scene_session" "$@"
