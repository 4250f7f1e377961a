#!/usr/bin/env bash
# The run command: installs and builds what is missing, then runs an example app in a window.
#
#   scripts/run.sh [APP] [OPTIONS]
#
# APP is a script written with the mivo package (default: examples/counter.py; a bare name is
# looked up in examples/). OPTIONS go to `python -m mivo run` (--tcp, --unix, --web-socket,
# --debug, --screenshot FILE, ...), except --production, which packs the app into
# build/dist/<name> and starts the packed executable instead (the embedded interpreter; the only
# option it takes is --debug).
set -euo pipefail
cd "$(dirname "$0")/.."

app=examples/counter.py
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  app=$1
  shift
fi
[ -f "$app" ] || [ ! -f "examples/$app" ] || app=examples/$app
[ -f "$app" ] || [ ! -f "examples/$app.py" ] || app=examples/$app.py
[ -f "$app" ] || { echo "run.sh: no app $app (examples: $(cd examples && echo *.py))" >&2; exit 2; }

production=0
options=()
for arg in "$@"; do
  if [ "$arg" = --production ]; then production=1; else options+=("$arg"); fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
run.sh: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset).
Run it on a virtual display:
    xvfb-run -a scripts/run.sh $app ${options[*]:-}
or without any display, saving what the window shows:
    QT_QPA_PLATFORM=offscreen scripts/run.sh $app --screenshot shot.png
MSG
  exit 2
fi

scripts/setup.sh
build_dir=${HARBOLT_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target harbolt

export PYTHONPATH="$PWD/python${PYTHONPATH:+:$PYTHONPATH}"
export MIVO_HARBOLT="$PWD/$build_dir/src/harbolt"
if [ "$production" = 1 ]; then
  for arg in "${options[@]}"; do
    [ "$arg" = --debug ] || { echo "run.sh: --production takes no option but --debug (got $arg)" >&2; exit 2; }
  done
  dist="$build_dir/dist/$(basename "$app" .py)"
  /usr/bin/python3 -m mivo pack "$app" --out "$dist"
  unset PYTHONPATH
  exec "$dist/harbolt" "${options[@]}"
fi
exec /usr/bin/python3 -m mivo run "$app" "${options[@]}"
