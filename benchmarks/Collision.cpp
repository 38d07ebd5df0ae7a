// Box sweeps against Bullet's and against a map ten times the size, and paths against the bare Detour calls. Before
// box sweeps are timed against Bullet's, both sides are checked against the exact answer, and only the sweeps on which
// both are right are timed.

#include "Ratio.h"
#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/CDBrush.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisionTree.h"
#include "collision/geometry/OBB.h"
#include "collision/geometry/UECollisionUtil.h"
#include "collision/nav/NavMeshBaker.h"
#include "collision/nav/NavMeshFile.h"
#include "host/math/Random.h"
#include "host/math/Ray.h"

#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <deque>
#include <fmt/format.h>
#include <optional>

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

/// What a tree holds, and what a sweep reaches in it on average: the nodes whose box meets the sweep's bound, the
/// leaves among them, the brush boxes that those leaves list, and the brushes whose box meets the bound.
struct TreeCensus {
    int64_t nodes = 0, listings = 0;
    double visits = 0, leaves = 0, boxes = 0, brushes = 0;
    /// Of the leaves that hold brushes: along x, and along y.
    std::vector<float> widths, heights;

    void Count(const UECollisioinTreeNode& node) {
        ++nodes;
        listings += node.LstCDBrush.Count();
        if (!node.LstCDBrush.empty()) {
            widths.push_back(2 * node.AABB.Extents().x);
            heights.push_back(2 * node.AABB.Extents().y);
        }
        for (const Ref<UECollisioinTreeNode>& child : node.Children) {
            if (child)
                Count(*child);
        }
    }

    void Visit(const UECollisioinTreeNode& node, const AABB& bound) {
        if (!UECollisionUtil::AABBAABBOverlap(node.AABB, bound))
            return;
        ++visits;
        if (node.IsLeaf()) {
            ++leaves;
            boxes += node.LstCDBrush.Count();
            for (const Ref<CDBrush>& brush : node.LstCDBrush)
                brushes += UECollisionUtil::AABBAABBOverlap(brush->BoundAABB, bound);
        }
        for (const Ref<UECollisioinTreeNode>& child : node.Children) {
            if (child)
                Visit(*child, bound);
        }
    }
};

/// The tree over a map's brushes, built once; what it holds is told as it is built.
template <int count>
const UECollisionTree& TreeOf() {
    const Boulders& map = MapOf<count>();
    static const UECollisionTree tree(map.collide->LstBrush);
    static const bool told = [&] {
        TreeCensus census;
        census.Count(*tree.Root());
        BrushTraceInfo info;
        for (const Ray& sweep : map.sweeps) {
            info.Init(sweep.origin, sweep.direction, kPlayerExtents, ConvexData::CHFLAG_SKIP_MOVETRACE, false);
            census.Visit(*tree.Root(), info.Bound);
        }
        const double sweeps = map.sweeps.Count();
        const auto median = [](std::vector<float>& values) {
            std::ranges::nth_element(values, values.begin() + values.size() / 2);
            return values[values.size() / 2];
        };
        fmt::print("tree of {} brushes: nodes {}, listed boxes {}, a leaf {:.2f} wide and {:.2f} high (medians); a "
                   "sweep meets nodes {:.1f}, leaves {:.1f}, listed boxes {:.1f}, brushes {:.1f}\n",
                   map.collide->LstBrush.Count(), census.nodes, census.listings, median(census.widths),
                   median(census.heights), census.visits / sweeps, census.leaves / sweeps, census.boxes / sweeps,
                   census.brushes / sweeps);
        std::fflush(stdout);
        return true;
    }();
    static_cast<void>(told);
    return tree;
}

/// Where a sweep first touches something, as a part of its movement; none for a miss.
using Contact = std::optional<double>;

Contact TraceOurs(const UECollisionTree& tree, BrushTraceInfo& info, const Ray& sweep) {
    info.Init(sweep.origin, sweep.direction, kPlayerExtents, ConvexData::CHFLAG_SKIP_MOVETRACE, false);
    return tree.BrushTrace(info) ? Contact(info.Fraction) : std::nullopt;
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// Bullet's world over the same hulls, and its sweep of the same box.
class BulletWorld {
public:
    explicit BulletWorld(const Boulders& map) {
        for (int i = 0; i < map.collide->GetConvexHullDataNum(); ++i) {
            const Ref<ConvexData> hull = map.collide->GetConvexData(i);
            btConvexHullShape& shape = mShapes.emplace_back();
            for (int vertex = 0; vertex < hull->GetVertexNum(); ++vertex)
                shape.addPoint(ToBullet(hull->GetVertex(vertex)));
            mObjects.emplace_back().setCollisionShape(&shape);
            mWorld.addCollisionObject(&mObjects.back());
        }
        mBroadphase.optimize();
    }

    Contact Trace(const Ray& sweep) const {
        const btTransform from(btMatrix3x3::getIdentity(), ToBullet(sweep.origin));
        const btTransform to(btMatrix3x3::getIdentity(), ToBullet(sweep.GetPoint(1)));
        btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
        mWorld.convexSweepTest(&mPlayer, from, to, hit);
        return hit.hasHit() ? Contact(hit.m_closestHitFraction) : std::nullopt;
    }

private:
    std::deque<btConvexHullShape> mShapes;
    std::deque<btCollisionObject> mObjects;
    btDefaultCollisionConfiguration mConfiguration;
    btCollisionDispatcher mDispatcher{&mConfiguration};
    btDbvtBroadphase mBroadphase;
    mutable btCollisionWorld mWorld{&mDispatcher, &mBroadphase, &mConfiguration};
    const btBoxShape mPlayer{ToBullet(kPlayerExtents)};
};

struct Exact3 {
    double x, y, z;

    Exact3(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Exact3(double x, double y, double z) : x(x), y(y), z(z) {}
    Exact3 operator-(const Exact3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double Dot(const Exact3& o) const { return x * o.x + y * o.y + z * o.z; }
    Exact3 Cross(const Exact3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
};

/// The exact first contact of an upright box swept against a convex hull. The two overlap at a time of the movement
/// when no axis separates them, and for two convex solids the axes to try are the face normals of each and the cross
/// products of an edge of each. Along each axis the times of overlap are one interval, so their common part is all the
/// times of overlap, and its start is the contact.
Contact ExactContact(const ConvexData& hull, const Ray& sweep, const Vector3& extents) {
    std::vector<Exact3> axes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int f = 0; f < hull.GetFaceNum(); ++f) {
        const CovFace& face = *hull.GetFace(f);
        axes.emplace_back(face.Normal());
        for (int i = 0; i < face.GetEdgeNum(); ++i) {
            const Exact3 edge = Exact3(hull.GetVertex(face.GetNextVID(i))) - Exact3(hull.GetVertex(face.GetVID(i)));
            for (const Exact3& side : {Exact3(1, 0, 0), Exact3(0, 1, 0), Exact3(0, 0, 1)}) {
                const Exact3 axis = side.Cross(edge);
                if (axis.Dot(axis) > 1e-12)
                    axes.push_back(axis);
            }
        }
    }
    double first = 0, last = 1;
    for (const Exact3& axis : axes) {
        double low = INFINITY, high = -INFINITY;
        for (int v = 0; v < hull.GetVertexNum(); ++v) {
            const double at = axis.Dot(hull.GetVertex(v));
            low = std::min(low, at);
            high = std::max(high, at);
        }
        const double reach = std::abs(axis.x) * extents.x + std::abs(axis.y) * extents.y + std::abs(axis.z) * extents.z;
        const double from = axis.Dot(sweep.origin), speed = axis.Dot(sweep.direction);
        // The box's projection is [from + speed t - reach, from + speed t + reach].
        if (speed == 0) {
            if (from - reach > high || from + reach < low)
                return std::nullopt;
            continue;
        }
        double enter = (low - reach - from) / speed, leave = (high + reach - from) / speed;
        if (enter > leave)
            std::swap(enter, leave);
        first = std::max(first, enter);
        last = std::min(last, leave);
        if (first > last)
            return std::nullopt;
    }
    return first;
}

Contact ExactTrace(const Boulders& map, const Ray& sweep) {
    Contact nearest;
    const AABB reach(Vector3::Min(sweep.origin, sweep.GetPoint(1)) - kPlayerExtents - Vector3::One() * 0.01f,
                     Vector3::Max(sweep.origin, sweep.GetPoint(1)) + kPlayerExtents + Vector3::One() * 0.01f);
    for (int i = 0; i < map.collide->GetConvexHullDataNum(); ++i) {
        const Ref<ConvexData> hull = map.collide->GetConvexData(i);
        if (!UECollisionUtil::AABBAABBOverlap(hull->GetAABB(), reach))
            continue;
        if (const Contact contact = ExactContact(*hull, sweep, kPlayerExtents);
            contact && (!nearest || *contact < *nearest))
            nearest = contact;
    }
    return nearest;
}

/// Within a tenth of a millimetre of the exact distance; sweeps are a metre long.
bool IsRight(const Contact& answer, const Contact& exact) {
    constexpr double kTolerance = 1e-4;
    return answer.has_value() == exact.has_value() && (!answer || std::abs(*answer - *exact) <= kTolerance);
}

/// The sweeps of the smaller map on which both sides give the exact answer. Told once, as it is found.
const List<Ray>& SweepsBothGetRight() {
    static const List<Ray> sweeps = [] {
        const Boulders& map = MapOf<2000>();
        const BulletWorld bullet(map);
        BrushTraceInfo info;
        List<Ray> right;
        int oursRight = 0, bulletRight = 0, hits = 0;
        for (const Ray& sweep : map.sweeps) {
            const Contact exact = ExactTrace(map, sweep);
            const bool ours = IsRight(TraceOurs(TreeOf<2000>(), info, sweep), exact);
            const bool theirs = IsRight(bullet.Trace(sweep), exact);
            hits += exact.has_value();
            oursRight += ours;
            bulletRight += theirs;
            if (ours && theirs)
                right.Add(sweep);
        }
        fmt::print("box-trace sweeps {}, of which hits {}; right within 1e-4: ours {}, Bullet's {}, both {}\n",
                   map.sweeps.Count(), hits, oursRight, bulletRight, right.Count());
        std::fflush(stdout);
        return right;
    }();
    return sweeps;
}

template <int count>
void SweepBrushes(benchmark::State& state) {
    const Boulders& map = MapOf<count>();
    const UECollisionTree& tree = TreeOf<count>();
    BrushTraceInfo info;
    for (auto _ : state) {
        for (const Ray& sweep : map.sweeps)
            benchmark::DoNotOptimize(TraceOurs(tree, info, sweep));
    }
}

void SweepBrushesChecked(benchmark::State& state) {
    const List<Ray>& sweeps = SweepsBothGetRight();
    const UECollisionTree& tree = TreeOf<2000>();
    BrushTraceInfo info;
    for (auto _ : state) {
        for (const Ray& sweep : sweeps)
            benchmark::DoNotOptimize(TraceOurs(tree, info, sweep));
    }
}

void SweepBulletChecked(benchmark::State& state) {
    const List<Ray>& sweeps = SweepsBothGetRight();
    const BulletWorld world(MapOf<2000>());
    for (auto _ : state) {
        for (const Ray& sweep : sweeps)
            benchmark::DoNotOptimize(world.Trace(sweep));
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

const Bench::Ratio boxTrace("box-trace", SweepBrushesChecked, SweepBulletChecked);
const Bench::Ratio traceGrowth("trace-growth", SweepBrushes<20000>, SweepBrushes<2000>);
const Bench::Ratio navPath("nav-path", FindPath, FindPathBare);

} // namespace
