"""The Python side of the codec cross-check, using the same msgpack package as the mivo runtime.

Modes:
  echo    read one value from stdin; write [reprs, value] where reprs lists repr() of each item of
          the value (a list) as Python decoded it, and value is the decoded list encoded again.
  native  write a map of values built the way Python app code builds them.
"""
import datetime
import sys

import msgpack


def ext_hook(code, data):
    text = data.decode("utf-8")
    if code == 1:
        return datetime.datetime.fromisoformat(text)
    if code == 2:
        hour, minute = text.split(":")
        return datetime.time(int(hour), int(minute))
    if code == 3:
        return datetime.timedelta(microseconds=int(text))
    return msgpack.ExtType(code, data)


def default(obj):
    if isinstance(obj, datetime.datetime):
        if obj.tzinfo is None:
            obj = obj.astimezone()
        return msgpack.ExtType(1, obj.astimezone(datetime.timezone.utc).isoformat().encode())
    if isinstance(obj, datetime.time):
        return msgpack.ExtType(2, f"{obj.hour}:{obj.minute}".encode())
    if isinstance(obj, datetime.timedelta):
        micros = (obj.days * 86400 + obj.seconds) * 1_000_000 + obj.microseconds
        return msgpack.ExtType(3, str(micros).encode())
    raise TypeError(f"cannot encode {type(obj).__name__}")


def pack(value):
    return msgpack.packb(value, default=default, use_bin_type=True)


def main():
    mode = sys.argv[1]
    if mode == "echo":
        items = msgpack.unpackb(sys.stdin.buffer.read(), ext_hook=ext_hook, raw=False, strict_map_key=False)
        sys.stdout.buffer.write(pack([[repr(item) for item in items], items]))
    elif mode == "native":
        berlin = datetime.timezone(datetime.timedelta(hours=2))
        sys.stdout.buffer.write(pack({
            "when": datetime.datetime(2024, 5, 6, 9, 0, 0, 250000, tzinfo=berlin),
            "at": datetime.time(9, 5),
            "wait": datetime.timedelta(seconds=1.5),
            "float": 1.0,
            "int": 2**63 - 1,
            "neg": -(2**63),
            "text": "grüße",
            "bytes": b"\x00\xff",
            "nested": {1: [None, True, {"k": "v"}]},
            "unknown_ext": msgpack.ExtType(42, b"??"),
        }))
    else:
        sys.exit(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
