#!/bin/sh
# Stands in for the installer in the window test build: records the command line it was given,
# one argument per line, in the file the test names.
[ -n "$QV_UPDATE_LAUNCH_RECORD" ] || exit 1
printf '%s\n' "$@" > "$QV_UPDATE_LAUNCH_RECORD.tmp" && mv "$QV_UPDATE_LAUNCH_RECORD.tmp" "$QV_UPDATE_LAUNCH_RECORD"
