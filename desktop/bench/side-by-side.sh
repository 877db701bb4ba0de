#!/usr/bin/env bash
# The program's start-up paint and idle memory beside a bare web view, with a fresh profile and
# with a kept one (the second start). Run from anywhere; builds the release program and the bare
# web view when missing. Usage: desktop/bench/side-by-side.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
program=$root/desktop/build/quorvanta
bare=$root/desktop/build/bare-webview
# shellcheck source=/dev/null
source "$root/tools/lib.sh"
if [ ! -x "$program" ]; then
  setup
  build_web
  cmake_build build -DQV_BUILD_TESTS=OFF
fi
if [ ! -x "$bare" ]; then
  # shellcheck disable=SC2046
  cc "$root/../shared/bench/bare-webview.c" -o "$bare" $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
fi
dpkg-query -W python3-xlib >/dev/null 2>&1 || as_root apt-get install -y -qq python3-xlib >/dev/null
for mode in "" --kept-profile; do
  /usr/bin/python3 "$root/desktop/bench/side_by_side.py" $mode "$runs" 1100 100 "$program" -- "$bare"
done
