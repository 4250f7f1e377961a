"""update() at scale: the Python side's cost of sending a page's changes.

    /usr/bin/python3 bench/python/update_bench.py [--runs N]

Each case builds a registered session in this process (its connection keeps the packets in
memory), makes the change, and times `update()` (diff, encoding, ids, state kept for the next
diff, the message packed), against msgpack packing the resulting patch alone in the same run.
Cases: 1 000 and 10 000 Text controls appended to an empty Column; a 10 000-item Column
reversed; one item moved in a 10 000-item Column and in a 100-item one. Printed: medians of
the runs, the ratios, and the targets: append 10k / 1k at most 12 (linear is 10), update() at most
4x the packing of its own patch, one move in 10 000 items at most 5x one move in 100.
"""

from __future__ import annotations

import argparse
import asyncio
import gc
import os
import random
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "python"))

import mivo  # noqa: E402
from mivo import codec  # noqa: E402
from mivo.session import Session  # noqa: E402

REGISTRATION = {"session_id": None, "page_name": "", "page": {
    "route": "/", "width": 800.0, "height": 600.0, "platform": "linux", "media": None, "window": {}}}


class Connection:
    def __init__(self):
        self.sent: list[bytes] = []

    def send(self, packet: bytes):
        self.sent.append(packet)

    def close(self):
        pass


def session_with(controls: list) -> tuple[Session, mivo.Column, Connection, asyncio.AbstractEventLoop]:
    loop = asyncio.new_event_loop()
    connection = Connection()
    session = Session(connection, loop, None)
    column = mivo.Column(controls=controls)
    session.page.controls.append(column)
    session.register(REGISTRATION)
    loop.run_until_complete(asyncio.sleep(0))
    connection.sent.clear()
    return session, column, connection, loop


def texts(n: int, start: int = 0) -> list:
    return [mivo.Text(f"row {i}") for i in range(start, start + n)]


def timed_update(column, connection, loop) -> tuple[float, float]:
    """(update() seconds, seconds to pack its patch alone)."""
    gc.collect()  # the garbage of building the case is not the update's
    t0 = time.perf_counter()
    column.update()
    t1 = time.perf_counter()
    loop.run_until_complete(asyncio.sleep(0))
    packets = list(connection.sent)
    connection.sent.clear()
    if not packets:
        raise SystemExit("update() sent nothing")
    payloads = [codec.decode_message(p) for p in packets]
    t2 = time.perf_counter()
    for action, payload in payloads:
        codec.encode_message(action, payload)
    t3 = time.perf_counter()
    return t1 - t0, t3 - t2


def case_append(n: int):
    session, column, connection, loop = session_with([])
    column.controls.extend(texts(n))
    return timed_update(column, connection, loop)


def case_reverse(n: int):
    session, column, connection, loop = session_with(texts(n))
    column.controls.reverse()
    return timed_update(column, connection, loop)


def case_move(n: int, seed: int):
    session, column, connection, loop = session_with(texts(n))
    rng = random.Random(seed)
    i, j = rng.randrange(n), rng.randrange(n - 1)
    column.controls.insert(j, column.controls.pop(i))
    return timed_update(column, connection, loop)


def case_shuffle(n: int, seed: int):
    session, column, connection, loop = session_with(texts(n))
    random.Random(seed).shuffle(column.controls)
    return timed_update(column, connection, loop)


def median(samples: list[tuple[float, float]]) -> tuple[float, float]:
    return statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--big", type=int, default=100_000, help="size of the large append and shuffle")
    args = parser.parse_args()
    runs = args.runs
    rows = {
        "append 1 000": median([case_append(1_000) for _ in range(runs)]),
        "append 10 000": median([case_append(10_000) for _ in range(runs)]),
        f"append {args.big:,}".replace(",", " "): median([case_append(args.big) for _ in range(max(1, runs // 2))]),
        "reverse 10 000": median([case_reverse(10_000) for _ in range(runs)]),
        "shuffle 10 000": median([case_shuffle(10_000, s) for s in range(runs)]),
        "one move in 100": median([case_move(100, s) for s in range(runs * 4)]),
        "one move in 10 000": median([case_move(10_000, s) for s in range(runs * 4)]),
    }
    print(f"update() against packing its patch alone (medians of {runs} runs)")
    print(f"  {'case':24s} {'update()':>12s} {'packing':>12s} {'ratio':>7s}")
    for name, (update, pack) in rows.items():
        print(f"  {name:24s} {update * 1e3:9.2f} ms {pack * 1e3:9.2f} ms {update / pack:7.2f}")
    worst = max(update / pack for update, pack in rows.values())
    append = rows["append 10 000"][0] / rows["append 1 000"][0]
    move = rows["one move in 10 000"][0] / rows["one move in 100"][0]
    verdict = lambda ok: "holds" if ok else "does NOT hold"  # noqa: E731
    print(f"  append 10 000 / 1 000 = {append:.1f} (linear is 10): target <= 12 {verdict(append <= 12)}")
    print(f"  update() / packing, worst case = {worst:.2f}: target <= 4 {verdict(worst <= 4)}")
    print(f"  one move in 10 000 / in 100 = {move:.1f}: target <= 5 {verdict(move <= 5)}")


if __name__ == "__main__":
    main()
