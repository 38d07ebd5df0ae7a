#pragma once

// The two kinds of cache behind `UEMonoHelperUtil`. They only keep objects: resetting is the caller's job.
// Main thread only.

#include "core/Prelude.h"

#include <deque>

namespace RUDavado {

/// Objects waiting for reuse, handed out oldest first.
template <class T>
class FreeList {
public:
    FreeList() = default;
    /// `cap` is read at every `Keep`, so it must outlive the list.
    explicit FreeList(const int& cap) : mCap(&cap) {}
    explicit FreeList(int&& cap) = delete;

    int Count() const { return static_cast<int>(mItems.size()); }
    List<Ref<T>> Items() const { return {mItems.begin(), mItems.end()}; }

    /// The oldest object that `matches` accepts, or null.
    template <class Predicate>
    Ref<T> TakeFirst(Predicate matches) {
        const auto found = std::find_if(mItems.begin(), mItems.end(), matches);
        if (found == mItems.end())
            return nullptr;
        const Ref<T> item = *found;
        mItems.erase(found);
        return item;
    }
    /// The oldest object, or null.
    Ref<T> Take() {
        return TakeFirst([](const Ref<T>&) { return true; });
    }
    Ref<T> TakeOrNew() { return mItems.empty() ? New<T>() : Take(); }

    /// Drops the object when the list is full. One given back twice is kept once, so it never gets two users.
    void Keep(const Ref<T>& item) {
        if ((!mCap || Count() < *mCap) && std::find(mItems.begin(), mItems.end(), item) == mItems.end())
            mItems.push_back(item);
    }

    /// The objects are released only after the list is empty, since their destructors may give others back.
    void Clear() { std::exchange(mItems, {}); }

private:
    std::deque<Ref<T>> mItems;
    const int* mCap = nullptr;
};

/// One `FreeList` for each subtype key, made when the first object of that key is kept.
template <class Key, class T>
class KeyedFreeList {
public:
    const OrderedMap<Key, FreeList<T>>& Lists() const { return mLists; }

    /// The oldest object of that key, or null.
    Ref<T> Take(Key key) {
        FreeList<T>* list = mLists.Find(key);
        return list ? list->Take() : nullptr;
    }
    /// On a miss, whatever `create(key)` answers.
    template <class Factory>
    Ref<T> TakeOr(Key key, Factory create) {
        if (Ref<T> item = Take(key))
            return item;
        return create(key);
    }
    void Keep(Key key, const Ref<T>& item) { mLists[key].Keep(item); }
    void Clear() { mLists.Clear(); }

private:
    OrderedMap<Key, FreeList<T>> mLists;
};

} // namespace RUDavado
