#pragma once

// MessagePack reading and writing of protocol values, with the extension hooks for the date-time
// (code 1), time-of-day (code 2) and duration (code 3) values.

#include "protocol/value.h"

#include <QByteArray>

#include <cstdint>
#include <string_view>

// Decoding stops with a ProtocolError when lists and maps nest deeper than this. Real control
// trees stay far below it; the limit keeps hostile input from costing unbounded memory and time.
inline constexpr int kMaxNestingDepth = 512;

class MivoMsgpackEncoder {
public:
    virtual ~MivoMsgpackEncoder() = default;

    // 1, 2 or 3 for the extension values; 0 (after a log line) for anything else.
    virtual int extTypeForObject(const Value &value) const;
    // The extension payload text; empty for anything else.
    virtual QByteArray encodeObject(const Value &value) const;
};

class MivoMsgpackDecoder {
public:
    virtual ~MivoMsgpackDecoder() = default;

    // The value of extension `code`; null for codes it does not know. Malformed payloads throw
    // the ProtocolError of the number or date reader.
    virtual Value decodeObject(int8_t code, std::string_view payload) const;
};

// Writes one value. Throws ProtocolError for strings, byte arrays, lists or maps longer than
// 2^32 - 1 and for negative extension codes.
QByteArray serialize(const Value &value, const MivoMsgpackEncoder &encoder = MivoMsgpackEncoder());
// Appends the encoding of `value` to `out`.
void serializeInto(QByteArray &out, const Value &value, const MivoMsgpackEncoder &encoder = MivoMsgpackEncoder());

// What one decoding cost: the largest the scratch stack of finished values got (its capacity),
// and the storage of the lists and maps built (their items). Both stay within one `Value` per
// input byte, whatever counts the input announces.
struct DecodeStats {
    size_t scratchPeakBytes = 0;
    size_t containerBytes = 0;
};

// Reads exactly one value from `data`. Throws ProtocolError on malformed input ("Invalid
// MessagePack format" for an invalid leading byte), truncated input (also a list or map that
// announces more items than bytes are left: refused at its header), trailing bytes, nesting
// deeper than kMaxNestingDepth and map keys that are neither strings nor integers.
Value deserialize(std::string_view data, const MivoMsgpackDecoder &decoder = MivoMsgpackDecoder(),
                  DecodeStats *stats = nullptr);
inline Value deserialize(const QByteArray &data, const MivoMsgpackDecoder &decoder = MivoMsgpackDecoder(),
                         DecodeStats *stats = nullptr)
{
    return deserialize(std::string_view(data.constData(), size_t(data.size())), decoder, stats);
}
