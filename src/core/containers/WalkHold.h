#pragma once

// Lets the per-frame walks over an owner's list of counted objects go without a reference to each item. Main thread
// only.

#include "core/Prelude.h"

namespace RUDavado {

/// Holds what goes from a list during walks over it, until the outermost walk ends, so that an item whose call
/// removes it, or the items after it, lives on until the walk has left it. The owner reports every removal with
/// `Removed`; a walk lasts as long as its `Walk`.
template <class T>
class WalkHold {
public:
    class Walk {
    public:
        explicit Walk(WalkHold& hold) : mHold(hold) { ++hold.mWalks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            // Released after the list is empty, since a release may run a destructor that removes more.
            if (--mHold.mWalks == 0 && !mHold.mHeld.empty())
                std::exchange(mHold.mHeld, {});
        }

    private:
        WalkHold& mHold;
    };

    void Removed(const Ref<T>& item) {
        if (mWalks > 0 && item)
            mHeld.Add(item);
    }

private:
    int mWalks = 0;
    List<Ref<T>> mHeld;
};

} // namespace RUDavado
