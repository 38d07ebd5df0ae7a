/*
 * Lays out maps with known heights and checks that height queries, ray traces, sweeps, mesh
 * patches, outlines, debug lines and saved files agree on them. Tests load bytes built by Packed
 * or HeightMapFile, or call LoadGround, then query the terrain, its height map from CollideHMap
 * and its blocks from GetBlockData. An edit through a block shows in the terrain's height queries,
 * while an edit of the height map alone does not reach the saved file. Rows count down from the
 * largest z and columns by growing x. A later Load replaces the earlier map, so the order of steps
 * inside a test matters.
 */
#include "MapTest.h"
#include "collision/geometry/UECollisionUtil.h"
#include "collision/move/UECollision.h"
#include "collision/terrain/TerrainDataInfo.h"
#include "collision/terrain/UEBlockCacheData.h"
#include "collision/terrain/UETerrainDebugParam.h"
#include "files/UETextFile.h"
#include "host/render/Environment.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "render/debug/UEDebugMeshRender.h"
#include "support/Files.h"

using namespace Testing;
using testing::ElementsAre;

namespace {

class Terrain : public MapTest {
protected:
    // Drops the normal, so tests that check it call GetPosHeight themselves. Off the map the
    // answer is 0, which cannot be told from flat ground at height 0.
    float GroundAt(float x, float z) {
        Vector3 normal;
        return terrain->GetPosHeight({x, 0, z}, normal);
    }
};

TEST_F(Terrain, AFileIsCentredOnTheOriginAndBadOnesLeaveNoMap) {
    // After the leading number come 2 rows, 3 columns, block size, grid size, the count and the
    // heights row by row. 2 by 3 cells need 3 * 4 = 12 vertices; entry 5 is row 1, column 1 and
    // holds 4, entry 11 is row 2, column 3 and holds 2.
    const Bytes file = Packed(7, 2, 3, 1.0f, 1.0f, 12, 0.f, 0.f, 0.f, 0.f, 0.f, 4.f, 0.f, 0.f, 0.f, 0.f, 0.f, 2.f);
    ASSERT_TRUE(terrain->Load(FileOver(file)));
    // Centring puts x from -1.5 to 1.5 and z from 1 to -1, so vertex (1, 1) lies at x -1.5 + 1 =
    // -0.5, z 1 - 1 = 0.
    EXPECT_EQ(GroundAt(-0.5f, 0), 4);
    // Three quarters along the last cell's diagonal, from 0 at its top left to 2 at its bottom
    // right: 0.75 * 2 = 1.5.
    EXPECT_EQ(GroundAt(1.25f, -0.75f), 1.5f);
    // No cell begins on the right edge, so the height query gives 0 there, although
    // IsTerrainPosValid accepts the edge.
    EXPECT_EQ(GroundAt(1.5f, -0.75f), 0);
    EXPECT_EQ(GroundAt(NAN, 1e30f), 0);
    // The map's edges are on it.
    const Rect& edges = terrain->TerrainRect();
    EXPECT_TRUE(terrain->IsTerrainPosValid(edges.XMax(), edges.YMin()) &&
                terrain->IsTerrainPosValid(edges.XMin(), edges.YMax()));
    EXPECT_FALSE(terrain->IsTerrainPosValid(edges.XMax() + 0.1f, 0) ||
                 terrain->IsTerrainPosValid(0, edges.YMin() - 0.1f));
    // On a cell's diagonal the upper right triangle holds, and gives its normal.
    Vector3 normal;
    // The middle of cell (0, 0), whose bottom-right corner is 4 high and the others 0. In the
    // upper right triangle the height changes with z alone, by 4 per metre, hence 2 here and a
    // normal along (0, 1, 4).
    EXPECT_EQ(terrain->GetPosHeight({-1, 0, 0.5f}, normal), 2);
    EXPECT_THAT(normal, IsNear(Vector3(0, 1, 4).Normalized(), 1e-6f));
    Bytes saved = WrittenBy([&](const auto& out) { terrain->CollideHMap()->Save(out); });
    // Save writes 1 as the leading number where this file has 7, so that byte is patched before
    // the comparison.
    saved[0] = 7;
    EXPECT_EQ(saved, file);

    // In order: the last byte cut off, a negative row count, a block size of 0, a grid size that
    // is not a number, a negative count of heights, a row count whose vertex total overflows an
    // int, a block far smaller than a cell, and a negative column count.
    for (const Bytes& bad :
         {Bytes(file.begin(), file.end() - 1), Packed(1, -1, 3, 1.f, 1.f, 1, 0.f), Packed(1, 2, 3, 0.f, 1.f, 1, 0.f),
          Packed(1, 2, 3, 1.f, NAN, 1, 0.f), Packed(1, 2, 3, 1.f, 1.f, -1), Packed(1, 1 << 30, 3, 1.f, 1.f, 1, 0.f),
          Packed(1, 2, 3, 1e-6f, 1.f, 1, 0.f), Packed(1, 2, -1, 1.f, 1.f, 1, 0.f)}) {
        // The first of these follows a good map, so IsLoaded turning false shows that a failed
        // Load also drops what was there.
        EXPECT_FALSE(terrain->Load(FileOver(bad)));
        EXPECT_FALSE(terrain->CollideHMap()->IsLoaded());
    }

    // An 8 by 8 grid has 81 vertices and the file gives one height. The sweep from y 1 down to y
    // -1 is far from that vertex and must still find ground.
    ASSERT_TRUE(terrain->Load(FileOver(Packed(1, 8, 8, 4.f, 1.f, 1, 5.f)))) << "fewer heights than the grid";
    EnvTraceInfo sweep;
    sweep.TerStart = {1, 1, 1};
    sweep.Delta = {0, -2, 0};
    EXPECT_TRUE(UECollision::CollideWithEnv(sweep));
}

TEST_F(Terrain, TheHeightMapAnswersOnItAndJustBesideIt) {
    // 2 rows of 3 cells of 1 m, from (-1.5, 1) at the top left; vertex (1, 1) is 4 high and (2, 3) 2. Four heights more
    // than the grid has follow, and are never read.
    UECollideHMap map;
    ASSERT_TRUE(map.Load(FileOver(Packed(1, 2, 3, 1.0f, 1.0f, 16, 0.f, 0.f, 0.f, 0.f, 0.f, 4.f, 0.f, 0.f, 0.f, 0.f, 0.f,
                                         2.f, 9.f, 9.f, 9.f, 9.f)),
                         1));
    // A point less than a cell outside takes the plane of the border cell: a quarter cell left
    // gives -0.25 * 4 = -1. In the lower left triangle the height grows with x, so 0.6 of the way
    // across gives 2.4. The lower edge gives 0 and not the 1.5 between its vertices, because no
    // row begins there.
    const struct {
        const char* name;
        float x, z;
        float height;
    } cases[] = {
        {"less than a cell left of the map", -1.75f, 0.25f, -1},
        {"less than a cell above the map", -0.75f, 1.25f, -1},
        {"on the lower edge", 1.25f, -1, 0},
        {"in a lower left triangle", -0.9f, 0.1f, 2.4f},
    };
    for (const auto& c : cases) {
        Vector3 normal;
        EXPECT_NEAR(map.GetPosHeight({c.x, 0, c.z}, normal), c.height, 1e-5f) << c.name;
    }
    Vector3 normal;
    map.GetPosHeight({-0.9f, 0, 0.1f}, normal);
    EXPECT_THAT(normal, IsNear(Vector3(-4, 1, 0).Normalized(), 1e-5f));

    // On a ramp that rises one metre a column, where a cell beyond the map would find heights of other rows.
    UECollideHMap ramp;
    // A height is 1 plus the columns from the left edge: 1 + 2.75 = 3.75 at x 1.25, and 1 - 0.5 =
    // 0.5 half a cell left of the map. At a full cell outside, x -2.5 or z 2, the answer is 0.
    ASSERT_TRUE(ramp.Load(
        FileOver(Packed(1, 2, 3, 1.0f, 1.0f, 12, 1.f, 2.f, 3.f, 4.f, 1.f, 2.f, 3.f, 4.f, 1.f, 2.f, 3.f, 4.f)), 1));
    const struct {
        const char* name;
        float x, z;
        float height;
    } beside[] = {
        {"inside", 1.25f, -0.75f, 3.75f},      {"less than a cell left, extrapolated", -2, 0.5f, 0.5f},
        {"a whole cell left", -2.5f, 0.5f, 0}, {"a whole cell above, less than one left", -2, 2, 0},
        {"on the right edge", 1.5f, 0.5f, 0},
    };
    for (const auto& c : beside)
        EXPECT_NEAR(ramp.GetPosHeight({c.x, 0, c.z}, normal), c.height, 1e-5f) << c.name;

    // An edit goes to the top-left corner of the cell under it.
    map.SetPosHeight({-0.9f, 7, 0.1f});
    EXPECT_EQ(map.HeightMap()[0], 7);

    // A window one column wide has its vertices and no triangles; one in a corner leaves the rest of the list zero.
    List<Vector3> vertices(16);
    List<int> indices(4, -1);
    // The Rect is x, y, width and height in cells: column 3, no width, rows 0 to 2.
    ASSERT_TRUE(map.GetFacesOfArea(Rect(3, 0, 0, 2), vertices, std::span<int>(indices)));
    EXPECT_THAT(List<Vector3>(vertices.begin(), vertices.begin() + 3),
                ElementsAre(Vector3(1.5f, 0, 1), Vector3(1.5f, 0, 0), Vector3(1.5f, 2, -1)));
    // 3 by 3 cells ask for 9 * 6 = 54 indices. The centre is in cell (0, 0), so a row and a column
    // fall off the map and the 2 by 2 cells left fill the first 24. With 3 vertices a row, the
    // first cell has the corners 0, 1, 4 and 3.
    ASSERT_TRUE(map.GetFacesOfArea({-1.4f, 0, 0.9f}, 3, 3, vertices, indices));
    ASSERT_EQ(indices.Count(), 54);
    EXPECT_THAT(List<int>(indices.begin(), indices.begin() + 6), ElementsAre(0, 1, 4, 0, 4, 3));
    EXPECT_TRUE(std::ranges::all_of(indices.begin() + 24, indices.end(), [](int index) { return index == 0; }));
    // Rows are centred by the window's height; a centre less than a cell left of the map is in its first column.
    ASSERT_TRUE(map.GetFacesOfArea({-1.4f, 0, -0.1f}, 1, 3, vertices, indices));
    EXPECT_EQ(vertices[0].XZ(), Vector2(-1.5f, 1));
    ASSERT_TRUE(map.GetFacesOfArea({-1.9f, 0, 0.5f}, 2, 2, vertices, indices));
    EXPECT_THAT(List<int>(indices.begin(), indices.begin() + 6), ElementsAre(0, 1, 3, 0, 3, 2));
    // A window past the lower edge keeps the map's two rows; an index array too short for the window is refused.
    List<int> few(12);
    // One column over two rows is 2 cells, whose 12 indices just fit. The 2 by 2 window below
    // needs 24 and has room for 11.
    ASSERT_TRUE(map.GetFacesOfArea(Rect(0, 0, 1, 5), vertices, std::span<int>(few)));
    EXPECT_EQ(vertices[5], Vector3(-0.5f, 0, -1));
    EXPECT_FALSE(map.GetFacesOfArea(Rect(0, 0, 2, 2), vertices, std::span<int>(few.begin(), 11)));

    // A cell whose corners the list does not all hold is off the map.
    ASSERT_TRUE(map.Load(FileOver(Packed(1, 8, 8, 4.f, 1.f, 1, 5.f)), 1));
    // Cell (0, 0) has its top-left height of 5 but not the other three, so the query must give 0
    // instead of reading past the list.
    EXPECT_EQ(map.GetPosHeight({-3.75f, 0, 3.75f}, normal), 0);
    map.UnLoad();
    EXPECT_EQ(map.NumTotalGridCol, 0);
    EXPECT_EQ(map.NumTotalGridRow, 0);
}

TEST_F(Terrain, EveryBlockVertexTakesItsOwnHeightAtAnUnevenGridSize) {
    // These sizes have no exact float form, so a coordinate built by multiplying may fall a hair
    // to either side of its vertex. Cutting it down to a whole index could then pick the
    // neighbour.
    for (const float gridSize : {0.3f, 0.1f, 0.7f, 0.35f}) {
        // x + 7 * z differs between neighbouring vertices in both directions, so a height taken
        // from the one beside shows up. 24 by 24 cells in blocks of 12 give 2 by 2 blocks.
        ASSERT_TRUE(terrain->Load(
            FileOver(HeightMapFile(24, 24, gridSize * 12, gridSize, [](float x, float z) { return x + 7 * z; }))));
        const UECollideHMap& map = *terrain->CollideHMap();
        for (int block = 0; block < 4; ++block) {
            const Rect rect = terrain->GetBlockData(block)->BlockRect();
            for (int row = 0; row <= 12; ++row) {
                for (int column = 0; column <= 12; ++column) {
                    const float x = rect.XMin() + column * gridSize;
                    const float z = rect.YMax() - row * gridSize;
                    // Neighbouring blocks share their border vertices, so they are 12 apart while
                    // the map has 25 vertices a row. Block 3, row 2, column 1: (12 + 1) + (12 + 2)
                    // * 25 = 363.
                    const int index = (block % 2 * 12 + column) + (block / 2 * 12 + row) * 25;
                    ASSERT_EQ(map.GetMapHeight(x, z), map.HeightMap()[index])
                        << gridSize << " " << row << " " << column;
                }
            }
        }
    }
}

TEST_F(Terrain, TheHeightMapIsSavedFromTheTerrainAndAsText) {
    const Bytes file = HeightMapFile(2, 2, 2, 1, [](float x, float z) { return x - z; });
    ASSERT_TRUE(terrain->Load(FileOver(file)));
    const Ref<UECollideHMap> map = terrain->CollideHMap();
    // An edit of the height map alone is not the terrain's: the saved file samples the terrain's blocks.
    map->SetPosHeight({0, 9, 0});
    EXPECT_EQ(WrittenBy([&](const auto& out) { map->Save(out); }), file);

    const TempFolder folder;
    const auto text = New<UETextFile>();
    ASSERT_TRUE(text->Open(folder.Path("heights.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(map->Save(text));
    text->Close();
    // A byte order mark, then one value per line: 1, the 2 rows, 2 columns, block size 2, grid
    // size 1, the count 9 and the heights. The middle height is 0, not the 9 set in the height
    // map.
    EXPECT_EQ(ReadFile(folder.Path("heights.txt")), "\xEF\xBB\xBF"
                                                    "1\n2\n2\n2\n1\n9\n-2\n-1\n0\n-1\n0\n1\n0\n1\n2\n");

    // Sampling a terrain that was only laid out sets the grid from it.
    const auto bare = New<UETerrain>();
    bare->Load(8, 8, 4, 2);
    bare->CollideHMap()->InitByTerrain();
    EXPECT_EQ(bare->CollideHMap()->GridSizeInv, 0.5f);
    EXPECT_EQ(bare->CollideHMap()->BlockSize, 4);
}

TEST_F(Terrain, HeightQueriesRaysAndSweepsSeeOneSurfaceAtEveryGridSize) {
    for (const float gridSize : {2.0f, 1.5f, 0.5f}) {
        SCOPED_TRACE(gridSize);
        LoadGround(Hills, gridSize);
        for (int i = 0; i < 600; ++i) {
            Vector3 start = RandomPoint({23, 0, 23}).WithY(20);
            // Odd rounds start above a grid vertex, where up to six triangles meet and a ray could
            // slip between them.
            if (i % 2)
                start = {std::round(start.x / gridSize) * gridSize, 20, std::round(start.z / gridSize) * gridSize};
            // Rounding can reach the map's border, 23 to 24 at a grid size of 2, and the height
            // query gives 0 on the right and lower edges.
            if (std::abs(start.x) == 24 || std::abs(start.z) == 24)
                continue;
            UERayTrace trace;
            ASSERT_TRUE(terrain->RayTraceTerrain(start, {0, -40, 0}, 1, trace)) << start.ToString();
            // A reported hit lies 0.001 above the ground.
            ASSERT_NEAR(trace.HitPosY(), GroundAt(start.x, start.z) + 0.001f, 1e-4f);
        }

        const UECollideHMap& map = *terrain->CollideHMap();
        List<Vector3> vertices(map.HeightMap().size());
        List<int> indices;
        // A window as large as the grid gives the full triangle list. Testing a ray against each
        // triangle is the plain reference for RayTraceTerrain and CollideWithHMap.
        ASSERT_TRUE(map.GetFacesOfArea({}, map.NumTotalGridCol, map.NumTotalGridRow, vertices, indices));
        int hits = 0;
        // Halving the grid size makes four times as many triangles to test per ray, so the finest
        // grid gets fewer rays.
        for (int i = 0; i < (gridSize < 1 ? 40 : 250); ++i) {
            Vector3 start = RandomPoint({23, 0, 23});
            start.y = GroundAt(start.x, start.z) + random.Range(0.1f, 3.0f);
            const Vector3 delta = RandomPoint({30, i % 2 ? 0.0f : 4.0f, 30}) * (i % 3 ? 1 : 0.15f);
            // Hits are fractions of delta, so 2 stands for none. A fraction above 1 lies past the
            // ray's end and counts as a miss too.
            float nearest = 2;
            for (int k = 0; k < indices.Count(); k += 3) {
                Vector3 point;
                if (float t;
                    UECollisionUtil::RayToTriangle(start, delta, vertices[indices[k]], vertices[indices[k + 1]],
                                                   vertices[indices[k + 2]], point, false, t))
                    nearest = std::min(nearest, t);
            }
            UERayTrace trace;
            float fraction;
            Vector3 normal;
            bool startSolid;
            ASSERT_EQ(terrain->RayTraceTerrain(start, delta, 1, trace), nearest <= 1) << i;
            ASSERT_EQ(UECollision::CollideWithHMap(start, delta, fraction, normal, startSolid), nearest <= 1) << i;
            if (nearest <= 1) {
                ++hits;
                // The trace's distance has a tolerance for its lifted hit point, while
                // CollideWithHMap must give the very fraction the triangle test found.
                ASSERT_NEAR(trace.HitDist(), nearest * delta.Magnitude(), 0.005f);
                ASSERT_EQ(fraction, nearest);
            }
        }
        // Without a floor on the hits, the comparisons above could pass on misses alone.
        EXPECT_GT(hits, 8);
    }
}

TEST_F(Terrain, RaysKeepANearerHitAndMissFromBelowOverTheStripAndAfterUnloading) {
    // 100 columns in blocks of 64 leave room for one block, x -50 to 14. The other 36 columns are
    // a strip with heights but no block.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(64, 100, 64, 1, [](float, float) { return 5.0f; }))));
    UERayTrace trace;
    trace.traceRt->hitNormal = {0, 0, 1};
    ASSERT_TRUE(terrain->RayTraceTerrain({0, 100, 0}, {0, -200, 0}, 1, trace));
    EXPECT_NEAR(trace.HitDist(), 94.999f, 1e-4f);
    EXPECT_THAT(trace.HitNormal(), IsNear(Vector3::Up(), 1e-6f));
    // The same hit again, and one further than the one held, change nothing.
    trace.traceRt->hitPos = {0, 7, 0};
    trace.traceRt->hitNormal = {0, 0, 1};
    for (const float held : {trace.HitDist(), 15.f}) {
        trace.traceRt->hitDist = held;
        // The answer tells whether the ray meets the ground, not whether the held hit was
        // replaced, hence true in both rounds.
        EXPECT_TRUE(terrain->RayTraceTerrain({0, 100, 0}, {0, -200, 0}, 1, trace));
        EXPECT_EQ(trace.HitPos(), Vector3(0, 7, 0));
        EXPECT_EQ(trace.HitNormal(), Vector3(0, 0, 1));
    }
    EXPECT_FALSE(terrain->RayTraceTerrain({0, -25, 0}, {0, 50, 0}, 1, trace));
    // The ray ends at y 25 - 19 = 6, one above the ground.
    EXPECT_FALSE(terrain->RayTraceTerrain({0, 25, 0}, {0, -19, 0}, 1, trace));
    // x 20 is on the strip, so the ray finds no block, while the height query below still gives 5
    // there.
    EXPECT_FALSE(terrain->RayTraceTerrain({20, 25, 0}, {0, -50, 0}, 1, trace));
    EXPECT_FALSE(terrain->RayTraceTerrain({NAN, 25, 0}, {1e38f, -INFINITY, 0}, 1, trace));
    EXPECT_EQ(GroundAt(20, 0), 5);
    // Ground far up a mountain is still within the terrain's reach.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(64, 100, 64, 1, [](float, float) { return 3000.0f; }))));
    EXPECT_TRUE(terrain->RayTraceTerrain({0, 3500, 0}, {3, -1000, 2}, 1, trace));
    // One column of four blocks: every row is on the map.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(48, 12, 12, 1, [](float, float) { return 5.0f; }))));
    // The blocks of 12 reach from z 24 down to -24, so these values fall in one block each.
    for (const float z : {20.f, 8.f, -8.f, -20.f})
        EXPECT_TRUE(terrain->RayTraceTerrain({0, 100, z}, {0, -200, 0}, 1, trace)) << z;
    terrain->UnLoad();
    EXPECT_FALSE(terrain->RayTraceTerrain({0, 25, 0}, {0, -50, 0}, 1, trace));
    EXPECT_EQ(GroundAt(0, 0), 0);
}

TEST_F(Terrain, TheGridWalkStartsInTheCellItMovesIntoAndTurnsCornersByItsSide) {
    // A grid of 4 by 4 cells of 1 m whose top-left corner is at (0, 4): columns count along x, rows down from z = 4.
    using Cells = List<std::pair<int, int>>;
    // A start on a boundary belongs to the cell the ray moves into: from x 2 towards smaller x
    // that is column 1, not 2. The diagonal meets corners such as (1, 3), where the row step comes
    // first and the cell beside the corner is visited. In the last case z reaches 2 at x 0.5 + 2 =
    // 2.5, so the row changes inside column 2.
    const struct {
        const char* name;
        Vector3 start, delta;
        Cells cells;
    } cases[] = {
        {"towards smaller x from a boundary", {2, 0, 1.5f}, {-1.5f, 0, 0}, {{1, 2}, {0, 2}}},
        {"towards larger z from a boundary", {0.5f, 0, 2}, {0, 0, 1.5f}, {{0, 1}, {0, 0}}},
        {"along a diagonal, rows first", {0.5f, 0, 3.5f}, {2, 0, -2}, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {"into the next row halfway across a cell",
         {0.5f, 0, 3},
         {3, 0, -1.5f},
         {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
    };
    for (const auto& test : cases) {
        const UETerrainRaytrace ray{.vStart = test.start, .vEnd = test.start + test.delta, .vDelta = test.delta};
        UETwoDDDA walk;
        ASSERT_TRUE(walk.Init(ray, {0, -1, 0}, {4, 1, 4}, 1, 4, 4)) << test.name;
        Cells visited;
        // The callback gets the row first, while the expected cells are written column first.
        // Returning false keeps the walk going to its end, where Walk answers false as well.
        EXPECT_FALSE(walk.Walk(1, [&](int row, int column) {
            visited.Add({column, row});
            return false;
        }));
        EXPECT_EQ(visited, test.cells) << test.name;
    }
}

TEST_F(Terrain, AColumnPastTheLastBlockOrCellIsNotTheFirstOfTheNextRow) {
    LoadGround(Flat);
    UERayTrace trace;
    // Down onto the first block of the second row, which is the fifth.
    ASSERT_TRUE(terrain->RayTraceTerrain({-18, 10, 6}, {0, -20, 0}, 1, trace));
    EXPECT_TRUE(terrain->RayTraceInBlock(1, 0, 4));
    // In rows of 4 blocks both calls lead to index 4: 1 * 4 + 0 and 0 * 4 + 4. The second has a
    // column outside its row, which the index alone does not show.
    EXPECT_FALSE(terrain->RayTraceInBlock(0, 4, 4));
    // The cell past a row's last would join the row's last vertex to the first ones of the next two rows, facing down.
    EXPECT_FALSE(terrain->RayTraceTerrain({-18, -10, 11.25f}, {0, 20, 0}, 1, trace));
    // With 13 vertices a row, cell 12 would have the corners 12, 13, 26 and 25, and 13 and 26
    // begin the next two rows.
    EXPECT_FALSE(terrain->GetBlockData(4)->RayTraceInGrid(12, 0));
}

TEST_F(Terrain, PatchesAndOutlinesAreCutAtTheirEdgesAndAPatchPastTheMapFails) {
    LoadGround(Hills);
    List<Vector3> vertices;
    List<int> triangles;
    List<Vector2> uvs;
    ASSERT_TRUE(terrain->GetTerrainMesh({0.5f, 0, 0.5f}, 1, vertices, triangles, uvs));
    EXPECT_EQ(vertices.Count(), 16);
    EXPECT_EQ(triangles.Count(), 54);
    EXPECT_THAT(vertices[0], IsAt(-0.5f, GroundAt(-0.5f, 1.5f), 1.5f));
    EXPECT_EQ(uvs[0], Vector2(0, 1));
    // Edges on grid lines take them once.
    ASSERT_TRUE(terrain->GetTerrainMesh({1, 0, 1}, 1, vertices, triangles, uvs));
    EXPECT_EQ(vertices.Count(), 9);
    EXPECT_EQ(triangles.Count(), 24);
    EXPECT_EQ(uvs.Count(), 9);

    const List<Vector3> outline = terrain->GetRectPointLstOnTerrain({0.5f, 0, 0.5f}, 1, 1);
    // Four corners and two grid lines on each of the four sides make 12 points, and the first is
    // repeated to close the line.
    ASSERT_EQ(outline.Count(), 13);
    EXPECT_THAT(outline[4], IsAt(1.5f, GroundAt(1.5f, 1), 1));
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_TRUE(terrain->GetRectPointLstOnTerrain({0.5f, 0, 0.5f}, 0, 1).empty()) << "no width, no outline";
    EXPECT_TRUE(terrain->GetRectPointLstOnTerrain({0.5f, 0, 0.5f}, 1, 0).empty()) << "no height, no outline";
    // A first corner half a cell off the terrain closes the outline at height 0.
    EXPECT_EQ(terrain->GetRectPointLstOnTerrain({-24, 0, 0}, 0.5f, 1).back(), Vector3(-24.5f, 0, 1));
    // Round from the top-left corner: the top edge rightwards, the right edge down, the bottom back and the left up.
    const auto xzOf = [](const List<Vector3>& points) {
        List<Vector2> xz;
        for (const Vector3& point : points)
            xz.Add(point.XZ());
        return xz;
    };
    EXPECT_THAT(xzOf(outline),
                ElementsAre(Vector2(-0.5f, 1.5f), Vector2(0, 1.5f), Vector2(1, 1.5f), Vector2(1.5f, 1.5f),
                            Vector2(1.5f, 1), Vector2(1.5f, 0), Vector2(1.5f, -0.5f), Vector2(1, -0.5f),
                            Vector2(0, -0.5f), Vector2(-0.5f, -0.5f), Vector2(-0.5f, 0), Vector2(-0.5f, 1),
                            Vector2(-0.5f, 1.5f)));
    // Past the right edge of the map, the corners there and the grid lines beyond it are left out.
    EXPECT_THAT(xzOf(terrain->GetRectPointLstOnTerrain({24, 0, 0}, 1.5f, 1)),
                ElementsAre(Vector2(22.5f, 1), Vector2(23, 1), Vector2(24, 1), Vector2(25.5f, 0), Vector2(24, -1),
                            Vector2(23, -1), Vector2(22.5f, -1), Vector2(22.5f, 0), Vector2(22.5f, 1)));

    // The patch spans x 21.5 to 25.5 and z -2 to 2, which is 6 by 5 lines. x 25 and 25.5 are past
    // the map's edge at 24, so 4 * 5 = 20 vertices are found instead of 30.
    EXPECT_FALSE(terrain->GetTerrainMesh({23.5f, 0, 0}, 2, vertices, triangles, uvs));
    EXPECT_TRUE(triangles.empty());
    // The first cell whose corners are not all there, and the grid's size.
    EXPECT_TRUE(log.Contains("role: 6 self 13 next: 19 index: 72"));
    EXPECT_TRUE(log.Contains("get triangle error: 6 * 5verts: 20"));

    // Rows from the largest z down, each by growing x; never "equal".
    EXPECT_EQ(UETerrain::SortPosRect({0, 0, 5}, {1, 0, 5}), -1);
    EXPECT_EQ(UETerrain::SortPosRect({1, 0, 5}, {0, 0, 4}), -1);
    EXPECT_EQ(UETerrain::SortPosRect({0, 0, 4}, {0, 0, 5}), 1);
    EXPECT_EQ(UETerrain::SortPosRect({1, 2, 3}, {1, 2, 3}), 1);
    // Membership goes by x and z; the different y does not matter.
    EXPECT_TRUE(UETerrain::IsPosInList({{1, 0, 2}}, {1, 7, 2}));
    EXPECT_FALSE(UETerrain::IsPosInList({{1, 0, 2}}, {1, 0, 2.5f}));
}

TEST_F(Terrain, AnEditReachesEveryCopyOfAVertexTheMeshAndTheSavedFile) {
    // 4 by 4 cells of 2 m in blocks of 4 m make four blocks with 9 vertices each. Block 0 spans x
    // -4 to 0 and z 4 to 0, so its vertex 8 is the map's centre.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(4, 4, 4, 2, Flat))));
    const Ref<UEBlockCacheData> first = terrain->GetBlockData(0);
    // The border comes in pairs: top and bottom vertex for each column, then left and right for
    // the row between. The middle vertex 4 is not in it.
    EXPECT_THAT(first->GetBorderVertIndexList(), ElementsAre(0, 6, 1, 7, 2, 8, 3, 5));
    // The mesh is filled in the block's vertex order, so an index means the same vertex in both.
    List<Vector3> positions(9);
    for (int i = 0; i < 9; ++i)
        first->GetPosByIndex(i, positions[i]);
    const auto renderer = SceneObject::Create("chunk")->AddComponent<MeshRenderer>();
    renderer->mesh = New<Mesh>();
    renderer->mesh->Positions(positions);
    renderer->mesh->SetUvs(0, List<Vector2>(9));
    renderer->mesh->Normals(List<Vector3>(9, Vector3(0, 0.6f, 0.8f)));
    first->SetMeshFilter(renderer, 0);
    int vertex;
    Vector3 normal;
    ASSERT_TRUE(first->GetVertNorByPos(-2, 2, vertex, normal));
    EXPECT_EQ(std::pair(vertex, normal), std::pair(4, Vector3(0, 0.6f, 0.8f)));
    UERayTrace down;
    EXPECT_TRUE(terrain->RayTraceTerrain({-1.5f, 10, 2.5f}, {0, -20, 0}, 1, down)) << "within the mesh's bounds";

    EXPECT_THAT(terrain->GetSelectVertexDic({-4, 0, 2}, 1).Keys(), ElementsAre(0));
    const auto selected = terrain->GetSelectVertexDic({}, 1);
    // The centre is a corner of four blocks, and each holds its own copy. Leaving one out of the
    // loop below would give the blocks different heights at their shared corner.
    EXPECT_THAT(selected.Keys(), ElementsAre(3, 2, 1, 0));
    for (const auto& [index, points] : selected) {
        const Ref<UEBlockCacheData> block = terrain->GetBlockData(index);
        // The same place has another index in each block, here 8, 6, 2 and 0 for blocks 0 to 3, so
        // the index is looked up per block.
        block->SetVertPos(block->GetVertIndexInBlock(points[0].x, points[0].y), {0, 3, 0});
        block->UpdateMesh();
        block->RecalocUV();
    }
    EXPECT_EQ(GroundAt(0, 0), 3);
    EXPECT_EQ(renderer->mesh->Positions()[8].y, 3);
    EXPECT_EQ(renderer->mesh->GetUvs(0)[8], Vector2(0.5f, 0.5f));
    EXPECT_EQ(WrittenBy([&](const auto& file) { terrain->CollideHMap()->Save(file); }),
              HeightMapFile(4, 4, 4, 2, [](float x, float z) { return x == 0 && z == 0 ? 3.0f : 0.0f; }));

    // Heights are the mesh's raised by the offset; a copy raises them again, where its source lies.
    first->SetMeshFilter(renderer, 0.5f);
    const Ref<UEBlockCacheData> copy = terrain->GetBlockData(1);
    // Offsets add up: 3 high, raised by 0.5 to 3.5 in the source and by 1 more to 4.5 in the copy.
    // The x and z stay those of block 0, although vertex 8 of block 1 lies at x 4.
    copy->Clone(*first, 1);
    Vector3 corner;
    ASSERT_TRUE(first->GetPosByIndex(8, corner));
    EXPECT_EQ(corner, Vector3(0, 3.5f, 0));
    ASSERT_TRUE(copy->GetPosByIndex(8, corner));
    EXPECT_EQ(corner, Vector3(0, 4.5f, 0));

    // The mesh was given one set of texture coordinates; this call fills the second from the
    // first.
    first->ReCalocLightMapUV(2, {1, 2, 3, 4});
    EXPECT_EQ(renderer->lightMapIndex, 2);
    EXPECT_EQ(renderer->lightMapScaleOffset, Vector4(1, 2, 3, 4));
    EXPECT_EQ(renderer->mesh->GetUvs(1), renderer->mesh->GetUvs(0));
    first->SetMeshFilterNoNavMesh(true, "NoNav");
    EXPECT_FALSE(renderer->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(renderer->GetSceneObject()->Tag(), "NoNav");
}

TEST_F(Terrain, ABrushListsAVertexUnderEveryBlockThatHoldsIt) {
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(256, 256, 64, 2, Flat))));
    // 512 m in blocks of 64 m make 8 blocks a row. The vertex is 128 m from the left and the top,
    // between columns 1 and 2 and rows 1 and 2: 2 * 8 + 2 = 18, then 17, 10 and 9.
    const auto corner = terrain->GetSelectVertexDic({-128, 0, 128}, 1);
    EXPECT_THAT(corner.Keys(), ElementsAre(18, 17, 10, 9)) << "columns 2 and 1, rows 2 and 1";
    for (const auto& [index, points] : corner)
        EXPECT_THAT(points, ElementsAre(Vector2(-128, 128)));
    // Row (256 - 10) / 64 = 3 after cutting off, so the block is 3 * 8 + 0 = 24.
    EXPECT_THAT(terrain->GetSelectVertexDic({-256, 0, 10}, 1).Keys(), ElementsAre(24)) << "the left edge: column 0";
    // A vertex at exactly the brush's reach is taken.
    EXPECT_THAT(terrain->GetSelectVertexDic({-128, 0, 127}, 1).At(18),
                ElementsAre(Vector2(-128, 126), Vector2(-128, 128)));

    // Block 9 is row 1, column 1 and starts at x -192, z 192. Its 32 cells give 33 vertices a row.
    const Ref<UEBlockCacheData> block = terrain->GetBlockData(9);
    // Vertices lie only where both coordinates are on the 2 m lines.
    EXPECT_EQ(block->GetVertIndexInBlock(-190, 190), 1 + 1 * 33);
    EXPECT_EQ(block->GetVertIndexInBlock(-189, 190), -1);
    EXPECT_EQ(block->GetVertIndexInBlock(-190, 189), -1);
    // x -194 is 2 m outside the block and gets the same vertex as -190, so a result other than -1
    // does not prove that a point lies in the block.
    EXPECT_EQ(block->GetVertIndexInBlock(-194, 190), 1 + 1 * 33) << "folded back across the left edge";
    block->SetVertPos(1 << 20, {-128, 5, 128});
    EXPECT_EQ(GroundAt(-128, 128), 0) << "an index past the heights changes nothing";
}

TEST_F(Terrain, ALongNarrowMapIsCutIntoBlocksRowByRow) {
    // 100 cells of 1 m along x, 40 along z, in blocks of 20.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(40, 100, 20, 1, [](float x, float z) { return x - z; }))));
    EXPECT_EQ(terrain->BlockXNum(), 5);
    EXPECT_EQ(terrain->BlockZNum(), 2);
    EXPECT_EQ(terrain->TerrainRect(), Rect(-50, -20, 100, 40));
    EXPECT_TRUE(terrain->IsBlockValid(9));
    EXPECT_FALSE(terrain->IsBlockValid(10));
    // Block 7 is row 1, column 2: x -50 + 2 * 20 = -10 and z 20 - 2 * 20 = -20, the block's lower
    // left corner.
    EXPECT_EQ(terrain->GetBlockOffset(7), Vector2(-10, -20));

    // The bottom-right corner is the last vertex of the last block; a point keeps its x and z.
    int block, vertex;
    Vector3 place;
    ASSERT_TRUE(terrain->GetTerrainPos({50, -20}, block, vertex, place));
    EXPECT_EQ(block, 9);
    EXPECT_EQ(vertex, 21 * 21 - 1);
    EXPECT_EQ(place, Vector3(50, 70, -20));
    // Two cells from the left edge at -50 and three below the top at 20: vertex 2 + 3 * 21 = 65,
    // height -48 - 17 = -65.
    ASSERT_TRUE(terrain->GetTerrainPos({-48, 17}, block, vertex, place));
    EXPECT_EQ(block, 0);
    EXPECT_EQ(vertex, 2 + 3 * 21);
    EXPECT_EQ(place, Vector3(-48, -65, 17));

    // Texture coordinates run over the whole map, along its width and its length.
    const auto renderer = SceneObject::Create("chunk")->AddComponent<MeshRenderer>();
    List<Vector3> positions(21 * 21);
    for (int i = 0; i < positions.Count(); ++i)
        terrain->GetBlockData(9)->GetPosByIndex(i, positions[i]);
    renderer->mesh = New<Mesh>();
    renderer->mesh->Positions(positions);
    renderer->mesh->SetUvs(0, List<Vector2>(positions.Count()));
    terrain->GetBlockData(9)->SetMeshFilter(renderer, 0);
    terrain->GetBlockData(9)->RecalocUV();
    // Vertex 0 of block 9 is at x 30, z 0: (30 + 50) / 100 = 0.8 across and (0 + 20) / 40 = 0.5 up
    // from the lower edge.
    EXPECT_EQ(renderer->mesh->GetUvs(0)[0], Vector2(0.8f, 0.5f));

    // A block of no whole cell has a single border vertex.
    const auto tiny = New<UETerrain>();
    tiny->Load(8, 8, 1, 2);
    EXPECT_THAT(tiny->CreateBlockData(0)->GetBorderVertIndexList(), ElementsAre(0));

    // A block holds its edges.
    const Ref<UEBlockCacheData> last = terrain->GetBlockData(9);
    const Rect& square = last->BlockRect();
    EXPECT_TRUE(last->IsInBlock(square.XMax(), square.YMin()) && last->IsInBlock(square.XMin(), square.YMax()));
    EXPECT_FALSE(last->IsInBlock(square.XMax() + 0.01f, square.YMin()));
    EXPECT_EQ(last->GetVertIndexInBlock(31, -1), 1 + 1 * 21);
}

TEST_F(Terrain, ANewLayoutReusesTheBlocksWithoutTheirOldBounds) {
    // A flat map at 30 comes first. A block that kept bounds around that height would be missed by
    // the rays below, which start at y 20 and go down.
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(48, 48, 24, 1, [](float, float) { return 30.0f; }))));
    LoadGround(Hills);
    for (int i = 0; i < 300; ++i) {
        const Vector3 start = RandomPoint({23, 0, 23}).WithY(20);
        UERayTrace trace;
        ASSERT_TRUE(terrain->RayTraceTerrain(start, {0, -40, 0}, 1, trace)) << start.ToString();
        ASSERT_NEAR(trace.HitPosY(), GroundAt(start.x, start.z) + 0.001f, 1e-4f);
    }
    // Laid out again, a block starts flat.
    const Ref<UEBlockCacheData> block = terrain->CreateBlockData(5);
    EXPECT_TRUE(std::ranges::all_of(block->HeightData(), [](float height) { return height == 0; }));
}

TEST_F(Terrain, AVertexWithoutABlockIsSavedAsZeroInItsOwnPlace) {
    ASSERT_TRUE(terrain->Load(FileOver(HeightMapFile(4, 6, 4, 1, [](float, float) { return 2.0f; }))));
    terrain->CollideHMap()->InitByTerrain();
    const List<float>& heights = terrain->CollideHMap()->HeightMap();
    ASSERT_EQ(heights.Count(), 35);
    // A row has 7 heights, so entries 7 to 13 are row 1. Six columns in blocks of 4 leave room for
    // one block. The zeros hold their places; leaving them out would shift the later rows.
    EXPECT_THAT(List<float>(heights.begin() + 7, heights.begin() + 14), ElementsAre(2, 2, 2, 2, 0, 0, 0));
    EXPECT_TRUE(log.Contains("pos: "));
}

TEST_F(Terrain, DebugLinesFollowTheGridAndGoWhenSwitchedOff) {
    LoadGround(Hills, 2);
    // Size reaches to both sides: 10 - 2 to 10 + 2 at a grid size of 2 gives lines at 8, 10 and
    // 12. Entries 0 to 2 are the rows and 3 to 5 the columns, so entry 5 is the column at x 12.
    terrain->DebugParam()->Size = 2;
    terrain->DebugColliderLine(true, {10, 0, 10});
    terrain->Update();
    const Handle<LineRenderer> lastColumn = terrain->GetColTempData(5)->LineRender;
    // Thin green lines unless the settings say otherwise.
    EXPECT_EQ(terrain->GetColTempData(0)->Width, 0.02f);
    EXPECT_EQ(terrain->GetColTempData(0)->Color, Color::Green());
    EXPECT_THAT(lastColumn->positions,
                ElementsAre(IsAt(12, Hills(12, 8), 8), IsAt(12, Hills(12, 10), 10), IsAt(12, Hills(12, 12), 12)));
    // Asking again for the same place must keep the line objects; the handle would turn false if
    // they were replaced.
    terrain->DebugColliderLine(true, {10, 0, 10});
    RunFrames();
    EXPECT_TRUE(lastColumn);
    terrain->DebugColliderLine(false, {});
    RunFrames();
    EXPECT_FALSE(lastColumn);

    // Switched on again, it draws at once at the same place, in the colours set. Half outside the map, a row keeps
    // only the points on it; the next drawing replaces every line.
    const auto xsOf = [&](int index) {
        List<float> xs;
        for (const Vector3& point : terrain->GetColTempData(index)->PosList)
            xs.Add(point.x);
        return xs;
    };
    terrain->DebugParam()->Color = Color::Red();
    terrain->DebugParam()->Width = 0.5f;
    terrain->DebugColliderLine(true, {10, 0, 10});
    EXPECT_THAT(xsOf(0), ElementsAre(8, 10, 12));
    EXPECT_EQ(terrain->GetColTempData(0)->Color, Color::Red());
    EXPECT_EQ(terrain->GetColTempData(0)->Width, 0.5f);
    // x 26 is off the map, which leaves 3 + 2 = 5 lines. Entry 5 was filled by the drawing before
    // and has to be emptied.
    terrain->DebugColliderLine(true, {24, 0, 10});
    EXPECT_THAT(xsOf(0), ElementsAre(22, 24));
    EXPECT_TRUE(xsOf(5).empty()) << "three rows and two columns";
    EXPECT_FALSE(terrain->GetColTempData(-1));

    // Lines lie on the whole metres below the grid's.
    LoadGround(Hills, 1.5f);
    terrain->DebugColliderLine(true, {10, 0, 10});
    // The grid lines at 7.5, 9 and 10.5 are rounded down.
    EXPECT_THAT(xsOf(0), ElementsAre(7, 9, 10));
    // The map's unloading takes the lines with it.
    const Handle<LineRenderer> first = terrain->GetColTempData(0)->LineRender;
    terrain->UnLoad();
    RunFrames();
    EXPECT_FALSE(first);
}

TEST_F(Terrain, TheDebugPatchIsTheGroundAroundAPointAndGoesWithTheMap) {
    LoadGround(Hills);
    // Collects the mesh renderers on the scene's root objects, so a second patch object would be
    // counted.
    const auto patches = [] {
        List<Handle<MeshRenderer>> found;
        for (const Handle<SceneObject>& root : SceneObject::Roots()) {
            if (const Handle<MeshRenderer> renderer = root->GetComponent<MeshRenderer>())
                found.Add(renderer);
        }
        return found;
    };
    terrain->CreateFilterMesh({0.5f, 0, 0.5f}, 1);
    terrain->CreateFilterMesh({1, 0, 1}, 1);
    const List<Handle<MeshRenderer>> shown = patches();
    ASSERT_EQ(shown.Count(), 1) << "one patch, made once";
    const Handle<MeshRenderer> patch = shown[0];
    List<Vector3> vertices;
    List<int> triangles;
    List<Vector2> uvs;
    ASSERT_TRUE(terrain->GetTerrainMesh({1, 0, 1}, 1, vertices, triangles, uvs));
    EXPECT_EQ(patch->mesh->Positions(), vertices);
    EXPECT_EQ(patch->mesh->Triangles(), triangles);
    EXPECT_EQ(patch->mesh->Normals().Count(), vertices.Count());
    EXPECT_EQ(patch->SharedMaterial()->ShaderName(), "Host/Diffuse");
    // A new patch takes the place of the old mesh.
    const Ref<Mesh> old = patch->mesh.Value();
    terrain->CreateFilterMesh({1, 0, 1}, 2);
    RunFrames();
    EXPECT_FALSE(old);
    EXPECT_EQ(patch->mesh->Positions().Count(), 25);
    terrain->UnLoad();
    RunFrames();
    EXPECT_FALSE(patch);
}

TEST_F(Terrain, ChunksGetTheLightMapOnlyInALevelThatHasOne) {
    for (const int lightMaps : {0, 1}) {
        Environment::current.lightMaps.resize(lightMaps);
        const auto root = SceneObject::Create("terrain");
        // A child without a renderer comes before the chunk and has to be passed over.
        SceneObject::Create("empty", root->GetTransform());
        const auto chunk = SceneObject::Create("chunk", root->GetTransform())->AddComponent<MeshRenderer>();
        chunk->lightMapScaleOffset = {2, 2, 1, 1};
        // The index is set after the component is added, and the chunk still gets it, because the
        // work is done once frames run.
        root->AddComponent<TerrainDataInfo>()->LightMapIndex = 3;
        RunFrames();
        EXPECT_EQ(chunk->lightMapIndex, lightMaps ? 3 : -1);
        EXPECT_EQ(chunk->lightMapScaleOffset, lightMaps ? Vector4(1, 1, 0, 0) : Vector4(2, 2, 1, 1));
    }
    // The environment is shared by the whole process, so it is put back for the tests that follow.
    Environment::current = {};
}

TEST_F(Terrain, ChunkOffsetsAreCentredOnTheOriginAndEditorsPutTheTerrainInPlace) {
    const auto info = SceneObject::Create("terrain")->AddComponent<TerrainDataInfo>();
    // No chunk counts are set yet, so there is nothing to centre.
    EXPECT_EQ(info->GetXPosInOffset(5), 0);
    EXPECT_EQ(info->GetZPosInOffset(5), 0);
    info->mChunkXCount = info->mChunkZCount = 4;
    // 4 chunks of 16 reach from z 32 to -32, so the top row's lower edge is 32 - 16 = 16. With a
    // depth of 8 below, it is 16 - 8 = 8.
    EXPECT_EQ(info->GetZPosInOffset(0), 16) << "chunks are 16 by 16 until the level says otherwise";
    info->MaxChunk = {16, 8};
    EXPECT_EQ(info->GetXPosInOffset(0), -32);
    EXPECT_EQ(info->GetZPosInOffset(0), 8) << "the lower edge of the top row";
    info->AddChunk(2, {3, 7, 9}, "north");
    EXPECT_EQ(info->mChunkList.back().mOffset, Vector2(3, 9));
    info->GetTransform()->Rotation(Quaternion::Euler(0, 30, 0));
    info->UpdateDownPos();
    EXPECT_EQ(info->GetTransform()->Position(), Vector3(0, -1000, 0));
    EXPECT_EQ(info->GetTransform()->Rotation(), Quaternion::Identity());
}

} // namespace
