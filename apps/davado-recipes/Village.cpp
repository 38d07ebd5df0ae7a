// A village green in a ring of hills, with a pond. One function gives the ground's height, from which the mesh, the
// height map and the navigation mesh are all made, so that they agree.

#include "Recipes.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/geometry/OBB.h"
#include "collision/nav/NavMeshBaker.h"
#include "files/FieldTransfer.h"
#include "host/math/Math.h"
#include "host/math/Random.h"
#include "scenedata/areas/UEScnDataArea.h"
#include "scenedata/records/UEScnDataRegion.h"

namespace Recipes {
namespace {

// 64 cells of 2 units make a square of 128 units around the origin, from -64 to 64 on both axes.
constexpr int kCells = 64;
constexpr float kCellSize = 2;
constexpr float kBlockSize = 16;
constexpr float kGreenHeight = 2;
constexpr float kGreenRadius = 24;
// The middle of the water's surface. It lies below `kGreenHeight`, and `GroundPaint`, the water
// area and the region all take their place from it.
constexpr Vector3 kPond(17, 1.55f, -13);
constexpr float kPondRadius = 8;
constexpr uint32_t kDataSet = 0;

float HeightAt(float x, float z) {
    // 0 at the edge of the green and 1 at 62 units from the origin. Halfway, at 43 units, it is
    // 0.5, which raises the ground by 4.25 and by 4.5 times the noise.
    const float outwards = Math::InverseLerp(kGreenRadius, 62, std::hypot(x, z));
    const float hills = outwards * outwards * 17 + outwards * 9 * Math::Noise(x / 13 + 40, z / 13 + 40);
    const float pond = Math::SmoothStep(1.1f, 0, std::hypot(x - kPond.x, z - kPond.z) / kPondRadius);
    return kGreenHeight + hills - pond;
}

/// Rows count from the largest z.
Vector3 GroundVertex(int column, int row) {
    const float x = (column - kCells / 2) * kCellSize;
    const float z = (kCells / 2 - row) * kCellSize;
    return {x, HeightAt(x, z), z};
}

bool IsOnPath(const Vector3& p) {
    // A strip 4 units wide along z across the green, and a round place of radius 6 about the well.
    return (std::abs(p.x) < kCellSize && std::abs(p.z) < kGreenRadius) || std::hypot(p.x, p.z - 8) < 6;
}

// The first match wins, so a path that comes down to the pond turns to sand. The limit for sand is
// a height of 1.8, a little above the water.
Paint GroundPaint(const Vector3& middle) {
    if (middle.y < kPond.y + 0.25f)
        return Paint::Sand;
    if (middle.y > 17)
        return Paint::Rock;
    if (IsOnPath(middle))
        return Paint::Path;
    return Math::Noise(middle.x / 4 + 90, middle.z / 4 + 90) > 0.5f ? Paint::Grass : Paint::DarkGrass;
}

// The constructor builds the whole map in memory, and `Save` then only reads it. Ground and solids
// also feed `mNavigation`, so whatever should block or carry walkers has to be added before the
// bake in `Save`.
class Village {
public:
    Village() {
        AddGround();
        AddHouse(-12, 4, 90, 7);
        AddHouse(-11, 17, 125, 6);
        AddHouse(12, 15, -120, 8);
        AddHouse(13, 2, -80, 6);
        AddHouse(-13, -11, 60, 6);
        AddWell(0, 9);
        AddTrees();
    }

    void Save(const ContentFolder& output) const {
        const std::string folder = "MapRes/Village/";
        output.WriteModel(folder + "Ground.gltf", mGround, "Scenery.mat");
        output.WriteModel(folder + "Buildings.gltf", mBuildings, "Scenery.mat");
        LowPolyMesh water;
        // The level puts it at `kPond`: a mirror's plane goes through its object.
        water.AddCone({}, kPondRadius, 0, 0.01f, 12, Paint::Cloth);
        output.WriteModel(folder + "Water.gltf", water, "Water.mat");

        output.WriteData(folder + "data/heightmap.bytes", SaveHeights);
        output.WriteData(folder + "data/convexdata.bytes", [this](const auto& file) { return SaveSolids(file); });
        output.WriteData(folder + "data/navmesh.bytes", [this](const auto& file) {
            file->Writer->WriteBytes(mNavigation.Bake());
            return true;
        });
        // Writes one container file. Kinds of which the map has no records still get their file,
        // with an empty list.
        const auto container = [&](const char* name, ScnDataType type, const List<Ref<UEScnData>>& records) {
            output.WriteData(folder + name,
                             [&](const auto& file) { return UEScnData::SaveContainer(file, type, records); });
        };
        container("data/bezier.bytes", ScnDataType::SDT_BEZIER, {});
        container("data/dynobjgen.bytes", ScnDataType::SDT_DYNOBJ, {});
        container("data/region.bytes", ScnDataType::SDT_REGION, {PondRegion()});
        container("data/areas.bytes", ScnDataType::SDT_AREA, {PondWater()});
        output.WriteData(folder + "data/creature.bytes", [](const auto& file) {
            // Here the kind also goes ahead of the container as 16 bits, which the files written
            // through `container` do not have.
            file->Writer->WriteInt16(static_cast<int16_t>(ScnDataType::SDT_CREATURE));
            return UEScnData::SaveContainer(file, ScnDataType::SDT_CREATURE, {});
        });
    }

private:
    void AddGround() {
        // Each triangle goes to the picture and to the navigation mesh alike. Its paint is chosen
        // once, from its middle, so a triangle has a single colour.
        const auto add = [this](const Vector3& a, const Vector3& b, const Vector3& c) {
            mGround.AddTriangle(a, b, c, GroundPaint((a + b + c) / 3));
            mNavigation.AddTriangle(a, b, c);
        };
        // Cells are split from their top left to their bottom right, as the height map splits them.
        for (int row = 0; row < kCells; ++row) {
            for (int column = 0; column < kCells; ++column) {
                // Both triangles run the same way round, clockwise on a plan with +z at the top.
                // Swapping two corners would turn a face over.
                add(GroundVertex(column, row), GroundVertex(column + 1, row), GroundVertex(column + 1, row + 1));
                add(GroundVertex(column, row), GroundVertex(column + 1, row + 1), GroundVertex(column, row + 1));
            }
        }
    }

    // Sets the frame for all parts that are added until the next call, so it must come before the
    // boxes, the cones and `AddSolid`. The origin is on the ground at that point, and `scale`
    // applies to the solid too.
    void Place(float x, float z, float degrees, float scale = 1) {
        mBuildings.placement =
            Matrix4x4::TRS({x, HeightAt(x, z), z}, Quaternion::Euler(0, degrees, 0), Vector3::One() * scale);
    }

    /// A box at the present placement that stops walkers, and that paths go round.
    void AddSolid(const Vector3& size, uint32_t flags = 0) {
        const Vector3 half = size / 2;
        OBB box;
        // `size.y` counts from the ground up, and the box goes 1 further down so that no gap opens
        // under it on a slope. A size of {2, 3, 2} spans -1 to 3 in height.
        box.Build(AABB({-half.x, -1, -half.z}, {half.x, size.y, half.z}));
        const auto hull = New<ConvexData>();
        hull->Import(box);
        hull->Flags(flags);
        const auto solid = New<UECollide>();
        // IDs count from 1 in the order of adding, so this must be read before the solid joins the
        // list.
        solid->ID = mSolids.Count() + 1;
        solid->DataFlag = COLLIDE_DATA_FLAG::LOAD_CHF;
        solid->AddConvexHullData(hull);
        // The hull is built around the local origin; the placement is applied to the solid once
        // the hull is in it.
        solid->Transform(mBuildings.placement);
        mSolids.Add(solid);

        // A mesh that only serves to cut the box into triangles for the bake. It is never drawn,
        // so its paint does not matter. Its corners come in threes.
        LowPolyMesh walls;
        walls.placement = mBuildings.placement;
        walls.AddBox(box.Center, box.Extents * 2, Paint::Ink);
        for (int i = 0; i < walls.Corners().Count(); i += 3)
            mNavigation.AddTriangle(walls.Corners()[i], walls.Corners()[i + 1], walls.Corners()[i + 2]);
    }

    /// Its door faces +z before it is turned.
    void AddHouse(float x, float z, float degrees, float width) {
        constexpr float kDepth = 5;
        constexpr float kHeight = 3.2f;
        Place(x, z, degrees);
        // The footing reaches from -0.1 to 0.5 in height and stands out by 0.1 on each side of the
        // walls.
        mBuildings.AddBox({0, 0.2f, 0}, {width + 0.2f, 0.6f, kDepth + 0.2f}, Paint::Rock);
        mBuildings.AddBox({0, kHeight / 2, 0}, {width, kHeight, kDepth}, Paint::Plaster);
        // The top has no depth, which draws the roof together into a ridge along x.
        mBuildings.AddTaperedBox({0, kHeight, 0}, {width + 1, kDepth + 1.2f}, {width - 0.8f, 0}, 2.3f, Paint::Roof);
        mBuildings.AddBox({width / 4, kHeight + 1.7f, -0.8f}, {0.7f, 2, 0.7f}, Paint::Rock);
        mBuildings.AddBox({0, 1.15f, kDepth / 2 + 0.06f}, {1.2f, 2.3f, 0.2f}, Paint::Timber);
        for (const float side : {-1, 1}) {
            // One box goes right through the house and shows 0.05 beyond the front and the back
            // wall, so it makes a window on both.
            mBuildings.AddBox({side * width / 3.4f, 1.9f, 0}, {0.9f, 0.9f, kDepth + 0.1f}, Paint::Gold);
            for (const float end : {-1, 1})
                mBuildings.AddBox({side * width / 2, kHeight / 2, end * kDepth / 2}, {0.3f, kHeight, 0.3f},
                                  Paint::Timber);
        }
        // As wide as the footing and not as the roof, so that walkers can pass under the eaves.
        AddSolid({width + 0.2f, kHeight + 2, kDepth + 0.2f});
    }

    void AddWell(float x, float z) {
        Place(x, z, 15);
        mBuildings.AddCone({}, 1.1f, 1, 0.9f, 8, Paint::Rock);
        // A flat disc at the height of the rim, for the water.
        mBuildings.AddCone({0, 0.9f, 0}, 0.75f, 0, 0.01f, 8, Paint::Cloth);
        for (const float side : {-1, 1})
            mBuildings.AddBox({side * 0.9f, 1.5f, 0}, {0.16f, 1.6f, 0.16f}, Paint::Timber);
        mBuildings.AddTaperedBox({0, 2.3f, 0}, {2.6f, 1.8f}, {2.2f, 0}, 0.7f, Paint::Roof);
        AddSolid({2, 3, 2}, ConvexData::CHFLAG_SKIP_CAMTRACE);
    }

    void AddTrees() {
        constexpr int kTries = 190;
        // A fixed seed, so that the wood is the same on each run. Adding or removing a draw below
        // moves all the trees that come after it.
        RandomStream random(7);
        for (int i = 0; i < kTries; ++i) {
            const Vector3 at = Quaternion::Euler(0, random.Range(0.f, 360.f), 0) * Vector3::Forward() *
                               random.Range(kGreenRadius, 54.f);
            // Keeps trees off a strip 12 units wide along the path, and 1 unit away from the
            // water. Both points are at the pond's height, so only the distance on the plan
            // counts. A place that fails is dropped and not tried again, so there are fewer trees
            // than tries.
            if (std::abs(at.x) < 6 || Vector3::Distance(at.WithY(kPond.y), kPond) < kPondRadius + 1)
                continue;
            // Drawn in a statement of its own, because the order in which a call evaluates its
            // arguments is not fixed.
            const float degrees = random.Range(0.f, 360.f);
            Place(at.x, at.z, degrees, random.Range(0.8f, 1.4f));
            // The trunk starts below the ground so that a slope does not bare its foot.
            mBuildings.AddCone({0, -0.5f, 0}, 0.3f, 0.2f, 2, 5, Paint::Timber);
            mBuildings.AddCone({0, 1.3f, 0}, 1.7f, 0.5f, 1.9f, 7, Paint::Leaves);
            mBuildings.AddCone({0, 2.8f, 0}, 1.2f, 0, 2.2f, 7, Paint::Leaves);
            // Only about as wide as the trunk: the leaves stop nobody.
            AddSolid({0.5f, 4, 0.5f}, ConvexData::CHFLAG_SKIP_CAMTRACE);
        }
    }

    static bool SaveHeights(const Ref<UEBinaryFile>& file) {
        uint32_t version = UEScnDataVersion::HEIGHTMAP_DATA_VERSION;
        int32_t cells = kCells;
        float blockSize = kBlockSize;
        float cellSize = kCellSize;
        List<float> heights;
        // 65 rows of 65 heights, 4,225 in all, with the row of the largest z first. They are the
        // heights of the ground mesh's own vertices.
        for (int row = 0; row <= kCells; ++row) {
            for (int column = 0; column <= kCells; ++column)
                heights.Add(GroundVertex(column, row).y);
        }
        FieldTransfer::Writing(file)(version, cells, cells, blockSize, cellSize, heights);
        return true;
    }

    bool SaveSolids(const Ref<UEBinaryFile>& file) const {
        file->Writer->WriteUInt32(UEConvexVersion::CONVEX_DATA_VERSION);
        file->Writer->WriteInt32(mSolids.Count());
        file->Writer->WriteInt32(static_cast<int32_t>(COLLIDE_DATA_FLAG::LOAD_CHF));
        // Stops at the first solid that cannot be saved, and returns false for the whole file.
        return std::ranges::all_of(mSolids, [&](const Ref<UECollide>& solid) { return solid->Save(file); });
    }

    static Ref<UEScnData> PondRegion() {
        const auto region = New<UEScnDataRegion>();
        region->ID = 1;
        region->Name = "Pond";
        region->DatSet = {kDataSet};
        region->Position(kPond);
        // Reaches 3 units beyond the water's edge, so the region is entered before the water.
        region->Radius(kPondRadius + 3);
        return region;
    }

    static Ref<UEScnData> PondWater() {
        const auto area = New<UEScnDataArea>();
        area->ID = 1;
        area->Name = "Pond";
        area->DatSet = {kDataSet};
        area->RegionType = AREA_TYPE::TYPE_WATER;
        // The event is created for the area's type, so the type has to be set before it.
        area->CurEvent = UEScnAreaEvent::CreateEvent(area->RegionType);
        area->CurEvent->Position(kPond);
        area->CurEvent->Radius(kPondRadius);
        area->CurEvent->MaxHeight(kPond.y);
        return area;
    }

    LowPolyMesh mGround;
    LowPolyMesh mBuildings;
    NavMeshBaker mNavigation;
    List<Ref<UECollide>> mSolids;
};

} // namespace

void MakeVillage(const ContentFolder& output) {
    Village().Save(output);
}

} // namespace Recipes
