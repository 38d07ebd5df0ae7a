/*
 * Checks the static dialog helpers of UEUITools, mostly by calling them from Lua as scripts do,
 * and by direct calls where exact types or objects matter. Tables of expressions cover the pure
 * text, colour and geometry functions; the other tests build a small dialog or bare scene objects,
 * act on them and look at the result after some frames. Several helpers keep state between calls,
 * such as screen sizes, object paths, the permitted textures and fetched web pictures, so the
 * order of calls within those tests is part of what is checked. Two tests run a local HTTP server
 * on its own thread to supply pictures.
 */
#include "ui/dialog/UEUITools.h"
#include "client/RUDavadoRoot.h"
#include "core/UEMonoTools.h"
#include "files/RUDavadoFileUtil.h"
#include "host/input/Input.h"
#include "host/object/Routine.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/render/Texture.h"
#include "host/system/FileIo.h"
#include "host/system/Screen.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/widget/Atlas.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "platform/Platform.h"
#include "render/camera/UECamera.h"
#include "support/DialogTest.h"
#include "support/RecordingActivity.h"
#include "ui/control/UIResConfig.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/UIAtlasMan.h"
#include "ui/effect/frame/UIFrameAnimations.h"
#include "ui/text/button/DlgButton.h"

#include <fmt/format.h>
#include <httplib.h>

#include <filesystem>
#include <set>

using namespace UEDialog;
using Testing::Shows;

namespace {

using UEUIToolsTest = Testing::DialogTest;

/// Counts how often it woke.
struct Waker : Behaviour {
    int woken = 0;
    void Awake() override { ++woken; }
};

TEST_F(UEUIToolsTest, TextHelpersAnswerScripts) {
    // The bracket cases differ in passes: StripSymbols turns "[[b]b]x" into "[b]x" and then "x",
    // while GetSymbols finds one symbol in "[[b]b]". In the platform texts the last match wins, so
    // "##Xa^Xb" gives "b" for X, and an empty platform returns the text untouched. Escapes are
    // read by C++ and then by Lua, so the RemoveNewLine case holds one real line break and one
    // literal backslash with an n; both go.
    const std::pair<std::string, std::string> cases[] = {
        {"GetInheritSimbol('[b][ff0000]Hi[x][-][/b]')", "[b][ff0000][-][/b]"},
        {"StripSymbols('[[b]b]x')", "x"},
        {"RemoveNewLine('a\\nb\\\\nc')", "abc"},
        {"GetColorString(UEDialog.UEUITools.CovertStringToColor32('FF80010a'))", "[ff8001]"},
        {"GetTextByPlatfrom(' ##DEFAULT:hello^Xhi', 'X')", "hi"},
        {"GetTextByPlatfrom(' ##DEFAULT:hello^Xhi', 'Y')", "hello"},
        {"GetTextByPlatfrom(' ##DEFAULT:hello^Xhi', 'x')", "hi"},
        {"GetTextByPlatfrom('##default:hello^Xhi', 'Y')", "hello"},
        {"GetTextByPlatfrom('##Default:hello^Xhi^DEFAULT:bye', 'Y')", "bye"},
        {"GetTextByPlatfrom('##Xhi', 'Y')", ""},
        {"GetUrlNumInString('[url=a]x[/url] [url=b]y[/url] [url=c')", "2"},
        {"GetUrl('[url=a]x[/url] [url=b]y[/url]')", "b"},
        {"GetUrl('[url=a]x[/url] [url=b]y')", "nil"},
        {"GetStartUrl('[url=a]x[/url] tail')", "[url=a]x[/url]"},
        {"GetStartUrl(' [url=a]x[/url]')", ""},
        {"GetStartUrl('[url=a]x[/url] [url=b]y[/url]')", "[url=a]x[/url]"},
        {"GetSymbols('[[b]b]').Count", "1"},
        {"CovertStringToColor32('ff800080').a", "128"},
        {"CovertStringToColor32('[ff8000]').a", "255"},
        {"CovertStringToColor32('').r", "255"},
        {"CovertStringToColor32('').a", "255"},
        {"GetTextByPlatfrom('##DEFAULT:hello^Xhi', '')", "##DEFAULT:hello^Xhi"},
        {"GetTextByPlatfrom('##DEFAULT:hello ^ Xhi ', 'X')", "hi"},
        {"GetTextByPlatfrom('##Xa^Xb', 'X')", "b"},
        {"GetTextByPlatfrom('##DEFAULT:hello^X', 'X')", ""},
        {"RandomPoints(Host.Vector3(0, 0, 5), Host.Vector3(10, 20, 5))[9].y", "20"},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_EQ(Lua("return UEDialog.UEUITools." + call), expected) << call;
    // Runs every byte value through the parser. Green counts down while the other channels count
    // up, so a mix-up of green with another channel shows. For value 1 the text is "[01fe0101]".
    for (int value = 0; value < 256; ++value) {
        const std::string text = fmt::format("[{:02x}{:02x}{:02x}{:02x}]", value, 255 - value, value, value);
        EXPECT_EQ(UEUITools::CovertStringToColor32(text), Color32(value, 255 - value, value, value)) << text;
    }
}

TEST_F(UEUIToolsTest, ScriptsReachTheScreenPathTweenAndSpriteHelpers) {
    AddDialog("Shop", "", Box("Icon"));
    Open("Shop");
    RunFrames();
    // The positions are given from the middle of the dialog and turned into screen points. Those
    // at 100 lie on the border of the icon and those at 120 beyond it, and both kinds must answer
    // false.
    const Vector2 centre = At(0, 0);
    const Vector2 outside = At(120, 0);
    const Vector2 edge = At(-100, 0);
    const Vector2 rightEdge = At(100, 0);
    const Vector2 topEdge = At(0, 100);
    const Vector2 bottomEdge = At(0, -100);
    const Vector2 above = At(0, 120);
    // Everything the expressions need is stored in Lua globals first. Doubled braces are how fmt
    // writes a literal brace, here for the Lua table of edges.
    Lua(fmt::format("Tools = UEDialog.UEUITools; icon = Host.SceneObject.Find('Icon'); "
                    "rect = icon:GetComponent(typeof(Host.TextureWidget)); "
                    "centre = Host.Vector2({}, {}); outside = Host.Vector2({}, {}); edge = Host.Vector2({}, {}); "
                    "above = Host.Vector2({}, {}); edges = {{Host.Vector2({}, {}), Host.Vector2({}, {}), "
                    "Host.Vector2({}, {})}}; flat = {}",
                    centre.x, centre.y, outside.x, outside.y, edge.x, edge.y, above.x, above.y, rightEdge.x,
                    rightEdge.y, topEdge.x, topEdge.y, bottomEdge.x, bottomEdge.y,
                    DlgRoot::Instance()->Camera2D->OwnTransform().Position().z));
    // The screen is 320 by 180, so its diagonal is about 367.15 pixels, which GetScreenSize
    // divides by the dots per inch. In the random path the start depth is 5 and the end depth 9.
    // The first of the ten points lies at a tenth of the curve, so its depth is 5 + 4 * 0.1 * 0.1
    // * 0.1 = 5.004, or 5004 after scaling.
    const std::pair<std::string, std::string> cases[] = {
        {"math.abs(Tools.GetScreenRate() - 320 / 180) < 1e-6", "true"},
        {"math.abs(Tools.GetScreenOrAspectRatio(4, 3) - 4 / 3) < 1e-6", "true"},
        {"Tools.GetScreenSafeWidth() .. 'x' .. Tools.GetScreenSafeHeight()", "320x180"},
        {"(function() local p = Tools.WorldToScreenPoint(Tools.ScreenToWorldPoint(outside)) "
         "return math.abs(p.x - outside.x) + math.abs(p.y - outside.y) < 1e-3 end)()",
         "true"},
        {"Tools.IsScreenPosOnUIRect(centre, rect)", "true"},
        {"Tools.IsScreenPosOnUIRect(outside, rect)", "false"},
        {"Tools.IsScreenPosOnUIRect(edge, rect)", "false"},
        {"Tools.IsScreenPosOnUIRect(edges[1], rect)", "false"},
        {"Tools.IsScreenPosOnUIRect(edges[2], rect)", "false"},
        {"Tools.IsScreenPosOnUIRect(edges[3], rect)", "false"},
        {"Tools.IsScreenPosOnUIRect(above, rect)", "false"},
        {"math.abs(Tools.ScreenToWorldPoint(centre).z - flat) < 1e-4", "true"},
        {"math.abs(Tools.GetScreenSize() - math.sqrt(320 * 320 + 180 * 180) / Host.Screen.Dpi) < 1e-4", "true"},
        {"Tools.IsScreenPosOnUIRect(centre, nil)", "false"},
        {"Tools.GetGameObjectPath(icon, icon, false) == Tools.PATH_SELF_MARK", "true"},
        {"Tools.FindGameObjectByChildPath(icon, Tools.PATH_SELF_MARK) == icon", "true"},
        {"Tools.FindGameObjectByChildPath(icon, '') == nil", "true"},
        {"Tools.GetHierarchy(icon, false):sub(-5) == '\\\\Icon'", "true"},
        {"Tools.GetSymbols('[b]x[-]')[1]", "[-]"},
        {"math.floor(Tools.CovertStringToColor('[ff8000]').g * 255 + 0.5)", "128"},
        {"Tools.IsFullPath('a.png') and not Tools.IsFullPath('a')", "true"},
        {"(function() local ok, i, pre = Tools.GetAnimSpriteInfo('run_12') return tostring(ok) .. i .. pre end)()",
         "true12run_"},
        {"(function() local ok, i, pre = Tools.GetAnimSpriteInfo('run') return tostring(ok) .. i .. pre end)()",
         "false-1"},
        {"(function() local ok, i, pre = Tools.GetAnimSpriteInfo('run_x') return tostring(ok) .. i .. pre end)()",
         "false-1"},
        // Without tweens the group has ended at once.
        {"(function() local done = false local played = Tools.PlayTween(icon, 0, true, function() done = true end, "
         "false, false) return tostring(played) .. tostring(done) end)()",
         "truetrue"},
        {"Tools.PlayTween(nil, 0, true, nil, false, false)", "false"},
        // A random path's control points lie within the ends' rectangle, at the start's depth.
        {"(function() local p = Tools.RandomPoints(Host.Vector3(0, 100, 5), Host.Vector3(10, 120, 9)) "
         "for i = 0, 9 do if p[i].x < 0 or p[i].x > 10 or p[i].y < 100 or p[i].y > 120 then return 'out' end end "
         "return math.floor(p[0].z * 1000 + 0.5) end)()",
         "5004"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Lua("return " + expression), expected) << expression;

    Lua("Tools.LogWarning('careful') Tools.LogError('bad')");
    EXPECT_EQ(log.Count(Host::LogLevel::Warning, "~~~~~~~~~~~~~~~~Warning ! careful"), 1);
    // The warning must not appear among the errors, while the error must.
    EXPECT_THAT(log.Errors(), testing::Not(testing::HasSubstr("careful")));
    EXPECT_THAT(log.Errors(), testing::HasSubstr("~~~~~~~~~~~~~~~~Error ! bad"));
    // Both errors are written at the exception level.
    Lua("Tools.LogException('worse')");
    EXPECT_EQ(log.Count("Default--Exception: \nHost::Error: ~~~~~~~~~~~~~~~~Error ! bad"), 1);
    EXPECT_EQ(log.Count("Default--Exception: \nHost::Error: ~~~~~~~~~~~~~~~~Fatal Error ! worse"), 1);
}

TEST_F(UEUIToolsTest, ScriptsTidyAndReachTheObjectsOfTheUI) {
    AddDialog("Shop", "", Box("Icon"));
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunFrames();
    const Handle<SceneObject> icon = shop->GetTransform()->Find("Icon")->GetSceneObject();
    const Handle<TextureWidget> widget = icon->GetComponent<TextureWidget>();
    // A fractional position and a size unlike the texture's give the rounding and snapping helpers
    // something to correct.
    icon->OwnTransform().LocalPosition({10.4f, 3, 0});
    widget->SetDimensions(7, 9);
    const Handle<Camera> textureCamera = DlgRoot::Instance()->Camera3DTexture;
    // Moves the texture camera away from its usual place, so that the later reset has a visible
    // effect.
    textureCamera->OwnTransform().LocalPosition({});
    Lua(fmt::format("Tools = UEDialog.UEUITools; icon = Host.SceneObject.Find('Icon'); panel = "
                    "Host.SceneObject.Find('{}')",
                    shop->GetGameObject()->Name()));

    // The result says whether anything was moved: 10.4 becomes 10 and answers true, and a second
    // call finds whole numbers and answers false.
    EXPECT_EQ(Lua("return tostring(Tools.ModifyWidgetPosition(icon))"), "true");
    EXPECT_EQ(icon->OwnTransform().LocalPosition(), Vector3(10, 3, 0));
    EXPECT_EQ(Lua("return tostring(Tools.ModifyWidgetPosition(icon))"), "false");
    EXPECT_EQ(Lua("return tostring(Tools.RemoveMissingComponent(icon))"), "false");
    widget->MainTexture(New<Texture>(Picture(3, 5)));
    Lua("Tools.SnapTexure(icon:GetComponent(typeof(Host.TextureWidget)))");
    EXPECT_EQ(widget->Width(), widget->MainTexture()->Width());
    EXPECT_EQ(widget->Height(), 5);
    Lua("Tools.MarkUIRenderByMainCamera(panel, true)");
    EXPECT_TRUE(shop->Panel()->renderedByMainCamera);
    Lua("Tools.MarkUIRenderByMainCamera(panel, false)");
    EXPECT_FALSE(shop->Panel()->renderedByMainCamera);

    // The buttons given all get the callback; a missing callback changes none.
    const Handle<DlgButton> button = SceneObject::Create("Go", icon->GetTransform())->AddComponent<DlgButton>();
    Lua("go = Host.SceneObject.Find('Go'):GetComponent(typeof(UEDialog.DlgButton)); clicks = 0 "
        "Tools.SetBtnsOnClickCallback({go, nil}, function() clicks = clicks + 1 end) "
        "Tools.SetBtnsOnClickCallback({go}, nil)");
    // The second call passed nil as the callback; had that cleared the button, there would be
    // nothing here to call.
    ASSERT_TRUE(button->GetOnClickCallback());
    button->GetOnClickCallback()();
    EXPECT_EQ(Lua("return clicks"), "1");
    EXPECT_EQ(Lua("Tools.Reset3DTextureCamera() return tostring(Tools.Get3DTextureCamera() ~= nil)"), "true");
    EXPECT_EQ(textureCamera->OwnTransform().LocalPosition(), DlgRoot::CAMERA_3D_TEXTURE_LOCAL_POS);
    Lua("Tools.EnableRoot(false)");
    EXPECT_FALSE(DlgRoot::Instance()->OwnObject().ActiveSelf());
    Lua("Tools.EnableRoot(true)");
    EXPECT_TRUE(DlgRoot::Instance()->OwnObject().ActiveSelf());

    // Each shown texture is listed with its number, and the one asked for is switched.
    SceneObject::Create("Blank", icon->GetTransform())->AddComponent<TextureWidget>();
    // Passing -1 switches no texture and only returns the listing. Blank has no texture, so it is
    // left out.
    const std::string listing = Lua("return Tools.GetUITextureHierarchy(-1)");
    EXPECT_EQ(listing.find("\\Blank\n"), std::string::npos) << listing;
    // Finds the start of the line that ends in Icon. If it is the first line, rfind gives npos,
    // and adding 1 wraps round to 0, which is the start of the text.
    const size_t line = listing.rfind('\n', listing.find("\\Icon\n")) + 1;
    ASSERT_NE(listing.find("\\Icon\n"), std::string::npos) << listing;
    ASSERT_TRUE(widget->Enabled());
    // The digits before " : " are the number to pass back. Calling with that number turns the
    // enabled widget off.
    Lua("Tools.GetUITextureHierarchy(" + listing.substr(line, listing.find(" : ", line) - line) + ")");
    EXPECT_FALSE(widget->Enabled()) << listing;
    // Each number is the widget's place among all that were found, listed or not.
    SceneObject::Create("Second", icon->GetTransform())->AddComponent<TextureWidget>()->MainTexture(Texture::White());
    const int found = DlgRoot::Instance()->GetComponentsInChildren<TextureWidget>().Count();
    const std::vector<std::string> lines =
        Text::Split(Lua("return Tools.GetUITextureHierarchy(-1)"), '\n', Text::EmptyPieces::Drop);
    ASSERT_GE(lines.size(), 2u);
    // Blank takes a number without being listed, so a number is compared with the count of all
    // widgets and not with the count of lines. Text that is not a number falls back to that count
    // and fails the check.
    for (const std::string& listed : lines)
        EXPECT_LT(Text::ParseInt(listed.substr(0, listed.find(" : "))).value_or(found), found) << listed;
}

TEST_F(UEUIToolsTest, ScriptsPlayStopAndResetAGroupOfTweens) {
    // Runs the alpha from 0 to 1 in one second, slowly enough that two frames leave it well short
    // of the end.
    const std::string fade = R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 3})";
    AddDialog("Shop", "", Box("Icon", "[1, 1, 1, 1]", 200, {}, fade));
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunFrames();
    const Handle<Widget> widget = shop->GetTransform()->Find("Icon")->GetComponent<Widget>();
    Lua("Tools = UEDialog.UEUITools; icon = Host.SceneObject.Find('Icon'); ends = 0");

    // The callback only counts, so the value of ends tells how many plays have been reported as
    // finished.
    EXPECT_EQ(Lua("return tostring(Tools.PlayTween(icon, 3, true, function() ends = ends + 1 end, false, false))"),
              "true");
    RunFrames(2);
    EXPECT_LT(widget->Alpha(), 0.5f);
    EXPECT_EQ(Lua("return ends"), "0");
    // Stopping a group that plays ends it.
    EXPECT_EQ(Lua("Tools.StopTween(icon, 3) return ends"), "1");
    // The third argument picks the end to go to: false puts the alpha at 1, where a backward play
    // would start, and true puts it at 0.
    Lua("Tools.ResetTween(icon, 3, false, true)");
    EXPECT_FLOAT_EQ(widget->Alpha(), 1);
    Lua("Tools.ResetTween(icon, 3, true, true)");
    EXPECT_FLOAT_EQ(widget->Alpha(), 0);

    Lua("Tools.PlayTween(icon, 3, true, function() ends = ends + 1 end, false, false)");
    // A nil object is accepted and does nothing. The second call does stop the play, but with
    // false as its last argument it leaves the callback unrun, so ends stays at 1.
    EXPECT_EQ(Lua("Tools.StopAllTween(nil, false) Tools.StopAllTween(icon, false) return ends"), "1");
    // Stopped without its callback, it no longer plays, so replacing the callback runs nothing.
    EXPECT_EQ(Lua("Tools.PlayTween(icon, 3, true, nil, false, false) return ends"), "1");
    // Stopping all reaches the play components below the object, and runs their callbacks when asked to.
    Lua("Tools.PlayTween(icon, 3, true, function() ends = ends + 1 end, false, false)");
    // The panel is the parent here and the player sits on Icon below it. With true the callback
    // runs, which takes ends from 1 to 2.
    EXPECT_EQ(
        Lua("Tools.StopAllTween(Host.SceneObject.Find('" + shop->GetGameObject()->Name() + "'), true) return ends"),
        "2");
}

TEST_F(UEUIToolsTest, ScriptsNameSnapAndAnimateSpritesOfTheMainAtlas) {
    // The run sprites are 12 by 8 and dot is 6 by 6, so the size of the sprite tells which record
    // it was last fitted to. The frame record has borders for the sliced case.
    AddContent("Interface/Atlas/Atlas_Main/Atlas_Main.template", R"({"name": "Atlas_Main", "components": [
        {"class": "Atlas", "mSprites": [{"name": "run_0", "width": 12, "height": 8},
            {"name": "run_1", "width": 12, "height": 8}, {"name": "run_2", "width": 12, "height": 8},
            {"name": "dot", "width": 6, "height": 6},
            {"name": "frame", "width": 20, "height": 10, "borderLeft": 3, "borderRight": 3, "borderTop": 3,
             "borderBottom": 3}]}]})");
    ASSERT_TRUE(UIAtlasMan::Instance()->GetMainAltas());
    const Handle<AtlasSprite> sprite =
        SceneObject::Create("Sprite", DlgRoot::Instance()->GetTransform())->AddComponent<AtlasSprite>();
    // A size that matches no record, so an unwanted resize cannot go unnoticed.
    sprite->SetDimensions(40, 40);
    Lua("Tools = UEDialog.UEUITools; sprite = Host.SceneObject.Find('Sprite'):GetComponent(typeof(Host.AtlasSprite))");

    // Only the first name brings the main atlas, so only it resizes.
    Lua("Tools.SetSpriteName(sprite, 'run_1', UEDialog.SpriteSetType.ResizeIfAtlasChanged)");
    // The sprite started without the main atlas. Gaining it counts as a change, hence the size of
    // run_1 below.
    EXPECT_EQ(sprite->CurrentAtlas(), UIAtlasMan::Instance()->GetMainAltas());
    EXPECT_EQ(sprite->Width(), 12);
    EXPECT_EQ(sprite->Height(), 8);
    sprite->SetDimensions(40, 40);
    Lua("Tools.SetSpriteName(sprite, 'dot', UEDialog.SpriteSetType.ResizeIfAtlasChanged)");
    EXPECT_EQ(sprite->SpriteName(), "dot");
    // The atlas is already the main one, so ResizeIfAtlasChanged leaves the 40 alone even though
    // the name changes.
    EXPECT_EQ(sprite->Width(), 40);
    Lua("Tools.SetSpriteName(sprite, 'dot', UEDialog.SpriteSetType.Always)");
    EXPECT_EQ(sprite->Width(), 6);
    Lua("Tools.SetSpriteName(sprite, '', UEDialog.SpriteSetType.Always)");
    EXPECT_EQ(sprite->SpriteName(), "dot") << "an empty name changes nothing";

    Lua("Tools.SetSpriteName(sprite, 'run_1', UEDialog.SpriteSetType.None) Tools.MakeDynamicSprite(sprite, 0.25)");
    EXPECT_EQ(sprite->Width(), 6) << "None never resizes";
    const Handle<UIChangeSpriteAnim> animation = sprite->GetComponent<UIChangeSpriteAnim>();
    ASSERT_TRUE(animation);
    // The frames start at the name being shown and wrap round: 1, 2, then 0.
    EXPECT_EQ(Text::Join(animation->_animSpriteNames, " "), "run_1 run_2 run_0");
    EXPECT_FLOAT_EQ(animation->_ainmDeltaTime, 0.25f);
    // An unknown name leaves the animation running, a name without a frame stops it, and new frames start it again.
    const auto namesShown = [&](double seconds) {
        // Counts the different names seen during a stretch of game time. The name is taken in the
        // loop's increment, so it is read after each frame has run and not before the first.
        std::set<std::string> names;
        for (const double end = Time::GameSeconds() + seconds; Time::GameSeconds() < end;
             names.insert(sprite->SpriteName()))
            RunFrames(1);
        return names.size();
    };
    // Lets the animation component start before its sprite is given a name without a record.
    RunFrames(1); // its start
    Lua("Tools.SetSpriteName(sprite, 'gone', UEDialog.SpriteSetType.None) Tools.MakeDynamicSprite(sprite, 0.1)");
    EXPECT_EQ(log.Count("cant find gone"), 1);
    // The old frames go on running, so the unknown name is seen first and then replaced by run
    // frames. One second is enough for all three, even at the earlier step of 0.25 seconds.
    EXPECT_EQ(namesShown(1), 4u) << "the unknown name, then the three frames";
    Lua("Tools.SetSpriteName(sprite, 'dot', UEDialog.SpriteSetType.None) Tools.MakeDynamicSprite(sprite, 0.1)");
    // Dot has no numbered frames, so the earlier animation must stop; otherwise a run name would
    // replace it within the second.
    EXPECT_EQ(namesShown(1), 1u);
    EXPECT_EQ(sprite->SpriteName(), "dot");
    Lua("Tools.SetSpriteName(sprite, 'run_0', UEDialog.SpriteSetType.None) Tools.MakeDynamicSprite(sprite, 0.1)");
    // The component that was stopped for dot runs again once it is given new frames.
    EXPECT_EQ(namesShown(1), 3u);
    // A sprite without a name is missing nothing.
    sprite->SpriteName("");
    UEUITools::MakeDynamicSprite(sprite, 0.1f);
    EXPECT_EQ(log.Count("cant find "), 1);
    // Gives the sprite a real record again, since the snapping below needs one to take a size
    // from.
    sprite->SpriteName("run_0");

    // Snapping puts the scale back only when asked to.
    sprite->OwnTransform().LocalScale({2, 2, 2});
    Lua("Tools.SnapSprite(sprite, true)");
    EXPECT_EQ(sprite->OwnTransform().LocalScale(), Vector3(2, 2, 2));
    Lua("Tools.SnapSprite(sprite, false)");
    EXPECT_EQ(sprite->OwnTransform().LocalScale(), Vector3(1, 1, 1));
    // A sliced sprite takes its record's size too.
    sprite->type(UIBasicSprite::Type::Sliced);
    Lua("Tools.SetSpriteName(sprite, 'frame', UEDialog.SpriteSetType.Always)");
    EXPECT_EQ(std::pair(sprite->Width(), sprite->Height()), std::pair(20, 10));
}

TEST_F(UEUIToolsTest, ScriptsShootWriteAndReadBackPicturesAndSwapControls) {
    // The icon is red so that a picture read back can be recognised by colour as well as by size.
    AddDialog("Shop", "", Box("Icon", "[1, 0, 0, 1]") + "," + SubDialog("Tab"));
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunFrames();
    Lua("Tools = UEDialog.UEUITools; folder = '" + RUDavadoFileUtil::TEXTURE_SHARE_DIRECTORY() + "'");

    // Goes the whole way round: capture, readable copy, file in the share folder, and load by
    // path. The size must still be that of the screen at the end.
    EXPECT_EQ(Lua(R"(shot = Tools.GetScreenShotByCaptureScreen(true, false, nil)
        Tools.Texture2DWriteToAccessablePath(Tools.GetReadableTexture(shot), 'shot.png', false)
        back = Tools.GetPictureByURL(folder .. 'shot.png')
        return back.Width .. 'x' .. back.Height)"),
              "320x180");
    EXPECT_THAT(
        UEUITools::GetPictureByURL(RUDavadoFileUtil::TEXTURE_SHARE_DIRECTORY() + "shot.png")->GetPicture().At(160, 90),
        Shows(Color(1, 0, 0)));
    EXPECT_EQ(Lua("return tostring(Tools.GetPictureByURL(folder .. 'none.png'))"), "nil");
    EXPECT_EQ(Lua("return tostring(Tools.GetPictureByURL(''))"), "nil");
    // Only none.png leaves a line. The empty path returned nil before any attempt was made.
    EXPECT_EQ(log.Count("CaptureByPath url="), 1) << "an empty path is not even tried";

    // A refused load answers at once, with nothing.
    EXPECT_EQ(Lua(R"(local heard
        local taken = Tools.GetUIAsset('', function(name, asset) heard = name .. tostring(asset) end)
        return tostring(taken) .. ' ' .. heard)"),
              "false nil");

    const Ref<UEDlgChild> tab = shop->GetDlgDialog("Tab");
    shop->position({1, 2, 0});
    tab->position({5, 6, 0});
    // The second call has no partner to swap with. It must leave both positions as the first call
    // set them.
    Lua("Tools.ExchangePosition(Shop.control, Tab.control) Tools.ExchangePosition(Shop.control, nil)");
    EXPECT_EQ(shop->position(), Vector3(5, 6, 0));
    EXPECT_EQ(tab->position(), Vector3(1, 2, 0));
}

TEST_F(UEUIToolsTest, ScriptsFlyObjectsClearLabelsAndWakeHiddenObjects) {
    // Mute is a disabled label below Text, to show that clearing reaches enabled labels only.
    AddDialog("Shop", "",
              Box("Icon") +
                  R"(, {"name": "Text", "components": [{"class": "Label", "mFontSize": 20, "mText": "hi"}],
                      "children": [{"name": "Mute", "components": [{"class": "Label", "mText": "hush",
                          "enabled": false}]}]})");
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunFrames();
    const Handle<Transform> icon = shop->GetTransform()->Find("Icon");
    const Handle<SceneObject> hidden = SceneObject::Create("Hidden", icon);
    hidden->OwnTransform().LocalPosition({3, 4, 0});
    Lua("Tools = UEDialog.UEUITools; icon = Host.SceneObject.Find('Icon'); hidden = Host.SceneObject.Find('Hidden')");
    // The object is switched off only after Lua has looked it up by name, so the script holds a
    // reference that does not depend on finding a hidden object.
    hidden->SetActive(false);

    Lua("Tools.ClearAllLabel(Host.SceneObject.Find('Text'))");
    EXPECT_EQ(shop->GetTransform()->Find("Text")->GetComponent<Label>()->Text(), "");
    EXPECT_EQ(shop->GetTransform()->Find("Text/Mute")->GetComponent<Label>()->Text(), "hush");

    // Waking must leave no trace: the object is still off, under the same parent, and at the same
    // local position.
    Lua("Tools.MakeSureGameObjectAwake(hidden)");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->OwnTransform().Parent(), icon);
    EXPECT_EQ(hidden->OwnTransform().LocalPosition(), Vector3(3, 4, 0));
    // One that is shown itself, under a hidden parent, wakes too and stays where it was.
    const Handle<Waker> shut = SceneObject::Create("Shut", hidden->GetTransform())->AddComponent<Waker>();
    UEUITools::MakeSureGameObjectAwake(shut->GetSceneObject());
    // A count of exactly one also rules out waking it twice.
    EXPECT_EQ(shut->woken, 1);
    EXPECT_TRUE(shut->OwnObject().ActiveSelf());
    EXPECT_EQ(shut->OwnTransform().Parent(), hidden->GetTransform());
    // One that is switched off itself, and has never woken, wakes and is switched off again.
    const Handle<SceneObject> sleeper = SceneObject::Create("Sleeper", hidden->GetTransform());
    // Switched off before the component is added, so that the addition itself does not wake it.
    sleeper->SetActive(false);
    const Handle<Waker> sleeping = sleeper->AddComponent<Waker>();
    UEUITools::MakeSureGameObjectAwake(sleeper);
    EXPECT_EQ(sleeping->woken, 1);
    EXPECT_FALSE(sleeper->ActiveSelf());
    EXPECT_EQ(sleeper->OwnTransform().Parent(), hidden->GetTransform());

    const Vector3 from = icon->Position();
    const Vector3 to = from + Vector3(0.5f, 0.25f, 0);
    // The four points are start, end, first control and second control, followed by the duration
    // of 0.2 and the delay of 0. The control points are the other two corners of the rectangle
    // between start and end.
    Lua(fmt::format("Tools.MoveOnRandomBezier(icon, Host.Vector3({0}, {1}, {2}), Host.Vector3({3}, {4}, {2}), "
                    "Host.Vector3({0}, {4}, {2}), Host.Vector3({3}, {1}, {2}), 0.2, 0, Host.Easing.Linear)",
                    from.x, from.y, from.z, to.x, to.y));
    RunFrames(1);
    // After a single frame the move must still be under way, so it did not jump to the end.
    EXPECT_NE(icon->Position(), to);
    RunSeconds(0.5f);
    EXPECT_THAT(icon->Position(), Testing::IsNear(to, 1e-4f));

    // The next waits for its delay, and bends first towards its first control point, here above the line.
    const Vector3 end = to + Vector3(0.5f, 0, 0);
    Lua(fmt::format("Tools.MoveOnRandomBezier(icon, Host.Vector3({0}, {1}, {2}), Host.Vector3({3}, {1}, {2}), "
                    "Host.Vector3({0}, {4}, {2}), Host.Vector3({3}, {5}, {2}), 1, 0.2, Host.Easing.Linear)",
                    to.x, to.y, to.z, end.x, to.y + 0.5f, to.y - 0.5f));
    RunSeconds(0.1f);
    EXPECT_EQ(icon->Position(), to);
    // By now 0.35 seconds have passed, of which 0.15 are movement after the 0.2 delay. With
    // controls 0.5 above and below the line, the height there is 1.5 * 0.15 * 0.85 * 0.7, about
    // 0.13, comfortably above the 0.05 asked for.
    RunSeconds(0.25f);
    EXPECT_GT(icon->Position().y, to.y + 0.05f);
    // The total is then 1.35 seconds, past the 1.2 that delay and duration take together.
    RunSeconds(1);
    EXPECT_THAT(icon->Position(), Testing::IsNear(end, 1e-4f));

    // A shake that loops outlasts its time until it is stopped.
    const Transform& flat = DlgRoot::Instance()->Camera2D->OwnTransform();
    Lua("Tools.Shake2DCam(100, 10, 1, 20, 0, true, true)");
    RunSeconds(0.25f);
    EXPECT_NE(flat.LocalPosition(), Vector3::Zero());
    Lua("Tools.StopCamShake()");
    // Stopping must also put the camera back at its origin, not leave it at the last offset; a few
    // frames are allowed for that.
    RunSeconds(0.1f);
    EXPECT_EQ(flat.LocalPosition(), Vector3::Zero());
}

TEST_F(UEUIToolsTest, AGroupPlaysBelowItsObjectFromTheStartOfTheAskedDirectionAndResetsAsAsked) {
    // The tween sits on the child Glow while the player sits on Icon, so a play started on Icon
    // works only if it includes children.
    const std::string fade = R"({"class": "AlphaTween", "from": 0, "to": 1, "duration": 1, "tweenGroup": 3})";
    AddDialog(
        "Shop", "",
        R"({"name": "Icon", "components": [{"class": "TweenPlayer", "trigger": "Click", "playDirection": "Reverse"}],
                      "children": [)" +
            Box("Glow", "[1, 1, 1, 1]", 200, {}, fade) + "]}");
    const Ref<UEDlgPanel> shop = Open("Shop");
    RunFrames();
    const Handle<SceneObject> icon = shop->Find("Icon", false)->GetSceneObject();
    const Handle<Widget> glow = icon->OwnTransform().Find("Glow")->GetComponent<Widget>();
    const Handle<TweenPlayer> player = icon->GetComponent<TweenPlayer>();

    // Backwards, from its very end, and set to continue: neither reset switch is on.
    glow->Alpha(0.3f);
    EXPECT_TRUE(UEUITools::PlayTween(icon, 3, false, nullptr, true, false));
    // The player already on the object is reused, and its Click trigger, direction and group are
    // overwritten. Were a second one added, the old trigger could still start a play of its own.
    EXPECT_EQ(icon->GetComponents<TweenPlayer>().Count(), 1);
    EXPECT_TRUE(player->includeChildren && player->tweenGroup == 3);
    EXPECT_EQ(player->trigger, TweenPlayer::Trigger::None);
    // The field reads Forward although this play runs backwards.
    EXPECT_EQ(player->playDirection, TweenPlayer::Direction::Forward);
    EXPECT_FALSE(player->resetOnPlay || player->resetIfDisabled);
    RunFrames(2);
    EXPECT_GT(glow->Alpha(), 0.5f);
    EXPECT_LT(glow->Alpha(), 1);

    // A reset stops it, switches both back on, and goes to the start of its direction, or when forced, the start.
    UEUITools::ResetTween(icon, 3, true, false);
    EXPECT_TRUE(player->resetOnPlay && player->resetIfDisabled);
    // Not forced, so the reset goes to where the backward play began, which is 1, although the
    // third argument is true. Two frames later it is still there, so the play has stopped.
    EXPECT_FLOAT_EQ(glow->Alpha(), 1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(glow->Alpha(), 1);
    UEUITools::ResetTween(icon, 3, true, true);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);

    // A cached play keeps the tweens that the first one found; an uncached one looks again.
    UEUITools::PlayTween(icon, 3, true, nullptr, false, true);
    UEUITools::ResetTween(icon, 3, true, true);
    // The copy of Glow joins after the cached play collected its tweens, so it is unknown to that
    // list.
    const Handle<SceneObject> late = UEMonoTools::CreateChild(icon, glow->GetSceneObject(), false);
    const Handle<Widget> lateGlow = late->GetComponent<Widget>();
    lateGlow->Alpha(0.3f);
    UEUITools::PlayTween(icon, 3, false, nullptr, false, true);
    RunFrames(2);
    EXPECT_GT(glow->Alpha(), 0.5f);
    // The cached play moved only the original; the copy keeps its marker value. The uncached play
    // that follows finds it.
    EXPECT_FLOAT_EQ(lateGlow->Alpha(), 0.3f);
    UEUITools::PlayTween(icon, 3, false, nullptr, false, false);
    RunFrames(2);
    EXPECT_GT(lateGlow->Alpha(), 0.5f);
}

TEST_F(UEUIToolsTest, TheNativeSizesAreFixedAtTheStartAndASafeWidthIsKeptOnceKnown) {
    const Ref<Testing::RecordingActivity> activity = Testing::RecordingActivity::Install();
    // The reported 2000 by 1081 does not have the 3 to 2 shape of the 300 by 200 screen, which
    // shows where each number comes from: the height is taken as reported and the width is worked
    // out from it.
    activity->Returns("SDKGetScreenWidth", 2000);
    activity->Returns("SDKGetScreenHeight", 1081);
    Screen::SetNativeSize(300, 200);
    UEUITools::InitScreenWidthAndHeight();
    // Changing the screen after the sizes are fixed must not change them. With the new shape the
    // width would be about 1922 instead of 1622.
    Screen::SetNativeSize(320, 180);
    EXPECT_EQ(UEUITools::GetScreenOriWidth(), 1622) << "1081 by 3 / 2, rounded";
    EXPECT_EQ(UEUITools::GetScreenOriHeight(), 1081);
    log.Clear();

    // Without a cutout table the answer is the screen's, asked again each time.
    activity->Returns("GetDeviceName", std::string("Notched"));
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 320);
    AddContent("Config/Language/local_device_cutout.txt", "Notched=10_0_0\nEdge=160_0_0\n");
    // The margin of 10 is taken off both sides: 320 - 2 * 10 = 300. The 320 answered before the
    // table existed was not kept, or it would be returned here.
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 300);
    activity->Returns("GetDeviceName", std::string("Edge"));
    // The device is now Edge, but the width already worked out is reused until it is reset.
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 300);
    UEUITools::ResetScreenSafeWidthHeight();
    // For Edge the margins use up the whole width: 320 - 2 * 160 = 0.
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 0);
    // A known width alone is forgotten too. (A device off the table asks nothing of the height.)
    UEUITools::ResetScreenSafeWidthHeight();
    activity->Returns("GetDeviceName", std::string("Unlisted"));
    // A device that is not in the table gets the full screen width.
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 320);
    UEUITools::ResetScreenSafeWidthHeight();
    activity->Returns("GetDeviceName", std::string("Notched"));
    EXPECT_EQ(UEUITools::GetScreenSafeWidth(), 300);
}

TEST_F(UEUIToolsTest, ANativeHeightOfZeroFromAFailedQueryStaysForTheRun) {
    const Ref<Testing::RecordingActivity> activity = Testing::RecordingActivity::Install();
    activity->Returns("SDKGetScreenWidth", 2340);
    activity->Returns("SDKGetScreenHeight", 0);
    EXPECT_EQ(UEUITools::GetScreenOriHeight(), 0);
    // The height now reported is not asked for again. The width is derived from the height, so it
    // is 0 as well.
    activity->Returns("SDKGetScreenHeight", 1080);
    EXPECT_EQ(UEUITools::GetScreenOriHeight(), 0);
    EXPECT_EQ(UEUITools::GetScreenOriWidth(), 0);
    log.Clear();
}

TEST_F(UEUIToolsTest, TheTouchPositionIsTheLastOneLiftedInTheFrame) {
    // Before any touch the answer is the zero position.
    EXPECT_EQ(UEUITools::GetTouchScreenPosition(), Vector2());
    for (const int finger : {1, 2, 3})
        Input::InjectTouch(finger, TouchPhase::Began, Vector2(10.0f * finger, 10));
    RunFrames();
    // Fingers 1 and 2 leave in the same frame, one by ending and one by being cancelled, and
    // finger 3 only moves. A cancelled touch counts as lifted, so finger 2 gives the answer.
    Input::InjectTouch(1, TouchPhase::Ended, {11, 11});
    Input::InjectTouch(2, TouchPhase::Canceled, {21, 21});
    Input::InjectTouch(3, TouchPhase::Moved, {31, 31});
    RunFrames();
    EXPECT_EQ(UEUITools::GetTouchScreenPosition(), Vector2(21, 21));
}

TEST_F(UEUIToolsTest, APathIsRelativeOnlyBelowItsRoot) {
    const Handle<Transform> a = SceneObject::Create("A")->GetTransform();
    const Handle<SceneObject> b = SceneObject::Create("B", a);
    // The name BC starts with B on purpose: compared as plain text, A/BC/D would seem to lie below
    // A/B.
    const Handle<SceneObject> bc = SceneObject::Create("BC", a);
    const Handle<SceneObject> d = SceneObject::Create("D", bc->GetTransform());
    EXPECT_EQ(UEUITools::GetHierarchy(d), "A\\BC\\D");
    // D is not below B, so its full path is returned and nothing is cut off.
    EXPECT_EQ(UEUITools::GetGameObjectPath(d, b), "A/BC/D");
    // A relative path must lead back to the same object when it is looked up from the same root.
    EXPECT_EQ(UEUITools::FindGameObjectByChildPath(bc, UEUITools::GetGameObjectPath(d, bc)), d);
    EXPECT_EQ(UEUITools::GetGameObjectPath(b, b), "#PATH_SELF");
    // With the third argument true the path stays full even though D does lie below the given
    // root.
    EXPECT_EQ(UEUITools::GetGameObjectPath(d, bc, true), "A/BC/D");
    // The quotation mark in the name is left out of the path.
    EXPECT_EQ(UEUITools::GetHierarchy(SceneObject::Create("Q\"t", d->GetTransform())), "A\\BC\\D\\Qt");
    // The cache keeps the first path asked for, and relative paths are made from it.
    b->Name("E");
    EXPECT_EQ(UEUITools::GetHierarchy(b, true), "A\\B");
    // Without the cache the path is built afresh and shows the new name, while the stored one
    // keeps the old.
    EXPECT_EQ(UEUITools::GetHierarchy(b), "A\\E");
    EXPECT_EQ(UEUITools::GetGameObjectPath(b, nullptr, true), "A/B");
    bc->Name("F");
    // Both ends must be taken from the same source. A fresh A/F/D set against a stored A/BC would
    // no longer look like a descendant.
    EXPECT_EQ(UEUITools::GetGameObjectPath(d, bc), "D");
    // A null object has an empty path and is no error.
    EXPECT_EQ(UEUITools::GetGameObjectPath(nullptr, nullptr), "");
}

TEST_F(UEUIToolsTest, OnceSetTheListDecidesWhichTexturesLoad) {
    const std::string folder = UEUITools::TEXTURES_PATH;
    const Bytes picture = Picture(1, 1).EncodePng();
    for (const std::string name : {"a", "b"})
        AddContent("Interface/Atlas/Textures/" + name + ".png", std::string(picture.begin(), picture.end()));
    const UEUITools::LoadCallback ignore = [](const std::string&, const Ref<Object>&) {};
    // While no list has been set from a script, b is accepted. It is refused further down, once
    // the list names only a.
    EXPECT_TRUE(UEUITools::GetUIAsset(folder + "&b.png", ignore));
    Lua("UEDialog.UEUITools.ConstTextures = {'" + folder + "&a.png'}");
    EXPECT_TRUE(UEUITools::GetUIAsset(folder + "&a.png", ignore));
    EXPECT_FALSE(UEUITools::GetUIAsset(folder + "&b.png", ignore));

    // An entry admits whatever it contains, and what is admitted is asked of the resources; a refusal is heard at
    // once, with its name and nothing.
    Lua(R"lua(Hooks.After("RUDavado::UEResourceMan::GetAsset(const string&,const Delegate<void(const string&,"
        .. "const Ref<Host::Object>&)>&,RUDavado::LOADPRIORITY,RUDavado::ASSET_STAY_TYPE,RUDavado::LOAD_ASYNC)",
        function() Note("Asked") end))lua");
    AddContent("Interface/AtlasSource/a.png", std::string(picture.begin(), picture.end()));
    AddContent("Interface/Other/c.png", std::string(picture.begin(), picture.end()));
    const std::string source = std::string(UEUITools::ATLAS_SOURCE_PATH) + "&a.png";
    const std::string other = "Assets&Resources&Interface&Other&c.png";
    // One row is a setting of the two switches, a path, and whether the load should go ahead. The
    // list is Lua source text, so "nil" means no list and "{}" an empty one.
    struct Case {
        std::string list;
        bool everyTexture;
        std::string path;
        bool loads;
    };
    // The path in the first row lacks its ending but is part of the list entry, so it loads. An
    // empty list refuses the texture folder and does not affect other folders. The IsLoadUITexture
    // switch overrides the list for textures, yet the atlas source folder is refused even with
    // that switch on and no list.
    const Case cases[] = {
        {"{'" + std::string(folder) + "&a.png'}", false, folder + "&a", true},
        {"{}", false, folder + "&a.png", false},
        {"{}", false, other, true},
        {"{}", true, folder + "&b.png", true},
        {"nil", true, source, false},
    };
    for (const Case& c : cases) {
        // A bool is formatted as true or false, which is valid Lua as it stands.
        Lua(fmt::format("UEDialog.UEUITools.ConstTextures = {} UEDialog.UEUITools.IsLoadUITexture = {}", c.list,
                        c.everyTexture));
        std::string heard = "nothing";
        const bool taken = UEUITools::GetUIAsset(c.path, [&](const std::string& name, const Ref<Object>& asset) {
            heard = name + (asset ? " and an asset" : "");
        });
        // Checks the request to the resource manager itself, not just the result: a refused path
        // must never get that far.
        EXPECT_EQ(TakeCalls({"Asked"}), c.loads ? "Asked" : "") << c.path << " " << c.list;
        if (!c.loads) {
            EXPECT_FALSE(taken);
            // The refusal has already been heard when the call returns, with the path as the name
            // and no asset.
            EXPECT_EQ(heard, c.path);
        }
    }
    // Only a template is one.
    EXPECT_FALSE(UEUITools::GetPrefab(folder + "&a.png", false));
}

TEST_F(UEUIToolsTest, FramesWrapRoundUnlessThereAreTooMany) {
    // Builds a sprite named by present on an atlas holding f_0 up to f_(count - 1) without the
    // gaps, and returns the frames found from there. With six records and gaps at 1, 3 and 4, a
    // search from f_2 misses 3, goes back to 0, steps over 1 and ends at 2, so f_5 is never
    // reached.
    const auto framesOf = [](int count, const std::string& present, const std::vector<int>& gaps = {}) {
        List<SpriteRecord> records;
        for (int i = 0; i < count; ++i) {
            if (std::ranges::find(gaps, i) == gaps.end())
                records.Add({"f_" + std::to_string(i)});
        }
        const Handle<SceneObject> object = SceneObject::Create("Sprite");
        const Handle<AtlasSprite> sprite = object->AddComponent<AtlasSprite>();
        sprite->CurrentAtlas(object->AddComponent<Atlas>());
        sprite->CurrentAtlas()->Sprites(records);
        sprite->SpriteName(present);
        return Text::Join(UEUITools::GetAnimSpriteNames(*sprite), " ");
    };
    EXPECT_EQ(framesOf(4, "f_2"), "f_2 f_3 f_0 f_1");
    // The missing f_20 would normally send the search back to f_0, but its index is over the frame
    // limit. The list then ends after f_19, and the limit is logged once.
    EXPECT_EQ(framesOf(20, "f_18"), "f_18 f_19");
    EXPECT_EQ(log.Count("curAnimIndex >= DYNAMIC_SPRITE_MAX_FRAME_NUM : f_"), 1);
    // Only the first gap wraps; later gaps are stepped over.
    EXPECT_EQ(framesOf(6, "f_2", {1, 3, 4}), "f_2 f_0");
    // A frame with no neighbours is returned alone; the search goes round to 0 and passes the
    // three gaps without adding anything.
    EXPECT_EQ(framesOf(4, "f_3", {0, 1, 2}), "f_3");

    // A name that is only a number has no prefix to animate by.
    const Handle<AtlasSprite> plain = SceneObject::Create("Plain")->AddComponent<AtlasSprite>();
    plain->CurrentAtlas(plain->OwnObject().AddComponent<Atlas>());
    // The numbers 1 and 2 follow each other, so the list is empty because of the missing prefix
    // and not for want of a next frame.
    plain->CurrentAtlas()->Sprites(List<SpriteRecord>{{"1"}, {"2"}});
    plain->SpriteName("1");
    EXPECT_TRUE(UEUITools::GetAnimSpriteNames(*plain).empty());
}

TEST_F(UEUIToolsTest, WithoutAMainAtlasANamedSpriteLosesItsAtlasAndName) {
    const Handle<AtlasSprite> sprite = SceneObject::Create("Sprite")->AddComponent<AtlasSprite>();
    sprite->CurrentAtlas(sprite->OwnObject().AddComponent<Atlas>());
    sprite->SpriteName("f_0");
    // No atlas template was added in this test, so there is no main atlas to give the sprite. Its
    // own atlas is removed as well, and the new name does not stay.
    ASSERT_FALSE(UIAtlasMan::Instance()->GetMainAltas());
    UEUITools::SetSpriteName(sprite, "f_1", SpriteSetType::Always);
    EXPECT_FALSE(sprite->CurrentAtlas());
    EXPECT_EQ(sprite->SpriteName(), "");
}

TEST_F(UEUIToolsTest, TheScreenshotIsUprightAndTheScreenIsStillDrawn) {
    const Handle<Camera> scene = SceneObject::Create("Scene")->AddComponent<Camera>();
    // The scene is plain green and the dialog holds a red box in its upper half, so a picture
    // shows by colour which parts were drawn and whether it is the right way up.
    scene->clearMode = ClearMode::Color;
    scene->backgroundColor = Color(0, 1, 0);
    scene->cullingMask = 1;
    // Makes this the engine's own camera, which is how the screenshot comes to include the scene.
    RUDavadoRoot::UECamera()->Camera(scene);
    AddDialog("Hud", "", Box("Icon", "[1, 0, 0, 1]", 200, {0, 200}));
    Open("Hud");
    RunFrames();

    const Bytes bytes = UEUITools::ScreenShotBytes().value();
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG") << "the bytes are a PNG file";
    const Picture shot = Picture::Decode(bytes);
    // The middle of the picture is at 90 of its 180 rows. Red at 140 and green at 40 lie on
    // opposite sides of it, so a flipped picture would fail both checks.
    EXPECT_THAT(shot.At(160, 140), Shows(Color(1, 0, 0)));
    EXPECT_THAT(shot.At(160, 40), Shows(Color(0, 1, 0)));
    // Taking the bytes also leaves a picture file at the share path, and it must be readable.
    EXPECT_TRUE(UEUITools::GetPictureByURL(UEUITools::ScreenShotPath() + "/ScreenShotShare.jpg"));
    // Taking the shot must not disturb the normal drawing: the box is still on the screen.
    EXPECT_THAT(PixelAt(0, 200), Shows(Color(1, 0, 0)));
    // A camera of the caller's own is drawn too.
    EXPECT_THAT(UEUITools::GetScreenShotByCaptureScreen(false, false, scene)->GetPicture().At(160, 40),
                Shows(Color(0, 1, 0)));
    EXPECT_THAT(UEUITools::GetScreenShotByCaptureScreen(true, false, nullptr)->GetPicture().At(160, 40),
                Shows(Color(0, 0, 0)))
        << "the scene only when asked";
}

TEST_F(UEUIToolsTest, WithoutAnEngineRootThereIsNoScreenshotAndTheFailureIsLogged) {
    RUDavadoRoot::DestroyRoot();
    // Cleared after the root is destroyed, so any error found below comes from the screenshot call
    // itself.
    log.Clear();
    EXPECT_FALSE(UEUITools::ScreenShotBytes());
    EXPECT_NE(log.Errors(), "");
    log.Clear();
}

TEST_F(UEUIToolsTest, ATemplateGetsBackTheAtlasesItsRecordsName) {
    AddContent("Interface/Atlas/Atlas_Main/Atlas_Main.template", R"({"name": "Atlas_Main", "components": [
        {"class": "Atlas", "mSprites": [{"name": "dot", "width": 6, "height": 6}]}]})");
    // The sprite in the template names only its record, dot, and has no atlas. The RefArray entry
    // gives the path of the sprite within the template and the atlas it belongs to, and GetPrefab
    // must join the two.
    AddContent("Interface/Dialog/DynWidget/Tag.template",
               R"({"name": "Tag", "components": [{"class": "UIResConfig", "RefArray": [{"refType": "Sprite",
                   "sprite": "/Icon", "altlasPath": ")" +
                   UIResConfig::GetAtlasPath("Atlas_Main") + R"("}]}], "children": [
                   {"name": "Icon", "components": [{"class": "AtlasSprite", "mSpriteName": "dot"}]}]})");
    const Ref<HostObject> tag = UEUITools::GetPrefab("Assets&Resources&Interface&Dialog&DynWidget&Tag.template", false);
    // The result may be a template or a scene object, so the root is taken from whichever it turns
    // out to be.
    const Handle<SceneObject> root =
        As<Template>(tag) ? As<Template>(tag)->Root() : Handle<SceneObject>(As<SceneObject>(tag));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetTransform()->Find("Icon")->GetComponent<AtlasSprite>()->CurrentAtlas());
}

TEST_F(UEUIToolsTest, ASharedTextureStaysInItsFolder) {
    // A readable copy leaves the drawing target as it found it.
    const auto mine = New<RenderTexture>(4, 4);
    Graphics::ActiveTarget(mine);
    EXPECT_TRUE(UEUITools::GetReadableTexture(Texture::White()));
    EXPECT_EQ(Graphics::ActiveTarget(), mine);
    // Clears the target again, because mine lives only as long as this test.
    Graphics::ActiveTarget(nullptr);
    const std::string folder = RUDavadoFileUtil::TEXTURE_SHARE_DIRECTORY();
    UEUITools::Texture2DWriteToAccessablePath(Texture::White(), "a.png", false);
    EXPECT_EQ(UEUITools::GetPictureByURL(folder + "a.png")->GetPixel(0, 0), Color::White());
    UEUITools::Texture2DWriteToAccessablePath(Texture::White(), "a.jpg", true);
    const std::optional<Bytes> jpeg = ReadWholeFile(folder + "a.jpg");
    ASSERT_TRUE(jpeg && jpeg->size() > 2);
    EXPECT_EQ((*jpeg)[0] * 256 + (*jpeg)[1], 0xFFD8) << "a JPEG's mark";
    // The first step up cancels x and the second leaves the share folder, so the file would land
    // beside it. The write is refused and logged, and nothing appears there.
    UEUITools::Texture2DWriteToAccessablePath(Texture::White(), "x/../../b.png", false);
    EXPECT_FALSE(std::filesystem::exists(folder + "../b.png"));
    EXPECT_EQ(log.Count("Can't Write To Accessable Path"), 1);
}

TEST_F(UEUIToolsTest, AWebTextureIsFetchedUntilItHasArrivedOnce) {
    // Atomic because the handler counts on a server thread while the test reads the count on its
    // own.
    std::atomic<int> requests = 0;
    httplib::Server server;
    server.Get("/face", [&](const httplib::Request&, httplib::Response& answer) {
        const Bytes file = Picture(3, 2).EncodePng();
        // The first answer is a 503 that still carries a valid picture, so a loader that ignored
        // the status would wrongly show it.
        answer.status = ++requests == 1 ? 503 : 200;
        answer.set_content(std::string(file.begin(), file.end()), "image/png");
    });
    // The port is bound before the thread starts, so the address is known and cannot be taken by
    // something else in between.
    const std::string url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/face";
    // Declared after the server, so the thread is joined before the server is destroyed. The join
    // returns only if the server has been stopped, which is why the test ends with stop.
    const std::jthread thread([&] { server.listen_after_bind(); });
    RunUntil([&] { return server.is_running(); });

    // The first pass fails and is not remembered, the second fetches the picture, and the third
    // gets it without a request. That makes two requests for three loads.
    for (const bool arrives : {false, true, true}) {
        const Handle<TextureWidget> widget = SceneObject::Create("Face")->AddComponent<TextureWidget>();
        const Ref<RunningRoutine> download = UEUITools::LoadTextureFromUrl(url, widget);
        // Frames keep running while waiting, which lets the download routine make progress.
        RunUntil([&] { return download->IsDone(); });
        EXPECT_EQ(static_cast<bool>(widget->MainTexture()), arrives);
    }
    EXPECT_EQ(requests, 2);
    // No address, no fetch.
    log.Clear();
    const Handle<TextureWidget> blank = SceneObject::Create("Blank")->AddComponent<TextureWidget>();
    const Ref<RunningRoutine> none = UEUITools::LoadTextureFromUrl("", blank);
    RunUntil([&] { return none->IsDone(); });
    // An empty address ends the routine quietly, without the line that a failed fetch writes.
    EXPECT_EQ(log.Count("LoadTextureFromUrl got no picture from"), 0);
    server.stop();
}

TEST_F(UEUIToolsTest, APictureLongerThanTheLimitIsNoPicture) {
    httplib::Server server;
    const Bytes file = Picture(64, 64).EncodePng();
    server.Get("/face", [&](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(std::string(file.begin(), file.end()), "image/png");
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/face";
    const std::jthread thread([&] { server.listen_after_bind(); });
    RunUntil([&] { return server.is_running(); });

    // Sets the limit one byte below the size of the file and keeps the usual value, which is
    // restored at the end because the limit is shared by the whole process.
    const int64_t usual = std::exchange(UEPlatform::Platform::RequestBytesLimit, static_cast<int64_t>(file.size()) - 1);
    for (const bool arrives : {false, true}) {
        const Handle<TextureWidget> widget = SceneObject::Create("Face")->AddComponent<TextureWidget>();
        const Ref<RunningRoutine> download = UEUITools::LoadTextureFromUrl(url, widget);
        RunUntil([&] { return download->IsDone(); });
        EXPECT_EQ(static_cast<bool>(widget->MainTexture()), arrives);
        // From the second pass on, the limit equals the file size. The picture must then arrive,
        // so the limit itself is still allowed.
        UEPlatform::Platform::RequestBytesLimit = static_cast<int64_t>(file.size());
    }
    // Only the first pass, the one that was too long, writes a failure.
    EXPECT_EQ(log.Count("LoadTextureFromUrl got no picture from " + url), 1);
    UEPlatform::Platform::RequestBytesLimit = usual;
    server.stop();
}

// A reported screen size together with the log line it should produce.
struct DeviceScreen {
    int width, height;
    const char* line;
};

class NativeHeight : public Testing::DialogTest, public testing::WithParamInterface<DeviceScreen> {};

// The height is asked for twice but logged once, so the second answer comes from the stored value
// and not from a new query.
TEST_P(NativeHeight, IsTheShorterSideAndSaysWhichSideItIs) {
    const Ref<Testing::RecordingActivity> activity = Testing::RecordingActivity::Install();
    activity->Returns("SDKGetScreenWidth", GetParam().width);
    activity->Returns("SDKGetScreenHeight", GetParam().height);
    EXPECT_EQ(UEUITools::GetScreenOriHeight(), 1080);
    EXPECT_EQ(UEUITools::GetScreenOriHeight(), 1080);
    EXPECT_EQ(log.Count(GetParam().line), 1);
    log.Clear();
}

// All three screens answer 1080, the shorter side, whichever way round it is reported. Equal sides
// produce the same line as a reported height that is the longer one.
INSTANTIATE_TEST_SUITE_P(Devices, NativeHeight,
                         testing::Values(DeviceScreen{2340, 1080, "GetScreenOriHeight < android 1080"},
                                         DeviceScreen{1080, 2340, "GetScreenOriHeight > android 1080"},
                                         DeviceScreen{1080, 1080, "GetScreenOriHeight > android 1080"}));

} // namespace
