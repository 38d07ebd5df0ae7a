#include "MapTest.h"
#include "collision/nav/NavMeshBaker.h"
#include "collision/nav/NavMeshFile.h"

#include <DetourNavMesh.h>

using namespace Testing;

namespace {

struct Walker : Object, IDetourSender {
    explicit Walker(int flags) : flags(flags) {}
    int GetMotionAilityFlags() const override { return flags; }

    int flags;
};

/// A baker of half-metre cells, 32 to a tile, as every navigation file here is baked.
NavMeshBaker HalfMetreBaker() {
    NavMeshBaker baker;
    baker.cellSize = 0.5f;
    baker.cellsPerTile = 32;
    return baker;
}

/// A floor 1 high over x 0..60 and z 0..20, with a wall across it at x = 20 that leaves a gap beyond z = 14, a gate
/// across it at x = 40, and an island from x = 70.
const Bytes& NavFile() {
    static const Bytes file = [] {
        NavMeshBaker baker = HalfMetreBaker();
        baker.AddBox(AABB({0, 0, 0}, {60, 1, 20}));
        baker.AddBox(AABB({19.5f, 0, 0}, {20.5f, 9, 14}));
        baker.AddBox(AABB({70, 0, 0}, {80, 1, 10}));
        baker.AddZone(AABB({39, 0, 0}, {43, 3, 20}), UEDetourMan::SAMPLE_POLYAREA_DOOR,
                      UEDetourMan::SAMPLE_POLYFLAGS_WALK | UEDetourMan::SAMPLE_POLYFLAGS_BLOCK2);
        return baker.Bake();
    }();
    return file;
}

/// Three lanes along x, 0..40, walled off from each other: across the middle of each lies a zone 20 long and 6 wide,
/// of water, grass and jumps in turn, that a path can go round. In a corner of the first, a pool only swimmers use.
const Bytes& LanesFile() {
    static const Bytes file = [] {
        NavMeshBaker baker = HalfMetreBaker();
        baker.AddBox(AABB({0, 0, 0}, {40, 1, 60}));
        baker.AddBox(AABB({0, 0, 19.5f}, {40, 9, 20.5f}));
        baker.AddBox(AABB({0, 0, 39.5f}, {40, 9, 40.5f}));
        const UEDetourMan::SamplePolyAreas zones[] = {
            UEDetourMan::SAMPLE_POLYAREA_WATER, UEDetourMan::SAMPLE_POLYAREA_GRASS, UEDetourMan::SAMPLE_POLYAREA_JUMP};
        for (int lane = 0; lane < 3; ++lane)
            baker.AddZone(AABB({10, 0, lane * 20 + 7.0f}, {30, 3, lane * 20 + 13.0f}), zones[lane],
                          UEDetourMan::SAMPLE_POLYFLAGS_WALK);
        baker.AddZone(AABB({0, 0, 0}, {8, 3, 6}), UEDetourMan::SAMPLE_POLYAREA_WATER,
                      UEDetourMan::SAMPLE_POLYFLAGS_SWIM);
        return baker.Bake();
    }();
    return file;
}

template <class T>
void Put(Bytes& bytes, size_t offset, T value) {
    std::memcpy(&bytes[offset], &value, sizeof value);
}

template <class T>
T Get(const Bytes& bytes, size_t offset) {
    T value;
    std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
}

/// The file with no edge of any polygon's detail triangles marked as the polygon's boundary.
Bytes WithoutBoundaryEdges(Bytes file) {
    constexpr size_t kSetHeader = 40, kTileHeader = 8;
    size_t tile = kSetHeader;
    for (int i = 0; i < Get<int32_t>(file, 8); ++i) {
        const size_t data = tile + kTileHeader;
        const auto header = Get<dtMeshHeader>(file, data);
        const size_t triangles = data + sizeof(dtMeshHeader) + 12 * header.vertCount +
                                 sizeof(dtPoly) * header.polyCount + sizeof(dtLink) * header.maxLinkCount +
                                 sizeof(dtPolyDetail) * header.detailMeshCount + 12 * header.detailVertCount;
        for (int k = 0; k < header.detailTriCount; ++k)
            file[triangles + 4 * k + 3] = 0;
        tile = data + Get<int32_t>(file, tile + 4);
    }
    return file;
}

class Navigation : public MapTest {
protected:
    Navigation() { EXPECT_TRUE(nav.LoadNavMesh(NavFile())); }

    UEDetourMan nav;
    List<Vector3> path;
    const Vector3 start{5, 1, 5};
};

TEST_F(Navigation, APathBendsRoundAWallAndARayStopsAtIt) {
    ASSERT_EQ(nav.FindStraightPath(nullptr, start, {35, 1, 5}, path), 0);
    ASSERT_GE(path.Count(), 2);
    EXPECT_THAT(path, testing::Contains(IsNear(Vector3(20, 1, 15), 2)));
    EXPECT_THAT(path, testing::Not(testing::Contains(start)));
    EXPECT_THAT(path.back(), IsNear(Vector3(35, 1, 5), 0.3f));

    Vector3 hit;
    EXPECT_EQ(nav.Raycast(nullptr, start, {35, 20, 5}, hit), 0);
    EXPECT_THAT(hit, IsNear(Vector3(19, 1, 5), 0.7f));
    EXPECT_FLOAT_EQ(nav.RaycastDistance(nullptr, start, Vector3::Right()), 10);
    // Towards the wall, the way to it.
    ASSERT_EQ(nav.Raycast(nullptr, {15, 1, 5}, {25, 1, 5}, hit), 0);
    EXPECT_GT(Vector3::Distance(hit, {15, 1, 5}), 3);
    EXPECT_FLOAT_EQ(nav.RaycastDistance(nullptr, {15, 1, 5}, Vector3::Right()), Vector3::Distance(hit, {15, 1, 5}));
    EXPECT_NEAR(nav.GetHeight(nullptr, {5, 3, 5}), 1, 0.25f);
    // The floor is found up to 4 m below, and no further.
    EXPECT_NEAR(nav.GetHeight(nullptr, {5, 5.6f, 5}), 1, 0.25f);
    EXPECT_EQ(nav.GetHeight(nullptr, {5, 6.5f, 5}), 0);
    EXPECT_EQ(nav.GetHeight(New<Walker>(2), {5, 3, 5}), 0) << "no floor for a swimmer";
    EXPECT_TRUE(nav.IsPositionWalkable(nullptr, {-1, 1, 5})) << "within two metres of the floor's edge";
    EXPECT_EQ(nav.RaycastDistance(nullptr, {5, 1, 50}, Vector3::Right()), 0) << "from off the mesh";
    hit = {1, 2, 3};
    EXPECT_EQ(nav.Raycast(nullptr, {5, 1, 50}, {6, 1, 50}, hit), -1);
    EXPECT_EQ(hit, Vector3());
    EXPECT_EQ(nav.Raycast(New<Walker>(2), start, {35, 1, 5}, hit), -1) << "no floor for a swimmer";
    // An end 3.5 beside the floor is found within half sizes of 4, not within the default 2.
    EXPECT_EQ(nav.FindStraightPath(nullptr, start, {5, 1, 23}, path, {4, 4, 4}), 0);
    EXPECT_EQ(nav.FindStraightPath(nullptr, start, {5, 1, 23}, path), -2);
    EXPECT_TRUE(nav.CheckPass(nullptr, start, {5, 1, 23}, {4, 4, 4}));
    EXPECT_FALSE(nav.CheckPass(nullptr, start, {5, 1, 23}));
}

TEST_F(Navigation, APathGoesRoundWaterGrassAndJumpsWhereThatIsShorterForTheirCost) {
    ASSERT_TRUE(nav.LoadNavMesh(LanesFile()));
    // Through the zone the path is 30 long; round it about 32.
    const auto goesRound = [&](const Ref<IDetourSender>& sender, float lane) {
        EXPECT_EQ(nav.FindStraightPath(sender, {5, 1, lane}, {35, 1, lane}, path), 0);
        return std::ranges::any_of(path, [&](const Vector3& corner) { return std::abs(corner.z - lane) > 1; });
    };
    EXPECT_TRUE(goesRound(nullptr, 10)) << "water";
    EXPECT_TRUE(goesRound(nullptr, 30)) << "grass";
    EXPECT_TRUE(goesRound(nullptr, 50)) << "jumps";
    EXPECT_TRUE(goesRound(New<Walker>(15), 10)) << "water, for a sender";
    EXPECT_TRUE(nav.IsPositionWalkable(nullptr, {2, 1, 2})) << "the pool";
    EXPECT_FALSE(nav.IsPositionWalkable(New<Walker>(1), {2, 1, 2}));
}

TEST_F(Navigation, AGateOpensOnlyForASenderWithAllItsFlags) {
    const Vector3 beyond(55, 1, 5);
    EXPECT_TRUE(nav.CheckPass(nullptr, start, beyond));
    EXPECT_FALSE(nav.CheckPass(New<Walker>(15), start, beyond));
    EXPECT_TRUE(nav.CheckPass(New<Walker>(1 | 64), start, beyond));
    EXPECT_FALSE(nav.IsPositionWalkable(New<Walker>(2), start));
}

TEST_F(Navigation, AnIslandGivesAPartialPathAndAPointOffTheMeshAnError) {
    ASSERT_EQ(nav.FindStraightPath(nullptr, start, {75, 1, 5}, path), 0);
    EXPECT_NEAR(path.back().x, 59, 1);
    EXPECT_FALSE(nav.CheckPass(nullptr, start, {75, 1, 5}));
    // On the mesh if x and z were swapped.
    const Vector3 off(5, 1, 50);
    EXPECT_EQ(nav.FindStraightPath(nullptr, off, start, path), -1);
    EXPECT_EQ(nav.FindStraightPath(nullptr, start, off, path), -2);
    EXPECT_EQ(nav.FindStraightPath(nullptr, start, {NAN, 0, 0}, path), -2);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(nav.CheckPass(nullptr, start, off));
}

TEST_F(Navigation, BrushesClosePolygons) {
    List<List<Vector3>> all, open;
    Place({BoxCollide(1, {75, 1, 5}, {6, 1, 6})});
    nav.ProcessPolysByBrush(0.1f);
    nav.GetNavPoints(all, false);
    nav.GetNavPoints(open, true);
    EXPECT_LT(open.Count(), all.Count());
    EXPECT_GT(open.Count(), 0);
    const auto onTheIsland = [](const List<Vector3>& outline) {
        return std::ranges::any_of(outline, [](const Vector3& corner) { return corner.x > 65; });
    };
    EXPECT_TRUE(std::ranges::any_of(all, onTheIsland));
    EXPECT_TRUE(std::ranges::none_of(open, onTheIsland));
    EXPECT_FALSE(nav.IsPositionWalkable(nullptr, {75, 1, 5}));
    EXPECT_TRUE(nav.CheckPass(New<Walker>(1), start, {55, 1, 5}));
    // Every outline follows its polygon's corners, which all turn the same way round.
    for (const List<Vector3>& outline : all) {
        float twiceArea = 0;
        for (int i = 0; i < outline.Count(); ++i) {
            const Vector3& a = outline[i];
            const Vector3& b = outline[(i + 1) % outline.Count()];
            twiceArea += a.x * b.z - b.x * a.z;
        }
        ASSERT_GT(twiceArea, 0);
    }
    const int count = all.Count();
    nav.GetNavPoints(all, false);
    EXPECT_EQ(all.Count(), count) << "the outlines replace what the list held";

    // A brush beside the island closes it only once it is widened to reach the island's edge.
    store->UnLoad();
    Place({BoxCollide(2, {86, 1, 5}, {4, 1, 6})});
    nav.ProcessPolysByBrush(0.1f);
    nav.GetNavPoints(open, true);
    EXPECT_EQ(open.Count(), count);
    nav.ProcessPolysByBrush(5);
    nav.GetNavPoints(open, true);
    EXPECT_LT(open.Count(), count);
}

TEST_F(Navigation, ADamagedFileLeavesNoMesh) {
    EXPECT_THAT(Bytes(NavFile().begin(), NavFile().begin() + 8), testing::ElementsAre('T', 'E', 'S', 'M', 1, 0, 0, 0));
    EXPECT_FALSE(nav.LoadNavMesh({}));
    EXPECT_TRUE(log.Contains("invalid mesh data"));
    EXPECT_TRUE(nav.IsPositionWalkable(nullptr, start)) << "no bytes at all change nothing";

    // The magic, the version, the tile count, the most tiles; the first tile's size, magic, and four of its counts.
    for (const int offset : {0, 4, 8, 32, 44, 48, 72, 76, 80, 92}) {
        Bytes damaged = NavFile();
        damaged[offset + 2] += 1;
        EXPECT_FALSE(nav.LoadNavMesh(damaged)) << offset;
        EXPECT_EQ(nav.FindStraightPath(nullptr, start, start, path), -4);
    }
    EXPECT_FALSE(nav.LoadNavMesh(Bytes(NavFile().begin(), NavFile().end() - 1)));
    // A negative tile count, tiles too flat to search.
    const auto edited = [&](size_t offset, auto value) {
        Bytes file = NavFile();
        Put(file, offset, value);
        return file;
    };
    for (const Bytes& bad : {edited(8, -1), edited(28, 0.01f), edited(24, 0.01f)})
        EXPECT_FALSE(nav.LoadNavMesh(bad));

    for (int i = 0; i < 1500; ++i) {
        Bytes damaged = NavFile();
        for (int k = 0; k < 4; ++k)
            damaged[random.Range(0, damaged.Count())] = static_cast<uint8_t>(random.Next());
        if (nav.LoadNavMesh(damaged))
            nav.FindStraightPath(nullptr, start, {75, 1, 5}, path);
    }

    ASSERT_TRUE(nav.LoadNavMesh(NavFile()));
    nav.UnLoadNavMesh();
    Vector3 hit;
    EXPECT_EQ(nav.Raycast(nullptr, start, start, hit), -1);
    EXPECT_EQ(nav.GetHeight(nullptr, start), 0);
    ASSERT_TRUE(nav.LoadNavMesh(NavFile()));
    nav.OnLeave();
    EXPECT_EQ(nav.FindStraightPath(nullptr, start, start, path), -4);
}

TEST_F(Navigation, TilesKeepTheirStoredReferencesAndAMeshWithoutBoundaryEdgesServes) {
    // The first tile stored under a later salt is read, and written again, under it.
    Bytes file = NavFile();
    const std::unique_ptr<dtNavMesh> mesh = NavMeshFile::Read(file);
    ASSERT_TRUE(mesh);
    unsigned int salt, tile, polygon;
    mesh->decodePolyId(Get<dtTileRef>(file, 40), salt, tile, polygon);
    Put(file, 40, static_cast<dtTileRef>(mesh->encodePolyId(salt + 1, tile, 0)));
    const std::unique_ptr<dtNavMesh> again = NavMeshFile::Read(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(Get<dtTileRef>(NavMeshFile::Write(*again), 40), Get<dtTileRef>(file, 40));

    // Some bakers mark no detail edge as a polygon's boundary; points beside the mesh still find it.
    ASSERT_TRUE(nav.LoadNavMesh(WithoutBoundaryEdges(NavFile())));
    EXPECT_TRUE(nav.IsPositionWalkable(nullptr, {-1, 1, 5}));
    EXPECT_EQ(nav.FindStraightPath(nullptr, {-1, 1, 5}, {35, 1, 5}, path), 0);
}

} // namespace
