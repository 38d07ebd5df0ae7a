#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

/// The callbacks that wait for one asset, in the order added. Main thread only.
class AssetCallbackList : public Object {
public:
    const List<AssetCallback>& Items() const { return mItems; }
    /// Keeps duplicates and empty callbacks.
    void Add(const AssetCallback& callback);
    /// Ignores an empty callback, and one that is listed.
    void AddOnce(const AssetCallback& callback);
    /// Removes the first equal callback, and answers whether there was one.
    bool Remove(const AssetCallback& callback);
    void Clear();

    /// Empties the list, running `answer` for each callback whose owner still lives. Each leaves the list just before
    /// its turn, so an earlier one can still withdraw it. An empty callback logs `emptyError`. What one answer throws
    /// is logged, and does not cost the others theirs.
    void Answer(const std::string& emptyError, const std::function<void(const AssetCallback&)>& answer);

private:
    List<AssetCallback> mItems;
};

} // namespace RUDavado
