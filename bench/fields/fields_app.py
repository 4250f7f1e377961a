"""The Python side of bench_fields: a mivo app with a clickable Container and a TextField whose
"change" handler is subscribed, served on one transport.

    PYTHONPATH=python /usr/bin/python3 bench/fields/fields_app.py tcp|unix [directory]

Both handlers count what they receive and change nothing on the page, so that every round ends
with the client's event written to the socket and nothing comes back to disturb the next one.
Prints "app <address>" once it listens, then serves until its standard input closes.
"""

from __future__ import annotations

import asyncio
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python"))

import mivo  # noqa: E402
from mivo.runtime import AppServer, ServeOptions, start_server  # noqa: E402


def fields_page(page):
    counts = {"click": 0, "change": 0}

    def clicked(e):
        counts["click"] += 1

    def changed(e):
        counts["change"] += 1

    page.add(
        mivo.Container(width=200, height=60, bgcolor="#e0e0e0", on_click=clicked),
        mivo.TextField(label="Typed", on_change=changed),
    )


async def serve(transport: str, directory: str):
    server = AppServer(fields_page)
    options = ServeOptions(transport=transport, path=os.path.join(directory, "app.sock"), window=False)
    listener, url, cleanup = await start_server(server, options)
    print(f"app {url}", flush=True)
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)  # until the benchmark closes our input
    listener.close()
    server.close()
    for fn in cleanup:
        fn()


def main():
    transport = sys.argv[1] if len(sys.argv) > 1 else "unix"
    directory = sys.argv[2] if len(sys.argv) > 2 else os.getcwd()
    if transport not in ("tcp", "unix"):
        sys.exit(__doc__)
    asyncio.run(serve(transport, directory))


if __name__ == "__main__":
    main()
