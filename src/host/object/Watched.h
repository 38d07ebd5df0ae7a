#pragma once

#include "host/object/List.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Host {

/// Counts the changes made to every `Watched` field, whoever makes them: C++ through the field's own operations, and
/// scripts, template loading and cloning through the type tables, which describe the field as the value it holds.
/// Assets that are destroyed count too, since such fields may refer to them; and so may other changes that belong
/// with those fields. Whoever keeps what it worked out of such fields knows that none has changed while the count
/// stands. Any thread.
class FieldChanges {
public:
    static uint64_t Count() { return sCount.load(std::memory_order_relaxed); }
    static void Note() { sCount.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> sCount = 0;
};

/// A field whose every change raises `FieldChanges`. It holds the value alone, at its own address, so that the type
/// tables read and write it as the value; what reads it sees the value. Copying the field's owner notes nothing.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(T value) : mValue(std::move(value)) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.mValue; }
    Watched& operator=(T value) {
        mValue = std::move(value);
        FieldChanges::Note();
        return *this;
    }

    operator const T&() const { return mValue; }
    const T& Value() const { return mValue; }
    /// Where the value of `field` lies, for whoever reads it later without going through the field; `field` need not
    /// be made yet.
    static const T* ValueIn(const Watched* field) { return &field->mValue; }
    decltype(auto) operator->() const {
        if constexpr (requires(const T& value) { value.operator->(); })
            return mValue.operator->();
        else
            return &mValue;
    }
    decltype(auto) operator*() const
        requires requires(const T& value) { *value; }
    {
        return *mValue;
    }
    decltype(auto) Get() const
        requires requires(const T& value) { value.Get(); }
    {
        return mValue.Get();
    }
    explicit operator bool() const
        requires requires(const T& value) { static_cast<bool>(value); }
    {
        return static_cast<bool>(mValue);
    }

private:
    T mValue{};
};

/// A list field whose every change raises `FieldChanges`. Reading goes to the list; every operation that may change
/// it, taking an item to write included, counts as a change.
template <class T>
class Watched<List<T>> {
public:
    using value_type = T;
    using const_iterator = typename List<T>::const_iterator;

    Watched() = default;
    Watched(List<T> items) : mItems(std::move(items)) {}
    Watched(std::initializer_list<T> items) : mItems(items) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.mItems; }
    Watched& operator=(List<T> items) {
        Edit() = std::move(items);
        return *this;
    }
    Watched& operator=(std::initializer_list<T> items) { return *this = List<T>(items); }

    operator const List<T>&() const { return mItems; }
    const List<T>& Value() const { return mItems; }
    /// The list itself, for changes that C++ makes in a way of its own; counted as one change.
    List<T>& Edit() {
        FieldChanges::Note();
        return mItems;
    }

    int Count() const { return mItems.Count(); }
    size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    bool HasIndex(std::ptrdiff_t index) const { return mItems.HasIndex(index); }
    const T* data() const { return mItems.data(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    const T& operator[](std::ptrdiff_t index) const { return mItems[index]; }
    const T& front() const { return mItems.front(); }
    const T& back() const { return mItems.back(); }
    template <class U>
    int IndexOf(const U& item) const {
        return mItems.IndexOf(item);
    }
    template <class U>
    bool Contains(const U& item) const {
        return mItems.Contains(item);
    }

    T& operator[](std::ptrdiff_t index) { return Edit()[index]; }
    void Add(T item) { Edit().Add(std::move(item)); }
    void push_back(T item) { Edit().push_back(std::move(item)); }
    void AddRange(List<T> items) { Edit().AddRange(std::move(items)); }
    void Insert(int index, T item) { Edit().Insert(index, std::move(item)); }
    void RemoveAt(int index) { Edit().RemoveAt(index); }
    T TakeAt(int index) { return Edit().TakeAt(index); }
    template <class U>
    bool Remove(const U& item) {
        return Edit().Remove(item);
    }
    template <class Predicate>
    int RemoveAll(Predicate predicate) {
        return Edit().RemoveAll(predicate);
    }
    void Clear() { Edit().Clear(); }
    void clear() { Edit().clear(); }
    void resize(size_t count) { Edit().resize(count); }
    void assign(size_t count, const T& item) { Edit().assign(count, item); }

private:
    List<T> mItems;
};

} // namespace Host
