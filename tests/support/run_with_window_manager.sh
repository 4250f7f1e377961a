#!/bin/sh
# Runs a test program on a private X server (Xvfb) with a window manager (openbox), so that
# windows really maximize, minimize and take focus. Usage: run_with_window_manager.sh PROGRAM [ARGS]
set -eu
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/setup.sh" >&2; exit 1; }
command -v openbox >/dev/null || { echo "openbox is missing: run scripts/setup.sh" >&2; exit 1; }

# The first free display number.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done

Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT INT TERM

# Wait for the server's socket (at most 10 s).
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ]; do
    i=$((i + 1))
    [ "$i" -gt 100 ] && { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done

HOME="$home" DISPLAY=":$n" openbox --sm-disable >/dev/null 2>&1 &
wm=$!

DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@"
