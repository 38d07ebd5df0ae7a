/*
 * Keeps an event's delegates in a snapshot that is replaced, never edited: adding and removing
 * each build a new list from the delegates still alive and swap it in, so a firing that holds the
 * old snapshot is not disturbed.
 */
#include "host/object/Delegate.h"

namespace Host {

void EventBase::AddTarget(const DelegateBase& delegate) {
    if (!delegate)
        return;
    auto snapshot = New<Snapshot>();
    snapshot->delegates = Targets();
    snapshot->delegates.Add(delegate);
    mTargets = snapshot;
}

bool EventBase::RemoveTarget(const DelegateBase& delegate) {
    List<DelegateBase> delegates = Targets();
    for (int i = delegates.Count() - 1; i >= 0; --i) {
        if (delegates[i] != delegate)
            continue;
        delegates.RemoveAt(i);
        Ref<Snapshot> snapshot;
        // Removing the last one leaves a null snapshot, not an empty one: `Event` calls index
        // `Count() - 1` of any snapshot it finds, which would be -1.
        if (!delegates.empty()) {
            snapshot = New<Snapshot>();
            snapshot->delegates = std::move(delegates);
        }
        mTargets = snapshot;
        return true;
    }
    return false;
}

bool EventBase::ContainsTarget(const DelegateBase& delegate) const {
    return mTargets && mTargets->delegates.Contains(delegate);
}

int EventBase::Count() const {
    if (!mTargets)
        return 0;
    return static_cast<int>(std::ranges::count_if(mTargets->delegates, &DelegateBase::operator bool));
}

List<DelegateBase> EventBase::Targets() const {
    List<DelegateBase> alive;
    if (mTargets)
        std::ranges::copy_if(mTargets->delegates, std::back_inserter(alive), &DelegateBase::operator bool);
    return alive;
}

} // namespace Host
