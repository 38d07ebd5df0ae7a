#pragma once

#include "resource/queue/QueuedLoad.h"

namespace RUDavado {

/// What the four load queues share: a wait list in priority order and a list of running loads, which it owns.
/// `Load` is a `QueuedLoad`. Stepping a load runs callbacks, which may change both lists. Main thread only.
template <class Load>
class LoadQueue {
public:
    /// The most loads that run at once.
    int MaxLoadingNum = 3;

    Ref<Load> GetLoading(const std::string& name) const { return Find(mLstLoading, name); }
    Ref<Load> GetWaiting(const std::string& name) const { return Find(mLstWaiting, name); }
    /// The unfinished load of that name, waiting or running.
    Ref<Load> GetLoadingInMan(const std::string& name) const {
        const Ref<Load> waiting = GetWaiting(name);
        return waiting ? waiting : GetLoading(name);
    }

    int GetDownLoadingCount() const { return mLstLoading.Count(); }
    int GetWaitingCount() const { return mLstWaiting.Count(); }
    Ref<Load> GetDownLoadingByIndex(int i) const { return mLstLoading.HasIndex(i) ? mLstLoading[i] : nullptr; }
    Ref<Load> GetWaitForLoaderByIndex(int i) const { return mLstWaiting.HasIndex(i) ? mLstWaiting[i] : nullptr; }

    /// Negative when `l` is the more urgent.
    static int SortLoaderByPriority(const Ref<Load>& l, const Ref<Load>& r) {
        return static_cast<int>(r->Priority()) - static_cast<int>(l->Priority());
    }
    /// Sorts the wait list when it is marked. Equal priorities stay in the order asked for.
    void SortLoader() {
        if (std::exchange(mSortDirty, false))
            std::ranges::stable_sort(mLstWaiting, [](auto& l, auto& r) { return SortLoaderByPriority(l, r) < 0; });
    }

    /// Drops every load without answering it.
    void Release() {
        mCachedLst.Clear();
        for (List<Ref<Load>>* loads : {&mLstWaiting, &mLstLoading}) {
            for (const Ref<Load>& load : std::exchange(*loads, {}))
                load->Release();
        }
    }

protected:
    bool HasFreeSlot() const { return mLstLoading.Count() < MaxLoadingNum; }

    /// A released load, or a new one.
    Ref<Load> TakeSpare() { return mCachedLst.empty() ? New<Load>() : mCachedLst.TakeAt(0); }

    void Enqueue(const Ref<Load>& load) {
        load->State = LoadState::Wait;
        mLstWaiting.Add(load);
        mSortDirty = true;
    }

    void StartFront() {
        const Ref<Load> load = mLstWaiting.TakeAt(0);
        mLstLoading.Add(load);
        load->BeginLoad();
        load->Update();
    }

    /// Releases a running load that has finished, and answers whether it did.
    bool RetireIfFinished(const Ref<Load>& load) {
        if (!load->CanDestroy() || !mLstLoading.Remove(load))
            return false;
        load->Release();
        mCachedLst.Add(load);
        return true;
    }

    /// Steps the running loads in order, up to the first that has finished.
    void StepUntilOneRetires() {
        for (int i = 0; i < mLstLoading.Count(); ++i) {
            const Ref<Load> load = mLstLoading[i];
            load->Update();
            if (RetireIfFinished(load))
                return;
        }
    }

    /// Offers the loads of that name to `withdraw` until it answers true, also one that is answering just now.
    template <class Withdraw>
    bool WithdrawFrom(const std::string& name, Withdraw withdraw) {
        const auto withdrawn = [&](const Ref<Load>& load) { return load->Name() == name && withdraw(*load); };
        return std::ranges::any_of(mLstWaiting, withdrawn) || std::ranges::any_of(mLstLoading, withdrawn);
    }

    List<Ref<Load>> mLstWaiting;
    List<Ref<Load>> mLstLoading;
    List<Ref<Load>> mCachedLst;
    bool mSortDirty = false;

private:
    static Ref<Load> Find(const List<Ref<Load>>& loads, const std::string& name) {
        const auto found = std::ranges::find_if(loads, [&](const Ref<Load>& load) { return load->IsLoading(name); });
        return found == loads.end() ? nullptr : *found;
    }
};

/// Whether a queue can look for the callback to withdraw. Logs an error when the name or the callback is empty.
bool IsValidWithdrawal(const std::string& name, const AssetCallback& func);

} // namespace RUDavado
