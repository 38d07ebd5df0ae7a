/*
 * Holds waiting callbacks and answers them from the front until none is left, so one added during
 * an answer is still served in the same run.
 */
#include "resource/AssetCallbackList.h"

#include "core/UELogMan.h"

namespace RUDavado {

void AssetCallbackList::Add(const AssetCallback& callback) {
    mItems.Add(callback);
}

void AssetCallbackList::AddOnce(const AssetCallback& callback) {
    if (callback && !mItems.Contains(callback))
        mItems.Add(callback);
}

bool AssetCallbackList::Remove(const AssetCallback& callback) {
    return callback && mItems.Remove(callback);
}

void AssetCallbackList::Clear() {
    mItems.Clear();
}

void AssetCallbackList::Answer(const std::string& emptyError, const std::function<void(const AssetCallback&)>& answer) {
    // An answer may drop the last other reference to this list.
    const Ref<AssetCallbackList> keep = this;
    while (!mItems.empty()) {
        const AssetCallback callback = mItems.TakeAt(0);
        try {
            // A callback that has a target but tests false is passed over without a log.
            if (callback)
                answer(callback);
            else if (!callback.Target())
                UELogMan::LogError(emptyError);
        } catch (const std::exception& error) {
            UELogMan::LogException(error);
        }
    }
}

} // namespace RUDavado
