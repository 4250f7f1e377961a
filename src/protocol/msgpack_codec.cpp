#include "protocol/msgpack_codec.h"

#include "protocol/date_time_text.h"
#include "protocol/protocol_error.h"
#include "utils/log.h"

#include <msgpack.hpp>

#include <QtEndian>

#include <cstring>
#include <limits>

// ---- extension hooks ---------------------------------------------------------------------------

int MivoMsgpackEncoder::extTypeForObject(const Value &value) const
{
    switch (value.type()) {
    case ValueType::DateTime: return 1;
    case ValueType::TimeOfDay: return 2;
    case ValueType::Duration: return 3;
    default:
        qCWarning(lcProtocol).noquote() << "MivoMsgpackEncoder: unknown type: " << value.typeName() << ": "
                                        << QString::fromStdString(value.toDebugString());
        return 0;
    }
}

QByteArray MivoMsgpackEncoder::encodeObject(const Value &value) const
{
    std::string text;
    switch (value.type()) {
    case ValueType::DateTime: text = formatDateTime(value.dateTime()); break;
    case ValueType::TimeOfDay: text = formatTimeOfDay(value.timeOfDay()); break;
    case ValueType::Duration: text = formatDuration(value.duration()); break;
    default: return {};
    }
    return QByteArray(text.data(), qsizetype(text.size()));
}

Value MivoMsgpackDecoder::decodeObject(int8_t code, std::string_view payload) const
{
    switch (code) {
    case 1: return parseDateTime(payload);
    case 2: return parseTimeOfDay(payload);
    case 3: return parseDuration(payload);
    default: return {};
    }
}

// ---- writing -----------------------------------------------------------------------------------

namespace {

struct ByteArrayStream {
    QByteArray &out;
    void write(const char *data, size_t size) { out.append(data, qsizetype(size)); }
};

using Packer = msgpack::packer<ByteArrayStream>;

uint32_t checkedLength(size_t size, const char *what)
{
    if (size > std::numeric_limits<uint32_t>::max())
        throw ProtocolError(std::string("MessagePack: ") + what + " too long to encode");
    return static_cast<uint32_t>(size);
}

// msgpack-cxx writes integral doubles as integers; the protocol keeps 1.0 a float 64.
void packFloat64(ByteArrayStream &stream, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char buf[9];
    buf[0] = char(0xcb);
    qToBigEndian(bits, buf + 1);
    stream.write(buf, sizeof buf);
}

void pack(Packer &p, ByteArrayStream &stream, const Value &v, const MivoMsgpackEncoder &encoder)
{
    switch (v.type()) {
    case ValueType::Null: p.pack_nil(); return;
    case ValueType::Bool: v.toBool() ? p.pack_true() : p.pack_false(); return;
    case ValueType::Int: p.pack_int64(v.toInt()); return;
    case ValueType::Double: packFloat64(stream, v.toDouble()); return;
    case ValueType::String: {
        const std::string_view s = v.stringView();
        p.pack_str(checkedLength(s.size(), "string"));
        p.pack_str_body(s.data(), uint32_t(s.size()));
        return;
    }
    case ValueType::Bytes: {
        const std::string_view s = v.stringView();
        p.pack_bin(checkedLength(s.size(), "byte array"));
        p.pack_bin_body(s.data(), uint32_t(s.size()));
        return;
    }
    case ValueType::List: {
        const ValueList &list = v.list();
        p.pack_array(checkedLength(list.size(), "list"));
        for (const Value &item : list)
            pack(p, stream, item, encoder);
        return;
    }
    case ValueType::Map: {
        const ValueMap &map = v.map();
        p.pack_map(checkedLength(map.size(), "map"));
        for (const auto &e : map) {
            pack(p, stream, e.key, encoder);
            pack(p, stream, e.value, encoder);
        }
        return;
    }
    case ValueType::DateTime:
    case ValueType::TimeOfDay:
    case ValueType::Duration: break;
    }
    const int code = encoder.extTypeForObject(v);
    if (code < 0 || code > std::numeric_limits<int8_t>::max())
        throw ProtocolError("MessagePack: invalid extension code " + std::to_string(code));
    const QByteArray payload = encoder.encodeObject(v);
    // pack_ext picks the fixext forms for payloads of 1, 2, 4, 8 and 16 bytes.
    p.pack_ext(checkedLength(size_t(payload.size()), "extension payload"), static_cast<int8_t>(code));
    p.pack_ext_body(payload.constData(), uint32_t(payload.size()));
}

} // namespace

void serializeInto(QByteArray &out, const Value &value, const MivoMsgpackEncoder &encoder)
{
    ByteArrayStream stream{out};
    Packer packer(stream);
    pack(packer, stream, value, encoder);
}

QByteArray serialize(const Value &value, const MivoMsgpackEncoder &encoder)
{
    QByteArray out;
    serializeInto(out, value, encoder);
    return out;
}

// ---- reading -----------------------------------------------------------------------------------

namespace {

// Builds values straight from the parser's events; no intermediate object tree.
class ValueBuilder : public msgpack::null_visitor {
public:
    ValueBuilder(const MivoMsgpackDecoder &decoder, size_t inputSize) : decoder_(decoder), inputSize_(inputSize)
    {
        stack_.reserve(16);
    }

    Value takeResult() { return std::move(result_); }

    bool visit_nil() { return emit(Value()); }
    bool visit_boolean(bool v) { return emit(Value(v)); }
    bool visit_positive_integer(uint64_t v)
    {
        if (v > uint64_t(std::numeric_limits<int64_t>::max()))
            throw ProtocolError("MessagePack: integer " + std::to_string(v) + " exceeds the signed 64-bit range");
        return emit(Value(static_cast<int64_t>(v)));
    }
    bool visit_negative_integer(int64_t v) { return emit(Value(v)); }
    bool visit_float32(float v) { return emit(Value(static_cast<double>(v))); }
    bool visit_float64(double v) { return emit(Value(v)); }
    bool visit_str(const char *v, uint32_t size) { return emit(Value::string(v, size)); }
    bool visit_bin(const char *v, uint32_t size) { return emit(Value::bytes(v, size)); }
    bool visit_ext(const char *v, uint32_t size)
    {
        // v[0] is the extension code, the payload follows.
        if (size == 0)
            throw ProtocolError("Invalid MessagePack format");
        return emit(decoder_.decodeObject(static_cast<int8_t>(v[0]), std::string_view(v + 1, size - 1)));
    }

    bool start_array(uint32_t count)
    {
        enter();
        Frame &f = stack_.back();
        f.value = Value(ValueList());
        // Every element takes at least one byte, so a count larger than the input is a lie.
        f.value.mutableList().reserve(std::min<size_t>(count, inputSize_));
        return true;
    }
    bool end_array()
    {
        Value done = std::move(stack_.back().value);
        stack_.pop_back();
        return emit(std::move(done));
    }

    bool start_map(uint32_t count)
    {
        enter();
        Frame &f = stack_.back();
        f.value = Value(ValueMap());
        f.value.mutableMap().reserve(std::min<size_t>(count, inputSize_ / 2));
        return true;
    }
    bool start_map_key()
    {
        stack_.back().inKey = true;
        return true;
    }
    bool start_map_value()
    {
        stack_.back().inKey = false;
        return true;
    }
    bool end_map()
    {
        Value done = std::move(stack_.back().value);
        stack_.pop_back();
        done.mutableMap().removeDuplicateKeys();
        return emit(std::move(done));
    }

    void parse_error(size_t, size_t) { throw ProtocolError("Invalid MessagePack format"); }
    void insufficient_bytes(size_t, size_t) { throw ProtocolError("MessagePack data ends too early"); }

private:
    struct Frame {
        Value value;
        Value key;
        bool inKey = false;
    };

    void enter()
    {
        if (stack_.size() >= size_t(kMaxNestingDepth))
            throw ProtocolError("MessagePack data nests deeper than " + std::to_string(kMaxNestingDepth) + " levels");
        stack_.emplace_back();
    }

    bool emit(Value v)
    {
        if (stack_.empty()) {
            result_ = std::move(v);
            return true;
        }
        Frame &f = stack_.back();
        if (f.value.isList()) {
            f.value.mutableList().append(std::move(v));
        } else if (f.inKey) {
            if (!v.isString() && !v.isInt())
                throw ProtocolError(std::string("MessagePack: map keys must be strings or integers, not ") +
                                    v.typeName());
            f.key = std::move(v);
        } else {
            f.value.mutableMap().appendUnchecked(std::move(f.key), std::move(v));
        }
        return true;
    }

    const MivoMsgpackDecoder &decoder_;
    size_t inputSize_;
    std::vector<Frame> stack_;
    Value result_;
};

} // namespace

Value deserialize(std::string_view data, const MivoMsgpackDecoder &decoder)
{
    if (data.empty())
        throw ProtocolError("MessagePack data ends too early");
    ValueBuilder builder(decoder, data.size());
    size_t offset = 0;
    if (!msgpack::parse(data.data(), data.size(), offset, builder))
        throw ProtocolError("Invalid MessagePack format");
    if (offset != data.size())
        throw ProtocolError("MessagePack: " + std::to_string(data.size() - offset) + " bytes after the value");
    return builder.takeResult();
}
