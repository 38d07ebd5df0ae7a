/*
 * Checks that loaded assets, live objects and script registry entries fall back to their starting
 * counts once dialogs, textures and stripped templates are let go. The fixture registers a bag
 * dialog with a sprite, a label font and a texture loaded by its script; a test packs it, takes a
 * snapshot, opens or copies something, releases it and compares. Snapshots compare well only after
 * script garbage, pending frames and unused assets have been dealt with, in that order. The tests
 * cover the panel cache, a texture from the packaged folder, and the records that give a stripped
 * template its atlas and font back.
 */
#include "host/toolkit/text/Label.h"
#include "resource/UEResourceMan.h"
#include "support/Files.h"
#include "support/PackedContent.h"
#include "support/WidgetDialogTest.h"
#include "ui/control/UIResConfig.h"

#include <filesystem>

namespace UEDialog {
namespace {

using namespace Testing;

constexpr char kSystemFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A bag with an atlas sprite, a label in a font of its own and a texture that its script loads, packed and loaded
/// in bundle mode.
class ReferenceCountTest : public Packed<WidgetDialogTest> {
protected:
    // Content is only registered here; each test calls Pack() itself, so it can still add pages or
    // files before that. The script's photo is not a local, so the control stays reachable after
    // the init call returns, and a later opening replaces it instead of adding another.
    ReferenceCountTest() {
        AddPicture("Interface/Atlas/Textures/red.png", 4, Color32(255, 0, 0));
        AddContent("Interface/Dependency/Fonts/Hei.ttf", ReadFile(kSystemFont));
        AddDialog("Bag", R"("UseCache": true)",
                  Text::Replace(R"(
            {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
                                              "mWidth": 20, "mHeight": 20}]},
            {"name": "Name", "components": [{"class": "Label", "mText": "Bag", "mWidth": 100, "mHeight": 20,
                "mFont": "Assets/Resources/Interface/Dependency/Fonts/Hei.ttf"}]},
            {"name": "Photo", "components": [{"class": "TextureWidget", "mWidth": 40, "mHeight": 40}]})",
                                "@atlas", kAtlas));
        Lua(R"(
            function Scripts.Bag:_CS_OnInit()
                photo = UEDialog.UEDlgTexture.New(self.control, "Photo")
                photo:LoadTexture("Assets&Resources&Interface&Atlas&Textures&red.png", function() Note("Loaded") end)
            end)");
    }

    // The defaulted comparison needs all three members equal, so one extra object or registry
    // entry fails it even when the assets match.
    struct Counts {
        LoadedAssets assets;
        int64_t objects = 0;
        std::string scriptReferences;

        bool operator==(const Counts&) const = default;
        friend void PrintTo(const Counts& counts, std::ostream* out) {
            PrintTo(counts.assets, out);
            *out << " objects: " << counts.objects << " script references: " << counts.scriptReferences;
        }
    };

    // Script garbage goes first, as collecting it can drop references to engine objects, and twice
    // because Lua frees an object with a finalizer only in the cycle after the finalizer ran. The
    // frames then let queued work finish, and freeing comes last so that it sees what is really
    // unused.
    static Counts Now() {
        Lua("collectgarbage() collectgarbage()");
        RunFrames();
        FreeUnused();
        return {LoadedAssets::Now(), Object::LiveObjectCount(),
                Lua("local n = 0 for _ in pairs(debug.getregistry()) do n = n + 1 end return n")};
    }

    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked as failed but
    // goes on.
    static void OpenAndClose() {
        ASSERT_TRUE(Open("Bag"));
        RunFrames(5);
        Ui()->CloseDialog("Bag");
        RunFrames(2);
    }
};

TEST_F(ReferenceCountTest, OpeningAndClosingManyTimesLeavesTheCountsAsTheyWere) {
    ASSERT_TRUE(std::filesystem::exists(kSystemFont));
    ASSERT_TRUE(Pack());
    // The uncached pass runs first, and each pass ends by releasing the cache, so the second
    // starts with no dialog kept from the first.
    for (const bool useCache : {false, true}) {
        SCOPED_TRACE(useCache);
        Ui()->EnablePanelCache(useCache);
        // The first round warms the free lists, the pools and the script state.
        OpenAndClose();
        Ui()->ReleaseAllCachePanel();
        const Counts start = Now();
        // Drops the notes of the warming round, which loaded the texture too; otherwise the check
        // below could read "Loaded" twice.
        TakeCalls();
        ASSERT_TRUE(Open("Bag"));
        RunFrames(5);
        EXPECT_EQ(TakeCalls({"Loaded"}), "Loaded");
        const LoadedAssets open = LoadedAssets::Now();
        EXPECT_EQ(open.Kind("atlas") - start.assets.Kind("atlas"), 1);
        EXPECT_EQ(open.Kind("font") - start.assets.Kind("font"), 1);
        EXPECT_EQ(open.References("Assets&Resources&Interface&Atlas&Textures&red.png"), 1);
        Ui()->CloseDialog("Bag");
        RunFrames(2);
        // A cached dialog keeps what it holds until its cache is let go.
        const Counts closed = Now();
        // The check cuts both ways: without the cache the assets must match the start, and with it
        // they must differ, which shows that the cache really held the dialog.
        EXPECT_EQ(closed.assets == start.assets, !useCache);

        for (int round = 0; round < 5; ++round)
            OpenAndClose();
        // Compared with the closed state, not with the start: with the cache on, five more rounds
        // must reuse the kept dialog and add nothing.
        EXPECT_EQ(Now(), closed);
        Ui()->ReleaseAllCachePanel();
        EXPECT_EQ(Now(), start);
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, ATextureFromThePackagedFolderIsGivenBackToItsOwnManager) {
    const Bytes png = Picture(4, 4, Color32(0, 0, 255)).EncodePng();
    folders.WritePackaged("Photo.png", std::string(png.begin(), png.end()));
    AddDialog("Page", "",
              R"({"name": "Photo", "components": [{"class": "TextureWidget", "mWidth": 40, "mHeight": 40}]})");
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    ASSERT_TRUE(Open("Page"));
    RunFrames(2);
    // Load is a global function so that the same request can be made twice on one control: first
    // released in the same script chunk, before a frame has run, then released only after its
    // callback.
    Lua(R"(photo = UEDialog.UEDlgTexture.New(Page.control, "Photo")
           function Load() photo:LoadTextureFromStreamingAssets("Photo.png", function() Note("Loaded") end) end)");

    // Given back before and after it arrives.
    Lua("Load() photo:ReleaseTexture()");
    RunFrames(5);
    EXPECT_EQ(TakeCalls({"Loaded"}), "");
    EXPECT_EQ(LoadedAssets::Now().References("packaged:Photo.png"), 0);
    Lua("Load()");
    ASSERT_TRUE(RunUntil([] { return TakeCalls({"Loaded"}) == "Loaded"; }, 50));
    EXPECT_EQ(LoadedAssets::Now().References("packaged:Photo.png"), 1);
    Lua("photo:ReleaseTexture()");
    EXPECT_EQ(LoadedAssets::Now().References("packaged:Photo.png"), 0);

    Ui()->CloseDialog("Page");
    Ui()->ReleaseAllCachePanel();
    RunFrames(2);
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().Without("Shader").references, start.references);
}

/// A copy of the bag's template, which holds the template no longer.
Handle<SceneObject> CopyOfBag() {
    const std::string bag = "Assets&Resources&Interface&Dialog&Phone&Bag.template";
    const Ref<Template> loaded =
        As<Template>(RUDavado::RUDavadoRoot::ResMgr()->GetAsset(bag, RUDavado::ASSET_STAY_TYPE::USE_LIFE));
    // A failed load is not dereferenced; the caller gets an empty handle and stops at its own
    // assertion.
    const Handle<SceneObject> ui = loaded ? loaded->Instantiate() : nullptr;
    RUDavado::RUDavadoRoot::ResMgr()->ReleaseAsset(bag);
    return ui;
}

TEST_F(ReferenceCountTest, AStrippedTemplateAndItsCopiesGiveBackTheAtlasAndFontOnce) {
    ASSERT_TRUE(Pack());
    const Handle<SceneObject> ui = CopyOfBag();
    ASSERT_TRUE(ui);
    // Hidden parts are stripped too, sprites before labels.
    ui->GetTransform()->Find("Icon")->GetSceneObject()->SetActive(false);
    ui->GetTransform()->Find("Name")->GetSceneObject()->SetActive(false);
    UIResConfig::RemoveUIPrefabAtlasAndFont(ui);
    ui->GetTransform()->Find("Icon")->GetSceneObject()->SetActive(true);
    ui->GetTransform()->Find("Name")->GetSceneObject()->SetActive(true);
    FreeUnused();
    const LoadedAssets start = LoadedAssets::Now();
    const std::string atlas = "Assets&Resources&Interface&Atlas&Atlas_Main&Atlas_Main.template";
    const std::string font = "Assets&Resources&Interface&Dependency&Fonts&Hei.ttf";
    // This refers into a component of ui, so it must not be read once ui is destroyed below.
    const List<UIResRef>& records = ui->GetComponent<UIResConfig>()->RefArray;
    ASSERT_EQ(records.Count(), 2);
    EXPECT_EQ(std::tuple(records[0].refType, records[0].altlasPath, static_cast<bool>(records[0].sprite)),
              std::tuple(UIResRef::RefType::Sprite, atlas, true));
    EXPECT_EQ(std::tuple(records[1].refType, records[1].fontPath, static_cast<bool>(records[1].label)),
              std::tuple(UIResRef::RefType::DynamicFontLabel, font, true));
    EXPECT_FALSE(ui->GetComponentInChildren<Label>(true)->AnyFont());

    ui->GetComponent<UIResConfig>()->Load();
    EXPECT_TRUE(ui->GetComponentInChildren<Label>(true)->AnyFont());
    EXPECT_EQ(LoadedAssets::Now().References(atlas), 1);
    EXPECT_EQ(LoadedAssets::Now().References(font), 1);
    // Of ui, copy and a copy of the copy, two are destroyed, and the count must still be 1 as long
    // as copy lives.
    const Handle<SceneObject> copy = ui->Instantiate();
    Objects::DestroyNow(copy->Instantiate());
    Objects::DestroyNow(ui);
    RunFrames();
    EXPECT_EQ(LoadedAssets::Now().References(atlas), 1) << "the copy still holds them";
    EXPECT_TRUE(copy->GetComponentInChildren<AtlasSprite>()->CurrentAtlas());

    Objects::DestroyNow(copy);
    RunFrames();
    FreeUnused();
    EXPECT_EQ(LoadedAssets::Now().Without("Shader"), start.Without("Shader"))
        << "drawing the sprite has found the interface's shader";

    // Another copy of the template: its hold goes to its first copy, and a bitmap-font record takes no font file.
    const Handle<SceneObject> other = CopyOfBag();
    ASSERT_TRUE(other);
    UIResConfig::RemoveUIPrefabAtlasAndFont(other);
    const Handle<UIResConfig> config = other->GetComponent<UIResConfig>();
    ASSERT_EQ(config->RefArray.Count(), 2);
    // Load() now meets a plain .ttf path under the bitmap-font kind and must leave the label
    // without a font.
    config->RefArray[1].refType = UIResRef::RefType::BMFontLabel;
    config->Load();
    EXPECT_FALSE(other->GetComponentInChildren<Label>()->AnyFont()) << "a bitmap-font record takes no font file";

    EXPECT_EQ(LoadedAssets::Now().References(atlas), 1);
    // The temporary copy dies while other still lives, and the count falls from 1 to 0 all the
    // same.
    Objects::DestroyNow(other->Instantiate());
    EXPECT_EQ(LoadedAssets::Now().References(atlas), 0) << "the template's hold went with its copy";
    Objects::DestroyNow(other);
}

} // namespace
} // namespace UEDialog
