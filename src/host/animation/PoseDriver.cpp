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

} // namespace

PoseDriver::PoseDriver() = default;
PoseDriver::~PoseDriver() = default;

void PoseDriver::Rebind() {
    OwnRig().Rebind();
}

void PoseDriver::AnimateAll() {
    if (std::erase(gRunning, nullptr) > 0) {
        for (size_t slot = 0; slot < gRunning.size(); ++slot)
            gRunning[slot]->mSlot = slot;
    }
    for (size_t slot = 0; slot < gRunning.size(); ++slot) {
        if (PoseDriver* driver = gRunning[slot])
            Log::Guard("Animation", [driver] { driver->Animate(Time::Delta()); });
    }
}

void PoseDriver::OnEnable() {
    mSlot = gRunning.size();
    gRunning.push_back(this);
}

void PoseDriver::OnDisable() {
    gRunning[mSlot] = nullptr;
}

Rig& PoseDriver::OwnRig() {
    if (!mRig)
        mRig = std::make_unique<Rig>(OwnTransform());
    return *mRig;
}

} // namespace Host
