// ValueList and ValueMap: shared, copy-on-write arrays whose header and items live in one
// allocation. Values are trivially relocatable (their handles are plain pointers), so growing,
// inserting and moving items shifts raw bytes.

#include "protocol/value.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace value_detail {

// Header of a list allocation. The Value items follow it directly in the same malloc block, so
// items() is the address just past the header. ref counts the handles sharing it, size counts the
// constructed items and capacity counts the allocated slots.
struct alignas(8) ListRep {
    std::atomic<int> ref{1};
    uint32_t size = 0;
    uint32_t capacity = 0;
    Value *items() { return reinterpret_cast<Value *>(this + 1); }
};

// Header of a map allocation, laid out like ListRep but followed by Entry pairs. The index lives
// in its own calloc block, so a realloc of the rep leaves that pointer valid.
struct alignas(8) MapRep {
    std::atomic<int> ref{1};
    uint32_t size = 0;
    uint32_t capacity = 0;
    // Open-addressing table of entry index + 1 (0 = empty) with indexSize slots (a power of two),
    // built on the first lookup in a large map, kept up to date by appends and dropped by removals.
    mutable uint32_t indexSize = 0;
    mutable uint32_t *index = nullptr;
    ValueMap::Entry *entries() { return reinterpret_cast<ValueMap::Entry *>(this + 1); }
    const ValueMap::Entry *entries() const { return reinterpret_cast<const ValueMap::Entry *>(this + 1); }
};

// Items start right after the header, so the header size must keep them aligned. Entry must be
// exactly two Values so that adoptPairs can treat a flat key/value array as an entry array.
static_assert(sizeof(ListRep) % alignof(Value) == 0 && sizeof(MapRep) % alignof(Value) == 0);
static_assert(sizeof(ValueMap::Entry) == 2 * sizeof(Value));

namespace {

// Allocates a header plus room for capacity items and constructs the header with ref 1 and size 0;
// the item slots stay raw. The 32-bit size fields cap capacity at the uint32 maximum.
template <typename Rep, typename T> Rep *allocRep(size_t capacity)
{
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("value container too large");
    void *mem = std::malloc(sizeof(Rep) + capacity * sizeof(T));
    if (!mem)
        throw std::bad_alloc();
    Rep *rep = new (mem) Rep;
    rep->capacity = uint32_t(capacity);
    return rep;
}

// Grows an exclusively owned rep; the items move as raw bytes.
template <typename Rep, typename T> Rep *growRep(Rep *rep, size_t minCapacity)
{
    // Grows to at least double the capacity, with a floor of 4. A full rep of capacity 4 asked for
    // one more item gets max(5, 8, 4) = 8 slots. realloc may move the block, so this is only
    // called on a rep no other handle holds.
    const size_t capacity = std::max<size_t>({minCapacity, size_t(rep->capacity) * 2, 4});
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("value container too large");
    void *mem = std::realloc(static_cast<void *>(rep), sizeof(Rep) + capacity * sizeof(T));
    if (!mem)
        throw std::bad_alloc();
    rep = static_cast<Rep *>(mem);
    rep->capacity = uint32_t(capacity);
    return rep;
}

// Frees the hash index and marks it absent; it works through const pointers because the index
// fields are mutable. Any change that shifts or removes entries must call this, because slots hold
// entry positions.
void dropIndex(const MapRep *rep)
{
    std::free(rep->index);
    rep->index = nullptr;
    rep->indexSize = 0;
}

template <typename Rep> Rep *retain(Rep *r)
{
    if (r)
        r->ref.fetch_add(1, std::memory_order_relaxed);
    return r;
}

// A count of one means this handle is the only holder and may mutate in place.
template <typename Rep> bool shared(const Rep *r)
{
    return r->ref.load(std::memory_order_acquire) != 1;
}

} // namespace

// The last release destroys each constructed item, which releases nested lists, maps and blobs,
// then frees the block.
void release(ListRep *r)
{
    if (r && r->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        for (uint32_t i = 0; i < r->size; ++i)
            r->items()[i].~Value();
        std::free(static_cast<void *>(r));
    }
}

void release(MapRep *r)
{
    if (r && r->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        for (uint32_t i = 0; i < r->size; ++i)
            r->entries()[i].~Entry();
        dropIndex(r);
        std::free(static_cast<void *>(r));
    }
}

} // namespace value_detail

using namespace value_detail;

// ---- ValueList ---------------------------------------------------------------------------------

ValueList::ValueList(std::initializer_list<Value> items)
{
    if (items.size()) {
        d_ = allocRep<ListRep, Value>(items.size());
        for (const Value &v : items)
            new (d_->items() + d_->size++) Value(v);
    }
}

ValueList::ValueList(const ValueList &other) noexcept : d_(retain(other.d_)) {}

ValueList &ValueList::operator=(const ValueList &other) noexcept
{
    // Retaining the new rep before releasing the old one keeps self-assignment from freeing the
    // rep it is about to share.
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
    return d_ ? d_->size : 0;
}

const Value &ValueList::operator[](size_t i) const
{
    return d_->items()[i];
}

ValueList::const_iterator ValueList::begin() const
{
    // An empty list yields the range [nullptr, nullptr), which iterates zero times.
    return d_ ? d_->items() : nullptr;
}

ValueList::const_iterator ValueList::end() const
{
    return d_ ? d_->items() + d_->size : nullptr;
}

// There are three cases. With no rep, it allocates at least 4 slots. A shared rep is copied item
// by item into exactly size + extra slots (the copies retain nested handles) and the old rep is
// released. An exclusive rep grows only when the extra items would not fit. Afterwards the rep is
// exclusive with room for extra more.
ListRep *ValueList::prepare(size_t extra)
{
    if (!d_) {
        d_ = allocRep<ListRep, Value>(std::max<size_t>(extra, 4));
    } else if (shared(d_)) {
        ListRep *copy = allocRep<ListRep, Value>(std::max<size_t>(d_->size + extra, 1));
        for (uint32_t i = 0; i < d_->size; ++i)
            new (copy->items() + i) Value(d_->items()[i]);
        copy->size = d_->size;
        release(d_);
        d_ = copy;
    } else if (d_->size + extra > d_->capacity) {
        d_ = growRep<ListRep, Value>(d_, d_->size + extra);
    }
    return d_;
}

Value &ValueList::operator[](size_t i)
{
    // Mutable access detaches even when the caller only reads, so a shared list is copied first.
    return prepare(0)->items()[i];
}

void ValueList::append(Value v)
{
    ListRep *r = prepare(1);
    new (r->items() + r->size) Value(std::move(v));
    ++r->size;
}

void ValueList::insert(size_t pos, Value v)
{
    ListRep *r = prepare(1);
    // A position past the end appends.
    pos = std::min<size_t>(pos, r->size);
    Value *items = r->items();
    // Shifting the tail up one slot as raw bytes is enough, because a Value holds nothing tied to
    // its own address.
    std::memmove(static_cast<void *>(items + pos + 1), items + pos, (r->size - pos) * sizeof(Value));
    new (items + pos) Value(std::move(v));
    ++r->size;
}

Value ValueList::takeAt(size_t pos)
{
    // The check comes before prepare, so an out-of-range call never detaches a shared list.
    if (pos >= size())
        throw std::out_of_range("ValueList::takeAt: index out of range");
    ListRep *r = prepare(0);
    Value *items = r->items();
    Value out(std::move(items[pos]));
    // The moved-from slot is null, so destroying it releases nothing; the memmove then closes the
    // gap.
    items[pos].~Value();
    std::memmove(static_cast<void *>(items + pos), items + pos + 1, (r->size - pos - 1) * sizeof(Value));
    --r->size;
    return out;
}

void ValueList::removeAt(size_t pos)
{
    takeAt(pos);
}

void ValueList::move(size_t from, size_t to)
{
    if (from >= size() || to >= size())
        throw std::out_of_range("ValueList::move: index out of range");
    if (from == to)
        return;
    // Example with [a, b, c, d]: from 1 to 3 saves b, slides c and d down and gives [a, c, d, b];
    // from 3 to 1 saves d, slides b and c up and gives [a, d, b, c]. The saved bytes are a raw
    // copy, so no destructor runs.
    Value *items = prepare(0)->items();
    alignas(Value) unsigned char moving[sizeof(Value)];
    std::memcpy(moving, static_cast<void *>(items + from), sizeof(Value));
    if (from < to)
        std::memmove(static_cast<void *>(items + from), items + from + 1, (to - from) * sizeof(Value));
    else
        std::memmove(static_cast<void *>(items + to + 1), items + to, (from - to) * sizeof(Value));
    std::memcpy(static_cast<void *>(items + to), moving, sizeof(Value));
}

void ValueList::reserve(size_t n)
{
    // n counts total items, not extra ones. A request at or under the current size does nothing.
    if (n > size())
        prepare(n - size());
}

void ValueList::clear()
{
    // Releasing rather than destroying in place leaves other holders of a shared rep untouched.
    release(d_);
    d_ = nullptr;
}

ValueList ValueList::adopt(Value *items, size_t count)
{
    ValueList list;
    if (count) {
        list.d_ = allocRep<ListRep, Value>(count);
        // Relocate the bytes and leave nulls (all-zero values) behind.
        std::memcpy(static_cast<void *>(list.d_->items()), items, count * sizeof(Value));
        // Zeroed source slots are valid nulls, so the caller can destroy them without releasing
        // anything twice.
        std::memset(static_cast<void *>(items), 0, count * sizeof(Value));
        list.d_->size = uint32_t(count);
    }
    return list;
}

bool operator==(const ValueList &a, const ValueList &b)
{
    // Two handles on the same rep, including two empty lists, are equal without comparing items.
    if (a.d_ == b.d_)
        return true;
    if (a.size() != b.size())
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

// ---- map keys ----------------------------------------------------------------------------------

MapKey::MapKey(const Value &v)
{
    // The key views the value's bytes, inline or in a blob, so it must not outlive that value.
    if (v.isString()) {
        kind_ = Kind::String;
        text_ = v.stringView();
    } else if (v.isInt()) {
        kind_ = Kind::Int;
        int_ = v.toInt();
    } else {
        // Any other type stays Invalid. The stored type name feeds the error in ValueMap::insert,
        // and lookups with such a key find nothing.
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

// ---- ValueMap ----------------------------------------------------------------------------------

namespace {

// Maps with fewer entries are scanned linearly and never build an index.
constexpr size_t kIndexThreshold = 16;

size_t hashKey(std::string_view s)
{
    return std::hash<std::string_view>{}(s);
}

size_t hashKey(int64_t i)
{
    // Mixes all 64 bits so that consecutive integers spread across slots under the power-of-two
    // mask.
    uint64_t x = static_cast<uint64_t>(i) + 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(x ^ (x >> 31));
}

size_t hashKey(const MapKey &k)
{
    return k.isInt() ? hashKey(k.integer()) : hashKey(k.text());
}

// Probes linearly from the key's hash to the first empty slot and stores the position + 1, since 0
// marks an empty slot.
void indexInsert(const MapRep *rep, uint32_t entry)
{
    const uint32_t mask = rep->indexSize - 1;
    size_t slot = hashKey(MapKey(rep->entries()[entry].key)) & mask;
    while (rep->index[slot])
        slot = (slot + 1) & mask;
    rep->index[slot] = entry + 1;
}

void buildIndex(const MapRep *rep)
{
    dropIndex(rep);
    // Keeps the table at most half full, with at least 32 slots. For 40 entries it needs 80, so 32
    // doubles to 64 and then to 128.
    uint32_t slots = 32;
    while (slots < rep->size * 2)
        slots *= 2;
    rep->index = static_cast<uint32_t *>(std::calloc(slots, sizeof(uint32_t)));
    if (!rep->index)
        throw std::bad_alloc();
    rep->indexSize = slots;
    for (uint32_t i = 0; i < rep->size; ++i)
        indexInsert(rep, i);
}

// Adds the last entry to an existing index, growing it when it gets half full.
void indexAppended(const MapRep *rep)
{
    // No index means none has been built yet; the next lookup on a large map builds one over all
    // entries.
    if (!rep->indexSize)
        return;
    // Called after size is incremented. With 32 slots, the 17th entry gives 34 > 32, which
    // rebuilds the index at 64 slots.
    if (rep->size * 2 > rep->indexSize)
        buildIndex(rep);
    else
        indexInsert(rep, rep->size - 1);
}

// Returns a mutable entry from a const rep, so find and the mutating callers share one search. An
// invalid key or an empty map finds nothing.
ValueMap::Entry *findEntry(const MapRep *rep, const MapKey &key)
{
    if (!rep || !key.isValid())
        return nullptr;
    auto *entries = const_cast<MapRep *>(rep)->entries();
    if (rep->size < kIndexThreshold) {
        for (uint32_t i = 0; i < rep->size; ++i)
            if (key.matches(entries[i].key))
                return entries + i;
        return nullptr;
    }
    if (!rep->indexSize)
        buildIndex(rep);
    const uint32_t mask = rep->indexSize - 1;
    // Probing stops at the first empty slot, which is why removals drop the whole index rather
    // than clearing one slot.
    for (size_t slot = hashKey(key) & mask; rep->index[slot]; slot = (slot + 1) & mask) {
        ValueMap::Entry *e = entries + rep->index[slot] - 1;
        if (key.matches(e->key))
            return e;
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
    return d_ ? d_->size : 0;
}

ValueMap::const_iterator ValueMap::begin() const
{
    return d_ ? d_->entries() : nullptr;
}

ValueMap::const_iterator ValueMap::end() const
{
    return d_ ? d_->entries() + d_->size : nullptr;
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

MapRep *ValueMap::prepare(size_t extra)
{
    if (!d_) {
        d_ = allocRep<MapRep, Entry>(std::max<size_t>(extra, 4));
    } else if (shared(d_)) {
        MapRep *copy = allocRep<MapRep, Entry>(std::max<size_t>(d_->size + extra, 1));
        for (uint32_t i = 0; i < d_->size; ++i)
            new (copy->entries() + i) Entry(d_->entries()[i]);
        copy->size = d_->size;
        release(d_);
        d_ = copy;
    } else if (d_->size + extra > d_->capacity) {
        d_ = growRep<MapRep, Entry>(d_, d_->size + extra);
    }
    return d_;
}

Value *ValueMap::findMutable(const MapKey &key)
{
    // Looking the key up first avoids detaching a shared map when the key is absent.
    if (!find(key))
        return nullptr;
    // prepare may copy the rep, so the entry is searched again in the rep that is now exclusive.
    return &findEntry(prepare(0), key)->value;
}

void ValueMap::insert(const MapKey &key, Value value)
{
    if (!key.isValid())
        throw std::invalid_argument(std::string("map keys must be strings or integers, not ") + key.typeName());
    // An existing key keeps its position; only its value is replaced.
    if (find(key)) {
        findEntry(prepare(0), key)->value = std::move(value);
        return;
    }
    MapRep *rep = prepare(1);
    // New keys append at the end, which is what keeps insertion order.
    new (rep->entries() + rep->size) Entry{key.toValue(), std::move(value)};
    ++rep->size;
    indexAppended(rep);
}

bool ValueMap::remove(const MapKey &key)
{
    if (!find(key))
        return false;
    MapRep *rep = prepare(0);
    Entry *entries = rep->entries();
    // The search runs on the exclusive rep because prepare may have replaced the one searched
    // above.
    const size_t pos = size_t(findEntry(rep, key) - entries);
    entries[pos].~Entry();
    std::memmove(static_cast<void *>(entries + pos), entries + pos + 1, (rep->size - pos - 1) * sizeof(Entry));
    --rep->size;
    // Entries after pos have shifted down, so every index slot past it would point one entry off.
    dropIndex(rep);
    return true;
}

void ValueMap::appendUnchecked(Value key, Value value)
{
    MapRep *rep = prepare(1);
    new (rep->entries() + rep->size) Entry{std::move(key), std::move(value)};
    ++rep->size;
    // The unchecked key may repeat one already indexed, so the index is dropped; a later lookup on
    // a large map rebuilds it.
    dropIndex(rep);
}

void ValueMap::removeDuplicateKeys()
{
    if (size() < 2)
        return;
    MapRep *rep = prepare(0);
    Entry *entries = rep->entries();
    const uint32_t count = rep->size;
    dropIndex(rep);
    // Fold in place: rep->size counts the entries kept so far, which findEntry searches (through
    // the index once there are enough of them).
    rep->size = 0;
    // Example with keys a, b, a: a is kept at 0 and b at 1. The second a finds the kept a, moves
    // its value there and is destroyed, leaving two entries.
    for (uint32_t i = 0; i < count; ++i) {
        if (Entry *kept = findEntry(rep, MapKey(entries[i].key))) {
            kept->value = std::move(entries[i].value);
            entries[i].~Entry();
            continue;
        }
        if (rep->size != i)
            std::memcpy(static_cast<void *>(entries + rep->size), entries + i, sizeof(Entry));
        ++rep->size;
        indexAppended(rep);
    }
}

ValueMap ValueMap::adoptPairs(Value *keysAndValues, size_t count)
{
    ValueMap map;
    if (!count)
        return map;
    map.d_ = allocRep<MapRep, Entry>(count);
    // k0, v0, k1, v1, ... has the layout of an entry array: relocate it in one go.
    Entry *entries = map.d_->entries();
    std::memcpy(static_cast<void *>(entries), keysAndValues, count * sizeof(Entry));
    std::memset(static_cast<void *>(keysAndValues), 0, count * sizeof(Entry));
    map.d_->size = uint32_t(count);

    // Repeated keys are rare: screen with one bit per key digest and compare keys only when two
    // digests collide (or a key is too long to digest).
    uint64_t seen = 0;
    // A digest of -1 (a long string key) or an already set bit sends the key to a full check; most
    // keys only set their bit.
    for (size_t i = 0; i < count; ++i) {
        const int digest = entries[i].key.keyDigest();
        if (digest >= 0 && !((seen >> digest) & 1)) {
            seen |= uint64_t(1) << digest;
            continue;
        }
        // From the threshold on, the quadratic scan is skipped and the index-based fold runs
        // directly.
        if (i >= kIndexThreshold) {
            map.removeDuplicateKeys(); // linear through the index
            break;
        }
        bool repeated = false;
        // Digests can collide for distinct keys, so a comparison against every earlier key
        // decides. Only a real repeat triggers the fold; otherwise the loop goes on.
        for (size_t j = 0; j < i && !repeated; ++j)
            repeated = sameMapKey(entries[j].key, entries[i].key);
        if (repeated) {
            map.removeDuplicateKeys();
            break;
        }
    }
    return map;
}

void ValueMap::reserve(size_t n)
{
    if (n > size())
        prepare(n - size());
}

void ValueMap::clear()
{
    release(d_);
    d_ = nullptr;
}

bool operator==(const ValueMap &a, const ValueMap &b)
{
    // Identical reps are equal at once. Otherwise, with equal sizes, each key of a must be found
    // in b with an equal value, so entry order does not matter.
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
