#pragma once

// A map with recency order and a fixed capacity. Reading a key makes it the most recent;
// writing an existing key replaces its value and makes it the most recent; writing a new key into
// a full cache first drops the least recently used entry.

#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

template <typename K, typename V, typename Hash = std::hash<K>> class LruCache {
public:
    explicit LruCache(size_t capacity) : capacity_(capacity) {}

    size_t size() const { return index_.size(); }
    size_t capacity() const { return capacity_; }
    bool contains(const K &key) const { return index_.count(key) != 0; }

    // The value under `key`, now the most recent; nullptr when absent.
    V *get(const K &key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.end(), order_, it->second);
        return &it->second->second;
    }

    void put(const K &key, V value)
    {
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(value);
            order_.splice(order_.end(), order_, it->second);
            return;
        }
        if (capacity_ == 0)
            return;
        if (index_.size() >= capacity_) {
            index_.erase(order_.front().first);
            order_.pop_front();
        }
        order_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(order_.end()));
    }

    bool remove(const K &key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        order_.erase(it->second);
        index_.erase(it);
        return true;
    }

    void clear()
    {
        index_.clear();
        order_.clear();
    }

    // Keys from least to most recently used.
    template <typename F> void forEach(F f) const
    {
        for (const auto &entry : order_)
            f(entry.first, entry.second);
    }

private:
    using Entry = std::pair<K, V>;
    size_t capacity_;
    std::list<Entry> order_;
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash> index_;
};
