"""An app server on a loop of its own thread, for tests that connect to it like a client."""

from __future__ import annotations

import asyncio
import os
import tempfile
import threading

from mivo.runtime import AppServer, ServeOptions, start_server


class ServerThread:
    def __init__(self, main, transport: str = "tcp", **server_options):
        self.server = AppServer(main, **server_options)
        self.loop = asyncio.new_event_loop()
        self._ready = threading.Event()
        self._thread = threading.Thread(target=self._run, args=(transport,), daemon=True)
        self._thread.start()
        if not self._ready.wait(10):
            raise RuntimeError("the server did not start")
        if self.error:
            raise self.error

    def _run(self, transport):
        asyncio.set_event_loop(self.loop)
        self.error = None
        try:
            path = None
            if transport == "unix":
                self._dir = tempfile.mkdtemp(prefix="mivo-test-")
                path = os.path.join(self._dir, "s.sock")
            options = ServeOptions(transport=transport, path=path, window=False)
            self.listener, self.url, self._cleanup = self.loop.run_until_complete(start_server(self.server, options))
        except Exception as e:  # noqa: BLE001
            self.error = e
            self._ready.set()
            return
        self._ready.set()
        self.loop.run_forever()

    def sessions(self):
        return list(self.server.sessions)

    def stop(self):
        async def shutdown():
            self.listener.close()
            self.server.close()
            tasks = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
            for t in tasks:
                t.cancel()
            await asyncio.gather(*tasks, return_exceptions=True)
            self.loop.stop()

        asyncio.run_coroutine_threadsafe(shutdown(), self.loop)
        self._thread.join(10)
        self.loop.close()
        for fn in self._cleanup:
            fn()
