#!/usr/bin/env bash
# Whole-process start-up: from exec until the window shows the page's first paint, under Xvfb.
# Needs xwd (x11-apps) and ImageMagick. Usage: desktop/bench/startup.sh [binary] [runs]
set -euo pipefail
binary=${1:-$(dirname "$0")/../build/quorvanta}
runs=${2:-5}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
profile=$(mktemp -d)
# A pixel of the window that the web view paints; black means nothing is drawn there yet.
probe() { xwd -root -silent -display "$display" | convert xwd:- -crop 1x1+640+300 -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'; }
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  DISPLAY=$display XDG_DATA_HOME=$profile/data XDG_CACHE_HOME=$profile/cache "$binary" 2>/dev/null &
  pid=$!
  until [ "$(probe)" != "#000000" ]; do :; done
  painted=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "run $run: first paint after ${painted} ms"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
rm -rf "$profile"
