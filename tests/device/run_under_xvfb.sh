#!/usr/bin/env bash
# Runs a program on a private virtual X display (Xvfb, 24-bit), for tests and benchmarks that
# need a GL context. Fails at once, saying why, when Xvfb is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null; then
  echo "run_under_xvfb: Xvfb is not installed; the window tests need it (apt-get install xvfb xauth)" >&2
  exit 1
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1}
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
