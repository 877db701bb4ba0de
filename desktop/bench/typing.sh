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
# shellcheck source=prepare.sh
source "$root/desktop/bench/prepare.sh"
builds release test
bare bare-input
node "$root/tests/fake-api/server.mjs" --port 3005 >/dev/null &
fake=$!
trap 'kill $fake 2>/dev/null || true' EXIT
/usr/bin/python3 "$root/desktop/bench/typing_side_by_side.py" "$runs" "$release" "$test_build" "$root/desktop/build/bare-input" "$@"
