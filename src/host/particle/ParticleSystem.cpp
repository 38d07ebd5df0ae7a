/*
 * Moves and emits the particles of the enabled systems once a frame, and turns them into
 * camera-dependent quads when geometry is asked for. A frame hook walks the running systems; each
 * first ages and moves its particles, then works out how many births are due and adds them.
 * Particles are kept in the world or in the emitter's space, as `worldSpace` says, and
 * `ParticlesToWorld` bridges the two for bounds and drawing. The lists that quads are built in are
 * shared, so they hold one system's quads at a time.
 */
#include "host/particle/ParticleSystem.h"

#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"

namespace Host {
namespace {

/// Whatever a template asks for.
constexpr int kMostParticles = 100000;
// Bounds the laps in `AdvanceEmission`: a step of at most 10 seconds crosses about 200 cycles,
// even when the duration is zero.
constexpr float kShortestCycleSeconds = 0.05f;

List<ParticleSystem*> gRunning;

void SimulateAll() {
    for (ParticleSystem* system : gRunning)
        system->Simulate(Time::Delta());
}

const FrameHook gSimulate(FramePhase::AfterLateUpdate, &SimulateAll);

/// Shared by all systems, so that building a mesh allocates nothing once they have grown.
struct QuadLists {
    List<Vector3> positions;
    List<Color> colors;
    List<Vector2> uvs;
    List<int> indices;
} gQuads;

} // namespace

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    gRunning.Add(this);
    mRandom = RandomStream(Random::Next());
    if (playOnEnable)
        Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    gRunning.Remove(this);
    // Without this the system would still count as emitting, and the next `Play` would skip its
    // fresh start.
    Stop(false);
    Clear(false);
}

List<Handle<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    return withChildren ? GetComponentsInChildren<ParticleSystem>(true) : List<Handle<ParticleSystem>>{this};
}

void ParticleSystem::Play(bool withChildren) {
    for (const Handle<ParticleSystem>& system : Family(withChildren)) {
        // One that is already emitting keeps its place in the cycle.
        if (std::exchange(system->mEmitting, true))
            continue;
        // A delay is a negative cycle time: with 2 seconds it starts at -2, and the rate counts
        // only from 0.
        system->mCycleTime = system->startDelay > 0 ? -system->startDelay : 0;
        system->mOwed = 0;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (const Handle<ParticleSystem>& system : Family(withChildren))
        system->mEmitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (const Handle<ParticleSystem>& system : Family(withChildren))
        system->mParticles.Clear();
}

void ParticleSystem::Simulate(float seconds) {
    constexpr float kLongestStepSeconds = 10;
    seconds = std::min(seconds * playbackSpeed, kLongestStepSeconds);
    // Also stops a NaN, which passes through the minimum above.
    if (!(seconds > 0))
        return;
    // Moving comes first, so that newborn particles stay at their place of birth, at age 0, until
    // the next step.
    Move(seconds);
    Emit(AdvanceEmission(seconds));
}

void ParticleSystem::Move(float seconds) {
    // Acceleration is given along the world's axes. In the emitter's space it is only rotated,
    // because the matrix to the world applies the scale later; in the world the scale must be
    // multiplied in here.
    const Vector3 pull =
        worldSpace ? acceleration * LengthScale() : OwnTransform().InverseTransformDirection(acceleration);
    // Exponential, so that drag does not depend on the frame rate: two half steps keep as much
    // speed as one whole step.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull * seconds) * kept;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    mParticles.RemoveAll([](const Particle& p) { return !(p.age < p.lifetime) || !p.position.IsFinite(); });
}

int ParticleSystem::AdvanceEmission(float seconds) {
    const float cycle = duration > kShortestCycleSeconds ? duration : kShortestCycleSeconds;
    double due = 0;
    while (mEmitting && seconds > 0) {
        const float from = mCycleTime;
        const bool endsCycle = from + seconds >= cycle;
        mCycleTime = endsCycle ? cycle : from + seconds;
        if (rate > 0 && mCycleTime > 0)
            due += rate * std::max(mCycleTime - std::max(from, 0.0f), 0.0f);
        for (const ParticleBurst& burst : bursts) {
            // The start counts and the end does not, so a burst on the border between two steps
            // fires once, in the later one.
            if (burst.time >= from && burst.time < mCycleTime)
                due += std::max(burst.count, 0);
        }
        if (!endsCycle)
            break;
        // The rest of the step goes to the next cycle: at 4.8 of 5 seconds, a step of 0.5 uses 0.2
        // and carries 0.3 over.
        seconds -= std::max(cycle - from, 0.0f);
        mCycleTime = 0;
        mEmitting = loop;
    }
    // Fractions of a birth are carried over: 2.75 due gives 2 now and leaves 0.75 owed. The limit
    // comes before the conversion, so the number fits an int.
    due = due < kMostParticles ? due + mOwed : kMostParticles;
    mOwed = static_cast<float>(due - std::floor(due));
    return static_cast<int>(due);
}

void ParticleSystem::Emit(int count) {
    // Births beyond the free room are dropped, not owed. The shape is prepared only when there is
    // room, which saves posing a skinned mesh for nothing.
    count = std::min(count, std::clamp(maxParticles, 0, kMostParticles) - mParticles.Count());
    if (count <= 0 || !mSampler.Prepare(shape))
        return;
    const Transform& transform = OwnTransform();
    const auto draw = [this](const ValueRange& range) {
        // A reversed range gives its minimum: from 3 to 1 is always 3.
        return mRandom.Range(range.min, std::max(range.min, range.max));
    };
    for (int i = 0; i < count; ++i) {
        auto [position, direction] = mSampler.Sample(shape, mRandom);
        if (worldSpace && !mSampler.InWorld()) {
            position = transform.TransformPoint(position);
            direction = transform.TransformVector(direction);
        } else if (!worldSpace && mSampler.InWorld()) {
            position = transform.InverseTransformPoint(position);
            direction = transform.InverseTransformDirection(direction);
        }
        mParticles.Add({position, direction * draw(speed), 0, draw(lifetime), draw(size), draw(rotation), draw(spin)});
    }
}

Matrix4x4 ParticleSystem::ParticlesToWorld() const {
    return worldSpace ? Matrix4x4::Identity() : OwnTransform().LocalToWorldMatrix();
}

float ParticleSystem::LengthScale() const {
    // Measured along the x axis alone, which stands for all three when the scale is uneven.
    return OwnTransform().TransformVector(Vector3::Right()).Magnitude();
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

Vector3 ParticleSystem::ParticlePosition(int index) const {
    return ParticlesToWorld().MultiplyPoint3x4(mParticles[index].position);
}

Bounds ParticleSystem::WorldBounds() const {
    if (mParticles.empty())
        return {OwnTransform().Position(), Vector3::Zero()};
    Vector3 min = mParticles[0].position;
    Vector3 max = min;
    float largest = 0;
    for (const Particle& particle : mParticles) {
        const Vector3 tail =
            facing == ParticleFacing::Stretched ? Vector3::Abs(particle.velocity * stretch) : Vector3();
        min = Vector3::Min(min, particle.position - tail);
        max = Vector3::Max(max, particle.position + tail);
        largest = std::max(largest, std::abs(SizeOf(particle)));
    }
    Bounds bounds = Bounds::FromMinMax(min, max).Transformed(ParticlesToWorld());
    // A quad may be turned any way, so its diagonal counts rather than its width.
    bounds.Expand(largest * LengthScale() * std::numbers::sqrt2_v<float>);
    return bounds;
}

std::pair<Vector3, Vector3> ParticleSystem::AxesOf(const Particle& particle, const Vector3& position,
                                                   const Vector3& velocity, float width,
                                                   const Viewpoint& viewpoint) const {
    Vector3 right = viewpoint.right;
    Vector3 up = viewpoint.up;
    if (facing == ParticleFacing::Stretched) {
        // Zero when the particle stands still or flies along the line of sight; it is then drawn
        // facing the viewpoint, like an ordinary one.
        const Vector3 across = Vector3::Cross(velocity.Normalized(), viewpoint.DirectionTo(position)).Normalized();
        // The caller multiplies by the width, hence the division. Width 0.5, speed 4 and stretch
        // 0.1 give a length of 0.5 + 0.4 = 0.9.
        if (across != Vector3::Zero() && width > 0)
            return {across, velocity.Normalized() + velocity * (stretch / width)};
    } else if (facing == ParticleFacing::Horizontal) {
        right = Vector3::Right();
        up = Vector3::Forward();
    } else if (facing == ParticleFacing::Upright) {
        right = right.WithY(0).Normalized();
        up = Vector3::Up();
    }
    const float cos = std::cos(particle.rotation * Math::DegToRad);
    const float sin = std::sin(particle.rotation * Math::DegToRad);
    return {right * cos - up * sin, up * cos + right * sin};
}

Geometry ParticleSystem::PrepareGeometry(const Viewpoint& viewpoint) {
    constexpr int kLargestSheet = 1024;
    if (mParticles.empty())
        return {};
    auto& [positions, colors, uvs, indices] = gQuads;
    positions.Clear();
    colors.Clear();
    uvs.Clear();
    indices.Clear();

    if (!mMesh)
        mMesh = New<Mesh>();
    // Two triangles a quad, the same for every count of quads: they are laid again only when the count changes.
    constexpr int kIndicesPerQuad = 6;
    const bool sameIndices =
        mMesh->SubMeshCount() == 1 && mMesh->GetIndices(0).Count() == mParticles.Count() * kIndicesPerQuad;

    const Matrix4x4 toWorld = ParticlesToWorld();
    const float scale = LengthScale();
    const int columns = std::clamp(sheetColumns, 1, kLargestSheet);
    const int rows = std::clamp(sheetRows, 1, kLargestSheet);
    for (const Particle& particle : mParticles) {
        const float life = particle.age / particle.lifetime;
        const float width = SizeOf(particle) * scale;
        const Vector3 center = toWorld.MultiplyPoint3x4(particle.position);
        const auto [right, up] = AxesOf(particle, center, toWorld.MultiplyVector(particle.velocity), width, viewpoint);
        const Color tint = color * colorOverLife.Evaluate(life);
        const int frame = std::clamp(Math::ToInt(life * columns * rows), 0, columns * rows - 1);
        // Must come before the corners are added, as the count of positions is this quad's first
        // corner: the second quad gets 4, 5, 6, 4, 6, 7.
        if (!sameIndices) {
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indices.Add(positions.Count() + corner);
        }
        for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            positions.Add(center + (right * (corner.x - 0.5f) + up * (corner.y - 0.5f)) * width);
            colors.Add(tint);
            // Frames run from the top row down, while v grows upwards: on a sheet of 4 columns and
            // 2 rows, frame 4 is the first of the lower row, with v from 0 to 0.5.
            uvs.Add({(frame % columns + corner.x) / columns, (rows - 1 - frame / columns + corner.y) / rows});
        }
    }

    mMesh->Positions(positions);
    mMesh->Colors(colors);
    mMesh->SetUvs(0, uvs);
    if (!sameIndices)
        mMesh->SetIndices(0, indices);
    return {mMesh.Get()};
}

} // namespace Host
