#pragma once

#include "host/math/Color.h"
#include "host/object/Component.h"
#include "host/object/Watched.h"

namespace Host {

class Material;
class Texture;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The fog, ambient light, sky and light maps of a level.
struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE Environment {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::Gray();
    /// Linear fog, in metres ahead of the camera.
    float fogStart = 0;
    float fogEnd = 300;
    /// Exponential fog, per metre.
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f};
    /// May be null.
    Ref<Material> sky;
    /// Cameras keep what they worked out of it for a view that stands, and know of its changes by their count.
    Watched<List<Ref<Texture>>> lightMaps;

    /// The one in force, free to change. It goes back to the defaults when the last level is unloaded. Main thread.
    static Environment current;
};

/// Carries a level's environment, and puts it in force when it wakes.
class UE_SCRIPT LevelEnvironment : public Component {
public:
    UE_SAVED Environment environment;

protected:
    void Awake() override { Environment::current = environment; }
};

} // namespace Host
