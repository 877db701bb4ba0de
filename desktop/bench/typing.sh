#!/usr/bin/env bash
# Typing into the program beside a bare web view's text field: 20 keys 20 ms apart, the time from
# the last key until the field shows all 20 letters, medians and the ratio per field (the sign-in
# e-mail field of the release build; a customer form field, the sales composer's item search and the
# search boxes of the customer, product, supplier, stock, file and platform console lists of the
# test build, signed in against the fake API on port 3005). Builds what is missing.
# Usage: desktop/bench/typing.sh [runs] [field...]
#   fields: sign-in customer sale-item customer-list product-list supplier-list stock-list
#           file-list console-list
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-7}
shift || true
release=$root/desktop/build/quorvanta
test_build=$root/desktop/build-e2e/quorvanta
bare=$root/desktop/build/bare-input
# shellcheck source=/dev/null
source "$root/tools/lib.sh"
if [ ! -x "$release" ] || [ ! -x "$test_build" ]; then
  setup
  build_web
  cmake_build build -DQV_BUILD_TESTS=OFF
  cmake_build build-e2e "${e2e_options[@]}"
fi
if [ ! -x "$bare" ]; then
  # shellcheck disable=SC2046
  cc "$root/../shared/bench/bare-input.c" -o "$bare" $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
fi
dpkg-query -W python3-xlib >/dev/null 2>&1 || as_root apt-get install -y -qq python3-xlib >/dev/null
node "$root/tests/fake-api/server.mjs" --port 3005 >/dev/null &
fake=$!
trap 'kill $fake 2>/dev/null || true' EXIT
/usr/bin/python3 "$root/desktop/bench/typing_side_by_side.py" "$runs" "$release" "$test_build" "$bare" "$@"
