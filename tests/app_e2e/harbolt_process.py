"""What the tests here share about running the real harbolt executable."""
import os
import time

HARBOLT = os.environ.get("HARBOLT_BIN", "build/src/harbolt")
DEADLINE = 60  # seconds; generous for a loaded CI machine, never waited out when things work


def wait_for_line(stream, needle):
    """Reads `stream` until a line contains `needle`; returns everything read."""
    seen = []
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        line = stream.readline()
        if not line:
            break
        seen.append(line.decode("utf-8", "replace"))
        if needle in seen[-1]:
            return "".join(seen)
    raise AssertionError(f"{needle!r} never came; got:\n{''.join(seen)}")
