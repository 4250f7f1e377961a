"""Start-up against the least a Qt Quick window costs, in the same run (medians of several runs).

    /usr/bin/python3 bench/startup/startup_bench.py [--build build] [--runs 11]

Three programs, each timed from exec to a line it writes on its first frame, taking turns so that
a busy moment of the machine touches all of them alike:
- bare: bench_bare_window, a QQuickView with an empty scene ("First frame");
- boot screen: harbolt in developer mode against an address nobody listens on, so it stays on the
  boot screen ("First frame", with --debug);
- packed app: a one-Text program packed for production (the embedded interpreter runs it), up to
  the frame that shows its page ("First page frame").
harbolt's own timeline ("Start-up: <step> at <ms> ms", counted from main()) is printed as medians;
for the packed app, the interpreter's start is the time from "Python starting" to
"Python started", a share of the whole."""
import argparse
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[2]
MARK = re.compile(r"Start-up: (.+) at ([0-9.]+) ms")

APP = """import mivo


def main(page: mivo.Page):
    page.add(mivo.Text("Hello"))


mivo.app(main)
"""


def run(command, line, env, cwd=None):
    """Exec → the first stderr line containing `line`, in ms, and the timeline marks seen."""
    start = time.perf_counter()
    proc = subprocess.Popen(command, env=env, cwd=cwd, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    marks, elapsed = {}, None
    for raw in proc.stderr:
        text = raw.decode("utf-8", "replace")
        if m := MARK.search(text):
            marks.setdefault(m.group(1), float(m.group(2)))
        if line in text:
            elapsed = (time.perf_counter() - start) * 1000
            break
    proc.kill()
    proc.wait()
    if elapsed is None:
        sys.exit(f"{command[0]} never wrote {line!r}")
    return elapsed, marks


def pack(build, out):
    script = out / "hello.py"
    script.write_text(APP)
    subprocess.run([sys.executable, "-m", "mivo", "pack", str(script), "--out", str(out / "packed"),
                    "--harbolt", str(build / "src" / "harbolt")],
                   env=dict(os.environ, PYTHONPATH=str(SOURCE / "python")), check=True,
                   stdout=subprocess.DEVNULL)
    binary = out / "packed" / "harbolt"
    if not binary.exists():
        sys.exit(f"packing left no harbolt in {out / 'packed'}")
    return binary


def median_marks(runs):
    steps = []
    for marks in runs:
        steps += [s for s in marks if s not in steps]
    return [(s, statistics.median([m[s] for m in runs if s in m])) for s in steps]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(SOURCE / "build"))
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "MIVO_"))}
        env.update(QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"), HOME=str(tmp),
                   XDG_RUNTIME_DIR=str(tmp), XDG_DATA_HOME=str(tmp / "data"), XDG_CACHE_HOME=str(tmp / "cache"))
        env.pop("PYTHONPATH", None)
        packed = pack(build, tmp)
        programs = {
            "bare window": ([str(build / "bench" / "bench_bare_window")], "First frame", None),
            "boot screen": ([str(build / "src" / "harbolt"), "tcp://127.0.0.1:9", "--debug"], "First frame", None),
            "packed app": ([str(packed), "--debug"], "First page frame", str(packed.parent)),
        }
        times = {name: [] for name in programs}
        marks = {name: [] for name in programs}
        for _ in range(args.runs):
            for name, (command, line, cwd) in programs.items():
                elapsed, seen = run(command, line, env, cwd)
                times[name].append(elapsed)
                marks[name].append(seen)

    bare = statistics.median(times["bare window"])
    print(f"exec → first frame, medians of {args.runs} runs (offscreen)")
    print(f"{'':14}{'median':>10}{'min':>10}{'max':>10}{'÷ bare':>10}")
    for name, values in times.items():
        med = statistics.median(values)
        print(f"{name:14}{med:8.1f}ms{min(values):8.1f}ms{max(values):8.1f}ms{med / bare:10.2f}")
    print(f"target: boot screen ≤ 1.5 × bare window")
    for name in ("boot screen", "packed app"):
        print(f"\n{name}: timeline from main() (medians)")
        for step, at in median_marks(marks[name]):
            print(f"  {at:8.1f} ms  {step}")
    packed_marks = dict(median_marks(marks["packed app"]))
    if "Python starting" in packed_marks and "Python started" in packed_marks:
        interpreter = packed_marks["Python started"] - packed_marks["Python starting"]
        total = statistics.median(times["packed app"])
        print(f"\npacked app: the interpreter's start {interpreter:.1f} ms, {interpreter / total:.0%} of "
              f"{total:.1f} ms (it runs on its own thread beside the window)")


if __name__ == "__main__":
    main()
