#pragma once

// What a control stores under a property key: a plain protocol value, a child control, or a map
// or list on the way to child controls.
//
// Subtrees without controls stay plain `Value`s: shared, cheap to keep and handed to the value
// decoders as they are. Only the containers that hold a control somewhere below take the tree
// form (`PropertyMap`, `PropertyList`), whose items are PropertyValues again. A plain container
// turns into the tree form (`promote`, one level at a time) when a control is stored into it.

#include "protocol/value.h"

#include <memory>
#include <variant>
#include <vector>

class Control;
class PropertyMap;
class PropertyList;
using ControlPtr = std::shared_ptr<Control>;

class PropertyValue {
public:
    enum class Kind : uint8_t { Plain, Control, Map, List };

    PropertyValue() = default;
    PropertyValue(Value value) : v_(std::move(value)) {}
    PropertyValue(ControlPtr control) : v_(std::move(control)) {}
    PropertyValue(PropertyMap map);
    PropertyValue(PropertyList list);
    PropertyValue(PropertyValue &&) noexcept = default;
    PropertyValue &operator=(PropertyValue &&) noexcept = default;
    PropertyValue(const PropertyValue &) = delete;
    PropertyValue &operator=(const PropertyValue &) = delete;
    ~PropertyValue();

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isPlain() const { return kind() == Kind::Plain; }
    bool isControl() const { return kind() == Kind::Control; }
    bool isTreeMap() const { return kind() == Kind::Map; }
    bool isTreeList() const { return kind() == Kind::List; }
    // A map or a list in either form (byte arrays are not lists).
    bool isMapLike() const { return isTreeMap() || (isPlain() && plain().isMap()); }
    bool isListLike() const { return isTreeList() || (isPlain() && plain().isList()); }
    // Not set: a plain null.
    bool isNull() const { return isPlain() && plain().isNull(); }

    // The plain value; null for the other kinds.
    const Value &plain() const;
    Value &plainMutable() { return std::get<Value>(v_); }
    Control *control() const;
    const ControlPtr &controlPtr() const;
    const PropertyMap *treeMap() const;
    PropertyMap *treeMap();
    const PropertyList *treeList() const;
    PropertyList *treeList();

    // A plain map or list becomes its tree form, its items plain PropertyValues. Other kinds stay.
    void promote();

    // The map form: plain values as they are, controls as their map form, containers rebuilt.
    Value toValue() const;

    size_t hash() const;
    // Deep: controls compare by id, type and properties; a plain container equals a tree
    // container with equal items.
    friend bool operator==(const PropertyValue &a, const PropertyValue &b);

private:
    std::variant<Value, ControlPtr, std::unique_ptr<PropertyMap>, std::unique_ptr<PropertyList>> v_;
};

// Ordered map of property values; keys are strings or integers, a later insert of the same key
// replaces the value in place. Lookups are linear: property maps are small.
class PropertyMap {
public:
    struct Entry {
        Value key;
        PropertyValue value;
    };

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    void reserve(size_t n) { entries_.reserve(n); }

    const PropertyValue *find(const MapKey &key) const;
    PropertyValue *find(const MapKey &key);
    void insert(const MapKey &key, PropertyValue value);
    // Appends without looking for the key; for builders whose keys are known to be distinct.
    void append(Value key, PropertyValue value);
    // The value under `key`, removed; a plain null when the key is missing.
    PropertyValue take(const MapKey &key);
    bool remove(const MapKey &key);

private:
    std::vector<Entry> entries_;
};

class PropertyList {
public:
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void reserve(size_t n) { items_.reserve(n); }

    const PropertyValue &operator[](size_t i) const { return items_[i]; }
    PropertyValue &operator[](size_t i) { return items_[i]; }
    void append(PropertyValue v) { items_.push_back(std::move(v)); }
    void insert(size_t pos, PropertyValue v);
    PropertyValue takeAt(size_t pos);

private:
    std::vector<PropertyValue> items_;
};
