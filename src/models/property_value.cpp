/*
 * A PropertyValue holds a plain Value, a control pointer, or an owned tree map or tree list.
 * promote converts a plain map or list to the tree form one level deep, so that controls can be
 * stored inside it. Equality and hashing treat both forms of a container alike: a plain list [1,
 * 2] and a tree list of plain 1 and 2 compare equal and hash the same. PropertyMap keeps its
 * entries in insertion order and finds keys by linear search.
 */
#include "models/property_value.h"

#include "models/control.h"

#include <functional>

PropertyValue::PropertyValue(PropertyMap map) : v_(std::make_unique<PropertyMap>(std::move(map))) {}
PropertyValue::PropertyValue(PropertyList list) : v_(std::make_unique<PropertyList>(std::move(list))) {}
PropertyValue::~PropertyValue() = default;

const Value &PropertyValue::plain() const
{
    if (const Value *v = std::get_if<Value>(&v_))
        return *v;
    // Non-plain forms read as the shared null value, so a reference is returned even for controls
    // and containers.
    return Value::null();
}

Control *PropertyValue::control() const
{
    const ControlPtr *c = std::get_if<ControlPtr>(&v_);
    return c ? c->get() : nullptr;
}

const ControlPtr &PropertyValue::controlPtr() const
{
    // A static empty pointer keeps the returned reference valid when the value holds no control.
    static const ControlPtr none;
    const ControlPtr *c = std::get_if<ControlPtr>(&v_);
    return c ? *c : none;
}

const PropertyMap *PropertyValue::treeMap() const
{
    const auto *m = std::get_if<std::unique_ptr<PropertyMap>>(&v_);
    return m ? m->get() : nullptr;
}

PropertyMap *PropertyValue::treeMap()
{
    auto *m = std::get_if<std::unique_ptr<PropertyMap>>(&v_);
    return m ? m->get() : nullptr;
}

const PropertyList *PropertyValue::treeList() const
{
    const auto *l = std::get_if<std::unique_ptr<PropertyList>>(&v_);
    return l ? l->get() : nullptr;
}

PropertyList *PropertyValue::treeList()
{
    auto *l = std::get_if<std::unique_ptr<PropertyList>>(&v_);
    return l ? l->get() : nullptr;
}

void PropertyValue::promote()
{
    if (!isPlain())
        return;
    const Value &v = plain();
    // Only the top level is converted: the items become plain PropertyValues, which a walker can
    // promote in turn. Plain scalars fall through unchanged.
    if (v.isMap()) {
        PropertyMap map;
        map.reserve(v.map().size());
        for (const auto &e : v.map())
            map.append(e.key, PropertyValue(e.value));
        *this = PropertyValue(std::move(map));
    } else if (v.isList()) {
        PropertyList list;
        list.reserve(v.list().size());
        for (const Value &item : v.list())
            list.append(PropertyValue(item));
        *this = PropertyValue(std::move(list));
    }
}

Value PropertyValue::toValue() const
{
    switch (kind()) {
    case Kind::Plain: return plain();
    // A control is flattened through its own toMap.
    case Kind::Control: return Value(control()->toMap());
    case Kind::Map: {
        ValueMap out;
        out.reserve(treeMap()->size());
        for (const auto &e : *treeMap())
            out.appendUnchecked(e.key, e.value.toValue());
        return Value(std::move(out));
    }
    case Kind::List: {
        ValueList out;
        out.reserve(treeList()->size());
        for (const PropertyValue &item : *treeList())
            out.append(item.toValue());
        return Value(std::move(out));
    }
    }
    // Reached only if kind() yields a value outside the four cases.
    return Value();
}

// ---- equality and hashing ----------------------------------------------------------------------

namespace {

size_t mix(size_t h, size_t v)
{
    // The combine depends on order: mixing a then b differs from b then a, which list hashing
    // relies on.
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

size_t hashPlain(const Value &v)
{
    // Seeding with the type gives values of different types with equal payloads different starting
    // points.
    size_t h = std::hash<int>()(int(v.type()));
    switch (v.type()) {
    case ValueType::Null: break;
    case ValueType::Bool:
    case ValueType::Int:
    // Bool, Int and DateTime hash a 64-bit payload; DateTime uses microseconds since the epoch.
    case ValueType::DateTime: h = mix(h, std::hash<int64_t>()(v.isDateTime() ? v.dateTime().microsSinceEpoch : v.toInt())); break;
    case ValueType::Duration: h = mix(h, std::hash<int64_t>()(v.duration().micros)); break;
    case ValueType::Double: h = mix(h, std::hash<double>()(v.toDouble())); break;
    // Only the hour and minute enter the hash.
    case ValueType::TimeOfDay: h = mix(h, size_t(v.timeOfDay().hour * 60 + v.timeOfDay().minute)); break;
    case ValueType::String:
    case ValueType::Bytes: h = mix(h, std::hash<std::string_view>()(v.stringView())); break;
    case ValueType::List:
        for (const Value &item : v.list())
            h = mix(h, hashPlain(item));
        break;
    case ValueType::Map: {
        size_t sum = 0; // maps compare regardless of order
        for (const auto &e : v.map())
            sum += mix(hashPlain(e.key), hashPlain(e.value));
        h = mix(h, sum);
        break;
    }
    }
    return h;
}

// Uniform views over the two forms of a container, so that equality and hashing do not care
// which form a container happens to have.
size_t containerSize(const PropertyValue &v)
{
    if (v.isTreeMap())
        return v.treeMap()->size();
    if (v.isTreeList())
        return v.treeList()->size();
    // Called only on map-like or list-like values, so a plain value here is a map or a list.
    return v.plain().isMap() ? v.plain().map().size() : v.plain().list().size();
}

template <typename F> bool forEachItem(const PropertyValue &v, F f)
{
    if (const PropertyList *l = v.treeList()) {
        for (const PropertyValue &item : *l)
            if (!f(item))
                return false;
        return true;
    }
    for (const Value &item : v.plain().list())
        if (!f(PropertyValue(item)))
            return false;
    return true;
}

template <typename F> bool forEachEntry(const PropertyValue &v, F f)
{
    if (const PropertyMap *m = v.treeMap()) {
        for (const auto &e : *m)
            if (!f(e.key, e.value))
                return false;
        return true;
    }
    for (const auto &e : v.plain().map())
        if (!f(e.key, PropertyValue(e.value)))
            return false;
    return true;
}

bool entryEquals(const PropertyValue &map, const Value &key, const PropertyValue &value)
{
    if (const PropertyMap *m = map.treeMap()) {
        const PropertyValue *other = m->find(MapKey(key));
        return other && *other == value;
    }
    // A plain map is searched in its own form, and the found item is wrapped for the comparison.
    const Value *other = map.plain().map().find(MapKey(key));
    return other && PropertyValue(*other) == value;
}

} // namespace

size_t PropertyValue::hash() const
{
    switch (kind()) {
    case Kind::Plain:
        // Plain scalars hash directly. Plain maps and lists fall through, so they hash exactly
        // like tree containers.
        if (!plain().isMap() && !plain().isList())
            return hashPlain(plain());
        break;
    case Kind::Control: return control()->hash();
    case Kind::Map:
    case Kind::List: break;
    }
    // Containers hash through their items, in the same way for both forms.
    if (isMapLike()) {
        size_t sum = 0;
        forEachEntry(*this, [&](const Value &k, const PropertyValue &v) {
            // Entries are summed, so entry order does not matter, matching equality, which
            // compares by key.
            sum += mix(hashPlain(k), v.hash());
            return true;
        });
        return mix(std::hash<int>()(int(ValueType::Map)), sum);
    }
    size_t h = std::hash<int>()(int(ValueType::List));
    forEachItem(*this, [&](const PropertyValue &v) {
        h = mix(h, v.hash());
        return true;
    });
    return h;
}

bool operator==(const PropertyValue &a, const PropertyValue &b)
{
    if (a.isPlain() && b.isPlain())
        return a.plain() == b.plain();
    if (a.isControl() || b.isControl())
        return a.isControl() && b.isControl() && *a.control() == *b.control();
    if (a.isMapLike() && b.isMapLike()) {
        if (containerSize(a) != containerSize(b))
            return false;
        return forEachEntry(a, [&](const Value &k, const PropertyValue &v) { return entryEquals(b, k, v); });
    }
    if (a.isListLike() && b.isListLike()) {
        if (containerSize(a) != containerSize(b))
            return false;
        // Pointers into b's items let the walk over a compare by index against either form of b.
        std::vector<const PropertyValue *> right;
        std::vector<PropertyValue> holders; // plain items wrapped for the comparison
        if (const PropertyList *l = b.treeList()) {
            for (const PropertyValue &item : *l)
                right.push_back(&item);
        } else {
            // Reserving the full size before any pointer is taken means no reallocation can move
            // the items that `right` points at.
            holders.reserve(b.plain().list().size());
            for (const Value &item : b.plain().list())
                holders.emplace_back(item);
            for (const PropertyValue &item : holders)
                right.push_back(&item);
        }
        size_t i = 0;
        // The sizes are equal, so i stays within `right`.
        return forEachItem(a, [&](const PropertyValue &v) { return v == *right[i++]; });
    }
    return false;
}

// ---- PropertyMap, PropertyList -----------------------------------------------------------------

const PropertyValue *PropertyMap::find(const MapKey &key) const
{
    // Linear search in insertion order; the first matching key wins.
    for (const Entry &e : entries_)
        if (key.matches(e.key))
            return &e.value;
    return nullptr;
}

PropertyValue *PropertyMap::find(const MapKey &key)
{
    for (Entry &e : entries_)
        if (key.matches(e.key))
            return &e.value;
    return nullptr;
}

void PropertyMap::insert(const MapKey &key, PropertyValue value)
{
    // An existing key keeps its position and takes the new value. A new key goes to the end,
    // stored in its Value form.
    if (PropertyValue *existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.push_back(Entry{key.toValue(), std::move(value)});
}

void PropertyMap::append(Value key, PropertyValue value)
{
    // Nothing looks for an existing key here; promote uses this to copy a map's entries in order.
    entries_.push_back(Entry{std::move(key), std::move(value)});
}

PropertyValue PropertyMap::take(const MapKey &key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (key.matches(it->key)) {
            PropertyValue v = std::move(it->value);
            entries_.erase(it);
            return v;
        }
    }
    // A missing key yields a default-constructed PropertyValue.
    return PropertyValue();
}

bool PropertyMap::remove(const MapKey &key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (key.matches(it->key)) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

void PropertyList::insert(size_t pos, PropertyValue v)
{
    // pos ranges from 0 to size inclusive; size appends at the end.
    items_.insert(items_.begin() + std::ptrdiff_t(pos), std::move(v));
}

PropertyValue PropertyList::takeAt(size_t pos)
{
    // pos must be below size. The item is moved out before the erase so it survives it.
    PropertyValue v = std::move(items_[pos]);
    items_.erase(items_.begin() + std::ptrdiff_t(pos));
    return v;
}
