#include "host/animation/PoseDriver.h"

#include "host/animation/Rig.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Time.h"

namespace Host {

namespace {

/// In the order enabled. One that stops leaves a null until the next pass.
std::vector<PoseDriver*> gRunning;

const FrameHook kAnimate(FramePhase::Animation, &PoseDriver::AnimateAll);

/// With many characters their objects are not in the caches, and each driver follows a chain of them. The drivers
/// next in turn take the steps of `Prefetch` while this one works, the furthest ahead the first step; the bones of the
/// next one are asked for during this one's mix.
constexpr int kPrefetchSteps = 3;
constexpr int kLine = 64;
constexpr int kDriverLines = 3;
/// A rig's first mix binds its clips, which walks its tree: a chain of objects that no earlier frame has read. That
/// walk is asked for this many drivers ahead, so that the trees of several take turns and their requests overlap; it
/// starts from the rig, which is asked for one driver earlier, and that from the driver, one earlier still.
constexpr size_t kTreeWalkAhead = 12;
/// How many of the running drivers have not had their trees asked for: once none is left, as in every frame after
/// the first, the pass reads nothing for that walk.
size_t gTreesToAsk = 0;

} // namespace

PoseDriver::PoseDriver() = default;
PoseDriver::~PoseDriver() = default;

void PoseDriver::Rebind() {
    OwnRig().Rebind();
    NoteTreeAsked(false);
}

void PoseDriver::AnimateAll() {
    if (std::erase(gRunning, nullptr) > 0) {
        for (size_t slot = 0; slot < gRunning.size(); ++slot)
            gRunning[slot]->mSlot = slot;
    }
    // The first few are asked for before the pass begins, so that every tree is, and the count can reach zero.
    for (size_t slot = 0; gTreesToAsk > 0 && slot < kTreeWalkAhead; ++slot)
        PrefetchTreeAhead(slot);
    for (size_t slot = 0; slot < gRunning.size(); ++slot) {
        if (gTreesToAsk > 0)
            PrefetchTreeAhead(slot + kTreeWalkAhead);
        const PoseDriver* next = slot + 1 < gRunning.size() ? gRunning[slot + 1] : nullptr;
        Rig::PrefetchWhileMixing(next ? next->mRig.get() : nullptr);
        for (int step = 0; step <= kPrefetchSteps; ++step) {
            // A driver that stopped during this pass leaves a null; its memory stays until the frame ends.
            const size_t ahead = slot + kPrefetchSteps + 1 - step;
            if (const PoseDriver* later = ahead < gRunning.size() ? gRunning[ahead] : nullptr) {
                if (step == 0) {
                    for (int line = 0; line < kDriverLines; ++line)
                        __builtin_prefetch(reinterpret_cast<const char*>(later) + line * kLine);
                } else {
                    later->Prefetch(step);
                }
            }
        }
        if (PoseDriver* driver = gRunning[slot])
            Log::Guard("Animation", [driver] { driver->Animate(Time::Delta()); });
        Rig::EndPrefetchWhileMixing();
    }
    Rig::EndTreePrefetches();
}

void PoseDriver::PrefetchTreeAhead(size_t slot) {
    if (slot + 2 < gRunning.size() && gRunning[slot + 2])
        __builtin_prefetch(&gRunning[slot + 2]->mRig);
    if (const PoseDriver* driver = slot + 1 < gRunning.size() ? gRunning[slot + 1] : nullptr) {
        if (!driver->mTreeAsked)
            Rig::PrefetchObject(driver->mRig.get());
    }
    if (PoseDriver* driver = slot < gRunning.size() ? gRunning[slot] : nullptr) {
        if (!driver->mTreeAsked && driver->mRig) {
            driver->NoteTreeAsked(true);
            Rig::PrefetchTreeDuringMixes(*driver->mRig);
        }
    }
}

void PoseDriver::Prefetch(int step) const {
    if (step == 1)
        Rig::PrefetchObject(mRig.get());
    else if (step == 2 && mRig)
        mRig->PrefetchListsDuringMix();
}

void PoseDriver::OnEnable() {
    // Made now, so that the pass can ask for what its first mix binds.
    OwnRig();
    mSlot = gRunning.size();
    gRunning.push_back(this);
    if (!mTreeAsked)
        ++gTreesToAsk;
}

void PoseDriver::OnDisable() {
    gRunning[mSlot] = nullptr;
    if (!mTreeAsked)
        --gTreesToAsk;
}

void PoseDriver::NoteTreeAsked(bool asked) {
    if (asked == mTreeAsked)
        return;
    mTreeAsked = asked;
    // Only the running ones count.
    if (mSlot < gRunning.size() && gRunning[mSlot] == this) {
        if (asked)
            --gTreesToAsk;
        else
            ++gTreesToAsk;
    }
}

Rig& PoseDriver::OwnRig() {
    if (!mRig)
        mRig = std::make_unique<Rig>(OwnTransform());
    return *mRig;
}

} // namespace Host
