#include "files/RUDavadoFileUtil.h"
#include "render/camera/UECamera.h"
#include "render/post/ImageEffectBase.h"
#include "render/post/UEImageEffect.h"
#include "render/post/UEImageEffect1.h"
#include "support/PackedContent.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// The main camera's image effects over the engine's packed content, in bundle mode.
class ImageEffectReferenceTest : public Packed<StageTest> {
protected:
    // The packer wants something of the game's own.
    ImageEffectReferenceTest() { AddContent("Data/Empty.bytes", ""); }

    template <class Effect>
    static Handle<Effect> AddToCamera() {
        return MainCamera()->Camera()->OwnObject().AddComponent<Effect>();
    }

    static int References(const std::string& path) { return LoadedAssets::Now().References(path); }
};

TEST_F(ImageEffectReferenceTest, EffectsGiveBackTheirTexturesWhenDestroyedBeforeOrAfterTheyArrive) {
    ASSERT_TRUE(Pack());
    Place(Mesh::Quad(), Paint(Color::Red()));
    const LoadedAssets start = LoadedAssets::Now();
    const std::string blood = RUDavadoFileUtil::ShaderBadTexPath, noise = RUDavadoFileUtil::ShaderHeatDistorTexPath;
    for (const bool arrived : {false, true}) {
        SCOPED_TRACE(arrived);
        const auto effects = AddToCamera<UEImageEffect1>();
        const auto heat = AddToCamera<HeatDistortion>();
        heat->LoadResources();
        RunFrames(arrived ? 10 : 1);
        EXPECT_EQ(References(blood) + References(noise), arrived ? 2 : 0);
        Objects::DestroyNow(effects);
        Objects::DestroyNow(heat);
        RunFrames(10);
        EXPECT_EQ(References(blood) + References(noise), 0);
    }

    // The chain's bad-hurt look takes the texture once, keeps it while switched off, and gives it back with the chain.
    const Handle<UEImageEffect> chain = MainCamera()->ImageEffect();
    for (int showing = 0; showing < 2; ++showing) {
        ASSERT_TRUE(chain->SetBadHurt(true));
        Draw();
        chain->ResetAllEffect();
        Draw();
    }
    EXPECT_EQ(References(blood), 1);
    Objects::DestroyNow(chain);
    RunFrames(2);
    EXPECT_EQ(References(blood), 0);
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().references, start.references);
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
