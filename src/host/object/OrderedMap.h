#pragma once

#include "host/object/List.h"

#include <initializer_list>
#include <list>
#include <unordered_map>

namespace Host {

/// A hash map that is walked in insertion order. Entries never move, so only removing one invalidates it.
/// Where a callback may change the map during a walk, walk over `Keys()` or `Values()`.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<const Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries)
            (*this)[key] = value;
    }
    OrderedMap(const OrderedMap& other) : mEntries(other.mEntries) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
            mIndex.emplace(it->first, it);
    }
    OrderedMap(OrderedMap&&) = default;
    OrderedMap& operator=(OrderedMap other) {
        mEntries.swap(other.mEntries);
        mIndex.swap(other.mIndex);
        return *this;
    }

    int Count() const { return static_cast<int>(mEntries.size()); }
    bool empty() const { return mEntries.empty(); }
    bool Contains(const Key& key) const { return mIndex.contains(key); }

    /// The value under `key`, or null.
    Value* Find(const Key& key) {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : &found->second->second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    /// A copy of the value under `key`, or `fallback`.
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }
    /// Throws when the key is missing.
    Value& At(const Key& key) {
        Value* value = Find(key);
        if (!value)
            ThrowMissingKey();
        return *value;
    }
    const Value& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    /// Appends a default value when the key is missing.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value());
    }
    /// Answers false, and changes nothing, when the key is there already.
    bool TryAdd(const Key& key, Value value) {
        if (Contains(key))
            return false;
        Append(key, std::move(value));
        return true;
    }

    // Removed values are destroyed only after the map is whole again, since their destructors may use it.
    bool Remove(const Key& key) {
        const auto found = mIndex.find(key);
        if (found == mIndex.end())
            return false;
        std::list<Entry> removed;
        removed.splice(removed.end(), mEntries, found->second);
        mIndex.erase(found);
        return true;
    }
    void Clear() {
        std::list<Entry> removed;
        removed.swap(mEntries);
        mIndex.clear();
    }

    List<Key> Keys() const {
        List<Key> keys;
        keys.reserve(mEntries.size());
        for (const Entry& entry : mEntries)
            keys.push_back(entry.first);
        return keys;
    }
    List<Value> Values() const {
        List<Value> values;
        values.reserve(mEntries.size());
        for (const Entry& entry : mEntries)
            values.push_back(entry.second);
        return values;
    }

    auto begin() { return mEntries.begin(); }
    auto end() { return mEntries.end(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    Value& Append(const Key& key, Value value) {
        mEntries.emplace_back(key, std::move(value));
        mIndex.emplace(key, std::prev(mEntries.end()));
        return mEntries.back().second;
    }

    std::list<Entry> mEntries;
    std::unordered_map<Key, typename std::list<Entry>::iterator> mIndex;
};

} // namespace Host
