#!/usr/bin/env bash
# Ready to type: from exec until a letter typed into the sign-in e-mail field shows, the release
# program beside a bare web view whose field is focused on load; fresh and kept profile, medians
# and ratios, and the same for the program with the bare field as its page (the host's part of the
# time). First checks where keys typed before the page is ready go, and prints the page's
# start-up timeline (one start of the test build). Builds what is missing.
# Usage: desktop/bench/ready-to-type.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-7}
# shellcheck source=prepare.sh
source "$root/desktop/bench/prepare.sh"
builds release test
bare bare-input-focused
host_with_bare_page
/usr/bin/python3 "$root/desktop/bench/ready_to_type.py" "$runs" "$release" "$test_build" \
  "$root/desktop/build/bare-input-focused" "$host_page"
