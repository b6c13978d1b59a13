#!/usr/bin/env bash
# Starts the game in a window; with no display, says so and runs the headless demo.
set -euo pipefail
bin=${1:-build/app/longshot}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running the headless demo instead."
  exec "$bin" --headless --frames 600
fi
exec "$bin"
