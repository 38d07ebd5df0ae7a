/*
 * Checks what effects hold of their packed assets, by comparing the loaded assets and reference
 * counts at fixed points. However many clones there are, they share one reference to the asset,
 * which is given back when the pool is cleared or the last unpooled effect ends. The tests call
 * Pack before they open the dialog, so that it loads from the bundles.
 */
#include "host/object/Scene.h"
#include "support/DialogTest.h"
#include "support/PackedContent.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectSetting.h"

using namespace UEDialog;
using namespace Testing;

namespace {

constexpr char kGlow[] = "Glow.template";
constexpr char kGlowAsset[] = "Assets&Resources&Effect&UI&Prefabs&Glow.template";

/// The dialog "Bag" has the boxes A and B, and "Glow" is an effect; all packed and loaded in bundle mode.
class ReferenceCountTest : public Packed<DialogTest> {
protected:
    ReferenceCountTest() {
        AddContent("Effect/UI/Prefabs/Glow.template", R"({"name": "Glow", "children": [{"name": "Square"}]})");
        AddDialog("Bag", R"("UseCache": true)", Box("A") + "," + Box("B", "[1, 1, 1, 1]", 50, {400, 0}));
    }

    // Apart from the constructor because Pack has to come between adding the content and opening
    // the dialog.
    void OpenBag() {
        bag = Open("Bag");
        ASSERT_TRUE(bag);
        a = bag->Find("A", false)->GetSceneObject();
        b = bag->Find("B", false)->GetSceneObject();
    }

    Ref<UIEffect> Play(const Handle<SceneObject>& object) {
        Ref<UIEffect> made;
        Ui()->AddEffect(kGlow, object, [&](const Ref<UIEffect>& effect) { made = effect; });
        // A load from a bundle takes no fixed number of frames, so this waits for the callback,
        // for 50 at most, instead of counting frames.
        EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(made); }, 50));
        RunFrames(1);
        return made;
    }

    static int Instances() { return Objects::FindComponents<UIEffectSetting>(true).Count(); }

    Ref<UEDlgPanel> bag;
    Handle<SceneObject> a;
    Handle<SceneObject> b;
};

TEST_F(ReferenceCountTest, ACachedDialogReturnsItsEffectAndAForcedPassReleasesClonesAndAsset) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    OpenBag();
    // Frees what opening the dialog left unused, so that the later comparison sees the dialog
    // alone.
    FreeUnused();
    const LoadedAssets open = LoadedAssets::Now();

    const Ref<UIEffect> first = Play(a);
    ASSERT_TRUE(first && first->IsLoadSuccess());
    first->Destory();
    // Takes over the instance that first gave back, so third has to make a new one and there are
    // two.
    const Ref<UIEffect> second = Play(b);
    const Ref<UIEffect> third = Play(a);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(Instances(), 2);
    EXPECT_EQ(LoadedAssets::Now().References(kGlowAsset), 1) << "one for the asset, however many clones";
    Objects::DestroyNow(a);
    RunFrames(2);
    EXPECT_TRUE(second->IsLoadSuccess());

    Ui()->CloseDialog("Bag", true);
    RunFrames(2);
    EXPECT_EQ(Instances(), 2) << "the pool keeps them";
    Ui()->ClearEffectPool();
    RunFrames(2);
    EXPECT_EQ(Instances(), 0);
    EXPECT_EQ(LoadedAssets::Now().References(kGlowAsset), 0);
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), open.Without("Shader")) << "only the cached dialog is left";

    // The cached dialog is the last holder; once it is gone, the loaded assets have to match those
    // from before it was opened.
    Ui()->ReleaseAllCachePanel();
    RunFrames(2);
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start.Without("Shader"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, AnUnpooledLiveEffectHoldsItsAssetThroughAClearingPass) {
    ASSERT_TRUE(Pack());
    OpenBag();
    Ui()->UseEffectPool(false);
    const Ref<UIEffect> effect = Play(a);
    ASSERT_TRUE(effect && effect->IsLoadSuccess());
    // The live effect is not in the pool, but the pass must still count it as a user of the asset.
    Ui()->ClearTimeoutEffect();
    EXPECT_EQ(LoadedAssets::Now().References(kGlowAsset), 1);
    effect->Destory();
    RunFrames(2);
    EXPECT_EQ(LoadedAssets::Now().References(kGlowAsset), 0) << "the last one gives it back";
}

} // namespace
