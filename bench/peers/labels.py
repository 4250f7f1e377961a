"""The same page in three toolkits: N labels in a column, under one X server (Xvfb).

    /usr/bin/python3 bench/peers/labels.py [N] [runs] [--harbolt build/src/harbolt]

Per toolkit, each run in a fresh process: from the first label (widget or control) to a drawn
frame, per label, split where the toolkit splits it, and the resident memory the labels add to the
process that draws them. Tkinter and PyQt6 run when Debian's python3-tk and python3-pyqt6 are
installed (scripts/setup.sh installs them); nothing is installed here. Medians of the runs."""
import argparse
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
PYTHON = "/usr/bin/python3"


def has_module(name: str) -> bool:
    return subprocess.run([PYTHON, "-c", f"import {name}"], capture_output=True).returncode == 0


def start_x() -> tuple[subprocess.Popen, str]:
    for number in range(90, 120):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            display = f":{number}"
            server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                if time.monotonic() > deadline or server.poll() is not None:
                    raise SystemExit("Xvfb did not start")
                time.sleep(0.05)
            return server, display
    raise SystemExit("no free X display")


def run(command: list[str], env: dict) -> dict:
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300, cwd=HERE)
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line)
    raise SystemExit(f"{command[1]} printed no figures:\n{out.stdout}\n{out.stderr}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("labels", nargs="?", type=int, default=10_000)
    parser.add_argument("runs", nargs="?", type=int, default=3)
    parser.add_argument("--harbolt", default=str(ROOT / "build/src/harbolt"))
    args = parser.parse_args()
    if not shutil.which("Xvfb"):
        raise SystemExit("Xvfb is needed (scripts/setup.sh installs it)")
    server, display = start_x()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", PYTHONPATH=str(ROOT / "python"))
    env.pop("WAYLAND_DISPLAY", None)
    peers = {}
    if has_module("tkinter"):
        peers["Tkinter"] = [PYTHON, "tk_labels.py", str(args.labels)]
    if has_module("PyQt6.QtWidgets"):
        peers["PyQt6 widgets"] = [PYTHON, "pyqt_labels.py", str(args.labels)]
    mivo_env = dict(env, LABELS=str(args.labels), MIVO_HARBOLT=str(pathlib.Path(args.harbolt).resolve()), HARBOLT_TEST_DRIVER="1")
    try:
        results = {}
        for name, command in peers.items():
            results[name] = [run(command, env) for _ in range(args.runs)]
        results["mivo + harbolt"] = [run([PYTHON, "-m", "mivo", "run", "mivo_labels.py"], mivo_env)
                                     for _ in range(args.runs)]
    finally:
        server.terminate()
        server.wait()
    n = args.labels

    def per_label(rows, key):
        values = [r[key] for r in rows if key in r]
        return statistics.median(values) / n if values else None

    print(f"{n} labels in a column under Xvfb, per label (medians of {args.runs} runs)")
    print(f"  {'':16s} {'total':>10s} {'creating':>10s} {'update()':>10s} {'window':>10s} {'resident':>10s}")
    for name, rows in results.items():
        cells = [per_label(rows, k) for k in ("total", "create", "update", "frame")]
        text = [f"{c * 1e6:7.1f} us" if c is not None else f"{'-':>10s}" for c in cells]
        print(f"  {name:16s} {' '.join(text)} {per_label(rows, 'resident') / 1024:7.1f} KB")
    ours = per_label(results["mivo + harbolt"], "total")
    for name in peers:
        print(f"  mivo + harbolt / {name}: time {ours / per_label(results[name], 'total'):.2f}")


if __name__ == "__main__":
    main()
