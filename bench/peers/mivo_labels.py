"""mivo + harbolt: N Texts in a Column, from the first control to a drawn frame of the window.

The window draws in its own process: the page's patch is followed by the UI automation's
pump-and-settle, which renders a frame after the patch and returns one settle step (10 ms) after
it; that step is taken off. The resident memory is the window process's."""
import json
import os
import sys
import time

import mivo
from mivo.testing import UiTester

from resident import resident_bytes

SETTLE_STEP = 0.010
n = int(os.environ.get("LABELS") or sys.argv[1])


def window_pid() -> int:
    """The harbolt process this program started."""
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if fields[1] == me:
                    return int(entry)
            except OSError:
                continue
    raise SystemExit("no window process")


def main(page):
    ui = UiTester(page)
    ui.settle()
    pid = window_pid()
    before = resident_bytes(pid)
    t0 = time.perf_counter()
    column = mivo.Column([mivo.Text(f"Label number {i}") for i in range(n)], scroll="auto", expand=True)
    t1 = time.perf_counter()
    page.add(column)
    t2 = time.perf_counter()
    ui.settle()
    t3 = time.perf_counter() - SETTLE_STEP
    print(json.dumps({"create": t1 - t0, "update": t2 - t1, "frame": t3 - t2, "total": t3 - t0,
                      "resident": resident_bytes(pid) - before}), flush=True)
    page.window.destroy()


if __name__ == "__main__":
    mivo.app(main)
