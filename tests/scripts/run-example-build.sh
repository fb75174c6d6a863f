#!/usr/bin/env bash
# Runs a copy of scripts/run-example.sh in a scratch tree whose build.sh only pretends to build:
# it must say at once what it builds and where the build's log is, keep the build's lines in that
# log (on a terminal, showing them as one progress line), then run the program with the options;
# a failed build shows the end of the log and fails.
#   run-example-build.sh <the project's scripts folder>
set -uo pipefail
scripts=${1:?the scripts folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/build/default/examples/scene_session"
cp "$scripts/run-example.sh" "$scratch/scripts/"
cat > "$scratch/scripts/build.sh" <<'SCRIPT'
#!/bin/sh
echo "[1/2] Building the library" >&2
echo "[2/2] Linking scene_session" >&2
if [ -n "${FAKE_BUILD_FAILS:-}" ]; then
  echo "error: the build broke" >&2
  exit 1
fi
echo "$(dirname "$0")/../build/default"
SCRIPT
printf '#!/bin/sh\necho "the program ran with: $*"\n' > "$scratch/build/default/examples/scene_session/scene_session"
chmod +x "$scratch/scripts/"*.sh "$scratch/build/default/examples/scene_session/scene_session"
log="$scratch/build/run-example-build.log"

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# Not on a terminal (as under CI): one line on standard error, the build's lines in the log only.
out=$("$scratch/scripts/run-example.sh" --density 4 2> "$scratch/stderr"); rc=$?
err=$(cat "$scratch/stderr")
[ "$rc" -eq 0 ] || fail "run-example.sh exits $rc; stderr: $err"
[ "$out" = "the program ran with: --density 4" ] || fail "the program did not run with the options: $out"
[ "$err" = "run-example.sh: building the main job (the first build takes a while); the build's log is $log" ] ||
  fail "standard error is not the one line naming the log: $err"
grep -q "Linking scene_session" "$log" || fail "the log does not hold the build's lines: $(cat "$log")"
echo "ok: not on a terminal"

# On a terminal the build's lines pass by on one line, each rewriting the one before.
if command -v script > /dev/null; then
  shown=$(script -qec "'$scratch/scripts/run-example.sh' --density 4" /dev/null < /dev/null); rc=$?
  [ "$rc" -eq 0 ] || fail "run-example.sh on a terminal exits $rc: $shown"
  [[ "$shown" == *$'\r\033[K[2/2] Linking scene_session'* ]] || fail "no progress line on a terminal: $shown"
  [[ "$shown" == *"the program ran with: --density 4"* ]] || fail "the program did not run on a terminal: $shown"
  echo "ok: on a terminal"
else
  echo "skipped: on a terminal (no 'script' command)"
fi

# A failed build shows the end of its log and where the whole log is.
err=$(FAKE_BUILD_FAILS=1 "$scratch/scripts/run-example.sh" 2>&1 > /dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "a failed build exits $rc, not 1"
[[ "$err" == *"error: the build broke"* ]] || fail "a failed build does not show the end of its log: $err"
[[ "$err" == *"run-example.sh: the build failed; its whole log is $log"* ]] || fail "a failed build does not name its log: $err"
echo "ok: a failed build"
[ "$failures" -eq 0 ]
