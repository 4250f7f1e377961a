#include "protocol/msgpack_codec.h"

#include "protocol/date_time_text.h"
#include "protocol/protocol_error.h"
#include "protocol/protocol_log.h"

#include <msgpack.hpp>

#include <QtEndian>

#include <cstring>
#include <algorithm>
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

// Writes into a QByteArray that grows by doubling and is cut to size at the end; QByteArray's own
// append costs too much per call for the many small writes of a packer.
class ByteArrayStream {
public:
    explicit ByteArrayStream(QByteArray &out) : out_(out), used_(out.size()) {}
    ~ByteArrayStream() { out_.resize(used_); }

    void write(const char *data, size_t size)
    {
        if (used_ + qsizetype(size) > out_.size())
            out_.resize(std::max<qsizetype>(used_ + qsizetype(size), std::max<qsizetype>(256, out_.size() * 2)));
        std::memcpy(out_.data() + used_, data, size);
        used_ += qsizetype(size);
    }

private:
    QByteArray &out_;
    qsizetype used_;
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
    ByteArrayStream stream(out);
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

// Builds values straight from the parser's events; no intermediate object tree. Finished values
// wait on one scratch stack until their list or map ends, which then takes them over with a single
// exactly-sized allocation.
//
// Memory is bounded by the input: every value and every container header takes at least one byte,
// so no more values than input bytes can ever wait on the scratch stack. The stack grows
// geometrically but never past that bound, a container that announces more items than bytes are
// left is refused at its header, and a container's room is reserved from its announced count only
// within that bound. The decoded value costs at most one `Value` per input byte on top.
class ValueBuilder : public msgpack::null_visitor {
public:
    ValueBuilder(const MivoMsgpackDecoder &decoder, size_t inputBytes, DecodeStats *stats)
        : decoder_(decoder), inputBytes_(inputBytes), stats_(stats)
    {
        scratch_.reserve(std::min<size_t>(256, inputBytes));
        open_.reserve(16);
    }

    ~ValueBuilder()
    {
        if (stats_)
            stats_->scratchPeakBytes = std::max(stats_->scratchPeakBytes, scratch_.capacity() * sizeof(Value));
    }

    Value takeResult()
    {
        return scratch_.empty() ? Value() : std::move(scratch_.back());
    }

    bool visit_nil() { return push(); }
    bool visit_boolean(bool v) { return push(v); }
    bool visit_positive_integer(uint64_t v)
    {
        if (v > uint64_t(std::numeric_limits<int64_t>::max()))
            throw ProtocolError("MessagePack: integer " + std::to_string(v) + " exceeds the signed 64-bit range");
        return push(static_cast<int64_t>(v));
    }
    bool visit_negative_integer(int64_t v) { return push(v); }
    bool visit_float32(float v) { return push(static_cast<double>(v)); }
    bool visit_float64(double v) { return push(v); }
    bool visit_str(const char *v, uint32_t size) { return push(std::string_view(v, size)); }
    bool visit_bin(const char *v, uint32_t size) { return push(Value::bytes(v, size)); }
    bool visit_ext(const char *v, uint32_t size)
    {
        // v[0] is the extension code, the payload follows.
        if (size == 0)
            throw ProtocolError("Invalid MessagePack format");
        return push(decoder_.decodeObject(static_cast<int8_t>(v[0]), std::string_view(v + 1, size - 1)));
    }

    bool start_array(uint32_t count) { return enter(count); }
    bool end_array()
    {
        const size_t first = leave();
        if (stats_)
            stats_->containerBytes += (scratch_.size() - first) * sizeof(Value);
        ValueList list = ValueList::adopt(scratch_.data() + first, scratch_.size() - first);
        scratch_.resize(first);
        return pushFinished(std::move(list));
    }

    bool start_map(uint32_t count) { return enter(uint64_t(count) * 2); }
    bool end_map_key()
    {
        const Value &key = scratch_.back();
        if (!key.isString() && !key.isInt())
            throw ProtocolError(std::string("MessagePack: map keys must be strings or integers, not ") +
                                key.typeName());
        return true;
    }
    bool end_map()
    {
        const size_t first = leave();
        if (stats_)
            stats_->containerBytes += (scratch_.size() - first) * sizeof(Value);
        ValueMap map = ValueMap::adoptPairs(scratch_.data() + first, (scratch_.size() - first) / 2);
        scratch_.resize(first);
        return pushFinished(std::move(map));
    }

    void parse_error(size_t, size_t) { throw ProtocolError("Invalid MessagePack format"); }
    void insufficient_bytes(size_t, size_t) { throw ProtocolError("MessagePack data ends too early"); }

private:
    // Values are built in place: a value built elsewhere and copied in stalls the load of its
    // bytes behind the many small stores that built it.
    template <typename... Args> bool push(Args &&...args)
    {
        ++itemsSeen_;
        return pushFinished(std::forward<Args>(args)...);
    }

    // A finished list or map: its header was counted when it opened.
    template <typename... Args> bool pushFinished(Args &&...args)
    {
        if (scratch_.size() == scratch_.capacity())
            makeRoom(1);
        scratch_.emplace_back(std::forward<Args>(args)...);
        return true;
    }

    // `items`: the values the container announces (two per map entry).
    bool enter(uint64_t items)
    {
        if (open_.size() >= size_t(kMaxNestingDepth))
            throw ProtocolError("MessagePack data nests deeper than " + std::to_string(kMaxNestingDepth) + " levels");
        ++itemsSeen_;
        // Each item takes at least one byte, and at least one byte went into everything seen.
        if (items > inputBytes_ - std::min(itemsSeen_, inputBytes_))
            throw ProtocolError("MessagePack data ends too early");
        if (scratch_.size() + items > scratch_.capacity())
            makeRoom(size_t(items));
        open_.push_back(scratch_.size());
        return true;
    }

    // Grows the stack geometrically for `extra` more values, never past one value per input byte
    // (more than that cannot come).
    void makeRoom(size_t extra)
    {
        const size_t needed = scratch_.size() + extra;
        const size_t grown = std::max(needed, std::min(scratch_.capacity() * 2, inputBytes_));
        scratch_.reserve(std::max<size_t>(grown, 16));
    }

    // The scratch position where the closing container's items begin.
    size_t leave()
    {
        const size_t first = open_.back();
        open_.pop_back();
        return first;
    }

    const MivoMsgpackDecoder &decoder_;
    const size_t inputBytes_;
    DecodeStats *stats_;
    size_t itemsSeen_ = 0; // values and container headers read so far
    std::vector<Value> scratch_;
    std::vector<size_t> open_;
};

} // namespace

Value deserialize(std::string_view data, const MivoMsgpackDecoder &decoder, DecodeStats *stats)
{
    if (data.empty())
        throw ProtocolError("MessagePack data ends too early");
    ValueBuilder builder(decoder, data.size(), stats);
    size_t offset = 0;
    if (!msgpack::parse(data.data(), data.size(), offset, builder))
        throw ProtocolError("Invalid MessagePack format");
    if (offset != data.size())
        throw ProtocolError("MessagePack: " + std::to_string(data.size() - offset) + " bytes after the value");
    return builder.takeResult();
}
