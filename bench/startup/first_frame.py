"""Time from starting harbolt to its first boot-screen frame (median of several runs).

    /usr/bin/python3 bench/startup/first_frame.py [build/src/harbolt] [runs]

harbolt runs in developer mode against an address nobody listens on, so it stays on the boot
screen; the time is taken when it logs "First frame" (with --debug)."""
import os
import statistics
import subprocess
import sys
import time

binary = sys.argv[1] if len(sys.argv) > 1 else "build/src/harbolt"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))

times = []
for _ in range(runs):
    start = time.perf_counter()
    proc = subprocess.Popen([binary, "tcp://127.0.0.1:9", "--debug"], env=env, stderr=subprocess.PIPE,
                            stdout=subprocess.DEVNULL)
    for line in proc.stderr:
        if b"First frame" in line:
            times.append((time.perf_counter() - start) * 1000)
            break
    proc.kill()
    proc.wait()

print(f"first boot-screen frame: median {statistics.median(times):.1f} ms, "
      f"min {min(times):.1f} ms, max {max(times):.1f} ms over {len(times)} runs")
