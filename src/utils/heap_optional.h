#pragma once

// An optional value kept on the heap: as std::optional<T> to read and assign, but an empty one
// costs a pointer instead of sizeof(T). For large parts that are seldom set (a decoration's
// border, gradient or image), in structs that every element of a big page keeps.

#include <memory>
#include <optional>
#include <utility>

template <typename T> class HeapOptional {
public:
    HeapOptional() = default;
    HeapOptional(std::nullopt_t) {}
    HeapOptional(const std::optional<T> &v) : p_(v ? std::make_unique<T>(*v) : nullptr) {}
    HeapOptional(std::optional<T> &&v) : p_(v ? std::make_unique<T>(std::move(*v)) : nullptr) {}
    HeapOptional(const T &v) : p_(std::make_unique<T>(v)) {}
    HeapOptional(T &&v) : p_(std::make_unique<T>(std::move(v))) {}
    HeapOptional(const HeapOptional &o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    HeapOptional(HeapOptional &&) noexcept = default;
    HeapOptional &operator=(const HeapOptional &o)
    {
        if (this != &o)
            p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    HeapOptional &operator=(HeapOptional &&) noexcept = default;

    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return p_ != nullptr; }
    T &operator*() { return *p_; }
    const T &operator*() const { return *p_; }
    T *operator->() { return p_.get(); }
    const T *operator->() const { return p_.get(); }
    T value_or(T fallback) const { return p_ ? *p_ : std::move(fallback); }
    template <typename... Args> T &emplace(Args &&...args)
    {
        p_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *p_;
    }
    void reset() { p_.reset(); }
    std::optional<T> toOptional() const { return p_ ? std::optional<T>(*p_) : std::nullopt; }

    friend bool operator==(const HeapOptional &a, const HeapOptional &b)
    {
        return a.p_ ? (b.p_ && *a.p_ == *b.p_) : !b.p_;
    }

private:
    std::unique_ptr<T> p_;
};
