"""The Python side of bench_event_roundtrip: a mivo app and a raw echo peer, served on one transport.

    PYTHONPATH=python /usr/bin/python3 bench/roundtrip/click_app.py tcp|unix [directory] [sync|async]

The app's page is a Container with "on_click" holding a Text "0"; each click sets the Text to the
next number and calls update() at once (a plain handler, run on the thread pool as apps write
them, or an async one, run on the loop). The echo peer answers every packet with a packet of
zeros whose length is the request's first four bytes (unsigned, little-endian), so the client can
ask for the size of the app's patch.

Prints "app <address>" and "echo <address>" once both listen, then serves until its standard
input closes.
"""

from __future__ import annotations

import asyncio
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python"))

import mivo  # noqa: E402
from mivo.runtime import AppServer, ServeOptions, start_server  # noqa: E402
from mivo.transports import serve_tcp, serve_unix  # noqa: E402


def click_page(kind: str):
    def main(page):
        text = mivo.Text("0")

        def click(e):
            text.value = str(int(text.value) + 1)
            text.update()

        async def click_async(e):
            click(e)

        page.add(mivo.Container(text, width=200, height=100, on_click=click if kind == "sync" else click_async))

    return main


async def echo(connection):
    async for packet in connection.packets():
        (size,) = struct.unpack_from("<I", packet) if len(packet) >= 4 else (len(packet),)
        connection.send(bytes(size))


async def serve(transport: str, directory: str, kind: str):
    server = AppServer(click_page(kind))
    options = ServeOptions(transport=transport, path=os.path.join(directory, "app.sock"), window=False)
    listener, url, cleanup = await start_server(server, options)
    if transport == "tcp":
        echo_listener, port = await serve_tcp("127.0.0.1", 0, echo)
        echo_url = f"tcp://127.0.0.1:{port}"
    else:
        echo_url = os.path.join(directory, "echo.sock")
        echo_listener = await serve_unix(echo_url, echo)
    print(f"app {url}\necho {echo_url}", flush=True)
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)  # until the benchmark closes our input
    echo_listener.close()
    listener.close()
    server.close()
    for fn in cleanup:
        fn()
    if transport != "tcp":
        try:
            os.unlink(echo_url)
        except OSError:
            pass


def main():
    transport = sys.argv[1] if len(sys.argv) > 1 else "unix"
    directory = sys.argv[2] if len(sys.argv) > 2 else os.getcwd()
    kind = sys.argv[3] if len(sys.argv) > 3 else "sync"
    if transport not in ("tcp", "unix") or kind not in ("sync", "async"):
        sys.exit(__doc__)
    asyncio.run(serve(transport, directory, kind))


if __name__ == "__main__":
    main()
