#pragma once

#include "host/math/Color.h"
#include "host/math/Curve.h"
#include "host/math/Gradient.h"
#include "host/particle/EmitterShape.h"
#include "host/render/Renderer.h"

namespace Host {

/// Each particle draws its own value between the two.
struct UE_SCRIPT UE_RECORD ValueRange {
    float min = 0;
    float max = 0;
};

struct UE_SCRIPT UE_RECORD ParticleBurst {
    /// Seconds into each cycle.
    float time = 0;
    int count = 0;
};

enum class ParticleFacing {
    Camera,
    /// Turned to the camera, and drawn out along the velocity.
    Stretched,
    /// Flat on the ground.
    Horizontal,
    /// Turned to the camera about the vertical only.
    Upright
};

/// Emits, moves and draws textured quads; it is its own renderer. Activating it restarts it, and deactivating drops
/// its particles. Lengths follow the object's scale. Main thread only.
class UE_SCRIPT ParticleSystem : public Renderer {
public:
    /// Seconds of one cycle of emission.
    UE_SAVED float duration = 1;
    UE_SAVED bool loop = true;
    UE_SAVED float startDelay = 0;
    UE_SAVED bool playOnEnable = true;
    /// How fast its time runs against game time.
    UE_SAVED float playbackSpeed = 1;
    /// Particles stay behind when the object moves. Otherwise they move with it.
    UE_SAVED bool worldSpace = false;
    UE_SAVED int maxParticles = 1000;

    /// Particles a second.
    UE_SAVED float rate = 10;
    UE_SAVED List<ParticleBurst> bursts;
    UE_SAVED EmitterShape shape;

    UE_SAVED ValueRange lifetime{1, 1};
    UE_SAVED ValueRange speed{1, 1};
    UE_SAVED ValueRange size{1, 1};
    /// Degrees, and degrees a second.
    UE_SAVED ValueRange rotation;
    UE_SAVED ValueRange spin;
    UE_SAVED Color color = Color::White();
    /// In the world, in metres a second squared.
    UE_SAVED Vector3 acceleration;
    /// The share of its speed that a particle loses in a second, compounded.
    UE_SAVED float drag = 0;
    // Factors over a particle's life, from 0 to 1. Empty ones change nothing.
    UE_SAVED Gradient colorOverLife;
    UE_SAVED Curve sizeOverLife;

    UE_SAVED ParticleFacing facing = ParticleFacing::Camera;
    /// How many seconds of travel a stretched particle is longer than wide.
    UE_SAVED float stretch = 0.1f;
    /// The texture is a grid of frames, shown over a particle's life row by row from the top.
    UE_SAVED int sheetColumns = 1;
    UE_SAVED int sheetRows = 1;

    /// Begins a cycle unless it is emitting. `withChildren` includes the systems below it.
    void Play(bool withChildren = true);
    /// Ends the emission; the particles live out their lives.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    UE_PROPERTY bool IsEmitting() const { return mEmitting; }
    /// Emitting, or with particles left.
    UE_PROPERTY bool IsAlive() const { return mEmitting || !mParticles.empty(); }
    UE_PROPERTY int ParticleCount() const { return mParticles.Count(); }
    /// In the world. Particles are in the order born.
    Vector3 ParticlePosition(int index) const;

    /// The frame loop's call.
    UE_HIDDEN void Simulate(float seconds);
    UE_HIDDEN Bounds WorldBounds() const override;
    UE_HIDDEN Geometry PrepareGeometry(const Viewpoint& viewpoint) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
    };

    List<Handle<ParticleSystem>> Family(bool withChildren);
    void Move(float seconds);
    /// How many particles fall due in the next `seconds`.
    int AdvanceEmission(float seconds);
    Matrix4x4 ParticlesToWorld() const;
    float LengthScale() const;
    float SizeOf(const Particle& particle) const;
    /// The unit vectors of a particle's width and height, the second lengthened when stretched.
    std::pair<Vector3, Vector3> AxesOf(const Particle& particle, const Vector3& position, const Vector3& velocity,
                                       float width, const Viewpoint& viewpoint) const;

    List<Particle> mParticles;
    ShapeSampler mSampler;
    RandomStream mRandom;
    bool mEmitting = false;
    /// Seconds into the cycle; negative during the start delay.
    float mCycleTime = 0;
    /// The fraction of a particle that the rate has built up.
    float mOwed = 0;
    Ref<Mesh> mMesh;
};

} // namespace Host
