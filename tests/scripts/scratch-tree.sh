# scratch-tree.sh - sourced by the script tests. make_scratch_tree makes a scratch tree holding
# copies of scripts/test.sh and scripts/build.sh and a dependency installer that does nothing;
# `scratch` names the tree, which goes when the test ends.
#   . scratch-tree.sh && make_scratch_tree <the project's scripts folder>
make_scratch_tree() {
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir "$scratch/scripts"
  cp "$1/test.sh" "$1/build.sh" "$scratch/scripts/"
  printf '#!/bin/sh\nexit 0\n' > "$scratch/scripts/install-deps.sh"
  chmod +x "$scratch/scripts/"*.sh
}
