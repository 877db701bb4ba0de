#!/bin/sh
# Stands in for the user's browser in the window test build: appends the address it was given,
# one a line, to the file the test names.
[ -n "$QV_URI_LAUNCH_RECORD" ] || exit 1
printf '%s\n' "$1" >> "$QV_URI_LAUNCH_RECORD"
