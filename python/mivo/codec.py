"""MessagePack values and packets of the Mivo UI protocol.

Values map onto MessagePack as usual; three extension types carry date-times (1), times of day
(2) and durations (3), each as UTF-8 text. A packet is one byte string: 0x00 followed by one
message (a two-element array [action code, payload map]), or 0x01 followed by a data-channel
frame (the channel id as uint32 little-endian, then the frame's bytes).
"""

from __future__ import annotations

import datetime
import struct

import msgpack

EXT_DATE_TIME = 1
EXT_TIME_OF_DAY = 2
EXT_DURATION = 3

PACKET_MESSAGE = 0x00
PACKET_DATA = 0x01


class ProtocolError(Exception):
    """A packet or message that cannot be read."""


def _ext_hook(code: int, data: bytes):
    text = data.decode("utf-8")
    if code == EXT_DATE_TIME:
        return datetime.datetime.fromisoformat(text)
    if code == EXT_TIME_OF_DAY:
        hour, minute = text.split(":")
        return datetime.time(int(hour), int(minute))
    if code == EXT_DURATION:
        return datetime.timedelta(microseconds=int(text))
    return None  # unknown extensions read as absent


def _default(obj):
    if isinstance(obj, datetime.datetime):
        if obj.tzinfo is None:
            obj = obj.astimezone()  # a naive date-time is local time
        text = obj.astimezone(datetime.timezone.utc).isoformat()
        return msgpack.ExtType(EXT_DATE_TIME, text.encode("utf-8"))
    if isinstance(obj, datetime.date):
        midnight = datetime.datetime(obj.year, obj.month, obj.day).astimezone()
        return _default(midnight)
    if isinstance(obj, datetime.time):
        return msgpack.ExtType(EXT_TIME_OF_DAY, f"{obj.hour}:{obj.minute}".encode("utf-8"))
    if isinstance(obj, datetime.timedelta):
        micros = (obj.days * 86400 + obj.seconds) * 1_000_000 + obj.microseconds
        return msgpack.ExtType(EXT_DURATION, str(micros).encode("utf-8"))
    if isinstance(obj, (set, frozenset)):
        return list(obj)
    to_wire = getattr(obj, "__mivo_value__", None)
    if to_wire is not None:
        return to_wire()
    raise TypeError(f"cannot send a value of type {type(obj).__name__}: {obj!r}")


def pack(value) -> bytes:
    """Encodes one value. Floats always go out as float 64."""
    return msgpack.packb(value, default=_default, use_bin_type=True, use_single_float=False)


def unpack(data: bytes):
    """Decodes one value; maps may have integer keys."""
    try:
        return msgpack.unpackb(data, ext_hook=_ext_hook, raw=False, strict_map_key=False)
    except (ValueError, msgpack.UnpackException, msgpack.ExtraData, UnicodeDecodeError) as e:
        raise ProtocolError(f"Invalid MessagePack data: {e}") from e


def encode_message(action: int, payload: dict) -> bytes:
    return bytes((PACKET_MESSAGE,)) + pack([action, payload])


def decode_message(packet: bytes) -> tuple[int, dict]:
    """The (action, payload) of a 0x00 packet."""
    if not packet or packet[0] != PACKET_MESSAGE:
        raise ProtocolError("not a message packet")
    value = unpack(packet[1:])
    if not isinstance(value, list) or len(value) != 2 or not isinstance(value[0], int):
        raise ProtocolError(f"a message must be [action, payload], not {value!r}")
    payload = value[1] if value[1] is not None else {}
    if not isinstance(payload, dict):
        raise ProtocolError(f"a message payload must be a map, not {type(payload).__name__}")
    return value[0], payload


def encode_data_frame(channel_id: int, data: bytes) -> bytes:
    return bytes((PACKET_DATA,)) + struct.pack("<I", channel_id) + bytes(data)


def decode_data_frame(packet: bytes) -> tuple[int, bytes]:
    if len(packet) < 5 or packet[0] != PACKET_DATA:
        raise ProtocolError(f"malformed data channel frame (len={len(packet)})")
    return struct.unpack_from("<I", packet, 1)[0], bytes(packet[5:])
