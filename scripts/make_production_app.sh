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
echo "wrote $dir/app/main.pyc: run $dir/harbolt"
