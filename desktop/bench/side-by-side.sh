#!/usr/bin/env bash
# The program's start-up paint and idle memory beside a bare web view, with a fresh profile and
# with a kept one (the second start). Run from anywhere; builds the release program and the bare
# web view when missing. Usage: desktop/bench/side-by-side.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
# shellcheck source=prepare.sh
source "$root/desktop/bench/prepare.sh"
builds release
bare bare-webview
for mode in "" --kept-profile; do
  /usr/bin/python3 "$root/desktop/bench/side_by_side.py" $mode "$runs" 1100 100 "$release" -- "$root/desktop/build/bare-webview"
done
