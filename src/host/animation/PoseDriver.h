#pragma once

#include "host/object/Component.h"
#include "host/object/LargePages.h"

#include <memory>

namespace Host {

class Rig;

/// A component that poses its object's tree in every frame while it is enabled: after the ticks, before the late
/// ticks. Disabling it freezes pose and time.
class UE_SCRIPT PoseDriver : public Component {
public:
    ~PoseDriver() override;

    /// Looks the animated objects up again, after some were added, moved or renamed.
    void Rebind();

    UE_HIDDEN static void AnimateAll();

    // What a frame reads of each of many drivers lies on a few large pages: see `LargePages`.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* driver, size_t bytes) { LargePages::Give(driver, bytes); }

protected:
    PoseDriver();

    void OnEnable() override;
    void OnDisable() override;
    /// Moves on by `seconds` of game time and writes the pose.
    virtual void Animate(float seconds) = 0;
    /// Asks the processor early for the memory that `Animate` reads, in steps from the driver's own objects outwards:
    /// each step reads only what an earlier one asked for. Changes nothing.
    UE_NO_HOOK virtual void Prefetch(int step) const;
    Rig& OwnRig();
    /// Whether the rig has read its tree, or the pass has asked for it, since the rig was made or looked its objects
    /// up again.
    bool TreeRead() const { return mTreeAsked; }
    /// After binding clips outside a mix: the pass need not ask for the tree.
    void NoteTreeRead() { NoteTreeAsked(true); }

private:
    /// Starts the walk over the tree of the driver in `slot` that its first mix will bind, and asks for what the
    /// starts of the next two read.
    UE_NO_HOOK static void PrefetchTreeAhead(size_t slot);
    UE_NO_HOOK void NoteTreeAsked(bool asked);

    std::unique_ptr<Rig> mRig;
    /// Its place among the running drivers.
    size_t mSlot = 0;
    /// Whether its tree has been asked for since the rig was made or looked its objects up again.
    bool mTreeAsked = false;
};

} // namespace Host
