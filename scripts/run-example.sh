#!/usr/bin/env bash
# The main job: builds the library and runs the example host program, which plays one session
# (handshake and every command) with a scripted viewer on the loopback transport and prints the
# traffic on the channels and the stream.
#   scripts/run-example.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" --target viewer_session)
"$dir/examples/viewer_session/viewer_session"
