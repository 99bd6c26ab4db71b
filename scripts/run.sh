#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the launcher and runs it with the given arguments.
# Without a display it runs under a virtual X server, so the command-line modes work headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
launcher="${BUILD_DIR:-$root/build}/veskar-launcher"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$launcher" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$launcher" "$@"
