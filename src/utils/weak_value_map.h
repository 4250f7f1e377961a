#pragma once

// A map from control id to control that does not keep the controls alive: an entry goes away by
// itself when its object is destroyed. T is a QObject type.

#include "utils/log.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <unordered_map>

template <typename T> class WeakValueMap {
public:
    WeakValueMap() = default;
    WeakValueMap(const WeakValueMap &) = delete;
    WeakValueMap &operator=(const WeakValueMap &) = delete;
    ~WeakValueMap()
    {
        for (auto &[id, entry] : entries_)
            QObject::disconnect(entry.watch);
    }

    T *get(int64_t id) const
    {
        auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : it->second.object.data();
    }
    bool contains(int64_t id) const { return get(id) != nullptr; }
    size_t size() const { return entries_.size(); }

    // Replacing an entry cancels the old object's watch.
    void set(int64_t id, T *object)
    {
        unwatch(id);
        Entry entry;
        entry.object = object;
        entry.watch = QObject::connect(object, &QObject::destroyed, [this, id] {
            qCDebug(lcControls).nospace() << "WeakValueMap.finalizer: " << id;
            entries_.erase(id);
        });
        entries_[id] = std::move(entry);
    }

    void remove(int64_t id)
    {
        qCDebug(lcControls).nospace() << "WeakValueMap.remove: " << id;
        unwatch(id);
    }

private:
    struct Entry {
        QPointer<T> object;
        QMetaObject::Connection watch;
    };
    void unwatch(int64_t id)
    {
        auto it = entries_.find(id);
        if (it == entries_.end())
            return;
        QObject::disconnect(it->second.watch);
        entries_.erase(it);
    }
    std::unordered_map<int64_t, Entry> entries_;
};
