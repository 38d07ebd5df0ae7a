#pragma once

// Behaviours with which levels and templates set up their lighting. Main thread only.

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Publishes its colours as the level's light in every frame, and its forward axis as the sun's whenever it turns.
class UEDirectionalLight : public Behaviour {
public:
    UE_SAVED Color DiffuseColor = Color::White();
    UE_SAVED Color DiffuseBackColor = Color::Gray();
    UE_SAVED float DiffuseFactor = 1;

protected:
    void Update() override;

private:
    /// The rotation published last; at first no rotation at all.
    Quaternion mQuaternion{0, 0, 0, 0};
};

/// Gives its hierarchy the light maps of a twin, `frome`, that was there when they were baked.
class DuplicateLightmap : public Behaviour {
public:
    UE_SAVED Handle<Transform> frome;

    /// Goes down only as far as the two have the same number of children.
    static void copy(const Handle<Transform>& source, const Handle<Transform>& target);

protected:
    void Awake() override;
};

/// An editing aid that levels may still carry. It does nothing in the client.
class UESyncSceneView : public Behaviour {};

} // namespace RUDavado
