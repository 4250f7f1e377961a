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

// Immutable byte buffer shared by long strings and byte arrays.
struct Blob {
    std::atomic<int> ref;
    size_t size;
    char data[1];
};

struct ListRep {
    std::atomic<int> ref{1};
    std::vector<Value> items;
};

struct MapRep {
    std::atomic<int> ref{1};
    std::vector<ValueMap::Entry> entries;
    // Open-addressing table of entry index + 1 (0 = empty), built on the first lookup in a
    // large map and dropped when entries are removed or reordered.
    mutable std::vector<uint32_t> index;
};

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

void release(Blob *b)
{
    if (b && b->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(b);
}
void release(ListRep *r)
{
    if (r && r->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete r;
}
void release(MapRep *r)
{
    if (r && r->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete r;
}

template <typename Rep> Rep *retain(Rep *r)
{
    if (r)
        r->ref.fetch_add(1, std::memory_order_relaxed);
    return r;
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
    std::memcpy(raw_, other.raw_, sizeof raw_);
    switch (other.type()) {
    case ValueType::String:
    case ValueType::Bytes:
        if (other.isHeapBlob())
            retain(other.payload<Blob *>());
        break;
    case ValueType::List: new (raw_ + 8) ValueList(*other.listSlot()); break;
    case ValueType::Map: new (raw_ + 8) ValueMap(*other.mapSlot()); break;
    default: break;
    }
}

void Value::reset() noexcept
{
    switch (type()) {
    case ValueType::String:
    case ValueType::Bytes:
        if (isHeapBlob())
            release(payload<Blob *>());
        break;
    case ValueType::List: listSlot()->~ValueList(); break;
    case ValueType::Map: mapSlot()->~ValueMap(); break;
    default: break;
    }
    clearRaw();
}

Value::Value(const Value &other) noexcept
{
    copyFrom(other);
}

Value::Value(Value &&other) noexcept
{
    // Every representation is trivially relocatable: the handles are plain pointers.
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.clearRaw();
}

Value &Value::operator=(const Value &other) noexcept
{
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value &Value::operator=(Value &&other) noexcept
{
    if (this != &other) {
        reset();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.clearRaw();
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
    if (isInt())
        return static_cast<double>(payload<int64_t>());
    return 0.0;
}

std::string_view Value::stringView() const
{
    if (!isString() && !isBytes())
        return {};
    if (isHeapBlob()) {
        const Blob *b = payload<Blob *>();
        return {b->data, b->size};
    }
    return {reinterpret_cast<const char *>(raw_ + 2), raw_[1]};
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
    return index < l.size() ? l[index] : null();
}

const Value &Value::null()
{
    static const Value n;
    return n;
}

bool operator==(const Value &a, const Value &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case ValueType::Null: return true;
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::DateTime:
    case ValueType::Duration: return a.payload<int64_t>() == b.payload<int64_t>();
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
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        out += buf;
        if (!std::strpbrk(buf, ".eEn"))
            out += ".0";
        break;
    }
    case ValueType::String: appendQuoted(out, v.stringView()); break;
    case ValueType::Bytes: {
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

void PrintTo(const Value &value, std::ostream *os)
{
    *os << value.toDebugString();
}

// ---- ValueList ---------------------------------------------------------------------------------

ValueList::ValueList(std::initializer_list<Value> items)
{
    if (items.size()) {
        d_ = new ListRep;
        d_->items.assign(items.begin(), items.end());
    }
}

ValueList::ValueList(const ValueList &other) noexcept : d_(retain(other.d_)) {}

ValueList &ValueList::operator=(const ValueList &other) noexcept
{
    ListRep *old = d_;
    d_ = retain(other.d_);
    release(old);
    return *this;
}

ValueList &ValueList::operator=(ValueList &&other) noexcept
{
    if (this != &other) {
        release(d_);
        d_ = std::exchange(other.d_, nullptr);
    }
    return *this;
}

ValueList::~ValueList()
{
    release(d_);
}

size_t ValueList::size() const
{
    return d_ ? d_->items.size() : 0;
}

const Value &ValueList::operator[](size_t i) const
{
    return d_->items[i];
}

ValueList::const_iterator ValueList::begin() const
{
    return d_ ? d_->items.data() : nullptr;
}

ValueList::const_iterator ValueList::end() const
{
    return d_ ? d_->items.data() + d_->items.size() : nullptr;
}

std::vector<Value> &ValueList::items()
{
    if (!d_) {
        d_ = new ListRep;
    } else if (d_->ref.load(std::memory_order_acquire) != 1) {
        auto *copy = new ListRep;
        copy->items = d_->items;
        release(d_);
        d_ = copy;
    }
    return d_->items;
}

Value &ValueList::operator[](size_t i)
{
    return items()[i];
}

void ValueList::append(Value v)
{
    items().push_back(std::move(v));
}

void ValueList::insert(size_t pos, Value v)
{
    auto &it = items();
    it.insert(it.begin() + std::ptrdiff_t(std::min(pos, it.size())), std::move(v));
}

Value ValueList::takeAt(size_t pos)
{
    auto &it = items();
    Value v = std::move(it.at(pos));
    it.erase(it.begin() + std::ptrdiff_t(pos));
    return v;
}

void ValueList::removeAt(size_t pos)
{
    takeAt(pos);
}

void ValueList::move(size_t from, size_t to)
{
    auto &it = items();
    if (from >= it.size() || to >= it.size())
        throw std::out_of_range("ValueList::move: index out of range");
    if (from < to)
        std::rotate(it.begin() + std::ptrdiff_t(from), it.begin() + std::ptrdiff_t(from) + 1,
                    it.begin() + std::ptrdiff_t(to) + 1);
    else if (from > to)
        std::rotate(it.begin() + std::ptrdiff_t(to), it.begin() + std::ptrdiff_t(from),
                    it.begin() + std::ptrdiff_t(from) + 1);
}

void ValueList::reserve(size_t n)
{
    items().reserve(n);
}

void ValueList::clear()
{
    release(d_);
    d_ = nullptr;
}

bool operator==(const ValueList &a, const ValueList &b)
{
    if (a.d_ == b.d_)
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

// ---- ValueMap ----------------------------------------------------------------------------------

MapKey::MapKey(const Value &v)
{
    if (v.isString()) {
        kind_ = Kind::String;
        text_ = v.stringView();
    } else if (v.isInt()) {
        kind_ = Kind::Int;
        int_ = v.toInt();
    } else {
        typeName_ = v.typeName();
    }
}

Value MapKey::toValue() const
{
    return isInt() ? Value(int_) : isString() ? Value(text_) : Value();
}

bool MapKey::matches(const Value &key) const
{
    if (isInt())
        return key.isInt() && key.toInt() == int_;
    return isString() && key.isString() && key.stringView() == text_;
}

namespace {

constexpr size_t kIndexThreshold = 16;

size_t hashKey(std::string_view s)
{
    return std::hash<std::string_view>{}(s);
}

size_t hashKey(int64_t i)
{
    uint64_t x = static_cast<uint64_t>(i) + 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(x ^ (x >> 31));
}

size_t hashKey(const Value &k)
{
    return k.isInt() ? hashKey(k.toInt()) : hashKey(k.stringView());
}

size_t hashKey(const MapKey &k)
{
    return k.isInt() ? hashKey(k.integer()) : hashKey(k.text());
}

void buildIndex(const MapRep &rep)
{
    size_t cap = 32;
    while (cap < rep.entries.size() * 2)
        cap *= 2;
    rep.index.assign(cap, 0);
    for (size_t i = 0; i < rep.entries.size(); ++i) {
        size_t slot = hashKey(rep.entries[i].key) & (cap - 1);
        while (rep.index[slot])
            slot = (slot + 1) & (cap - 1);
        rep.index[slot] = uint32_t(i + 1);
    }
}

// Adds the last entry to an existing index, growing it when it gets half full.
void indexAppended(const MapRep &rep)
{
    if (rep.index.empty())
        return;
    if (rep.entries.size() * 2 > rep.index.size()) {
        buildIndex(rep);
        return;
    }
    const size_t cap = rep.index.size();
    size_t slot = hashKey(rep.entries.back().key) & (cap - 1);
    while (rep.index[slot])
        slot = (slot + 1) & (cap - 1);
    rep.index[slot] = uint32_t(rep.entries.size());
}

const ValueMap::Entry *findEntry(const MapRep *rep, const MapKey &key)
{
    if (!rep || !key.isValid())
        return nullptr;
    const auto &entries = rep->entries;
    if (entries.size() < kIndexThreshold) {
        for (const auto &e : entries)
            if (key.matches(e.key))
                return &e;
        return nullptr;
    }
    if (rep->index.empty())
        buildIndex(*rep);
    const size_t cap = rep->index.size();
    for (size_t slot = hashKey(key) & (cap - 1); rep->index[slot]; slot = (slot + 1) & (cap - 1)) {
        const auto &e = entries[rep->index[slot] - 1];
        if (key.matches(e.key))
            return &e;
    }
    return nullptr;
}

} // namespace

ValueMap::ValueMap(std::initializer_list<std::pair<std::string_view, Value>> entries)
{
    reserve(entries.size());
    for (const auto &[k, v] : entries)
        insert(k, v);
}

ValueMap::ValueMap(const ValueMap &other) noexcept : d_(retain(other.d_)) {}

ValueMap &ValueMap::operator=(const ValueMap &other) noexcept
{
    MapRep *old = d_;
    d_ = retain(other.d_);
    release(old);
    return *this;
}

ValueMap &ValueMap::operator=(ValueMap &&other) noexcept
{
    if (this != &other) {
        release(d_);
        d_ = std::exchange(other.d_, nullptr);
    }
    return *this;
}

ValueMap::~ValueMap()
{
    release(d_);
}

size_t ValueMap::size() const
{
    return d_ ? d_->entries.size() : 0;
}

ValueMap::const_iterator ValueMap::begin() const
{
    return d_ ? d_->entries.data() : nullptr;
}

ValueMap::const_iterator ValueMap::end() const
{
    return d_ ? d_->entries.data() + d_->entries.size() : nullptr;
}

const Value *ValueMap::find(const MapKey &key) const
{
    const Entry *e = findEntry(d_, key);
    return e ? &e->value : nullptr;
}

const Value &ValueMap::value(const MapKey &key) const
{
    const Value *v = find(key);
    return v ? *v : Value::null();
}

MapRep *ValueMap::detach()
{
    if (!d_) {
        d_ = new MapRep;
    } else if (d_->ref.load(std::memory_order_acquire) != 1) {
        auto *copy = new MapRep;
        copy->entries = d_->entries;
        release(d_);
        d_ = copy;
    }
    return d_;
}

Value *ValueMap::findMutable(const MapKey &key)
{
    if (!find(key))
        return nullptr;
    MapRep *rep = detach();
    return &const_cast<Entry *>(findEntry(rep, key))->value;
}

void ValueMap::insert(const MapKey &key, Value value)
{
    if (!key.isValid())
        throw std::invalid_argument(std::string("map keys must be strings or integers, not ") + key.typeName());
    MapRep *rep = detach();
    if (const Entry *e = findEntry(rep, key)) {
        const_cast<Entry *>(e)->value = std::move(value);
        return;
    }
    rep->entries.push_back(Entry{key.toValue(), std::move(value)});
    indexAppended(*rep);
}

bool ValueMap::remove(const MapKey &key)
{
    if (!find(key))
        return false;
    MapRep *rep = detach();
    const Entry *e = findEntry(rep, key);
    rep->entries.erase(rep->entries.begin() + (e - rep->entries.data()));
    rep->index.clear();
    return true;
}

void ValueMap::appendUnchecked(Value key, Value value)
{
    MapRep *rep = detach();
    rep->entries.push_back(Entry{std::move(key), std::move(value)});
    rep->index.clear();
}

static bool sameKey(const Value &a, const Value &b)
{
    if (a.type() != b.type())
        return false;
    return a.isInt() ? a.toInt() == b.toInt() : a.stringView() == b.stringView();
}

void ValueMap::removeDuplicateKeys()
{
    if (size() < 2)
        return;
    MapRep *rep = detach();
    auto &entries = rep->entries;
    if (entries.size() < kIndexThreshold) {
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            size_t j = 0;
            while (j < kept && !sameKey(entries[j].key, entries[i].key))
                ++j;
            if (j < kept)
                entries[j].value = std::move(entries[i].value);
            else if (kept++ != i)
                entries[kept - 1] = std::move(entries[i]);
        }
        entries.resize(kept);
        rep->index.clear();
        return;
    }
    // Rebuilding through the index keeps this linear for large maps.
    std::vector<Entry> old = std::move(entries);
    entries.clear();
    entries.reserve(old.size());
    buildIndex(*rep);
    for (auto &e : old) {
        if (const Entry *found = findEntry(rep, e.key))
            const_cast<Entry *>(found)->value = std::move(e.value);
        else {
            entries.push_back(std::move(e));
            indexAppended(*rep);
        }
    }
}

void ValueMap::reserve(size_t n)
{
    detach()->entries.reserve(n);
}

void ValueMap::clear()
{
    release(d_);
    d_ = nullptr;
}

bool operator==(const ValueMap &a, const ValueMap &b)
{
    if (a.d_ == b.d_)
        return true;
    if (a.size() != b.size())
        return false;
    for (const auto &e : a) {
        const Value *other = b.find(e.key);
        if (!other || !(*other == e.value))
            return false;
    }
    return true;
}
