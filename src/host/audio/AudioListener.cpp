/*
 * Holds the master volume and the enabled listeners in the order they were enabled. The last one
 * defines listener space; when it is disabled, the one enabled before it takes over.
 */
#include "host/audio/AudioListener.h"

#include "host/object/FrameLoop.h"
#include "host/object/Transform.h"

namespace Host {

namespace {

float gVolume = 1;
List<AudioListener*> gEnabled;

const FrameHook kReset(FramePhase::Shutdown, [] { gVolume = 1; });

} // namespace

float AudioListener::Volume() {
    return gVolume;
}

void AudioListener::Volume(float volume) {
    // Not-a-number fails the comparison and so becomes 0.
    gVolume = volume > 0 ? std::min(volume, 1.0f) : 0;
}

Handle<AudioListener> AudioListener::Current() {
    return gEnabled.empty() ? nullptr : gEnabled.back();
}

Vector3 AudioListener::ToListenerSpace(const Vector3& position) {
    if (gEnabled.empty())
        return position;
    const Transform& ears = gEnabled.back()->OwnTransform();
    return Quaternion::Inverse(ears.Rotation()) * (position - ears.Position());
}

void AudioListener::OnEnable() {
    gEnabled.Add(this);
}

void AudioListener::OnDisable() {
    gEnabled.Remove(this);
}

} // namespace Host
