/*
 * Implements `Value`, a tagged value held in the fixed byte buffer `raw_`. Scalars sit in its
 * payload. Strings and byte arrays up to `kInlineCapacity` bytes are copied inline with their
 * length in `raw_[1]`; longer ones go to a reference-counted heap `Blob`, marked by `kHeap` in
 * `raw_[1]`. Lists and maps are constructed in place at `raw_ + 8`. `copyFrom` shares blobs by
 * raising their count and copies lists and maps, while `releaseResource` drops them. Accessors
 * return a default for the wrong type instead of throwing.
 */
#include "protocol/value.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace value_detail {

// Allocates the header up to `data`, the bytes, and one extra byte for a terminating zero. The
// count is placement-constructed because `malloc` memory holds no atomic object yet.
static Blob *newBlob(const char *data, size_t size)
{
    void *mem = std::malloc(offsetof(Blob, data) + size + 1);
    if (!mem)
        throw std::bad_alloc();
    auto *b = static_cast<Blob *>(mem);
    new (&b->ref) std::atomic<int>(1);
    b->size = size;
    if (size)
        std::memcpy(b->data, data, size);
    b->data[size] = 0;
    return b;
}

// A null blob is ignored. The acquire-release decrement lets the holder that drops the count from
// 1 to 0 see every other holder's writes before it frees the blob.
void release(Blob *b)
{
    if (b && b->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(b);
}

} // namespace value_detail

using namespace value_detail;

const char *valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return "bool";
    case ValueType::Int: return "int";
    case ValueType::Double: return "double";
    case ValueType::String: return "string";
    case ValueType::Bytes: return "bytes";
    case ValueType::List: return "list";
    case ValueType::Map: return "map";
    case ValueType::DateTime: return "date-time";
    case ValueType::TimeOfDay: return "time of day";
    case ValueType::Duration: return "duration";
    }
    // Reached only for a tag outside the enumerators.
    return "unknown";
}

// ---- Value -------------------------------------------------------------------------------------

Value::Value(bool b) noexcept
{
    clearRaw();
    setType(ValueType::Bool);
    setPayload<int64_t>(b ? 1 : 0);
}

Value::Value(long long i) noexcept
{
    clearRaw();
    setType(ValueType::Int);
    setPayload<int64_t>(i);
}

Value::Value(double d) noexcept
{
    clearRaw();
    setType(ValueType::Double);
    setPayload<double>(d);
}

Value::Value(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    initBytes(ValueType::String, utf8.constData(), size_t(utf8.size()));
}

Value::Value(ValueList list) noexcept
{
    clearRaw();
    setType(ValueType::List);
    // The list object lives inside `raw_`, so `releaseResource` has to call its destructor
    // explicitly.
    new (raw_ + 8) ValueList(std::move(list));
}

Value::Value(ValueMap map) noexcept
{
    clearRaw();
    setType(ValueType::Map);
    new (raw_ + 8) ValueMap(std::move(map));
}

Value::Value(DateTimeValue v) noexcept
{
    clearRaw();
    setType(ValueType::DateTime);
    // Only the microsecond count is stored; `dateTime()` rebuilds the struct from it. Time of day,
    // in contrast, stores the whole struct.
    setPayload(v.microsSinceEpoch);
}

Value::Value(TimeOfDayValue v) noexcept
{
    clearRaw();
    setType(ValueType::TimeOfDay);
    setPayload(v);
}

Value::Value(DurationValue v) noexcept
{
    clearRaw();
    setType(ValueType::Duration);
    setPayload(v.micros);
}

Value Value::bytes(const char *data, size_t size)
{
    Value v;
    v.initBytes(ValueType::Bytes, data, size);
    return v;
}

Value Value::bytes(const QByteArray &data)
{
    return bytes(data.constData(), size_t(data.size()));
}

void Value::initBytes(ValueType type, const char *data, size_t size)
{
    clearRaw();
    if (size <= kInlineCapacity) {
        raw_[1] = static_cast<unsigned char>(size);
        if (size)
            std::memcpy(raw_ + 2, data, size);
    } else {
        raw_[1] = kHeap;
        setPayload(newBlob(data, size));
    }
    setType(type); // last: newBlob may throw and leave a null value behind
}

void Value::copyFrom(const Value &other) noexcept
{
    // The tag, inline bytes and scalar payloads come across byte for byte. A shared blob pointer
    // only needs its count raised; relaxed ordering suffices because `other` already holds a
    // reference. Lists and maps are copy-constructed over the copied bytes.
    std::memcpy(raw_, other.raw_, sizeof raw_);
    switch (other.type()) {
    case ValueType::String:
    case ValueType::Bytes:
        if (other.isHeapBlob())
            other.payload<Blob *>()->ref.fetch_add(1, std::memory_order_relaxed);
        break;
    case ValueType::List: new (raw_ + 8) ValueList(*other.listSlot()); break;
    case ValueType::Map: new (raw_ + 8) ValueMap(*other.mapSlot()); break;
    default: break;
    }
}

void Value::releaseResource() noexcept
{
    switch (type()) {
    case ValueType::String:
    case ValueType::Bytes: release(payload<Blob *>()); break;
    case ValueType::List: listSlot()->~ValueList(); break;
    case ValueType::Map: mapSlot()->~ValueMap(); break;
    default: break;
    }
}

Value::Value(const Value &other) noexcept
{
    copyFrom(other);
}

Value &Value::operator=(const Value &other) noexcept
{
    if (this != &other) {
        // The full copy is made before this object is replaced.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool Value::toBool() const
{
    return isBool() && payload<int64_t>() != 0;
}

int64_t Value::toInt() const
{
    if (isInt())
        return payload<int64_t>();
    if (isDouble()) {
        // Non-finite doubles give 0. Values at or beyond ±2^63 clamp to the int64 limits, because
        // converting them directly would be undefined. Anything else truncates toward zero, so
        // -2.7 gives -2.
        const double d = payload<double>();
        if (!std::isfinite(d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return INT64_MAX;
        if (d <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    return 0;
}

double Value::toDouble() const
{
    if (isDouble())
        return payload<double>();
    // Integers above 2^53 in magnitude may round to the nearest representable double.
    if (isInt())
        return static_cast<double>(payload<int64_t>());
    return 0.0;
}

QString Value::toQString() const
{
    const std::string_view s = stringView();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QByteArray Value::toByteArray() const
{
    const std::string_view s = stringView();
    return QByteArray(s.data(), qsizetype(s.size()));
}

const ValueList &Value::list() const
{
    // The static empty list lets callers of the wrong type still get a reference that stays valid.
    static const ValueList empty;
    return isList() ? *listSlot() : empty;
}

const ValueMap &Value::map() const
{
    static const ValueMap empty;
    return isMap() ? *mapSlot() : empty;
}

ValueList &Value::mutableList()
{
    // Any other content is discarded. An Int 5 becomes an empty list, and the caller then edits it
    // in place.
    if (!isList())
        *this = Value(ValueList());
    return *listSlot();
}

ValueMap &Value::mutableMap()
{
    if (!isMap())
        *this = Value(ValueMap());
    return *mapSlot();
}

DateTimeValue Value::dateTime() const
{
    return isDateTime() ? DateTimeValue{payload<int64_t>()} : DateTimeValue{};
}

TimeOfDayValue Value::timeOfDay() const
{
    return isTimeOfDay() ? payload<TimeOfDayValue>() : TimeOfDayValue{};
}

DurationValue Value::duration() const
{
    return isDuration() ? DurationValue{payload<int64_t>()} : DurationValue{};
}

const Value &Value::operator[](std::string_view key) const
{
    return map().value(key);
}

const Value &Value::operator[](size_t index) const
{
    const ValueList &l = list();
    // An out-of-range index or a non-list yields the shared null instead of throwing.
    return index < l.size() ? l[index] : null();
}

const Value &Value::null()
{
    static const Value n;
    return n;
}

bool operator==(const Value &a, const Value &b)
{
    // Differing types are never equal, so Int 1 does not equal Double 1.0.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case ValueType::Null: return true;
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::DateTime:
    case ValueType::Duration: return a.payload<int64_t>() == b.payload<int64_t>();
    // Plain double comparison: NaN never equals itself, and 0.0 equals -0.0.
    case ValueType::Double: return a.payload<double>() == b.payload<double>();
    case ValueType::TimeOfDay: return a.timeOfDay() == b.timeOfDay();
    case ValueType::String:
    case ValueType::Bytes: return a.stringView() == b.stringView();
    case ValueType::List: return a.list() == b.list();
    case ValueType::Map: return a.map() == b.map();
    }
    return false;
}

static void appendQuoted(std::string &out, std::string_view s)
{
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

static void appendDebug(std::string &out, const Value &v)
{
    switch (v.type()) {
    case ValueType::Null: out += "null"; break;
    case ValueType::Bool: out += v.toBool() ? "true" : "false"; break;
    case ValueType::Int: out += std::to_string(v.toInt()); break;
    case ValueType::Double: {
        char buf[32];
        // `%.17g` prints enough digits to read the double back exactly. ".0" is added only when
        // there is no dot, exponent or "n" (from nan or inf), so 1.0 prints as "1.0", not "1".
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        out += buf;
        if (!std::strpbrk(buf, ".eEn"))
            out += ".0";
        break;
    }
    case ValueType::String: appendQuoted(out, v.stringView()); break;
    case ValueType::Bytes: {
        // Two lowercase hex digits per byte, so the bytes 0x0a 0xff print as b'0aff'.
        out += "b'";
        static const char hex[] = "0123456789abcdef";
        for (unsigned char c : v.stringView()) {
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        out += "'";
        break;
    }
    case ValueType::List: {
        out += '[';
        bool first = true;
        for (const Value &item : v.list()) {
            if (!first)
                out += ", ";
            first = false;
            appendDebug(out, item);
        }
        out += ']';
        break;
    }
    case ValueType::Map: {
        out += '{';
        bool first = true;
        for (const auto &e : v.map()) {
            if (!first)
                out += ", ";
            first = false;
            appendDebug(out, e.key);
            out += ": ";
            appendDebug(out, e.value);
        }
        out += '}';
        break;
    }
    case ValueType::DateTime:
        out += "datetime(" + std::to_string(v.dateTime().microsSinceEpoch) + "us)";
        break;
    case ValueType::TimeOfDay:
        // Only hour and minute, without zero padding, so 09:05 prints as time(9:5).
        out += "time(" + std::to_string(v.timeOfDay().hour) + ":" + std::to_string(v.timeOfDay().minute) + ")";
        break;
    case ValueType::Duration: out += "duration(" + std::to_string(v.duration().micros) + "us)"; break;
    }
}

std::string Value::toDebugString() const
{
    std::string out;
    appendDebug(out, *this);
    return out;
}

// GoogleTest picks up this overload to print values in assertion failure messages.
void PrintTo(const Value &value, std::ostream *os)
{
    *os << value.toDebugString();
}

