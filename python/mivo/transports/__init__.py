"""Connections that carry the protocol's packets: length-framed streams (TCP, Unix-domain
sockets), web sockets, and the in-process bridge of the harbolt host.

Every connection offers ``packets()`` (an async iterator of whole packets that ends when the peer
goes), ``send(packet)`` (called on the loop's thread; never blocks) and ``close()``.
"""

from .stream import StreamConnection, serve_tcp, serve_unix
from .web_socket import WebSocketConnection, serve_web_socket

__all__ = ["StreamConnection", "serve_tcp", "serve_unix", "WebSocketConnection", "serve_web_socket"]
