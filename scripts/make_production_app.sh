#!/usr/bin/env bash
# Lays out a production install: compiles a Python file into app/main.pyc beside the harbolt
# executable, so that running harbolt with no arguments runs that program.
#   scripts/make_production_app.sh app.py [dir with the harbolt executable]   (default build/src)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 app.py [dir]" >&2; exit 2; }
source_file=$1
dir=${2:-"$(dirname "$0")/../build/src"}
[ -x "$dir/harbolt" ] || { echo "no harbolt executable in $dir: build first (scripts/test.sh or scripts/run.sh)" >&2; exit 1; }
mkdir -p "$dir/app"
/usr/bin/python3 -c 'import py_compile, sys; py_compile.compile(sys.argv[1], cfile=sys.argv[2], doraise=True)' \
  "$source_file" "$dir/app/main.pyc"
# The app's name (the file's name without .py) names its own data and cache directories.
/usr/bin/python3 - "$dir/harbolt.settings.json" "$(basename "$source_file" .py)" <<'PY'
import json, os, sys
path, name = sys.argv[1], sys.argv[2]
settings = {}
if os.path.exists(path):
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)
settings["app_name"] = name
with open(path, "w", encoding="utf-8") as f:
    json.dump(settings, f, indent=2)
    f.write("\n")
PY
echo "wrote $dir/app/main.pyc (app name \"$(basename "$source_file" .py)\"): run $dir/harbolt"
