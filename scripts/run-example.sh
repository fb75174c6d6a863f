#!/usr/bin/env bash
# The main job: builds the library and runs the example host program, which builds a scene of
# several parts in scene trees on one generator, pushes it with pushToRealScene(true) to a
# scripted viewer on the loopback transport, prints the traffic and a summary, and writes every
# model buffer the viewer received to a folder, one JSON file each.
#   scripts/run-example.sh [--density N] [--output FOLDER] [--help]
# The build's own lines go to build/run-example-build.log: on a terminal its progress is shown on
# one line as it goes, and when it fails the end of the log is shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log="$root/build/run-example-build.log"
mkdir -p "$root/build"

# Rewrites one line of the terminal (standard error) with each line read, cut to its width.
show_progress() {
  local width line
  width=$(stty size <&2 2> /dev/null | cut -d ' ' -f 2)
  [ "${width:-0}" -gt 1 ] || width=80
  while IFS= read -r line; do
    printf '\r\033[K%s' "${line:0:$((width - 1))}" >&2
  done
  printf '\r\033[K' >&2
}

build_failed() {
  tail -n 40 "$log" >&2
  echo "run-example.sh: the build failed; its whole log is $log" >&2
  exit 1
}

echo "run-example.sh: building the main job (the first build takes a while); the build's log is $log" >&2
if [ -t 2 ]; then
  # The build folder comes on standard output; the build's lines go to the log and the progress line.
  dir=$({ "$root/scripts/build.sh" --target scene_session 2>&1 1>&3 | tee "$log" | show_progress; } 3>&1) || build_failed
else
  dir=$("$root/scripts/build.sh" --target scene_session 2> "$log") || build_failed
fi
# The program's usage names the command that was typed, not the build's path of the binary.
exec -a "$0" "$dir/examples/scene_session/scene_session" "$@"
