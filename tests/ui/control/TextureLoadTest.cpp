/*
 * Exercises texture loading on dialog widgets: which of several requests ends up shown, when the
 * widget is hidden meanwhile, and which uses are given back. The fixture adds solid pictures and
 * hooks two release methods of the resource manager, so a test can read loads, releases and
 * withdrawals as noted calls. Asynchronous loads need frames before their notes and pixels appear,
 * while a synchronous load must show its result within the same script chunk.
 */
#include "files/UELanguage.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "resource/UEResourceMan.h"
#include "support/WidgetDialogTest.h"

namespace UEDialog {
namespace {

using namespace Testing;

class TextureLoads : public WidgetDialogTest {
protected:
    // Each picture is one solid colour, so a single pixel tells which one is shown. Load notes a
    // name only when its callback runs, and short keeps what follows the last "&", so a path
    // ending in "&Textures&red.png" is noted as red.png.
    TextureLoads() {
        AddPicture("Interface/Atlas/Textures/red.png", 64, kRed);
        AddPicture("Interface/Atlas/Textures/green.png", 8, kGreen);
        AddPicture("Interface/Atlas/Textures/blue.png", 16, kBlue);
        // Notes what the resource manager is told to give back.
        Lua(R"lua(
            function Load(control, name)
                control:LoadTexture("Assets&Resources&Interface&Atlas&Textures&" .. name,
                                    function() Note("Loaded", name) end)
            end
            local function short(path) return path:match("[^&]*$") end
            Hooks.After("RUDavado.UEResourceMan.ReleaseAsset", function(_, name) Note("Release", short(name)) end)
            Hooks.After("RUDavado.UEResourceMan.ReleaseAssetCallback", function(_, name, _, withdrawn)
                Note("Withdraw", short(name))
            end))lua");
    }

    static constexpr Host::Color32 kRed{255, 0, 0};
    static constexpr Host::Color32 kGreen{0, 255, 0};
    static constexpr Host::Color32 kBlue{0, 0, 255};
};

TEST_F(TextureLoads, TheNewerOfTwoLoadsOnOneWidgetShowsThoughItFinishesFirst) {
    // Another holder has the green texture.
    Ref<Object> held;
    // The callback writes to held by reference, so held must outlive the request; waiting until it
    // is set ensures that.
    const AssetCallback keep([&](const std::string&, const Ref<Object>& texture) { held = texture; });
    RUDavado::RUDavadoRoot::ResMgr()->GetAsset("Assets&Resources&Interface&Atlas&Textures&green.png", keep,
                                               LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(held); }));
    OpenPage(Box("Photo"));

    // The green texture is in already, so the newer request lands at once, before the older one's.
    Lua(R"(older, newer = UEDialog.UEDlgTexture.New(page, "Photo"), UEDialog.UEDlgTexture.New(page, "Photo")
           Load(older, "red.png") Load(newer, "green.png"))");
    EXPECT_EQ(TakeCalls({"Loaded"}), "Loaded(green.png)");
    RunFrames(10);
    EXPECT_EQ(TakeCalls({"Loaded"}), "Loaded(red.png)") << "a stale completion still calls back";
    EXPECT_EQ(PixelAt(0, 0), kGreen);

    // Closing while blue is on its way withdraws it and gives back only what this page's controls counted.
    Lua("Load(newer, 'blue.png')");
    // Asking for a new path makes newer give up its green texture at once; blue is still on its
    // way, so nothing else is noted yet.
    EXPECT_EQ(TakeCalls({"Loaded", "Release", "Withdraw"}), "Release(green.png)");
    Lua(R"(ui:CloseDialog("Page", true))");
    RunFrames(10);
    const std::string released = TakeCalls({"Loaded", "Release", "Withdraw"});
    // Blue never landed and is withdrawn; red was counted by the late completion of older and is
    // released. Green was given back above and must not be released a second time.
    EXPECT_NE(released.find("Withdraw(blue.png)"), std::string::npos) << released;
    EXPECT_NE(released.find("Release(red.png)"), std::string::npos) << released;
    EXPECT_EQ(released.find("Loaded"), std::string::npos) << released;
    EXPECT_EQ(released.find("Release(blue.png)"), std::string::npos) << released;
    EXPECT_EQ(released.find("green"), std::string::npos) << "the other holder's use stays: " << released;
}

TEST_F(TextureLoads, ANewPathHidesTheWidgetUntilItsTextureLandsUnlessTheWidgetKeepsItsRect) {
    OpenPage(Box("Photo"));
    const Handle<TextureWidget> widget = Part<TextureWidget>("Photo");
    // Enabled() is read before any frame runs, so the result says whether the request itself hid
    // the widget.
    const auto lands = [&](const std::string& name) {
        Lua("Load(photo, '" + name + "')");
        const bool hidden = !widget->Enabled();
        EXPECT_TRUE(RunUntil([] { return !TakeCalls({"Loaded"}).empty(); })) << name;
        return hidden;
    };
    Lua(R"(photo = UEDialog.UEDlgTexture.New(page, "Photo"))");
    EXPECT_FALSE(lands("red.png")) << "the first path has nothing to hide";
    EXPECT_EQ(PixelAt(0, 0), kRed);
    EXPECT_TRUE(lands("green.png"));
    EXPECT_EQ(PixelAt(0, 0), kGreen);

    // The request still hides the widget, but the landing texture does not switch it on again, so
    // blue is never seen.
    widget->updateRect = false;
    EXPECT_TRUE(lands("blue.png"));
    EXPECT_FALSE(widget->Enabled()) << "a widget whose rect is not updated stays as it was";
    EXPECT_NE(PixelAt(0, 0), kBlue);
}

TEST_F(TextureLoads, ALoadTakesTheLanguagesPictureIgnoresNothingAndIsGivenBackWithItsObject) {
    AddPicture("Interface/Atlas/Textures/Language/flag.png", 8, kRed);
    AddPicture("Interface/Atlas/Textures/Language/Language_EN/flag.png", 8, kBlue);
    // The sides differ, 16 by 8, so the check after Snap() can tell width from height.
    const Bytes wide = Picture(16, 8, kGreen).EncodePng();
    AddContent("Interface/Atlas/Textures/wide.png", std::string(wide.begin(), wide.end()));
    OpenPage(Box("Photo") + "," + Box("Other", "[1, 1, 1, 1]", 100, {300, 0}));
    // The language outlives the test, so it is saved and put back; only an EXPECT stands in
    // between, which does not return early.
    const std::string language = UELanguage::GetCurLanguage();
    UELanguage::SetCurLanguage("EN");
    Lua(R"(photo = UEDialog.UEDlgTexture.New(page, "Photo")
           photo:LoadTexture("Assets&Resources&Interface&Atlas&Textures&Language&flag.png", function() Note("Loaded", "flag") end))");
    EXPECT_TRUE(RunUntil([] { return !TakeCalls({"Loaded"}).empty(); }, 100));
    UELanguage::SetCurLanguage(language);
    EXPECT_EQ(PixelAt(0, 0), kBlue);

    Lua("Load(photo, 'absent.png')");
    RunFrames(10);
    EXPECT_EQ(TakeCalls({"Loaded"}), "") << "nothing came";
    EXPECT_EQ(Lua("return tostring(photo.mainTexture == nil)"), "true");

    Lua(R"(other = UEDialog.UEDlgTexture.New(page, "Other")
           other:LoadTextureSync("Assets&Resources&Interface&Atlas&Textures&wide.png", true)
           other:Snap()
           assert(other.width == 16 and other.height == 8, other.width))");
    // Drops earlier notes, so that what follows comes from destroying the object alone.
    TakeCalls();
    Objects::DestroyNow(Part<TextureWidget>("Other")->GetSceneObject());
    EXPECT_EQ(TakeCalls({"Release"}), "Release(wide.png)") << "the guard gives it back";
}

// Loading red_low.png yields red.png, 64 wide, so asking for red.png next is a repeat and returns
// nil without another use. Hence one release of red, and for blue, loaded with false, a withdrawal
// instead.
TEST_F(TextureLoads, ASyncLoadShowsAtOnceAndGivesBackOnlyWhatTheManagerCounted) {
    OpenPage(Box("Photo"));
    Lua(R"(photo = UEDialog.UEDlgTexture.New(page, "Photo")
           local path = "Assets&Resources&Interface&Atlas&Textures&"
           assert(photo:LoadTextureSync(path .. "red_low.png", true) ~= nil)
           assert(photo.mainTexture.Width == 64 and photo:GetUITexture() ~= nil)
           assert(photo:LoadTextureSync(path .. "red.png", true) == nil)
           photo:ReleaseTexture()
           assert(photo.mainTexture == nil)
           assert(photo:LoadTextureSync(path .. "blue.png", false) ~= nil)
           photo:ReleaseTexture())");
    // A repeated path loads nothing; a built-in load counts no use, so only its (absent) completion is withdrawn.
    EXPECT_EQ(TakeCalls({"Release", "Withdraw"}), "Release(red.png) Withdraw(blue.png)");
}

} // namespace
} // namespace UEDialog
