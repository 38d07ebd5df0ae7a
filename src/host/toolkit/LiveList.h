#pragma once

#include "host/object/Log.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Host {

/// The enabled instances of one kind of component, in the order they were enabled. An instance adds itself when it is
/// enabled and removes itself when it is disabled, also in the middle of a walk. Main thread only.
template <class T>
class LiveList {
public:
    /// The one list of `T`. It is never freed, so that components may still leave it while the process ends.
    static LiveList& Instance() {
        static LiveList* const list = new LiveList;
        return *list;
    }

    void Add(T* item) {
        if (mSlots.try_emplace(item, mItems.size()).second)
            mItems.push_back(item);
    }

    void Remove(T* item) {
        const auto found = mSlots.find(item);
        if (found == mSlots.end())
            return;
        mItems[found->second] = nullptr;
        mSlots.erase(found);
        CloseGaps();
    }

    int Count() const { return static_cast<int>(mSlots.size()); }

    /// Visits those that are in the list when the walk begins and still are when their turn comes.
    template <class Visit>
    void ForEach(Visit&& visit) {
        CloseGaps();
        const Walk walk(mWalks);
        for (size_t i = 0, count = mItems.size(); i < count; ++i) {
            if (T* item = mItems[i])
                visit(*item);
        }
    }

    /// As `ForEach`, but what one step throws is logged and the others still run.
    template <class Visit>
    void Step(std::string_view what, Visit&& visit) {
        ForEach([&](T& item) { Log::Guard(what, [&] { visit(item); }); });
    }

    T* First() const {
        for (T* item : mItems) {
            if (item)
                return item;
        }
        return nullptr;
    }

private:
    static constexpr size_t kSpareSlots = 16;

    struct Walk {
        explicit Walk(int& walks) : count(++walks) {}
        ~Walk() { --count; }
        int& count;
    };

    void CloseGaps() {
        if (mWalks > 0 || mItems.size() <= 2 * mSlots.size() + kSpareSlots)
            return;
        std::erase(mItems, nullptr);
        for (size_t i = 0; i < mItems.size(); ++i)
            mSlots[mItems[i]] = i;
    }

    std::vector<T*> mItems;
    std::unordered_map<const T*, size_t> mSlots;
    int mWalks = 0;
};

} // namespace Host
