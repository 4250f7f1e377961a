#pragma once

// The protocol's value type: what every message, property and patch is made of.
//
// A Value is 16 bytes. Scalars (null, bool, 64-bit integer, double, the three extension values)
// live inline; strings and byte arrays of up to 14 bytes live inline too (most property names and
// many property values), longer ones in a shared immutable buffer. Lists and maps are shared,
// copy-on-write handles. Maps keep insertion order and take string or integer keys.
//
// Strings are kept as UTF-8 bytes; they become QString only where Qt needs one.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QString;
class QByteArray;
class QByteArrayView;

enum class ValueType : uint8_t {
    Null,
    Bool,
    Int,
    Double,
    String,
    Bytes,
    List,
    Map,
    DateTime,  // an instant, microseconds since the Unix epoch (UTC)
    TimeOfDay, // hour and minute
    Duration,  // microseconds
};

const char *valueTypeName(ValueType type);

struct DateTimeValue {
    int64_t microsSinceEpoch = 0;
    friend bool operator==(DateTimeValue, DateTimeValue) = default;
};

struct TimeOfDayValue {
    int32_t hour = 0;
    int32_t minute = 0;
    friend bool operator==(TimeOfDayValue, TimeOfDayValue) = default;
};

struct DurationValue {
    int64_t micros = 0;
    friend bool operator==(DurationValue, DurationValue) = default;
};

class Value;
class ValueList;
class ValueMap;

namespace value_detail {
// Immutable byte buffer shared by long strings and byte arrays.
struct Blob {
    std::atomic<int> ref;
    size_t size;
    char data[1];
};
struct ListRep;
struct MapRep;
void release(Blob *);
void release(ListRep *);
void release(MapRep *);
} // namespace value_detail

// Shared, copy-on-write list of values. An empty list allocates nothing.
class ValueList {
public:
    using const_iterator = const Value *;

    ValueList() = default;
    ValueList(std::initializer_list<Value> items);
    ValueList(const ValueList &other) noexcept;
    ValueList(ValueList &&other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    ValueList &operator=(const ValueList &other) noexcept;
    ValueList &operator=(ValueList &&other) noexcept;
    ~ValueList();

    size_t size() const;
    bool empty() const { return size() == 0; }
    const Value &operator[](size_t i) const;
    const Value &at(size_t i) const { return (*this)[i]; }
    const_iterator begin() const;
    const_iterator end() const;

    // Mutation detaches a shared list first.
    Value &operator[](size_t i);
    void append(Value v);
    void insert(size_t pos, Value v);
    Value takeAt(size_t pos);
    void removeAt(size_t pos);
    void move(size_t from, size_t to); // the item at `from` ends up at `to`
    void reserve(size_t n);
    void clear();

    // Builds a list by moving `count` values out of `items`.
    static ValueList adopt(Value *items, size_t count);

    friend bool operator==(const ValueList &a, const ValueList &b);

private:
    friend class Value;
    // Makes the list exclusively ours with room for `extra` more items.
    value_detail::ListRep *prepare(size_t extra);
    value_detail::ListRep *d_ = nullptr;
};

// A map key as a view: a string or an integer. Built implicitly from text, integers and values;
// any other value is a key that no map holds.
class MapKey {
public:
    MapKey(std::string_view s) : kind_(Kind::String), text_(s) {}
    MapKey(const char *s) : MapKey(std::string_view(s)) {}
    MapKey(const std::string &s) : MapKey(std::string_view(s)) {}
    MapKey(int i) : kind_(Kind::Int), int_(i) {}
    MapKey(long i) : kind_(Kind::Int), int_(i) {}
    MapKey(long long i) : kind_(Kind::Int), int_(i) {}
    MapKey(const Value &v);

    bool isInt() const { return kind_ == Kind::Int; }
    bool isString() const { return kind_ == Kind::String; }
    bool isValid() const { return kind_ != Kind::Invalid; }
    std::string_view text() const { return text_; }
    int64_t integer() const { return int_; }
    const char *typeName() const { return typeName_; }
    Value toValue() const;
    bool matches(const Value &key) const;

private:
    enum class Kind : uint8_t { Invalid, String, Int };
    Kind kind_ = Kind::Invalid;
    std::string_view text_;
    int64_t int_ = 0;
    const char *typeName_ = "string";
};

// Shared, copy-on-write map that keeps insertion order. Keys are strings or integers.
// Setting an existing key replaces its value in place (the later entry wins, the first position
// stays). Lookups are linear for small maps and use a lazily built hash index for large ones.
class ValueMap {
public:
    struct Entry;
    using const_iterator = const Entry *;

    ValueMap() = default;
    ValueMap(std::initializer_list<std::pair<std::string_view, Value>> entries);
    ValueMap(const ValueMap &other) noexcept;
    ValueMap(ValueMap &&other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    ValueMap &operator=(const ValueMap &other) noexcept;
    ValueMap &operator=(ValueMap &&other) noexcept;
    ~ValueMap();

    size_t size() const;
    bool empty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const;

    // A missing key reads as null.
    const Value *find(const MapKey &key) const;
    const Value &value(const MapKey &key) const;
    const Value &operator[](const MapKey &key) const { return value(key); }
    bool contains(const MapKey &key) const { return find(key) != nullptr; }

    // Mutation detaches a shared map first. Keys must be strings or integers.
    void insert(const MapKey &key, Value value);
    Value *findMutable(const MapKey &key);
    bool remove(const MapKey &key);
    void reserve(size_t n);
    void clear();

    // For bulk builders such as the decoder: append without looking for the key, then fold
    // repeated keys in one pass (first position, last value).
    void appendUnchecked(Value key, Value value);
    void removeDuplicateKeys();
    // Builds a map by moving `count` pairs out of `keysAndValues` (k0, v0, k1, v1, ...); repeated
    // keys fold as above. Keys must already be strings or integers.
    static ValueMap adoptPairs(Value *keysAndValues, size_t count);

    // Order-insensitive: two maps are equal when they hold the same keys with equal values.
    friend bool operator==(const ValueMap &a, const ValueMap &b);

private:
    friend class Value;
    // Makes the map exclusively ours with room for `extra` more entries.
    value_detail::MapRep *prepare(size_t extra);
    value_detail::MapRep *d_ = nullptr;
};

class Value {
public:
    static constexpr size_t kInlineCapacity = 14;

    Value() noexcept { clearRaw(); }
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool b) noexcept;
    Value(int i) noexcept : Value(static_cast<long long>(i)) {}
    Value(unsigned i) noexcept : Value(static_cast<long long>(i)) {}
    Value(long i) noexcept : Value(static_cast<long long>(i)) {}
    Value(long long i) noexcept;
    Value(unsigned long i) noexcept : Value(static_cast<long long>(i)) {}
    Value(unsigned long long i) noexcept : Value(static_cast<long long>(i)) {}
    Value(double d) noexcept;
    Value(float f) noexcept : Value(static_cast<double>(f)) {}
    Value(std::string_view s)
    {
        if (s.size() <= kInlineCapacity)
            initInline(ValueType::String, s.data(), s.size());
        else
            initBytes(ValueType::String, s.data(), s.size());
    }
    Value(const char *s) : Value(std::string_view(s)) {}
    Value(const std::string &s) : Value(std::string_view(s)) {}
    Value(const QString &s);
    Value(ValueList list) noexcept;
    Value(ValueMap map) noexcept;
    Value(DateTimeValue v) noexcept;
    Value(TimeOfDayValue v) noexcept;
    Value(DurationValue v) noexcept;

    static Value string(const char *data, size_t size) { return Value(std::string_view(data, size)); }
    static Value bytes(const char *data, size_t size);
    static Value bytes(std::string_view data) { return bytes(data.data(), data.size()); }
    static Value bytes(const QByteArray &data);

    Value(const Value &other) noexcept;
    Value(Value &&other) noexcept
    {
        // Every representation is trivially relocatable: the handles are plain pointers.
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.clearRaw();
    }
    Value &operator=(const Value &other) noexcept;
    Value &operator=(Value &&other) noexcept
    {
        if (this != &other) {
            reset();
            std::memcpy(raw_, other.raw_, sizeof raw_);
            other.clearRaw();
        }
        return *this;
    }
    ~Value() { reset(); }

    ValueType type() const { return static_cast<ValueType>(raw_[0]); }
    const char *typeName() const { return valueTypeName(type()); }
    bool isNull() const { return type() == ValueType::Null; }
    bool isBool() const { return type() == ValueType::Bool; }
    bool isInt() const { return type() == ValueType::Int; }
    bool isDouble() const { return type() == ValueType::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == ValueType::String; }
    bool isBytes() const { return type() == ValueType::Bytes; }
    bool isList() const { return type() == ValueType::List; }
    bool isMap() const { return type() == ValueType::Map; }
    bool isDateTime() const { return type() == ValueType::DateTime; }
    bool isTimeOfDay() const { return type() == ValueType::TimeOfDay; }
    bool isDuration() const { return type() == ValueType::Duration; }

    // Readers give the type's neutral value (false, 0, "", empty) when the type differs.
    bool toBool() const;
    int64_t toInt() const;     // a double is truncated
    double toDouble() const;   // an integer is converted
    std::string_view stringView() const; // the UTF-8 text of a string or the bytes of a byte array
    std::string toStdString() const { return std::string(stringView()); }
    QString toQString() const;
    QByteArray toByteArray() const; // a copy of the string or byte data
    const ValueList &list() const;
    const ValueMap &map() const;
    DateTimeValue dateTime() const;
    TimeOfDayValue timeOfDay() const;
    DurationValue duration() const;

    // Mutable access to a list or map in place; turns a value of another type into an empty one.
    ValueList &mutableList();
    ValueMap &mutableMap();

    // Shorthands for maps and lists; a missing key or index reads as null.
    const Value &operator[](std::string_view key) const;
    const Value &operator[](const char *key) const { return (*this)[std::string_view(key)]; }
    const Value &operator[](size_t index) const;
    const Value &operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }

    friend bool operator==(const Value &a, const Value &b);
    friend bool operator==(const Value &a, std::string_view b) { return a.isString() && a.stringView() == b; }
    friend bool operator==(const Value &a, const char *b) { return a == std::string_view(b); }

    // A compact JSON-like text for logs and test output.
    std::string toDebugString() const;

    static const Value &null();

private:
    friend class ValueMap;
    friend class ValueList;

    void clearRaw() noexcept
    {
        std::memset(raw_, 0, sizeof raw_);
    }
    void setType(ValueType t) noexcept { raw_[0] = static_cast<unsigned char>(t); }
    bool isHeapBlob() const { return raw_[1] == kHeap; }
    template <typename T> T payload() const
    {
        T t;
        std::memcpy(&t, raw_ + 8, sizeof t);
        return t;
    }
    template <typename T> void setPayload(T t) noexcept { std::memcpy(raw_ + 8, &t, sizeof t); }
    ValueList *listSlot() { return std::launder(reinterpret_cast<ValueList *>(raw_ + 8)); }
    const ValueList *listSlot() const { return std::launder(reinterpret_cast<const ValueList *>(raw_ + 8)); }
    ValueMap *mapSlot() { return std::launder(reinterpret_cast<ValueMap *>(raw_ + 8)); }
    const ValueMap *mapSlot() const { return std::launder(reinterpret_cast<const ValueMap *>(raw_ + 8)); }
    void initBytes(ValueType type, const char *data, size_t size);
    void initInline(ValueType type, const char *data, size_t size) noexcept
    {
        clearRaw();
        raw_[0] = static_cast<unsigned char>(type);
        raw_[1] = static_cast<unsigned char>(size);
        if (size) // an empty string may come with a null pointer
            std::memcpy(raw_ + 2, data, size);
    }
    // A 6-bit digest of an integer or inline-string key, for cheap duplicate screening; -1 for
    // keys kept in a shared buffer, which need a full comparison.
    int keyDigest() const
    {
        if (isString() && isHeapBlob())
            return -1;
        uint64_t a, b;
        std::memcpy(&a, raw_, 8);
        std::memcpy(&b, raw_ + 8, 8);
        return int(((a ^ (b * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull) >> 58);
    }
    void copyFrom(const Value &other) noexcept;
    bool ownsResource() const
    {
        const ValueType t = type();
        return t == ValueType::List || t == ValueType::Map ||
               ((t == ValueType::String || t == ValueType::Bytes) && raw_[1] == kHeap);
    }
    void releaseResource() noexcept;
    void reset() noexcept
    {
        if (ownsResource())
            releaseResource();
        clearRaw();
    }
    // Bytewise identity: equal for equal scalars and equal inline strings (unused bytes are zero).
    bool sameRaw(const Value &other) const { return std::memcmp(raw_, other.raw_, sizeof raw_) == 0; }
    friend bool sameMapKey(const Value &a, const Value &b);

    static constexpr unsigned char kHeap = 0xFF;
    // raw_[0]: type; raw_[1]: inline byte count or kHeap; raw_[2..15]: inline bytes;
    // raw_[8..15]: scalar payload, or the list / map / blob pointer.
    alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(Value) == 16);

struct ValueMap::Entry {
    Value key;
    Value value;
};

// Makes values print readably in test failures.
void PrintTo(const Value &value, std::ostream *os);

// ---- hot paths, inline ---------------------------------------------------------------------------

inline std::string_view Value::stringView() const
{
    if (!isString() && !isBytes())
        return {};
    if (isHeapBlob()) {
        const value_detail::Blob *b = payload<value_detail::Blob *>();
        return {b->data, b->size};
    }
    return {reinterpret_cast<const char *>(raw_ + 2), raw_[1]};
}

// Map keys are strings or integers: equal when their kinds and contents are.
inline bool sameMapKey(const Value &a, const Value &b)
{
    if (a.sameRaw(b))
        return true; // same integer, same inline text, or the very same shared buffer
    return a.isHeapBlob() && b.isHeapBlob() && a.type() == b.type() && a.stringView() == b.stringView();
}
