#pragma once

#include "core/Prelude.h"

#include <deque>

namespace RUDavado {

/// Released planes, faces, hulls and the like, handed out again oldest first, so that reloading a map allocates
/// little. Unbounded. Main thread only.
template <class T>
class RecyclePool {
public:
    int Count() const { return static_cast<int>(mItems.size()); }

    Ref<T> Take() {
        if (mItems.empty())
            return New<T>();
        const Ref<T> item = std::move(mItems.front());
        mItems.pop_front();
        return item;
    }

    /// Resets the item and keeps it. The caller must be its only user.
    void Release(const Ref<T>& item) {
        item->Reset();
        mItems.push_back(item);
    }

    /// Releases every item and empties the list.
    void ReleaseAll(List<Ref<T>>& items) {
        for (const Ref<T>& item : items)
            Release(item);
        items.Clear();
    }

private:
    std::deque<Ref<T>> mItems;
};

} // namespace RUDavado
