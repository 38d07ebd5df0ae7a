/*
 * Gives an actor a cube-shaped collision shell and checks when that shell enters and leaves the
 * scene. The fixture lays the shell's file out in memory, attaches it to a model and loads a flat
 * map for the actor to stand on. Loading the actor gives the part its collide data and nothing
 * more; SetTransform then registers that data in the scene under the shell's id. From there on
 * rays and point queries meet it, until the shell is unloaded or its actor is released.
 */
#include "client/RUDavadoUtil.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/move/UERayTrace.h"
#include "model/UEEntityModel.h"
#include "model/part/UEModelDynCovImplement.h"
#include "scene/UEScene.h"
#include "support/ActorTest.h"
#include "support/LaidBytes.h"
#include "support/MapFiles.h"
#include "support/TestMap.h"

namespace {

using namespace RUDavado;
using namespace Testing;

constexpr uint32_t kShellId = 77;

/// A map of flat ground, and a model whose collision shell is a cube of one metre that stands on its origin.
class ConvexTest : public ActorTest {
protected:
    ConvexTest() {
        const TestMap map("Yard");
        for (const auto& [path, contents] : map.files)
            AddContent(path, contents);
        scene->OnEnterSceneCallBack.Set([] {});
        RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
        EXPECT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));

        const Ref<UECollide> cube = BoxCollide(kShellId, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
        // Save writes the cube with this flag set, and the same flag follows the version in the
        // two integers that head the file, so header and body agree.
        cube->DataFlag = COLLIDE_DATA_FLAG::LOAD_CHF;
        LaidBytes file;
        file.I32(UEConvexVersion::CONVEX_DATA_VERSION, static_cast<int>(COLLIDE_DATA_FLAG::LOAD_CHF));
        file.Append(LaidBytes::WrittenBy([&](const auto& out) { cube->Save(out); }));
        AddContent("Convex/Crate.cov.bytes",
                   {reinterpret_cast<const char*>(file.Contents().data()), file.Contents().size()});
        ModelFile crated = Hero::File();
        crated.convexes = {"Assets&Resources&Convex&Crate.cov.bytes"};
        path = AddModel("Crated", crated);
    }

    /// The height at which a ray down through (x, z) meets a scene object, or nothing.
    std::optional<float> HitFromAbove(float x, float z) const {
        UERayTrace trace;
        // The ray starts at height 10 and runs 20 down to -10, so it crosses the whole cube, whose
        // top is at 1.
        trace.traceDist = 20;
        trace.SetRayInfo({x, 10, z}, Vector3::Down());
        if (!scene->RayTraceSceneObj(trace))
            return std::nullopt;
        return trace.HitPosY();
    }

    /// Places the actor's shell where the actor stands.
    static void Place(const Ref<UEActorEntity>& actor) {
        actor->Model()->DynCovImplement->SetTransform(actor->Transform()->LocalToWorldMatrix());
    }

    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    std::string path;
};

TEST_F(ConvexTest, APlacedShellBlocksRaysUntilItsActorIsReleased) {
    const Ref<UEActorEntity> actor = LoadActor(path, {3, 0, 0});
    ASSERT_TRUE(actor->Model()->DynCovImplement->CollideData());
    EXPECT_EQ(HitFromAbove(3, 0), std::nullopt) << "loaded, but not placed";
    EXPECT_FALSE(scene->GetTerrData(kShellId, TERRAINDATA_TYPE::DYN_CONVEX_DATA));

    Place(actor);
    EXPECT_EQ(scene->GetTerrData(kShellId, TERRAINDATA_TYPE::DYN_CONVEX_DATA),
              actor->Model()->DynCovImplement->CollideData());
    ASSERT_TRUE(HitFromAbove(3, 0));
    EXPECT_NEAR(*HitFromAbove(3, 0), 1, 0.01f);
    // The cube has a half size of 0.5 and stands at x = 3, so it covers 2.5 to 3.5 and a ray at
    // 1.5 passes beside it.
    EXPECT_EQ(HitFromAbove(1.5f, 0), std::nullopt);
    EXPECT_TRUE(scene->IsPointInBrush({3, 0.5f, 0}, 0));

    // The id is taken, so a second shell of the same file stays out of the scene, and its unloading leaves the first.
    const Ref<UEActorEntity> second = LoadActor(path, {-3, 0, 0});
    Place(second);
    EXPECT_TRUE(log.Contains("terr data id conflict: DYN_CONVEX_DATA77"));
    EXPECT_EQ(HitFromAbove(-3, 0), std::nullopt);
    second->Model()->DynCovImplement->UnLoadConvex();
    ASSERT_TRUE(HitFromAbove(3, 0)) << "the first shell stays";

    Pool()->CacheEntity(actor);
    Pool()->ReleaseInfo();
    EXPECT_EQ(HitFromAbove(3, 0), std::nullopt);
    EXPECT_FALSE(scene->GetTerrData(kShellId, TERRAINDATA_TYPE::DYN_CONVEX_DATA));
    EXPECT_FALSE(scene->IsPointInBrush({3, 0.5f, 0}, 0));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ConvexTest, AShellResetWhileItsFileLoadsIsNeverPlaced) {
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(path));
    // Waits for the part alone. Waiting for the whole load would pass the LOADING_COMPONENT state
    // that the test needs.
    ASSERT_TRUE(RunUntil([&] { return actor->Model() && actor->Model()->DynCovImplement; }));
    const Ref<UEModelDynCovImplement> shell = actor->Model()->DynCovImplement;
    ASSERT_EQ(shell->State, MODEL_PART_LOAD_STATE::LOADING_COMPONENT);
    shell->UnLoadConvex();
    // These frames give the file time to arrive after the unload. With no collide data taken, the
    // SetTransform below has nothing to register.
    RunFrames(20);
    EXPECT_FALSE(shell->CollideData()) << "the late file is not taken";
    shell->SetTransform(Matrix4x4::Identity());
    EXPECT_FALSE(scene->GetTerrData(kShellId, TERRAINDATA_TYPE::DYN_CONVEX_DATA));
}

} // namespace
