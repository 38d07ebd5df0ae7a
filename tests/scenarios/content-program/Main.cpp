// Writes a game's own content with the engine's writers: the map "Field" (its ground, one wall and its data files),
// the model "Guard", and the guard's attack "Spark".
// usage: field-content APP

#include "action/UEActionManData.h"
#include "action/UEEntityActionData.h"
#include "action/items/UEAnimationAction.h"
#include "action/items/UEAttAction.h"
#include "attack/data/FlightRecords.h"
#include "attack/data/UEAttackActionData.h"
#include "attack/data/UEAttackHitData.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/geometry/OBB.h"
#include "collision/nav/NavMeshBaker.h"
#include "files/FieldTransfer.h"
#include "model/data/PartRecords.h"
#include "model/data/UEAnimationClipData.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEAnimationStateData.h"
#include "model/data/UEModelAABBData.h"
#include "model/data/UEModelData.h"
#include "scenedata/UEScnData.h"
#include "tools/ContentFolder.h"

#include <cstdio>

using namespace RUDavado;

namespace {

// The ground: 32 by 32 cells of 2 metres, centred on the origin, with a hill in the north-east.
constexpr int kCells = 32;
constexpr float kCellSize = 2;
// The terrain is split into blocks of this many metres; the map's width is a whole number of them.
constexpr float kBlockSize = 16;
// A wall across the way north, 8 metres long, 3 high and 0.6 thick, centred here.
constexpr Vector3 kWallCenter(-6, 0, 4);
constexpr Vector3 kWallSize(8, 3, 0.6f);

float HeightAt(float x, float z) {
    return 1 + 3 * std::exp(-((x - 12) * (x - 12) + (z - 12) * (z - 12)) / 60);
}

/// Rows count from the largest z, columns from the smallest x.
Vector3 GroundVertex(int column, int row) {
    const float x = (column - kCells / 2) * kCellSize;
    const float z = (kCells / 2 - row) * kCellSize;
    return {x, HeightAt(x, z), z};
}

bool SaveHeights(const Ref<UEBinaryFile>& file) {
    uint32_t version = UEScnDataVersion::HEIGHTMAP_DATA_VERSION;
    int32_t rows = kCells, columns = kCells;
    float blockSize = kBlockSize, cellSize = kCellSize;
    List<float> heights;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column)
            heights.Add(GroundVertex(column, row).y);
    }
    FieldTransfer::Writing(file)(version, rows, columns, blockSize, cellSize, heights);
    return true;
}

void MakeField(const ContentFolder& output) {
    LowPolyMesh ground, buildings;
    NavMeshBaker paths;
    // Each cell is split from its top-left to its bottom-right corner, as the height map splits it.
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const Vector3 a = GroundVertex(column, row), b = GroundVertex(column + 1, row),
                          c = GroundVertex(column + 1, row + 1), d = GroundVertex(column, row + 1);
            ground.AddTriangle(a, b, c, Paint::Grass);
            ground.AddTriangle(a, c, d, Paint::Grass);
            paths.AddTriangle(a, b, c);
            paths.AddTriangle(a, c, d);
        }
    }

    // The wall: a mesh to see, a brush that stops walkers, and a box that paths go round. The brush reaches a metre
    // into the ground, so that the ground's slope leaves no gap under it.
    const Vector3 base = kWallCenter.WithY(HeightAt(kWallCenter.x, kWallCenter.z));
    buildings.placement = Matrix4x4::TRS(base, Quaternion::Identity(), Vector3::One());
    buildings.AddBox({0, kWallSize.y / 2, 0}, kWallSize, Paint::Rock);
    const Vector3 half = kWallSize / 2;
    const Vector3 low(-half.x, -1, -half.z), high(half.x, kWallSize.y, half.z);
    OBB box;
    box.Build(AABB(low, high));
    const auto hull = New<ConvexData>();
    hull->Import(box);
    const auto wall = New<UECollide>();
    wall->ID = 1;
    wall->DataFlag = COLLIDE_DATA_FLAG::LOAD_CHF;
    wall->AddConvexHullData(hull);
    wall->Transform(buildings.placement);
    paths.AddBox(AABB(base + low, base + high));

    const std::string folder = "MapRes/Field/";
    output.Write("Material/Palette.tga", PalettePicture());
    output.WriteModel(folder + "Ground.gltf", ground, "Scenery.mat");
    output.WriteModel(folder + "Buildings.gltf", buildings, "Scenery.mat");
    output.WriteData(folder + "data/heightmap.bytes", SaveHeights);
    output.WriteData(folder + "data/convexdata.bytes", [&](const Ref<UEBinaryFile>& file) {
        file->Writer->WriteUInt32(UEConvexVersion::CONVEX_DATA_VERSION);
        file->Writer->WriteInt32(1);
        file->Writer->WriteInt32(static_cast<int32_t>(COLLIDE_DATA_FLAG::LOAD_CHF));
        return wall->Save(file);
    });
    output.WriteData(folder + "data/navmesh.bytes", [&](const Ref<UEBinaryFile>& file) {
        file->Writer->WriteBytes(paths.Bake());
        return true;
    });
}

/// A spark flies slowly to the target and makes it play "hit".
Ref<UEAttackActionData> Spark() {
    const auto attack = New<UEAttackActionData>();
    const auto flight = As<UEAttackFlyData>(attack->AddComponent(UEAttackActionType::FlyEffect));
    flight->EffectName = "Assets&Resources&Effect&Bolt.template";
    flight->EmitterBindPoint = flight->TargetBindPoint = "BJ_Chest";
    flight->FlySpeed = 6;
    flight->FlyMaxTime = 4;
    const auto hit = As<UEAttackHitData>(attack->AddComponent(UEAttackActionType::HitEffect));
    hit->EffectName = "Assets&Resources&Effect&Burst.template";
    hit->TargetBindPoint = "BJ_Chest";
    hit->ActionName = "hit";
    return attack;
}

/// The hero's skeleton, body, head and clips, with actions of its own: "idle", "hit", and "cast", which throws a spark.
Ref<UEModelData> Guard() {
    const auto hero = [](const std::string& file) { return "Assets&Resources&Model&Hero&" + file; };
    const auto model = New<UEModelData>();
    model->InitClass(nullptr);
    model->AABBInfo()->Radio(0.4f);
    model->AABBInfo()->Height(0.9f);
    model->AddModelCompData(UEMODEL_TYPE::SKELETON)->Name(hero("Skeleton.template"));
    for (const std::string piece : {"Body", "Head"}) {
        const auto skin = As<UESkinData>(model->AddModelCompData(UEMODEL_TYPE::SKIN));
        skin->SkinType(piece);
        skin->Name(hero(piece + ".template"));
        skin->SkinPath(skin->Name());
    }

    struct Action {
        const char* name;
        UEAnimatorLayer animatorLayer;
        const char* layer;
        float seconds;
        bool loops;
    };
    const Action actions[] = {{"idle", UEAnimatorLayer::StandbyLayer, "STANDBY_LAYER", 2, true},
                              {"cast", UEAnimatorLayer::SkillLayer, "SKILL_LAYER", 0.8f, false},
                              {"hit", UEAnimatorLayer::BigHitLayer, "NO_DISPLACE_CONTROL_LAYER", 0.4f, false}};
    const auto animations = As<UEAnimationData>(model->AddModelCompData(UEMODEL_TYPE::ANIMATION));
    for (const Action& action : actions) {
        const Ref<UEAnimationStateData> state = animations->CreateAnimationStateData();
        state->SetPathName(hero(action.name + std::string(".anim")));
        state->CreateClipData(false);
        state->SetAnimLayer(action.animatorLayer);

        const Ref<UEEntityActionData> data = model->GetActionManData()->AddAction(nullptr);
        data->ActName(action.name);
        data->Layer(action.layer);
        data->LiftTime = data->LiftTimeOnMove = action.seconds;
        data->IsLoop = action.loops;
        const auto animation = New<UEActionAnimationData>();
        animation->Animation(action.name);
        animation->AnimTime = action.seconds;
        data->AddActionData(animation);
        if (std::string_view(action.name) == "cast") {
            const auto spark = New<UEActionAttackActionData>();
            spark->AttackActionName = "Assets&Resources&AttackAction&Spark.att.bytes";
            spark->TriggerTime = 0.35f;
            data->AddActionData(spark);
        }
    }
    return model;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: field-content APP\n", stderr);
        return 2;
    }
    try {
        const ContentFolder output(argv[1]);
        MakeField(output);
        output.WriteData("Model/Guard/Guard.mod.bytes", [](const auto& file) { return Guard()->Save(file); });
        output.WriteData("AttackAction/Spark.att.bytes", [](const auto& file) { return Spark()->Save(file); });
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "field-content: %s\n", error.what());
        return 1;
    }
}
