"""Writes the packet fuzzer's seed corpus: one file per typical packet."""
import os
import struct

import msgpack

here = os.path.join(os.path.dirname(__file__), "corpus", "packet")
os.makedirs(here, exist_ok=True)


def message(action, payload):
    return b"\x00" + msgpack.packb([action, payload], use_bin_type=True)


seeds = {
    "register_response": message(1, {"session_id": "s1", "error": "", "page_patch": {
        "title": "Demo", "views": [{"_c": "View", "_i": 3, "route": "/", "controls": [
            {"_c": "Text", "_i": 4, "value": "Hello", "size": 14.0, "on_click": True}]}]}}),
    "patch": message(2, {"id": 3, "patch": [[0], [0, 0, "title", "x"], [1, 0, "controls", 1, {"_c": "Text", "_i": 9}],
                                            [2, 0, "controls", 0], [3, 0, "controls", 0, 1]]}),
    "invoke": message(5, {"control_id": 2, "call_id": "c1", "name": "focus", "args": {"a": [1, 2]}, "timeout": 5}),
    "crash": message(6, {"message": "Traceback ..."}),
    "output": message(7, {"text": "hello\n", "is_stderr": None}),
    "ext": message(4, {"id": 1, "props": {"when": msgpack.ExtType(1, b"2024-05-06T07:00:00.000+00:00"),
                                          "at": msgpack.ExtType(2, b"9:5"), "wait": msgpack.ExtType(3, b"1500000")}}),
    "frame": b"\x01" + struct.pack("<I", 7) + b"\x89PNG....",
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
