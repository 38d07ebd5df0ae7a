// Box sweeps against Bullet's and against a map ten times the size, and paths against the bare Detour calls.

#include "Ratio.h"
#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisionTree.h"
#include "collision/geometry/OBB.h"
#include "collision/nav/NavMeshBaker.h"
#include "collision/nav/NavMeshFile.h"
#include "host/math/Random.h"
#include "host/math/Ray.h"

#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <deque>

using namespace RUDavado;

namespace {

constexpr int kSweepCount = 1024;
constexpr Vector3 kPlayerExtents(0.4f, 0.9f, 0.4f);

/// Turned boxes, one to 50 square metres, over 20 metres of height; and sweeps of a metre among them.
struct Boulders {
    explicit Boulders(int count) {
        RandomStream random(1);
        const float reach = std::sqrt(50.0f * count) / 2;
        const auto place = [&] {
            return Vector3(random.Range(-reach, reach), random.Range(0.0f, 20.0f), random.Range(-reach, reach));
        };
        for (int i = 0; i < count; ++i) {
            const Vector3 extents = Vector3::One() * 1.5f + random.InsideUnitSphere();
            OBB box;
            box.Build(AABB(-extents, extents));
            const auto hull = New<ConvexData>();
            hull->Import(box);
            hull->Transform(Matrix4x4::TRS(place(), random.Rotation(), Vector3::One()));
            collide->AddConvexHullData(hull);
        }
        collide->Transform();
        for (int i = 0; i < kSweepCount; ++i)
            sweeps.Add(Ray(place(), random.OnUnitSphere()));
    }

    Ref<UECollide> collide = New<UECollide>();
    List<Ray> sweeps;
};

template <int count>
const Boulders& MapOf() {
    static const Boulders boulders(count);
    return boulders;
}

template <int count>
void SweepBrushes(benchmark::State& state) {
    const Boulders& map = MapOf<count>();
    static const UECollisionTree tree(map.collide->LstBrush);
    BrushTraceInfo info;
    for (auto _ : state) {
        for (const Ray& sweep : map.sweeps) {
            info.Init(sweep.origin, sweep.direction, kPlayerExtents, ConvexData::CHFLAG_SKIP_MOVETRACE, false);
            benchmark::DoNotOptimize(tree.BrushTrace(info));
        }
    }
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

void SweepBullet(benchmark::State& state) {
    const Boulders& map = MapOf<2000>();
    std::deque<btConvexHullShape> shapes;
    std::deque<btCollisionObject> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (int i = 0; i < map.collide->GetConvexHullDataNum(); ++i) {
        const Ref<ConvexData> hull = map.collide->GetConvexData(i);
        btConvexHullShape& shape = shapes.emplace_back();
        for (int vertex = 0; vertex < hull->GetVertexNum(); ++vertex)
            shape.addPoint(ToBullet(hull->GetVertex(vertex)));
        objects.emplace_back().setCollisionShape(&shape);
        world.addCollisionObject(&objects.back());
    }
    broadphase.optimize();

    const btBoxShape player(ToBullet(kPlayerExtents));
    for (auto _ : state) {
        for (const Ray& sweep : map.sweeps) {
            const btTransform from(btMatrix3x3::getIdentity(), ToBullet(sweep.origin));
            const btTransform to(btMatrix3x3::getIdentity(), ToBullet(sweep.GetPoint(1)));
            btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
            world.convexSweepTest(&player, from, to, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
    }
}

constexpr Vector3 kPathStart(2, 0, 2);
constexpr Vector3 kPathEnd(97, 0, 77);

/// A hall of pillars.
const Bytes& NavFile() {
    static const Bytes file = [] {
        NavMeshBaker baker;
        baker.AddBox(AABB({0, -1, 0}, {100, 0, 80}));
        for (int x = 6; x < 95; x += 9) {
            for (int z = 6; z < 75; z += 7)
                baker.AddBox(AABB(Vector3(x, 0, z), Vector3(x + 2, 4, z + 2)));
        }
        return baker.Bake();
    }();
    return file;
}

void FindPath(benchmark::State& state) {
    UEDetourMan nav;
    nav.LoadNavMesh(NavFile());
    for (auto _ : state) {
        List<Vector3> path;
        if (nav.FindStraightPath(nullptr, kPathStart, kPathEnd, path) != 0)
            state.SkipWithError("no path");
    }
}

void FindPathBare(benchmark::State& state) {
    constexpr int kMost = 512;
    const std::unique_ptr<dtNavMesh> mesh = NavMeshFile::Read(NavFile());
    dtNavMeshQuery query;
    query.init(mesh.get(), UEDetourMan::MAX_NODE);
    const dtQueryFilter filter;
    const auto from = UEDetourMan::Vector3KelvoToDetour(kPathStart);
    const auto to = UEDetourMan::Vector3KelvoToDetour(kPathEnd);
    const auto extents = UEDetourMan::Vector3KelvoToDetour(UEDetourMan::DT_EXTEND);
    for (auto _ : state) {
        dtPolyRef first, last, corridor[kMost];
        float corners[kMost * 3];
        int corridorCount, cornerCount;
        query.findNearestPoly(from.data(), extents.data(), &filter, &first, nullptr);
        query.findNearestPoly(to.data(), extents.data(), &filter, &last, nullptr);
        query.findPath(first, last, from.data(), to.data(), &filter, corridor, &corridorCount, kMost);
        query.findStraightPath(from.data(), to.data(), corridor, corridorCount, corners, nullptr, nullptr, &cornerCount,
                               kMost);
        benchmark::DoNotOptimize(cornerCount);
    }
}

const Bench::Ratio boxTrace("box-trace", SweepBrushes<2000>, SweepBullet);
const Bench::Ratio traceGrowth("trace-growth", SweepBrushes<20000>, SweepBrushes<2000>);
const Bench::Ratio navPath("nav-path", FindPath, FindPathBare);

} // namespace
