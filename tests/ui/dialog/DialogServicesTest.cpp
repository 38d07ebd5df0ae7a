/*
 * Exercises the services around dialogs: sounds, asset loading, screen capture, effects, panel
 * classes, screen shape, the find cache and the tidying of object trees, as well as the choice of
 * a template folder. The fixtures first add content or bundles, then call the code from C++ or
 * through Lua. Results are read back from the mixed sound, drawn pixels, reference counts, the log
 * and notes that script hooks leave. Much of the work finishes in a later frame, so the RunFrames
 * and RunUntil calls between an action and its check are part of the test. The last fixtures also
 * change platform globals and put them back when they are destroyed.
 */
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "host/object/Objects.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/RigidBody.h"
#include "host/render/Camera.h"
#include "host/render/Texture.h"
#include "host/system/Screen.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "host/toolkit/widget/Widget.h"
#include "platform/Platform.h"
#include "render/camera/UECamera.h"
#include "resource/ResourceTest.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "support/Content.h"
#include "support/DialogTest.h"
#include "support/Files.h"
#include "support/MixListener.h"
#include "support/ScriptFixture.h"
#include "ui/dialog/DlgPanelMapping.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIAdapter.h"
#include "ui/dialog/UISoundMan.h"
#include "ui/dialog/setting/DlgCache.h"
#include "ui/effect/tween/TweenFinishSound.h"

#include <fmt/format.h>

#include <filesystem>

using namespace UEDialog;
using namespace Testing;

namespace {

// The whole asset path of the click, with & between its parts, where the content helpers take the
// same file as Audio/UI/Click.ogg. Tests use it both as a name to play and as the key of the
// loaded asset.
constexpr char kClick[] = "Assets&Resources&Audio&UI&Click.ogg";

class DialogServicesTest : public DialogTest {
protected:
    DialogServicesTest() { AddContent("Audio/UI/Click.ogg", MixListener::ToneFile(0.2)); }

    static Picture Decoded(const std::string& path) {
        // The span below only views these bytes, so the string has to stay alive until Decode
        // returns.
        const std::string file = ReadFile(path);
        return Picture::Decode(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    }

    /// A green scene, and over it a red square of 50 pixels whose middle is at (160, 140) on the screen.
    void ShowScene() {
        // The scene camera clears to green and is handed to UECamera, so that a pixel the dialog
        // does not cover reads green. The icon's 200 units cover 50 pixels, so four units make one
        // pixel, and its offset of 200 units lifts its middle from row 90 to row 140.
        const Handle<Camera> scene = SceneObject::Create("Scene")->AddComponent<Camera>();
        scene->clearMode = ClearMode::Color;
        scene->backgroundColor = Color::Green();
        scene->cullingMask = 1;
        RUDavadoRoot::UECamera()->Camera(scene);
        AddDialog("Hud", "", Box("Icon", "[1, 0, 0, 1]", 200, {0, 200}));
        Open("Hud");
        RunFrames();
    }
};

TEST_F(DialogServicesTest, InterfaceSoundsAreFoundWithOrWithoutTheirFolder) {
    // Hear() is compared with two limits: above 0.02 something plays, below 0.001 it is silent.
    MixListener listener;
    // They are sounds of the interface's group, which a silenced action group does not touch.
    RUDavadoRoot::SoundMan()->SetScaleVolume(UE_SOUND_TYPE::SOUND_ACTION, 0);
    // The hook notes each call that reaches PlaySound. That lets the test tell a sound that was
    // requested from a name that was dropped earlier, which silence alone could not show.
    Lua(R"lua(Hooks.After("RUDavado::UEAudioMan::PlaySound(RUDavado::UEAudioParam)", function() Note("Played") end))lua");
    for (const std::string name : {"Click.ogg", kClick}) {
        Lua("ui:PlaySound('" + name + "')");
        EXPECT_GT(listener.Hear().Total(), 0.02f) << name;
        // The click has to end before the next name is tried, or its tail could pass for the
        // second sound.
        RunSeconds(0.5);
        EXPECT_LT(listener.Hear().Total(), 0.001f) << name;
    }
    // One note for each spelling: both the short name and the whole path lead to exactly one call.
    EXPECT_EQ(TakeCalls({"Played"}), "Played Played");
    Lua("ui:PlaySound('Missing.ogg') ui:PlaySound('')");
    EXPECT_LT(listener.Hear().Total(), 0.001f);
    EXPECT_EQ(TakeCalls({"Played"}), "") << "an unknown sound is not even asked for";
    EXPECT_EQ(log.Errors(), "");

    // Before there is an engine root, as on the start-up screens, the sound comes from the built-in store.
    RUDavadoRoot::DestroyRoot();
    // With the root gone there is no script to go through, so the sound service is called
    // directly.
    UISoundMan().PlaySound("Click.ogg");
    EXPECT_GT(listener.Hear().Total(), 0.02f);
}

/// A sound in a bundle, where references are counted and given back.
class PreloadSoundTest : public BundleModeTest {
protected:
    // The bundle is added before Start(). The result is checked with EXPECT_TRUE because the
    // ASSERT macros return from the function, which a constructor does not allow.
    PreloadSoundTest() {
        AddBundle("sounds", {{"Audio/UI/Click.ogg", MixListener::ToneFile(0.2)}});
        EXPECT_TRUE(Start());
    }

    /// Two tweens name the click; one names it by its whole path, which is not preloaded.
    static Handle<SceneObject> MakeShop() {
        // The shop is switched off before anything is attached, so the preload begins when a test
        // calls SetActive(true) and not while the tree is still being built.
        const Handle<SceneObject> shop = SceneObject::Create("Shop");
        shop->SetActive(false);
        // The short name appears twice on purpose: the preload makes one request for each tween
        // and does not merge equal names, which the reference counts below rely on.
        for (const char* name : {"Click.ogg", "Click.ogg", kClick})
            SceneObject::Create("Tween", shop->GetTransform())->AddComponent<TweenFinishSound>()->soundName = name;
        // Switched off, and preloaded all the same.
        shop->GetTransform()->GetChild(0)->OwnObject().SetActive(false);
        // Added last, when the tweens it looks for are already below the shop.
        shop->AddComponent<DlgPreloadSound>();
        return shop;
    }

    static int References() {
        // A missing record and a record without references both give 0, so a check for 0 does not
        // say whether the asset is still loaded.
        const Ref<UEAsset> record = Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(kClick);
        return record ? record->GetReference() : 0;
    }
};

TEST_F(PreloadSoundTest, OnlyTheNamesWithoutTheFolderAreAskedFor) {
    Testing::ScriptFixture lua;
    std::string asked;
    // Collects the requested names in order, each followed by a space, so that both their number
    // and their spelling can be compared in one string.
    lua.Set("asked", Delegate<void(std::string)>([&](const std::string& name) { asked += name + " "; }));
    // The hook names the full signature to pick this GetAsset among possible overloads. Its
    // function skips the first argument, the object itself, and passes on the name.
    ASSERT_TRUE(
        lua.Run(R"lua(Hooks.After("RUDavado::UEResourceMan::GetAsset(const string&,const Delegate<void(const string&,"
        .. "const Ref<Host::Object>&)>&,RUDavado::LOADPRIORITY,RUDavado::ASSET_STAY_TYPE,RUDavado::LOAD_ASYNC)",
        function(_, name) asked(name) end))lua"));
    const Handle<SceneObject> shop = MakeShop();
    shop->SetActive(true);
    RunFrames();
    // Two requests for three tweens: both short names were completed to the whole path, the one on
    // the switched-off child included, and the tween that already had the whole path added none.
    EXPECT_EQ(asked, std::string(kClick) + " " + kClick + " ");
    Objects::DestroyNow(shop);
}

TEST_F(PreloadSoundTest, APreloadGivesBackOnlyWhatItReceived) {
    // Counts answers that brought a sound, so a failed load would leave the waits below
    // unfulfilled. It is not reset between the two halves, which is why the second one waits for
    // 2.
    int delivered = 0;
    const AssetCallback holder = [&](const std::string&, const Ref<Object>& sound) { delivered += sound ? 1 : 0; };
    // Stands for an independent user of the same asset, whose reference must survive whatever the
    // preload does with its own.
    const auto holderAsks = [&] {
        Resources()->GetAsset(kClick, holder, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    };

    // Gone while its requests wait, beside another holder's.
    Handle<SceneObject> shop = MakeShop();
    shop->SetActive(true);
    // Lets the preload send its requests before the shop is destroyed, so that they are pending at
    // that moment.
    RunFrames();
    holderAsks();
    // DestroyNow takes effect at once, without a frame in which the answers could still arrive at
    // a living shop.
    Objects::DestroyNow(shop);
    ASSERT_TRUE(RunUntil([&] { return delivered == 1; }));
    RunFrames(2);
    // Three requests were made, two by the preload and one by the holder, and only the holder's
    // reference remains. A count of 3 would mean that the dead shop kept its two, and 0 that it
    // gave back one that was not its own.
    EXPECT_EQ(References(), 1);
    // The holder returns its reference itself, so the second half starts again from 0.
    Resources()->ReleaseAsset(kClick);
    EXPECT_EQ(References(), 0);

    // Answered, beside the other holder's.
    shop = MakeShop();
    shop->SetActive(true);
    holderAsks();
    ASSERT_TRUE(RunUntil([&] { return delivered == 2; }));
    RunFrames(2);
    // Two references of the preload and one of the holder. Destroying the shop must take off
    // exactly its two, which leaves 1.
    EXPECT_EQ(References(), 3);
    Objects::Destroy(shop);
    // Unlike DestroyNow, Destroy is followed by frames here, before the references are counted.
    RunFrames(2);
    EXPECT_EQ(References(), 1);
    EXPECT_EQ(log.Errors(), "");
}

/// A widget template in a bundle.
class BundledTemplateTest : public BundleModeTest {
protected:
    BundledTemplateTest() {
        AddBundle("widgets", {{"Interface/Dialog/DynWidget/Tag.template", R"({"name": "Tag"})"}});
        EXPECT_TRUE(Start());
    }
};

TEST_F(BundledTemplateTest, AWidgetTemplateComesFromItsBundleWhichIsGivenBackAtOnce) {
    const std::string path = "Assets&Resources&Interface&Dialog&DynWidget&Tag.template";
    // The prefab has to be usable although nobody holds its bundle asset any more. The check below
    // accepts a record with no references as well as no record at all.
    EXPECT_TRUE(UEUITools::GetPrefab(path, false));
    const Ref<UEAsset> record = Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(path);
    EXPECT_EQ(record ? record->GetReference() : 0, 0);
}

TEST_F(DialogServicesTest, ScriptsCaptureTheWholeScreenOrAPartOfIt) {
    ShowScene();
    const std::string folder = RUDavadoRoot::PersistentDataPath();
    // A picture left by an earlier run would make the check for a file that is not yet written
    // fail.
    std::filesystem::remove_all(folder + "/ScreenShot");

    Lua("UEDialog.UEUITools.CaptureScreen(Host.Rect(0, 0, 10, 10))");
    EXPECT_FALSE(std::filesystem::exists(folder + "/ScreenShot/ScreenShotFull.png")) << "written at the frame's end";
    RunFrames();
    const Picture full = Decoded(folder + "/ScreenShot/ScreenShotFull.png");
    // The picture is as wide as the screen although the rectangle asked for was 10 by 10:
    // CaptureScreen does not crop to it.
    EXPECT_EQ(full.width, 320);
    EXPECT_THAT(full.At(160, 140), Shows(Color::Red()));
    EXPECT_THAT(full.At(160, 40), Shows(Color::Green()));

    // Answers the size of the picture and the colour at its middle, such as "40x30 red". A colour
    // counts when its channel is above 0.9; with neither red nor green there, only the size comes
    // back.
    const auto part = [](const std::string& rect) {
        return Lua("local shot = UEDialog.UEUITools.CaptureScreenshot2(Host.Rect(" + rect + R"())
                    local middle = shot:GetPixel(math.floor(shot.Width / 2), math.floor(shot.Height / 2))
                    return shot.Width .. "x" .. shot.Height .. (middle.r > 0.9 and " red" or middle.g > 0.9 and " green" or ""))");
    };
    // The middle of this part is its pixel (20, 15), which is (160, 135) on the screen. The red
    // square spans 135 to 185 across and 115 to 165 upwards, so the whole part lies inside it.
    EXPECT_EQ(part("140, 120, 40, 30"), "40x30 red");
    EXPECT_EQ(part("0, 0, 20, 20"), "20x20 green");
    // Both parts went to the same file, and the later one, 20 wide, replaced the earlier.
    EXPECT_EQ(Decoded(folder + "/Screenshot.png").width, 20);
    // A part is a picture without alpha, also where the screen was cleared to none.
    RUDavadoRoot::UECamera()->Camera()->backgroundColor = Color(0, 1, 0, 0);
    // The new background colour reaches the screen only when another frame is drawn.
    RunFrames();
    EXPECT_EQ(Lua("return UEDialog.UEUITools.CaptureScreenshot2(Host.Rect(0, 0, 20, 20)):GetPixel(10, 10).a"), "1");
    EXPECT_TRUE(log.Contains("截屏了一张图片: " + folder + "/Screenshot.png"));
    EXPECT_THAT(PixelAt(0, 200), Shows(Color::Red())) << "the screen is still drawn";
}

TEST_F(DialogServicesTest, TheManagerPutsOneEffectAtATimeOnASceneObjectOnItsLayerAndPoolsThem) {
    AddContent("Effect/UI/Prefabs/Glow.template", R"({"name": "Glow"})");
    AddDialog("Fx", "", R"({"name": "Card"})");
    const Handle<Transform> card = Open("Fx")->Find("Card", false);
    RunFrames(2);
    // A layer other than the usual one, set before the effect is added, so that finding 7 on the
    // effect proves it was taken over from the card.
    card->OwnObject().Layer(7);
    Lua(R"(ui:UseEffectPool(true)
           local card = Host.SceneObject.Find("Card")
           assert(ui:AddEffect("Glow.template", card, function() Note("Effect.Added") end))
           assert(not ui:AddEffect("Glow.template", card, function() Note("Effect.Again") end)))");
    RunFrames(3);
    // The prefix would also match Effect.Again. Its absence shows that the refused second request
    // never calls back, even after the first effect has arrived.
    EXPECT_EQ(TakeCalls({"Effect."}), "Effect.Added");
    ASSERT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(card->GetChild(0)->OwnObject().Layer(), 7);

    // Given back with its dialog, the effect waits in the pool until a forced pass.
    Ui()->CloseDialog("Fx", true);
    RunFrames();
    const Handle<SceneObject> pool = DlgRoot::Instance()->GetEffectPoolParent();
    // Inactive objects are counted too, since a waiting effect may be switched off. Only the
    // change in this number matters, so whatever else the count takes in does no harm.
    const int pooled = static_cast<int>(pool->GetComponentsInChildren<Transform>(true).Count());
    // This pass removes effects that have waited too long. The one here has just been returned, so
    // the count must stay the same; the forced ClearEffectPool below takes it regardless of its
    // age.
    Ui()->ClearTimeoutEffect();
    RunFrames();
    EXPECT_EQ(static_cast<int>(pool->GetComponentsInChildren<Transform>(true).Count()), pooled);
    Ui()->ClearEffectPool();
    RunFrames();
    EXPECT_LT(static_cast<int>(pool->GetComponentsInChildren<Transform>(true).Count()), pooled);

    // A switched-off effect is told by its place in the list.
    Lua(R"(ui:SetEffectList({"Glow", "Spark"})
           ui:SetIsLoadEffects({false, true})
           assert(not ui:CanLoadEffect("Glow") and ui:CanLoadEffect("Spark")))");
}

TEST_F(DialogServicesTest, CodeOpensADialogByItsPanelClass) {
    // A script's dialog takes its class from its flags alone; code must name one.
    EXPECT_EQ(DlgPanelMapping::GetTypeByName("", true, false), TypeOf<UEDlgPanel>());
    // Checked before the next call, because the log keeps its messages: the same text is expected
    // right after a blank name is looked up for code.
    EXPECT_FALSE(log.Contains("uiName is null or empty !"));
    EXPECT_FALSE(DlgPanelMapping::GetTypeByName(" ", false, false));
    EXPECT_TRUE(log.Contains("uiName is null or empty !"));

    AddDialog("Stage");
    DlgPanelMapping::Register<UEDlg3DPanel>("Stage");
    // A name belongs to one class. Registering it again throws, even with a different class, and
    // the lookups below show that the first entry still holds.
    EXPECT_THROW(DlgPanelMapping::Register<UEDlgPanel>("Stage"), Error);
    EXPECT_EQ(DlgPanelMapping::GetNameByType<UEDlgPanel>(), "");

    // No name is given: the class leads to its single registered name, Stage, and that dialog is
    // opened.
    const Ref<UEDlg3DPanel> stage = Ui()->OpenDialog<UEDlg3DPanel>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->GetCameraLayer(), DlgCamLayer::UI_3D);
    EXPECT_EQ(Ui()->GetDialog<UEDlg3DPanel>(), stage);
    Ui()->CloseDialog<UEDlg3DPanel>();
    EXPECT_FALSE(Ui()->GetDialog<UEDlg3DPanel>());
    EXPECT_FALSE(log.Contains("Multi UI use Type"));

    // A second name for the same class makes the way back from class to name ambiguous. The lookup
    // then answers with an empty name and logs both candidates, and opening by class returns null
    // instead of choosing one.
    DlgPanelMapping::Register<UEDlg3DPanel>("Arena");
    EXPECT_EQ(DlgPanelMapping::GetNameByType<UEDlg3DPanel>(), "");
    EXPECT_TRUE(log.Contains("Multi UI use Type UEDlg3DPanel : 2 : [Stage, Arena]"));
    EXPECT_FALSE(Ui()->OpenDialog<UEDlg3DPanel>());

    // A script's dialog is a 3D panel when its flag says so.
    AddDialog("Ring");
    EXPECT_EQ(Lua("return ui:OpenDialog('Ring', false, true, true):GetCameraLayer() == UEDialog.DlgCamLayer.UI_3D"),
              "true");
    // Ring was never registered, so its 3D class can only come from the flags passed by the
    // script.
    EXPECT_TRUE(As<UEDlg3DPanel>(Ui()->GetDlgPanel("Ring")));
}

TEST_F(DialogServicesTest, TheScreenIsClassifiedByItsShapeOnce) {
    // Width over height decides: 4 to 3 is neither, 1.6 is a phone, and about 1.78 is a phone that
    // also scales by height. The upright 180 by 320 is neither, so the longer side is not simply
    // taken as the width.
    const struct {
        int width, height;
        bool isPhone, isScaleByHeight;
    } cases[] = {{320, 240, false, false}, {320, 200, true, false}, {320, 180, true, true}, {180, 320, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Drops the answers kept from the previous case. Without it each case would repeat the
        // result of the first.
        UIAdapter::Forget();
        Screen::SetNativeSize(c.width, c.height);
        EXPECT_EQ(UIAdapter::IsPhone(), c.isPhone);
        EXPECT_EQ(UIAdapter::IsScaleByHeight(), c.isScaleByHeight);
        // Turning the screen must not change an answer already given. After 320 by 180 the device
        // stays a phone at 180 by 320, although the last case shows that a fresh start at that
        // size says otherwise.
        Screen::SetNativeSize(c.height, c.width);
        EXPECT_EQ(UIAdapter::IsPhone(), c.isPhone);
        EXPECT_EQ(UIAdapter::IsScaleByHeight(), c.isScaleByHeight);
    }
}

TEST_F(DialogServicesTest, TheFindCacheKeepsOneEntryForEachPathAndType) {
    const Handle<SceneObject> bag =
        Spawn(R"({"name": "Bag", "components": [{"class": "Widget"}, {"class": "Panel"}]})");
    const Handle<DlgCache> cache = bag->AddComponent<DlgCache>();
    const Handle<Component> widget = bag->GetComponent<Widget>();
    const Handle<Component> panel = bag->GetComponent<Panel>();
    // Starts out filled, so that the empty handle after the failed lookup proves that a miss
    // clears it.
    Handle<Component> found = widget;
    EXPECT_FALSE(cache->GetFindCompnent("Icon", TypeOf<Widget>(), found));
    EXPECT_FALSE(found);

    // A search that found nothing is stored as well. The return value then says that the answer is
    // known, while the handle says that there is no such component, so the caller need not search
    // again.
    cache->CacheFindCompnent("Icon", TypeOf<Widget>(), nullptr);
    cache->CacheFindCompnent("Icon", TypeOf<Panel>(), panel);
    EXPECT_TRUE(cache->GetFindCompnent("Icon", TypeOf<Widget>(), found));
    EXPECT_FALSE(found);
    // Replaces the stored null for the same path and type. The Panel entry under the same path
    // must stay as it was.
    cache->CacheFindCompnent("Icon", TypeOf<Widget>(), widget);
    EXPECT_TRUE(cache->GetFindCompnent("Icon", TypeOf<Widget>(), found));
    EXPECT_EQ(found, widget);
    EXPECT_TRUE(cache->GetFindCompnent("Icon", TypeOf<Panel>(), found));
    EXPECT_EQ(found, panel);
}

TEST_F(DialogServicesTest, ATreeIsStrippedOfWhatWasAttachedAtRunTime) {
    // Holds one example of each thing that the tidying treats: panel depths, a texture, three
    // kinds of physics component, positions off the whole numbers, a class that no longer exists
    // and an effect. %s is filled with the root's name, which must be unique because the scripts
    // look the trees up by name.
    const std::string tree = R"({"name": "%s", "components": [{"class": "Panel", "mDepth": 5}], "children": [
        {"name": "Inner", "components": [{"class": "Panel", "mDepth": 7}]},
        {"name": "Low", "components": [{"class": "Panel", "mDepth": 3}]},
        {"name": "Picture", "position": [10.5, 3, 0], "components": [
            {"class": "TextureWidget", "mTexture": "Assets/Resources/White.png"},
            {"class": "BoxCollider", "isTrigger": true}, {"class": "MeshCollider"}, {"class": "RigidBody"}]},
        {"name": "Edge", "position": [11.5, 3.0004, 0], "components": [{"class": "TextureWidget"}]},
        {"name": "Deep", "position": [4, 2, 2.5], "components": [{"class": "Widget"}]},
        {"name": "Old", "active": false, "components": [{"class": "Retired"}]},
        {"name": "Glow", "components": [{"class": "UIEffectSetting"}]}]})";
    const auto spawn = [&](const std::string& name) {
        std::string json = tree;
        return Spawn(json.replace(json.find("%s"), 2, name));
    };
    const Handle<SceneObject> shop = spawn("Shop");
    // Trees with these two names are left alone by RemoveAttachRes, although their content is the
    // same as the shop's.
    const Handle<SceneObject> updates[] = {spawn("DlgUpdate"), spawn("DlgHealthyGameNotice")};
    const Handle<SceneObject> lone = Spawn(R"({"name": "Lone", "components": [{"class": "Panel", "mDepth": 5}]})");
    // Has panels below it but none of its own, the opposite of Lone.
    const Handle<SceneObject> bare = Spawn(R"({"name": "Bare", "children": [
        {"name": "Up", "components": [{"class": "Panel", "mDepth": 7}]},
        {"name": "Down", "components": [{"class": "Panel", "mDepth": 3}]}]})");
    Lua("Tools = UEDialog.UEUITools");

    EXPECT_EQ(Lua("return tostring(Tools.RemoveAttachRes(Host.SceneObject.Find('Shop')))"), "true");
    const Handle<Transform> picture = shop->GetTransform()->Find("Picture");
    // The texture and the trigger flag are reset while their components stay. The mesh collider
    // and the rigid body are removed, and the object with the effect setting goes as a whole.
    EXPECT_FALSE(picture->GetComponent<TextureWidget>()->MainTexture());
    EXPECT_FALSE(picture->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(picture->GetComponent<MeshCollider>() || picture->GetComponent<RigidBody>());
    EXPECT_FALSE(shop->GetTransform()->Find("Glow"));
    // Halves go to the even neighbour: 10.5 becomes 10, 11.5 becomes 12 and 2.5 becomes 2. The
    // small remainder in 3.0004 disappears too.
    EXPECT_EQ(picture->LocalPosition(), Vector3(10, 3, 0));
    EXPECT_EQ(shop->GetTransform()->Find("Edge")->LocalPosition(), Vector3(12, 3, 0));
    EXPECT_EQ(shop->GetTransform()->Find("Deep")->LocalPosition(), Vector3(4, 2, 2));
    std::string shown;
    // The root takes depth 0 although its 5 was above the 3 of Low. The panels below follow by
    // their former depth and not by their place in the tree: Low with 3 gets 1, Inner with 7 gets
    // 2. An empty name here means the root itself.
    for (const char* name : {"", "Low", "Inner"}) {
        const Handle<Transform> at = *name ? shop->GetTransform()->Find(name) : shop->GetTransform();
        shown += std::to_string(at->GetComponent<Panel>()->Depth());
    }
    EXPECT_EQ(shown, "012");
    // A second pass finds nothing left to do, so the result of the first one is stable.
    EXPECT_EQ(Lua("return tostring(Tools.RemoveAttachRes(Host.SceneObject.Find('Shop')))"), "false");

    // It finds the behaviour whose class is gone, on a hidden object too, and leaves it.
    EXPECT_EQ(Lua("return tostring(Tools.RemoveMissingComponent(Host.SceneObject.Find('Shop')))"), "true");

    for (const Handle<SceneObject>& update : updates) {
        EXPECT_EQ(Lua("return tostring(Tools.RemoveAttachRes(Host.SceneObject.Find('" + update->Name() + "')))"),
                  "false");
        EXPECT_TRUE(update->GetTransform()->Find("Picture")->GetComponent<TextureWidget>()->MainTexture());
        EXPECT_TRUE(update->GetTransform()->Find("Glow"));
        EXPECT_EQ(update->GetComponent<Panel>()->Depth(), 5);
    }
    // Depths are renumbered only below a panel of the object itself.
    for (const char* name : {"Lone", "Bare"})
        EXPECT_EQ(Lua(std::string("return tostring(Tools.RemoveAttachRes(Host.SceneObject.Find('") + name + "')))"),
                  "false");
    // Its panel keeps depth 5 because there is no other panel below it to be ordered.
    EXPECT_EQ(lone->GetComponent<Panel>()->Depth(), 5);
    EXPECT_EQ(bare->GetTransform()->Find("Up")->GetComponent<Panel>()->Depth(), 7);
    EXPECT_EQ(bare->GetTransform()->Find("Down")->GetComponent<Panel>()->Depth(), 3);
}

TEST_F(DialogServicesTest, EachKindOfTidyingCountsAsAChange) {
    // Each row but the last departs from a tidy tree in a single point, so a kind of change that
    // failed to set the result could not hide behind another. The last row has the same sorts of
    // component already in order: no texture, no trigger, and depth 1 directly under the root's
    // panel.
    const struct {
        const char* position;
        const char* components;
        bool changes;
    } cases[] = {
        {"[1, 2, 0]", R"({"class": "TextureWidget", "mTexture": "Assets/Resources/White.png"})", true},
        {"[1, 2, 0]", R"({"class": "UIEffectSetting"})", true},
        {"[1, 2, 0]", R"({"class": "MeshCollider"})", true},
        {"[1, 2, 0]", R"({"class": "RigidBody"})", true},
        {"[1, 2, 0]", R"({"class": "BoxCollider", "isTrigger": true})", true},
        {"[1, 2, 0]", R"({"class": "Panel", "mDepth": 7})", true},
        {"[10.005, 3, 0]", R"({"class": "Widget"})", true},
        {"[1, 2, 0]", R"({"class": "TextureWidget"}, {"class": "BoxCollider"}, {"class": "Panel", "mDepth": 1})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        // Doubled braces are fmt's way to write a literal brace; the two single pairs take the
        // position and the components.
        const Handle<SceneObject> tree =
            Spawn(fmt::format(R"({{"name": "Tree", "components": [{{"class": "Panel"}}], "children": [{{"name": "Leaf",
                "position": {}, "components": [{}]}}]}})",
                              c.position, c.components));
        EXPECT_EQ(UEUITools::RemoveAttachRes(tree), c.changes);
        Objects::DestroyNow(tree);
    }
}

} // namespace

namespace {

/// A device of the overseas region, or of another, in store review or not.
class OverseasTest : public DialogTest {
protected:
    // The base opens a screen 180 high before the globals below are set. A width of 240 then gives
    // 4 to 3, a tablet, and 320 gives about 1.78, a phone.
    OverseasTest(int width, bool inReview, GAME_ID game = GAME_ID::AMERICA_PC_INTRANET_PUBLISH)
        : DialogTest(width, 180) {
        Platform::GameID = game;
        PlatformInternal::MultiPackTest = inReview;
    }
    // These are globals that outlive the fixture, so leaving them changed would alter the folders
    // chosen in tests that run afterwards.
    ~OverseasTest() override {
        Platform::GameID = mFormerGame;
        PlatformInternal::MultiPackTest = false;
    }

    /// Adds each template to its folders, and answers the folder of the one that opens.
    void ExpectFolders(const std::pair<std::string, std::vector<std::string>>& dialog, const std::string& expected) {
        // Templates stay added for the rest of the test, so each call needs a dialog name of its
        // own, or folders from an earlier call would still be found.
        const auto& [name, folders] = dialog;
        for (const std::string& folder : folders)
            AddDialog(name, "", "", "", folder);
        // The separators on both sides make the folder match as a whole: a template in PadUS does
        // not pass for one in Pad.
        EXPECT_THAT(Open(name)->PrefabPath(), testing::EndsWith("&" + expected + "&" + name + ".template"));
    }

private:
    // Initialised before the constructor's body runs, so it still sees the value that the body
    // then overwrites.
    const GAME_ID mFormerGame = Platform::GameID;
};

class ReviewedTabletTest : public OverseasTest {
protected:
    ReviewedTabletTest() : OverseasTest(240, true) {}
};

class OverseasPhoneTest : public OverseasTest {
protected:
    OverseasPhoneTest() : OverseasTest(320, false) {}
};

class HomeTabletTest : public OverseasTest {
protected:
    HomeTabletTest() : OverseasTest(240, false, GAME_ID::PC_INTRANET_PUBLISH) {}
};

TEST_F(ReviewedTabletTest, TakesTheReviewTemplateThenTheOverseasOnesThenThePhones) {
    // Each row lacks the first folder of the row before, so the expected folder is always the
    // first one listed. Together the rows fix the complete order of preference.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"A", {"MultiPack", "PadUS", "Pad", "PhoneUS", "Phone"}},
        {"B", {"PadUS", "Pad", "PhoneUS", "Phone"}},
        {"C", {"Pad", "PhoneUS", "Phone"}},
        {"D", {"PhoneUS", "Phone"}},
        {"E", {"Phone"}},
    };
    for (const auto& dialog : cases)
        ExpectFolders(dialog, dialog.second[0]);
    // Falling back past folders that lack the template is normal and must not log an error.
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(OverseasPhoneTest, TakesTheOverseasPhoneTemplateAndNeverATabletOne) {
    // The review template is passed over because the device is not in review, and the tablet
    // folders because the screen is a phone's.
    ExpectFolders({"A", {"MultiPack", "PadUS", "Pad", "PhoneUS", "Phone"}}, "PhoneUS");
    // Without PhoneUS the choice falls to the plain Phone folder, even though two tablet templates
    // exist.
    ExpectFolders({"B", {"PadUS", "Pad", "Phone"}}, "Phone");
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(HomeTabletTest, TakesTheTabletTemplateAndNeverAnOverseasOne) {
    ExpectFolders({"A", {"MultiPack", "PadUS", "Pad", "PhoneUS", "Phone"}}, "Pad");
    // With no Pad template a tablet outside the overseas region takes Phone and skips both US
    // folders.
    ExpectFolders({"B", {"PadUS", "PhoneUS", "Phone"}}, "Phone");
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
