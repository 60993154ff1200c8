#!/bin/bash
# Runs a command on a virtual display of its own (Xvfb, 1280×720, 24-bit). Xvfb picks a free display
# number itself and says which (-displayfd), where `xvfb-run -a` looks for one and then starts the
# server: two started at once can pick the same number, and the first to end takes the other's
# display with it.
set -euo pipefail
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$ready"' EXIT
read -r display <"$ready"
DISPLAY=":$display" "$@"
