#!/usr/bin/env bash
# Runs a command on this session's X display, or, when there is none, on a
# private Xvfb (xvfb-run) with a 1920 x 1080 screen.
#
#   bash scripts/with_display.sh COMMAND [ARG ...]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
fi
exec "$@"
