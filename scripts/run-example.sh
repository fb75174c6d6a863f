#!/usr/bin/env bash
# The main job: builds the library and runs the example host program, which builds a scene of
# several parts in scene trees on one generator, pushes it with pushToRealScene(true) to a
# scripted viewer on the loopback transport, prints the traffic and a summary, and writes every
# model buffer the viewer received to a folder, one JSON file each.
#   scripts/run-example.sh [--density N] [--output FOLDER] [--help]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" --target scene_session)
"$dir/examples/scene_session/scene_session" "$@"
