/*
 * Drives the script-facing controls against live widgets and checks what reaches the component,
 * what reads back and what is logged. Most tests build a page from a layout string, wrap its parts
 * in Lua or C++ controls, act by script or simulated finger, and then read fields, pixels, noted
 * calls or log counts. Reading the notes also removes them, so the order of actions and reads
 * matters. Later tests cover the pairing of components with controls, presets driven by hidden
 * objects, and the records that strip and restore atlases and fonts.
 */
#include "client/RUDavadoRoot.h"
#include "client/script/UELuaManager.h"
#include "files/UELanguage.h"
#include "host/object/Objects.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/reflect/Type.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/toolkit/ToolkitAssets.h"
#include "host/toolkit/control/InputField.h"
#include "host/toolkit/control/PopupList.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Typewriter.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "support/Content.h"
#include "support/Files.h"
#include "support/WidgetDialogTest.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/control/UEDlgLabel.h"
#include "ui/control/UIObjectState.h"
#include "ui/control/UIResConfig.h"
#include "ui/control/label/UEDlgLinkLabelClick.h"
#include "ui/control/widget/UEDlgSprite.h"
#include "ui/control/widget/UEDlgWidget.h"
#include "ui/dialog/DlgTouchScreen.h"
#include "ui/dialog/UEUITools.h"
#include "ui/effect/touch/UITouchDragMove.h"
#include "ui/effect/touch/UITouchDragRotate.h"
#include "ui/effect/touch/UITouchPinchZoom.h"
#include "ui/effect/tween/MaterialTweens.h"
#include "ui/text/rich/DlgRichLabel.h"

namespace UEDialog {
namespace {

constexpr char kSystemFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

using namespace Testing;

class WidgetControls : public WidgetDialogTest {
protected:
    /// A slider "Bar" in the middle and an input field "Field" to its right, as the scripts' `bar` and `field`.
    void OpenBarAndField() {
        // The slider's foreground is its own object, so its whole width of 200 around x 0 serves
        // as the track. The field's collider is 100 wide around x 300. Tests aim their taps by
        // these numbers, so moving or resizing either part shifts the values they expect.
        OpenPage(Box("Bar", "[1, 1, 1, 1]", 200, {}, R"({"class": "Slider", "foreground": "/Bar"})") + R"(,
            {"name": "Field", "position": [300, 0, 0], "components": [{"class": "Label", "mWidth": 100, "mHeight": 30},
                {"class": "InputField"}, {"class": "BoxCollider", "size": [100, 100, 0]}]})");
        Lua(R"(bar, field = UEDialog.UEDlgSlider.New(page, "Bar"), UEDialog.UEDlgInput.New(page, "Field"))");
    }
};

// Two controls share the test: count has a label, and missing has a path that finds nothing. The
// second must take writes without harm and answer reads with fixed neutral values, such as a width
// of 0, a white colour or a nil text, so that a script can use it without testing for it first.
TEST_F(WidgetControls, ForwardToTheirComponentAndAnswerNeutrallyWithoutOne) {
    OpenPage(R"({"name": "Count", "components": [{"class": "Label"}]},)" + Box("Map"));
    // Setting textInt to 7, then text to "other", then textInt to 7 again must show "7", so the
    // integer setter may not skip a write just because its number is unchanged. A float is written
    // with seven digits, so 1 / 3 reads 0.3333333.
    Lua(R"(count, missing = UEDialog.UEDlgLabel.New(page, "Count"), UEDialog.UEDlgLabel.New(page, "Nowhere")
           count.textInt = 7 count.text = "other" count.textInt = 7
           assert(count.text == "7")
           count.textFloat = 1 / 3
           assert(count.text == "0.3333333", count.text)
           missing.text = "lost" missing:BeginTypewriterEffect()
           assert(missing.text == nil and missing.width == 0 and missing.worldCorners == nil)
           assert(missing.effectStyle == Host.Label.Effect.None and missing.gradientTop.g == 1)
           assert(missing.overflowMethod == Host.Label.Overflow.ShrinkContent)
           assert(missing.pivot == Host.WidgetPivot.TopLeft and missing.color.r == 1 and missing.color.b == 1)
           assert(missing.alpha == 0 and missing:GetOriColor().g == 1 and not missing:IsLowlight())
           assert(missing.worldCenter == Host.Vector3(0, 0, 0) and missing.localSize == Host.Vector2(0, 0))
           assert(UEDialog.UEToolkitPanel.New(page, "Count").depth == -1)
           assert(not UEDialog.UEDlgViewBase.New(page, "Nowhere"):IsInited())
           assert(UEDialog.UEDlgCustomState.New(page, "Nowhere"):GetCustomState() == UEDialog.DlgButton.CustomChangesState.None)
           local none = UEDialog.UEDlgSprite.New(page, "Nowhere")
           assert(none.fillAmountXMax == 1 and none.fillAmountYMax == 1 and none.fillAmount == 0)
           assert(none.gradientTop.g == 1 and none.gradientBottom.b == 1)
           count:EnableDragMove(true)
           map = UEDialog.UEDlgTexture.New(page, "Map")
           map.color = Host.Color(1, 0, 0, 1)
           assert(map:GetOriColor().g == 1, "the colour it started with")
           map:SetLowlight(true)
           assert(map:IsLowlight() and not map:IsGray())
           map:SetLowlight(false)
           map:EnableDragMove(true) map:SetDragMoveTarget(map) map:SetDragMoveSpeed(2))");
    // Count has no box collider, so enabling its drag logs this once and adds no component. Map's
    // layout brings a collider, which is why the same call works there and adds nothing to the
    // log.
    EXPECT_EQ(log.Count("CheckBoxCollider Fail"), 1);
    EXPECT_FALSE(Part<UITouchDragMove>("Count"));
    // Without a parent a path or cousin control stays empty and is never created; a path that leads nowhere is not
    // told.
    Lua(R"(Hooks.After("UEDialog.UEDlgObjectBase.OnCreate", function() Note("x.Created") end)
           assert(UEDialog.UEDlgWidget.New(nil, "Map").alpha == 0)
           assert(UEDialog.UEDlgWidget.New(nil, map).alpha == 0)
           assert(UEDialog.UEDlgWidget.New(page, map).alpha == 1)
           UEDialog.UEDlgWidget.New(page, "Nowhere"))");
    // Four controls were made, but only the two with the page as parent note a creation: the one
    // over map and the one for "Nowhere". The second filter name is there so that an error call
    // would turn up in the string and break it.
    EXPECT_EQ(TakeCalls({"x.Created", "Page.IsShowOnCreateError"}), "x.Created x.Created");
    EXPECT_EQ(log.Count("Can NOT find transform"), 0);
    ASSERT_TRUE(Part<UITouchDragMove>("Map"));
    EXPECT_EQ(Part<UITouchDragMove>("Map")->target, Part<Transform>("Map"));
    EXPECT_EQ(Part<UITouchDragMove>("Map")->speed, 2);

    // The states and the shader are the widget's.
    const Ref<UEDlgWidget> widget = New<UEDlgWidget>(page, std::string("Map"));
    const Handle<TextureWidget> map = Part<TextureWidget>("Map");
    widget->SetGray(true);
    EXPECT_TRUE(map->IsGray() && widget->IsGray() && !widget->IsHighlight());
    widget->SetGray(false);
    widget->SetHighlight(true);
    EXPECT_TRUE(map->IsHighlight() && widget->IsHighlight() && !widget->IsGray());
    widget->SetHighlight(false);
    EXPECT_FALSE(map->IsHighlight());
    const Ref<Shader> premultiplied = UIShaderFinder::Find("Unlit/Premultiplied Colored");
    widget->shader(premultiplied);
    EXPECT_EQ(map->CurrentShader(), premultiplied);
    EXPECT_EQ(widget->shader(), premultiplied);

    // What a script sets reaches the widget, and is read back from it.
    Lua(R"(map.alpha = 0.5 map.height = 40 map.width = 30 map.pivot = Host.WidgetPivot.BottomRight
           assert(map.pivot == Host.WidgetPivot.BottomRight and map.width == 30 and map.alpha == 0.5))");
    EXPECT_EQ(std::tuple(map->Alpha(), map->Width(), map->Height(), map->Pivot()),
              std::tuple(0.5f, 30, 40, WidgetPivot::BottomRight));
    Lua("map.color = Host.Color(0, 0, 1, 1)");
    EXPECT_EQ(map->Tint(), Color(0, 0, 1, 1));
    // With '#SELF' as its path the control reaches a panel, so the depth reads back as written;
    // the panel control over Count, which has none, answered -1 above.
    Lua("local panel = UEDialog.UEToolkitPanel.New(page, '#SELF') panel.depth = 7 assert(panel.depth == 7)");
}

// All three requests go to one widget through two controls. The request for red turns stale as
// soon as newer asks for green, but its completion still calls back. After green_low.png, asking
// for green.png is a repeat, so it brings no callback of its own and only two notes appear.
TEST_F(WidgetControls, OnlyTheNewestTextureRequestLandsAndAReleaseWithdrawsItsOwn) {
    AddPicture("Interface/Atlas/Textures/red.png", 4, Color32(255, 0, 0));
    AddPicture("Interface/Atlas/Textures/green.png", 8, Color32(0, 255, 0));
    AddPicture("Interface/Atlas/Textures/blue.png", 16, Color32(0, 0, 255));
    OpenPage(Box("Photo"));
    Lua(R"(function Load(control, name)
               control:LoadTexture("Assets&Resources&Interface&Atlas&Textures&" .. name, function() Note("Loaded", name) end)
           end
           older, newer = UEDialog.UEDlgTexture.New(page, "Photo"), UEDialog.UEDlgTexture.New(page, "Photo")
           Load(older, "red.png") Load(newer, "green_low.png") Load(newer, "green.png"))");
    RunFrames(10);
    EXPECT_EQ(PixelAt(0, 0), Color32(0, 255, 0));
    EXPECT_EQ(TakeCalls({"Loaded"}), "Loaded(red.png) Loaded(green_low.png)");

    // Request and close stand in one script chunk, so no frame runs between them. Blue cannot have
    // landed before the page goes, and its callback must not run afterwards either.
    Lua("Load(newer, 'blue.png') ui:CloseDialog('Page', true)");
    RunFrames(10);
    EXPECT_EQ(TakeCalls({"Loaded"}), "");
}

TEST_F(WidgetControls, SlidersAndInputsReachScripts) {
    OpenBarAndField();
    // Adding a second change delegate replaces the first, so x.Replaced must never be noted. The
    // field gets a limit of 2 characters before anything is typed, which the keyboard input below
    // runs into.
    Lua(R"(bar:AddOnChangeEventDelegate(function() Note("x.Replaced") end)
           bar:AddOnChangeEventDelegate(function() Note("x.Bar", math.floor(bar.value * 4 + 0.5)) end)
           bar:SetDragFinished(function() Note("x.Done") end)
           field:SetCharacterLimit(2)
           field:SetCustomKeyboardCallback(function() Note("x.Keyboard") end)
           field:SetOnChangeCallback(function() Note("x.Field", field.value) end))");
    // The bar reaches from x -100 to 100, so x -50 lies a quarter along it: the value is 0.25 and
    // floor(0.25 * 4 + 0.5) gives the 1 in x.Bar(1). Lifting the finger then notes x.Done. The
    // second tap lands on the field and asks for the custom keyboard.
    Finger::Tap(At(-50, 0));
    Finger::Tap(At(300, 0));
    // A key that the limit refuses is told too, so that a script can say why nothing appeared.
    Lua("field:InputStringFromCustomKeyboard('123') field:InputStringFromCustomKeyboard('3')");
    // An empty string is no key, so it tells nothing. In all, '123' is cut to 12 and told, the
    // refused '3' tells 12 again, and this call adds no third x.Field.
    Lua("field:InputStringFromCustomKeyboard('')");
    EXPECT_EQ(TakeCalls({"x."}), "x.Bar(1) x.Done x.Keyboard x.Field(12) x.Field(12)");
}

TEST_F(WidgetControls, ASliderMadeIntoAControlDoesNotNotifyWhenItFirstStarts) {
    // The slider lies under an inactive parent, so its value is set before the component has ever
    // started. Showing the parent brings on that first start. Neither the early value nor the
    // start may notify; only the later step to 0.75, on a running slider, does.
    OpenPage(R"({"name": "Later", "active": false, "children": [)" +
             Box("Bar", "[1, 1, 1, 1]", 200, {}, R"({"class": "Slider", "foreground": "/Later/Bar"})") + "]}");
    Lua(R"(bar = UEDialog.UEDlgSlider.New(page, "Later/Bar")
           bar:AddOnChangeEventDelegate(function() Note("x.Bar") end)
           bar.value = 0.5
           UEDialog.UEDlgGameObject.New(page, "Later"):Show())");
    RunFrames(3);
    EXPECT_EQ(TakeCalls({"x."}), "");
    Lua("bar.value = 0.75");
    RunFrames(2);
    EXPECT_EQ(TakeCalls({"x."}), "x.Bar");
}

TEST_F(WidgetControls, ScriptsSteerAFieldByTheCustomKeyboardAndASlidersForeground) {
    OpenBarAndField();
    // Clearing the delegate comes before the value moves to 0.9, so x.Bar is never noted. For the
    // field, keys sent before a custom keyboard callback is set are ignored: the first Return
    // submits nothing and "zz" leaves no text. After it is set, "ab" less one Backspace submits as
    // x.Submit(a), through the second submit callback, which replaced the first.
    Lua(R"(bar:AddOnChangeEventDelegate(function() Note("x.Bar") end)
           bar:ClearOnChangeEventDelegate()
           bar.value = 0.9
           bar.foregroundWidth = 150
           bar.foregroundLocalPosition = Host.Vector3(5, 6, 7)
           assert(bar.foregroundWidth == 150 and select(3, bar:GetForegroundLocalPositionFloat3()) == 7)
           bar.foregroundDepth = 3
           assert(bar.foregroundDepth == 3)

           field.defaultText = "Name"
           field.isSelected = true
           assert(field.defaultText == "Name" and field.isSelected)
           field:RemoveFocus()
           assert(not field.isSelected and field:GetInputLabelWidth() > field:GetInputLabelHeight())
           field:SetOnSubmitCallback(function() Note("x.Replaced") end)
           field:SetOnSubmitCallback(function() Note("x.Submit", field.value) end)
           field:InputKeyCodeFromCustomKeyboard(Host.Key.Return)
           field:InputStringFromCustomKeyboard("zz")
           field:SetCustomKeyboardCallback(function() Note("x.Keyboard") end)
           field:InputStringFromCustomKeyboard("ab")
           field:InputKeyCodeFromCustomKeyboard(Host.Key.Backspace)
           field:InputKeyCodeFromCustomKeyboard(Host.Key.Return)
           field:EnableInput(false))");
    // This tap falls on a field whose input is off, so it adds no x.Keyboard to the notes. The
    // same tap after EnableInput(true) does, which shows that the position itself was right.
    Finger::Tap(At(300, 0));
    EXPECT_EQ(TakeCalls({"x."}), "x.Submit(a)");
    Lua("field:EnableInput(true)");
    Finger::Tap(At(300, 0));
    EXPECT_EQ(TakeCalls({"x."}), "x.Keyboard");
}

TEST_F(WidgetControls, AThumbQueryComparesTheHoveredObjectAndAClosedKeyboardDropsAnUnpressedFocus) {
    // The knob is an object of its own, beside the bar and not beneath it, and the slider finds it
    // by the path "/Knob". The field to the right gives the later drag another object with a
    // collider to end on.
    OpenPage(Box("Bar", "[1, 1, 1, 1]", 200, {}, R"({"class": "Slider", "foreground": "/Bar", "thumb": "/Knob"})") +
             "," + Box("Knob", "[1, 0, 0, 1]", 40) + "," +
             Box("Scroll", "[1, 1, 1, 1]", 100, {0, 250}, R"({"class": "ScrollBar", "foreground": "/Scroll"})") + R"(,
            {"name": "Field", "position": [300, 0, 0], "components": [{"class": "Label"}, {"class": "InputField"},
                                                                      {"class": "BoxCollider", "size": [100, 100, 0]}]})");
    Lua(R"(bar, field = UEDialog.UEDlgSlider.New(page, "Bar"), UEDialog.UEDlgInput.New(page, "Field")
           scroll = UEDialog.UEDlgScrollBar.New(page, "Scroll")
           scroll.value = 0.25
           assert(scroll.value == 0.25)
           bar.value = 1)");
    RunFrames(2);
    // The query is not simply whether a finger is down: it is false before any touch and false
    // with the finger at x 110, turns true once the same drag has reached the field at x 300, and
    // is false again after the finger is lifted.
    EXPECT_EQ(Lua("return tostring(bar:IsThumbSlider())"), "false");
    Finger::Down(At(110, 0));
    EXPECT_EQ(Lua("return tostring(bar:IsThumbSlider())"), "false");
    Finger::Move(At(110, 0), At(300, 0));
    EXPECT_EQ(Lua("return tostring(bar:IsThumbSlider())"), "true");
    Finger::Up(At(300, 0));
    EXPECT_EQ(Lua("return tostring(bar:IsThumbSlider())"), "false");

    Lua(R"(field:SetCustomKeyboardCallback(function() Note("x.Keyboard") end)
           assert(field:IsUseCustomKeyboard()))");
    // The finger stays down across the next call on purpose. While the field is pressed, closing
    // the keyboard leaves it selected; once the finger is up, the same call drops the focus. Only
    // one x.Keyboard is noted, as closing the keyboard does not ask for it again.
    Finger::Down(At(300, 0));
    Lua("field:NotifyCloseCustomKeyboard()");
    EXPECT_EQ(Lua("return tostring(field.isSelected)"), "true");
    Finger::Up(At(300, 0));
    Lua("field:NotifyCloseCustomKeyboard()");
    EXPECT_EQ(Lua("return tostring(field.isSelected)"), "false");
    EXPECT_EQ(TakeCalls({"x."}), "x.Keyboard");
}

TEST_F(WidgetControls, RichCustomAndLinkControlsReachTheirComponents) {
    OpenPage(R"({"name": "Rich", "components": [{"class": "Label"}, {"class": "DlgRichLabel"}]},
        {"name": "Chat", "components": [{"class": "Label"}, {"class": "DlgBgRichLabel"}]},
        {"name": "Card", "components": [{"class": "DlgCustomStateSetting"}]},
        {"name": "Words", "children": [
            {"name": "On", "components": [{"class": "Label", "mFontSize": 40, "mText": "[url=on]WWW[/url]"}]}]},
        {"name": "Board", "components": [{"class": "UILinkLabelClick", "Target": "/Words"},
                                         {"class": "BoxCollider", "size": [400, 400, 0]}]})");
    // Each control is checked for reaching the component that does the work: the speed goes to a
    // typewriter, the animation time and the custom state read back through their control. The
    // state is compared with the enum value, not a number, so renumbering the states would not
    // disturb it.
    Lua(R"(UEDialog.UEDlgRichLabel.New(page, "Rich"):SetTypewriterEffectSpeed(7)
           local chat = UEDialog.UEDlgBgRichLabel.New(page, "Chat")
           chat.SpriteAnimDeltaTime = 0.5
           assert(chat.SpriteAnimDeltaTime == 0.5)
           local card = UEDialog.UEDlgCustomState.New(page, "Card")
           card:SetCustomState(UEDialog.DlgButton.CustomChangesState.State2)
           assert(card:GetCustomState() == UEDialog.DlgButton.CustomChangesState.State2))");
    // The layout names no typewriter on Rich, so this also shows that one is there by the time the
    // speed is set.
    EXPECT_EQ(Part<Typewriter>("Rich")->charsPerSecond, 7);

    // A released link control leaves the links without its callback.
    std::string heard;
    const Ref<UEDlgLinkLabelClick> links = New<UEDlgLinkLabelClick>(page, std::string("Board"));
    // The lambda writes to heard by reference, so the callback must be gone before heard is. The
    // url is optional, and an empty one would be written as "-", which keeps a tap beside the link
    // apart from a tap that never called back.
    links->SetOnClickCallback(UILinkLabelClick::LinkLabelClickDelegate(
        [&](const std::optional<std::string>& url) { heard += url.value_or("-"); }));
    Finger::Tap(At(0, 0));
    EXPECT_EQ(heard, "on");
    // After the release the same tap must add nothing: heard stays "on" and does not become
    // "onon". The board and its links live on, so only the control's callback was taken away.
    links->TryRelease();
    Finger::Tap(At(0, 0));
    EXPECT_EQ(heard, "on");
}

TEST_F(WidgetControls, ANameLabelPassesItsEffectToTheName) {
    OpenPage(R"({"name": "Name", "components": [{"class": "DlgNameSpLabel", "_nameLabel": "/Name/Text"}],
        "children": [{"name": "Text", "components": [{"class": "Label"}]}]})");
    // The control stands over the outer object, whose component names the child label by path. The
    // effect is passed as the plain number 2 and must arrive on the child as Outline.
    Lua("UEDialog.UEDlgNameSpLabel.New(page, 'Name'):SetEffect(2)");
    EXPECT_EQ(Part<Label>("Name/Text")->EffectStyle(), Label::Effect::Outline);
}

TEST_F(WidgetControls, ScriptsFillCropAndLightASprite) {
    OpenPage(Box("Half", "[1, 0, 0, 1]", 200, {}, R"({"class": "TweenLightMoveProcess"})") + "," +
             Box("Crop", "[0, 1, 0, 1]", 200, {300, 0}));
    // Both boxes are 200 wide. Cropping from 0.25 to 0.75 leaves half of that, so crop.curWidth is
    // 100, while filling half of the other leaves its curWidth at 200: a fill hides part of the
    // picture without making the widget narrower.
    Lua(R"(half, crop = UEDialog.UEDlgTexture.New(page, "Half"), UEDialog.UEDlgTexture.New(page, "Crop")
           half.type = Host.UIBasicSprite.Type.Filled
           half.fillDirection = Host.UIBasicSprite.FillDirection.Horizontal
           half.fillAmount = 0.5
           crop.type = Host.UIBasicSprite.Type.Rect
           crop.fillAmountXMin, crop.fillAmountXMax = 0.25, 0.75
           assert(crop.curWidth == 100 and half.curWidth == 200 and half.fillAmount == 0.5))");
    const Handle<TweenLightMoveProcess> light = Part<TweenLightMoveProcess>("Half");
    // None comes before each moving effect, so every switching on starts from off and a component
    // that was merely left running would be noticed. LightMove has to stay last, because the
    // shader checked at the end of the test is the one it leaves behind.
    for (const auto& [effect, moves] :
         {std::pair{"None", false}, {"LightMoveZwrite", true}, {"None", false}, {"LightMove", true}}) {
        Lua(std::string("half.effectType = Host.UIBasicSprite.EffectType.") + effect);
        EXPECT_EQ(light->Enabled(), moves) << effect;
    }
    RunFrames(2);
    // A spot far from both boxes gives the background colour, so the test need not know what the
    // page is cleared to.
    const Color32 nothing = PixelAt(-500, 0);
    // Half spans x -100 to 100 and is filled to 0.5, so x -50 is red and x 50 is empty. Crop spans
    // 200 to 400 and keeps its middle, 250 to 350, so x 300 is green while x 230 falls in the part
    // cut away.
    EXPECT_EQ(PixelAt(-50, 0), Color32(255, 0, 0));
    EXPECT_EQ(PixelAt(50, 0), nothing);
    EXPECT_EQ(PixelAt(300, 0), Color32(0, 255, 0));
    EXPECT_EQ(PixelAt(230, 0), nothing);
    EXPECT_EQ(Part<TextureWidget>("Half")->CurrentMaterial()->ShaderName(), "Unlit/Additive UVMove");
}

TEST_F(WidgetControls, ScriptsStyleALabelAndTypeItOut) {
    OpenPage(R"({"name": "Name", "components": [{"class": "Label"}]})");
    // ResizeFreely lets the label grow with its text, so the printed width may rise with the font
    // size; small keeps the width from before the change to compare with. The typewriter is set up
    // last, when text and size are final, and its second finish callback replaces the first.
    Lua(R"(name = UEDialog.UEDlgLabel.New(page, "Name")
           name.overflowMethod = Host.Label.Overflow.ResizeFreely
           name.text = "Hello"
           small = name.printedSize.x
           name.fontSize = 40
           assert(name.printedSize.x > small, name.printedSize.x)
           name.effectStyle, name.effectColor = Host.Label.Effect.Outline8, Host.Color(0, 0, 1, 1)
           name.secondEffectStyle, name.thirdEffectStyle = Host.Label.ExtraEffect.None, Host.Label.ExtraEffect.Shadow
           name.secondEffectColor = Host.Color(0, 1, 0, 1)
           assert(name.effectStyle == Host.Label.Effect.Outline8 and name.effectColor.b == 1)
           assert(name.thirdEffectStyle == Host.Label.ExtraEffect.Shadow and name.secondEffectColor.g == 1)
           name:SetTypewriterEffectSpeed(10)
           name:SetTypewriterFinishCallBack(function() Note("x.Replaced") end)
           name:SetTypewriterFinishCallBack(function() Note("x.Typed") end)
           name:BeginTypewriterEffect())");
    // Five letters at ten a second take about 0.5 seconds. Nothing may be noted at 0.4, and the
    // finish must have been told by 0.7, so the two waits stand on either side of the end.
    RunSeconds(0.4);
    EXPECT_EQ(TakeCalls({"x."}), "") << "five letters at ten a second";
    RunSeconds(0.3);
    EXPECT_EQ(TakeCalls({"x."}), "x.Typed");
    // Finishing by hand tells the callback in the same chunk, without a frame and just once,
    // although hardly any letter has been typed.
    Lua("name:BeginTypewriterEffect() name:FinishTypewriterEffect()");
    EXPECT_EQ(TakeCalls({"x."}), "x.Typed");
    EXPECT_FALSE(log.Contains("Do not use")) << "the typewriter is the label's own business";
}

TEST_F(WidgetControls, ScriptsSizeShadeAndAnimateAnAtlasSprite) {
    OpenPage(R"({"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0",
        "mWidth": 50, "mHeight": 50}]})");
    // The layout stretches the sprite to 50 by 50, and Snap(false) brings it back to the picture's
    // own 20 by 20. With a scale of 2 set before it, Snap(true) must leave that scale as it is.
    // The animation is built from the icon control and finds its two sprite names by itself before
    // the script narrows them.
    Lua(R"(icon = UEDialog.UEDlgSprite.New(page, "Icon")
           assert(icon.spriteName == "face_0" and icon.atlas ~= nil)
           icon:Snap(false)
           assert(icon.width == 20 and icon.height == 20)
           icon.localScale = Host.Vector3(2, 2, 1)
           icon:Snap(true)
           assert(icon.localScale.x == 2)
           icon.gradientTop = Host.Color(1, 0, 0, 1)
           assert(icon.gradientTop.g == 0)
           icon:MakeDynamic(0.1)
           frames = UEDialog.UEDlgChangeSpriteAnim.New(page, icon)
           assert(#frames.animSpriteNames == 2 and frames.animSpriteNames[1] == "face_1")
           frames.animSpriteNames = {"face_1"}
           frames:Reset())");
    // The list was cut down to face_1, so the animation can only end on that sprite and the exact
    // number of frames run does not matter.
    RunSeconds(0.3);
    EXPECT_EQ(Lua("return icon.spriteName"), "face_1");

    const Ref<UEDlgSprite> sprite = New<UEDlgSprite>(page, std::string("Icon"));
    // The argument decides whether the direct use is reported: false keeps the log empty, true
    // adds one error. The log is cleared afterwards so that the expected error does not count
    // against the rest.
    sprite->GetUISprite(false);
    EXPECT_EQ(log.Errors(), "");
    sprite->GetUISprite(true);
    EXPECT_EQ(log.Count("GetUISprite Error ! Do not use GetUISprite method directly"), 1);
    log.Clear();
    // A plain widget is no sprite and has no fill or crop, so the control's current size must come
    // straight from the dimensions set here, 30 by 10.
    const Handle<Widget> plain = SceneObject::Create("Plain", page->GetTransform(false))->AddComponent<Widget>();
    plain->SetDimensions(30, 10);
    EXPECT_EQ(New<UEDlgBasicSprite>(page, Handle<Component>(plain))->curWidth(), 30);
    EXPECT_EQ(New<UEDlgBasicSprite>(page, Handle<Component>(plain))->curHeight(), 10);
}

TEST_F(WidgetControls, GestureSettersWaitForTheirGestureAndThenReachIt) {
    // The replacement slips two children into Map's layout before its component list, each with a
    // mesh collider: one active and one hidden. Pin is a separate box that later serves as the
    // target for turning and zooming.
    OpenPage(Text::Replace(Box("Map"), R"("components")", R"("children": [
        {"name": "Shape", "components": [{"class": "MeshCollider"}]},
        {"name": "Hidden", "active": false, "components": [{"class": "MeshCollider"}]}], "components")") +
             "," + Box("Pin", "[1, 1, 1, 1]", 50, {300, 0}));
    Lua(R"(map, pin = UEDialog.UEDlgWidget.New(page, "Map"), UEDialog.UEDlgGameObject.New(page, "Pin")
           map:EnablePinchZoom(false) map:SetDragRotateSpeed(5) map:SetPinchZoomSpeed(5))");
    // Setting a speed does not create a gesture, and neither does switching off one that was never
    // on. Were either to add a component, objects that never use the gesture would carry it.
    EXPECT_FALSE(Part<UITouchDragRotate>("Map") || Part<UITouchPinchZoom>("Map"));
    // The gestures are enabled first, because their setters reach nothing before that. Rotation is
    // switched off again last, and it must keep its speed, angle and target, as the checks below
    // read them from the disabled component.
    Lua(R"(map:EnableDragRotate(true) map:EnablePinchZoom(true) map:EnableDragMove(true)
           map:SetRotateMaxAngle(30) map:SetDragRotateTarget(pin) map:SetDragRotateSpeed(2)
           map:SetPinchZoomScale(0.5, 3, 0.8, 2.5) map:SetPinchZoomTarget(pin) map:SetPinchZoomSpeed(4)
           map:SetDragMoveCenter(Host.Vector2(10, 20)) map:SetDragMoveSize(Host.Vector2(30, 40))
           map:SetDefaultRotate(Host.Quaternion(0, 0, 1, 0)) map:EnableDragRotate(false))");
    const auto rotate = Part<UITouchDragRotate>("Map");
    const auto zoom = Part<UITouchPinchZoom>("Map");
    const auto move = Part<UITouchDragMove>("Map");
    const Handle<Transform> pin = page->GetTransform(false)->Find("Pin");
    ASSERT_TRUE(rotate && zoom && move);
    EXPECT_EQ(rotate->defaultRotate, Quaternion(0, 0, 1, 0));
    EXPECT_EQ(std::tuple(rotate->speed, rotate->maxAngle, rotate->target, rotate->enable),
              std::tuple(2, 30, pin, false));
    // The four zoom numbers are passed in the order least, greatest, final least, final greatest.
    // All four differ, so two swapped arguments would show.
    EXPECT_EQ(
        std::tuple(zoom->speed, zoom->minScale, zoom->maxScale, zoom->minScaleFinal, zoom->maxScaleFinal, zoom->target),
        std::tuple(4, 0.5f, 3, 0.8f, 2.5f, pin));
    RunFrames();
    EXPECT_FALSE(Part<MeshCollider>("Map/Shape")) << "it would take the touches";
    // Only the mesh collider on the active child is taken away; the one on the hidden child stays.
    EXPECT_TRUE(page->GetTransform(false)->Find("Map/Hidden")->GetComponent<MeshCollider>());
    EXPECT_EQ(move->center, Vector3(10, 20));
    EXPECT_EQ(move->size, Vector3(30, 40));

    // A gesture made once is switched on again without a second look for the collider.
    Objects::DestroyNow(page->GetTransform(false)->Find("Map")->GetComponent<BoxCollider>());
    Lua("map:EnableDragRotate(true)");
    EXPECT_TRUE(rotate->enable);
    EXPECT_EQ(log.Count("CheckBoxCollider Fail"), 0);
    // A null control leaves the target alone.
    const Ref<UEDlgWidget> widget =
        UELuaManager::Get()->GetLuaState()->DoString("return map")[0].As<Ref<UEDlgWidget>>();
    ASSERT_TRUE(widget);
    // No script has set the drag target to a known control, so its present value is kept for
    // comparing after the null calls.
    const Handle<Transform> moved = move->target;
    widget->SetDragRotateTarget(Ref<UEDlgObjectBase>());
    widget->SetPinchZoomTarget(Ref<UEDlgObjectBase>());
    widget->SetDragMoveTarget(Ref<UEDlgObjectBase>());
    EXPECT_EQ(std::tuple(rotate->target, zoom->target, move->target), std::tuple(pin, pin, moved));
    // A released control forgets its gestures, so switching one on looks for the collider again.
    Lua("map:EnableDragRotate(false)");
    widget->TryRelease();
    Lua("map:EnableDragRotate(true) map:EnableDragMove(true) map:EnablePinchZoom(true)");
    // The box collider is gone by now, so each of the three enabling calls logs one failure. The
    // rotation component is still on the object, but it stays off, since the control no longer
    // knows it and the collider check stops it first.
    EXPECT_EQ(log.Count("CheckBoxCollider Fail"), 3);
    EXPECT_FALSE(rotate->enable);
    log.Clear();
}

TEST_F(WidgetControls, APlainObjectGraysAndHighlightsTheWidgetsItFoundFirst) {
    OpenPage(R"({"name": "Card", "children": [)" + Box("Face", "[1, 0, 0, 1]") +
             R"(, {"name": "Off", "active": false, "components": [{"class": "Widget"}]}]})");
    // The control stands over an object with no widget of its own, only one visible and one hidden
    // child. Gray and highlight therefore have to travel to the widgets below it.
    const Ref<UEDlgGameObject> card = New<UEDlgGameObject>(page, std::string("Card"));
    const Handle<Widget> face = Part<Widget>("Card/Face");
    const Handle<Widget> off = page->GetTransform(false)->Find("Card/Off")->GetComponent<Widget>();
    card->SetHighlight(true);
    EXPECT_TRUE(face->IsHighlight() && off->IsHighlight()) << "hidden widgets too";
    EXPECT_FALSE(face->IsGray());
    EXPECT_TRUE(card->IsHighlight() && !card->IsGray());
    // The highlight is taken off the widget directly, past the control. The control compares with
    // its own last state, sees no change and applies nothing, so the widget stays as it was set
    // here.
    face->SetHighlight(false);
    card->SetHighlight(true);
    EXPECT_FALSE(face->IsHighlight()) << "an unchanged highlight is not applied again";
    face->SetHighlight(true);
    card->SetHighlight(false);
    card->SetGray(true);
    // The box is pure red when drawn normally, so equal red and green mean that it is drawn gray.
    EXPECT_EQ(PixelAt(0, 0).r, PixelAt(0, 0).g);
    face->SetGray(false);
    card->SetGray(true);
    EXPECT_FALSE(face->IsGray()) << "an unchanged state is not applied again";

    // The control gathered its widgets when it was first used, so late is not among them and
    // SetGray(false) passes it by. TryRelease() drops that collection, and the next SetGray()
    // gathers anew and reaches it. Whoever adds widgets under such a control later has to count on
    // this.
    const Handle<Widget> late = SceneObject::Create("Late", card->GetTransform(false))->AddComponent<Widget>();
    late->SetGray(true);
    card->SetGray(false);
    EXPECT_TRUE(late->IsGray()) << "made after the widgets were collected";
    EXPECT_EQ(PixelAt(0, 0), Color32(255, 0, 0));
    late->SetGray(false);
    card->TryRelease();
    card->SetGray(true);
    EXPECT_TRUE(late->IsGray()) << "collected anew after the release";
    // A widget destroyed after the collection is stepped over.
    Objects::DestroyNow(off);
    // The collection still lists the destroyed widget, so the loop has to test each entry; late
    // turning normal again shows that the others are still reached after it.
    EXPECT_NO_THROW(card->SetGray(false));
    EXPECT_FALSE(late->IsGray());

    New<UEDlgGameObject>(page, face->GetTransform());
    EXPECT_EQ(log.Count("Reference the scene object in the setting component, instead of its transform !"), 1);
    log.Clear();
}

TEST_F(WidgetControls, TheFactoryPairsComponentsAndSettingsWithTheirControls) {
    using Tools = UEDlgInternalTools;
    // A null type prints as "none", so a failed lookup shows up as a readable mismatch and not as
    // a crash.
    const auto name = [](const Type* type) { return type ? type->name : std::string("none"); };
    // Each pair is looked up in both directions. The two directions have tables of their own, so a
    // pair entered in just one of them would fail here on only one of the two checks. Names are
    // compared, since they read better in a failure than type addresses.
    for (const auto& [component, control] : {std::pair{"Host.Label", "UEDlgLabel"},
                                             {"Host.ScrollBar", "UEDlgScrollBar"},
                                             {"Host.Transform", "UEDlgGameObject"},
                                             {"DlgBgLabel", "UEDlgBgLabel"},
                                             {"DlgCustomObjectSetting", "UEDlgCustomObject"},
                                             {"DlgTouchScreenSetting", "DlgTouchScreen"}}) {
        EXPECT_EQ(name(Tools::GetControlTypeByUIType(Tools::GetType(component), false)), control) << component;
        EXPECT_EQ(name(Tools::GetUITypeByControlType(Tools::GetType(control), false)), name(Tools::GetType(component)))
            << control;
    }
    EXPECT_EQ(name(Tools::GetControlTypeByToolkitObject(TypeOf<SceneObject>(), false)), "UEDlgGameObject");
    EXPECT_EQ(Tools::GetType("Label"), TypeOf<Label>()) << "the engine's classes by their plain names";
    // This name comes from a table and not from the class name: cutting "Setting" off
    // DlgTabCellSetting would give DlgTabCell, but the answer is DlgCell.
    EXPECT_EQ(Tools::GetSpecialSettingName(Tools::GetType("DlgTabCellSetting"), false), "DlgCell");
    // The default name is made by cutting the ending "Setting" off, so Dlg3DTextureViewSetting
    // gives Dlg3DTextureView. DlgButton has no such ending and gives an empty string. The other
    // way round the ending is added, as for UEDlgWidget below.
    EXPECT_EQ(Tools::GetDefaultControlTypeName(Tools::GetType("Dlg3DTextureViewSetting")), "Dlg3DTextureView");
    EXPECT_EQ(Tools::GetDefaultControlTypeName(Tools::GetType("DlgButton")), "");
    EXPECT_EQ(Tools::GetDefaultUITypeName(Tools::GetType("UEDlgWidget")), "UEDlgWidgetSetting");

    // Misses are told only when asked, but an empty class always.
    EXPECT_FALSE(Tools::GetControlTypeByDlgObject(TypeOf<Widget>(), false));
    EXPECT_EQ(Tools::GetSpecialSettingName(TypeOf<DlgObjectSetting>(), false), "");
    EXPECT_EQ(log.Errors(), "");
    Tools::GetControlTypeByDlgObject(TypeOf<Widget>(), true);
    Tools::GetControlTypeByToolkitObject(nullptr, false);
    Tools::GetControlTypeByDlgObject(nullptr, false);
    EXPECT_EQ(log.Count("GetControlTypeByDlgObject Error, dlgObjectType == null"), 1);
    EXPECT_EQ(log.Count("GetControlTypeByDlgObject Error, cannot find the control type : dlgObjectType == Host.Widget"),
              1);
    EXPECT_EQ(log.Count("GetControlTypeByToolkitObject Error, toolkitType == null"), 1);
    Tools::GetDefaultUITypeByControlType(TypeOf<UEDlgGameObject>(), true);
    EXPECT_EQ(log.Count("GetDefaultUITypeByControlType Error, cannot find type : ctrlType == UEDialog.UEDlgGameObject"),
              1);
    // Each type passed here has no row in the table that is asked, so each call logs one line of
    // its own. The lines name the types in full, with their namespace, unlike the short names
    // compared above.
    Tools::GetControlTypeByToolkitObject(TypeOf<UEDlgGameObject>(), true);
    Tools::GetToolkitObjectByControlType(TypeOf<Widget>(), true);
    Tools::GetDlgObjectByControlType(TypeOf<Widget>(), true);
    Tools::GetDefaultControlTypeByUIType(TypeOf<Widget>(), true);
    for (const char* line :
         {"GetControlTypeByToolkitObject Error, cannot find type : toolkitType == UEDialog.UEDlgGameObject",
          "GetToolkitObjectByControlType Error, cannot find type : toolkitControlType == Host.Widget",
          "GetDlgObjectByControlType Error, cannot find the control type : dlgObjectControlType == Host.Widget",
          "GetDefaultControlTypeByToolkitObject Error, cannot find type : uiType == Host.Widget"})
        EXPECT_EQ(log.Count(line), 1) << line;
    Tools::GetSpecialSettingName(TypeOf<DlgObjectSetting>(), true);
    EXPECT_EQ(log.Count("GetSettingName Error, cannot find the control type : settingType == DlgObjectSetting"), 1);
    // A row that is there already stays, and both halves say so.
    Tools::AddCustomControlMap(TypeOf<Label>(), TypeOf<UEDlgWidget>());
    // The refused row must leave the label with its old control. The tables are reached through
    // static calls, so a row that did replace the old one could outlast this test and mislead
    // others.
    EXPECT_EQ(name(Tools::GetControlTypeByUIType(TypeOf<Label>(), false)), "UEDlgLabel");
    EXPECT_EQ(log.Count("msToolkitTypeDic.Contains key Host.Label and value UEDialog.UEDlgWidget"), 1);
    EXPECT_EQ(log.Count("msToolkitTypeReverseDic.Contains key UEDialog.UEDlgWidget and value Host.Label"), 1);
    log.Clear();

    // A control asked for by its class over an object gets the class of the object's own component.
    OpenPage(R"({"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@atlas", "mSpriteName": "face_0"}]},
                {"name": "Bare"})");
    const Handle<SceneObject> icon = Part<Transform>("Icon")->GetSceneObject();
    const Handle<SceneObject> bare = Part<Transform>("Bare")->GetSceneObject();
    // The icon is asked for as a UEDlgWidget but carries an atlas sprite, so it gets the sprite's
    // own control class. Bare has only its transform, which fits a UEDlgGameObject; asking for a
    // label there gives null and logs nothing.
    EXPECT_EQ(name(&Tools::CreateControlObject(page, icon, TypeOf<UEDlgWidget>())->GetType()), "UEDlgSprite");
    const Ref<UEDlgObjectBase> plain = Tools::CreateControlObject(page, bare, TypeOf<UEDlgGameObject>());
    EXPECT_EQ(std::pair(name(&plain->GetType()), plain->GetParentDialog()),
              std::pair(std::string("UEDlgGameObject"), Ref<UEDlgObjectBase>(page)));
    EXPECT_FALSE(Tools::CreateControlObject(page, bare, TypeOf<UEDlgLabel>()));
    EXPECT_EQ(log.Errors(), "");

    // A copy made through a control takes the original's place, and only the exact class fits.
    const Ref<UEDlgObjectBase> sprite = New<UEDlgSprite>(page, std::string("Icon"));
    sprite->localPosition({30, 40, 0});
    // A control that found no object has nothing to copy: Clone() returns null and logs one error,
    // and CreateControlObject() with a null object does the same under its own message. The log is
    // cleared before the copy that must succeed.
    EXPECT_FALSE(New<UEDlgGameObject>(page, std::string("Nowhere"))->Clone());
    EXPECT_EQ(log.Count("UEDlgObjectBase.Clone() fail, result == null || result.GetType() != this.GetType()"), 1);
    New<UEDlgGameObject>(page, std::string("Nowhere"))->CreateControlObject(nullptr, false);
    EXPECT_EQ(log.Count("CreateControlObjectfail, result == null || result.GetType() != this.GetType()"), 1);
    log.Clear();
    const Ref<UEDlgObjectBase> copy = sprite->Clone();
    EXPECT_EQ(copy->GetParent(false), sprite->GetParent(false));
    EXPECT_EQ(copy->GetParentDialog(), page) << "the original's parent control";
    // A control without an object passes this check when called with true. The basic-sprite
    // control further down does have an object, but its component belongs to UEDlgSprite, so it is
    // refused.
    EXPECT_TRUE(New<UEDlgGameObject>(page, std::string("Nowhere"))->_CheckEqualsToComponent(true));
    EXPECT_EQ(copy->localPosition(), Vector3(30, 40, 0));
    // The source is moved to layer 3 so that a child which merely kept its source's layer would be
    // noticed; it has to take the page's layer.
    icon->Layer(3);
    EXPECT_EQ(page->CreateChild(sprite)->GetLayer(), page->GetLayer());
    EXPECT_FALSE(New<UEDlgBasicSprite>(page, Handle<Component>(sprite->GetComponent<AtlasSprite>(false)))
                     ->_CheckEqualsToComponent(false));

    // A copy that no control fits is not left behind.
    Objects::DestroyNow(icon->GetComponent<AtlasSprite>());
    // Without its atlas sprite the object no longer fits the class UEDlgSprite, so the copy is
    // made, found wanting and thrown away. Transforms are counted because a copy left behind would
    // add at least one, and a frame runs first so that the discarded copy is gone.
    const int objects = Objects::FindComponents<Transform>(true).Count();
    EXPECT_FALSE(sprite->Clone());
    RunFrames();
    EXPECT_EQ(Objects::FindComponents<Transform>(true).Count(), objects);
    // A dialog opened by a script finds its controls only through the registry.
    const Handle<RUDavado::DlgTouchScreenSetting> touch =
        SceneObject::Create("DlgTouchScreen")->AddComponent<RUDavado::DlgTouchScreenSetting>();
    EXPECT_FALSE(Tools::CreateControlObject(page, touch, true));
    EXPECT_EQ(log.Count("Find no control type for Lua : "), 1);
    EXPECT_EQ(log.Count("CreateControlObject Error, setting.GetType().Name == DlgTouchScreenSetting"), 1);
    // Made by engine code, it is named by its class rather than by its object.
    const Handle<RUDavado::DlgTouchScreenSetting> other =
        SceneObject::Create("Other")->AddComponent<RUDavado::DlgTouchScreenSetting>();
    EXPECT_EQ(name(other->GetControlType(false, false)), "DlgTouchScreen");
    log.Clear();
}

TEST_F(WidgetControls, AButtonTellsScriptsOfDoubleClicksAndOfDragsOutAndBack) {
    OpenPage(Box("Go", "[1, 0, 0, 1]", 200, {}, R"({"class": "DlgButton"})"));
    Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go")
           go:SetOnDoubleClickCallback(function() Note("x.Double") end)
           go:SetOnDragOutSelfCallback(function() Note("x.Out") end)
           go:SetOnDragOverSelfCallback(function() Note("x.Over") end))");
    // Half a second passes first, then two taps fall 0.1 seconds apart; the pair must be told as
    // one double click.
    RunSeconds(0.5);
    Finger::Tap(At(0, 0));
    RunSeconds(0.1);
    Finger::Tap(At(0, 0));
    EXPECT_EQ(TakeCalls({"x."}), "x.Double");

    // One single press leaves the button, which is 200 wide, for x 400 and comes back before the
    // finger is lifted. Out and over must each be told once and in that order.
    Finger::Down(At(0, 0));
    Finger::Move(At(0, 0), At(400, 0));
    Finger::Move(At(400, 0), At(0, 0));
    Finger::Up(At(0, 0));
    EXPECT_EQ(TakeCalls({"x."}), "x.Out x.Over");

    Lua(R"(go:SetOnPressDownCallback(function() Note("x.Down") end)
           go:SetOnPressUpDetailCallback(function(onButton) Note("x.Up", onButton) end)
           go:SimulatePressDown() go:SimulatePressDown() go:SimulatePressUp(false))");
    EXPECT_EQ(TakeCalls({"x."}), "x.Down x.Down x.Up(false)") << "simulated presses skip the fast-click guard";
}

TEST_F(WidgetControls, ButtonStatesLocksAndCheckBoxesAnswerScripts) {
    // Both parts sit on one page but 300 apart, so neither covers the other. The callbacks note
    // different names, which lets a single read below tell the button's clicks and locks from the
    // check box's changes.
    OpenPage(Box("Go", "[1, 0, 0, 1]", 200, {}, R"({"class": "DlgButton"})") + "," +
             Box("Box", "[1, 1, 1, 1]", 200, {300, 0}, R"({"class": "DlgCheckBox"})"));
    Lua(R"(go, box = UEDialog.UEDlgButton.New(page, "Go"), UEDialog.UEDlgCheckBox.New(page, "Box")
           go:SetOnClickCallback(function() Note("x.Click") end)
           go:SetOnClickLockCallback(function(data) Note("x.Locked", data) end, 7)
           box:SetOnCheckCallback(function(on) Note("x.Check", on) end))");
    // The pause keeps the simulated clicks apart in time, so that a click which goes missing can
    // only be put down to the lock and not to clicking too fast.
    const auto click = [] {
        RunSeconds(0.3);
        Lua("go:SimulateClick()");
    };
    click();
    Lua("go:LockClick(UEDialog.DlgButton.LockType.Gray)");
    EXPECT_EQ(Lua("return tostring(go:IsGray())"), "true");
    click();
    Lua("go:UnlockClick()");
    click();
    EXPECT_EQ(Lua("return tostring(go:IsGray())"), "false");

    // The second argument ties the gray look to the enabled state: switching off with true turns
    // the button gray, and switching on with true takes the gray away. The joined answers read
    // enabled first, then gray.
    Lua("go:SetEnable(false, true)");
    EXPECT_EQ(Lua("return tostring(go:IsEnable()) .. tostring(go:IsGray())"), "falsetrue");
    Lua("go:SetEnable(true, true)");
    EXPECT_EQ(Lua("return tostring(go:IsEnable()) .. tostring(go:IsGray())"), "truefalse");

    // The second argument says whether the callback is told, so checking notes x.Check(true) and
    // the silent unchecking leaves no note, though the state does change.
    Lua("box:SetChecked(true, true) box:SetChecked(false, false)");
    EXPECT_EQ(Lua("return tostring(box:IsChecked())"), "false");
    // The three clicks read in turn: free, locked, free again. The locked one goes to the lock
    // callback, which gets the 7 stored with it, and does not reach the click callback.
    EXPECT_EQ(TakeCalls({"x."}), "x.Click x.Locked(7) x.Click x.Check(true)");

    Lua(R"(go:SetLuaTable(NewScript("Go", go)) go:LockClick(UEDialog.DlgButton.LockType.Hide)
           Note("x.Hidden", go:IsShow()) go:UnlockClick() go:LockClick(UEDialog.DlgButton.LockType.Gray))");
    // The hiding lock tells the script table false, and x.Hidden reads the state while it lasts.
    // Two calls with true follow, so a script must be ready to hear the same visibility twice in a
    // row.
    EXPECT_EQ(TakeCalls({"x.", "Go.OnIsShowChanged"}),
              "Go.OnIsShowChanged(false,true) x.Hidden(false) Go.OnIsShowChanged(true,true) "
              "Go.OnIsShowChanged(true,true)");

    // A control without a button takes clicks and locks without effect. The joined string is false
    // for enabled, 1 for the badge type and -1 for the custom state, hence "false1-1".
    Lua("none = UEDialog.UEDlgButton.New(page, 'Nowhere') none:SimulateClick() none:LockClick(1)");
    EXPECT_EQ(Lua("return tostring(none:IsEnable()) .. none:GetRedPointType() .. none:GetCustomState()"), "false1-1");
    EXPECT_EQ(Lua("return tostring(UEDialog.UEDlgCheckBox.New(page, 'Nowhere'):IsChecked())"), "false");
}

TEST_F(WidgetControls, AButtonsLooksBadgeTrailAndHoldAreSteeredFromScripts) {
    // The button's third state is set up to switch "/Tick" off. That gives the state a visible
    // effect on another object, which is how the test sees that it was applied and not just
    // stored.
    OpenPage(Box("Tick") + "," + Box("Go", "[1, 0, 0, 1]", 200, {300, 0}, R"({"class": "DlgButton",
        "CustomChanges": {"State3Changes": [{"_selectType": "InactiveObj", "_target": "/Tick"}]}})"));
    Lua(R"(go = UEDialog.UEDlgButton.New(page, "Go")
           go:SetOnLongPressCallback(function() Note("x.Long") end)
           go:SetKeepPressTickCallback(function() Note("x.Tick") end)
           go:SetOnPressUpCallback(function() Note("x.Up") end))");
    // The length of the hold is part of the expected string: 1.3 seconds give the long press and
    // then a single tick, with the release noted last.
    Finger::Down(At(300, 0));
    RunSeconds(1.3);
    Finger::Up(At(300, 0));
    EXPECT_EQ(TakeCalls({"x."}), "x.Long x.Tick x.Up");

    // SetGray(true) is undone at once, and the button is then disabled with false, which must not
    // bring the gray look back. State3 reads back as the number 2.
    Lua(R"(go:SetHighlight(true) Note("x.Looks", go:IsHighlight(), go:IsGray())
           go:SetGray(true) go:SetGray(false) go:SetEnable(false, false) Note("x.Off", go:IsEnable(), go:IsGray())
           go:SetCustomState(UEDialog.DlgButton.CustomChangesState.State3) Note("x.State", go:GetCustomState()))");
    EXPECT_EQ(TakeCalls({"x."}), "x.Looks(true,false) x.Off(false,false) x.State(2)");
    // The highlight set at the start is still on the widget: switching gray on and off, disabling
    // the button and changing its state have not taken it away.
    EXPECT_TRUE(Part<Widget>("Go")->IsHighlight());
    EXPECT_FALSE(Part<Widget>("Tick")->OwnObject().ActiveSelf());

    Lua("go:ShowRedPoint(true, UEDialog.DlgButton.RedPointType.New)");
    // The layout has no such node, so the badge was made when it was first asked for. Its sprite
    // name shows which of the badge types was used.
    EXPECT_EQ(Part<AtlasSprite>("Go/RedPointNode")->SpriteName(), "common_ico_new");
    EXPECT_EQ(Lua("local shown = go:IsRedPointNodeShow() go:ShowRedPoint(false, 4) return tostring(shown) .. "
                  "tostring(go:IsRedPointNodeShow())"),
              "truefalse");
    EXPECT_EQ(
        Lua("go:Hide() go:ShowRedPoint(true, UEDialog.DlgButton.RedPointType.Yellow) return go:GetRedPointType()"), "2")
        << "the badge held back for a hidden button";

    Lua("go:Show() go:ShowSurroundEffect(true)");
    // This node is not in the layout either; it appears when the trail is first shown. Ending the
    // trail only switches the node off, so the handle stays valid and can be read again
    // afterwards.
    const Handle<Transform> trail = page->GetTransform(false)->Find("Go/EffectNode");
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->GetSceneObject()->ActiveSelf());
    Lua("go:ShowSurroundEffect(false)");
    EXPECT_FALSE(trail->GetSceneObject()->ActiveSelf());
}

TEST_F(WidgetControls, APresetFollowsWhichObjectsAreHidden) {
    // Each watched object stands for one bit, set while the object is hidden, and the sum picks
    // the state. Hiding A, the first, gives 1 and moves the text to x 1; hiding B as well gives 1
    // + 2 = 3 and moves it to x 3. State 2 would need B hidden alone, which this test never does.
    OpenPage(Box("A") + "," + Box("B") + R"(, {"name": "Text", "components": [{"class": "Label"},
        {"class": "UIObjectState", "objs": ["/A", "/B"], "changeColor": true,
         "states": [{}, {"position": [1, 0, 0]}, {}, {"position": [3, 0, 0], "color": [1, 1, 1, 0]}]}]})");
    Part<Widget>("A")->OwnObject().SetActive(false);
    EXPECT_THAT(Part<Label>("Text")->OwnTransform().LocalPosition(), IsAt(1, 0, 0));
    Part<Widget>("B")->OwnObject().SetActive(false);
    EXPECT_THAT(Part<Label>("Text")->OwnTransform().LocalPosition(), IsAt(3, 0, 0));
    // State 3 has an alpha of 0, which is refused and logged, yet its position was applied just
    // the same.
    EXPECT_EQ(log.Count("Cannot hide a widget by setting alpha to zero"), 1);

    Objects::DestroyNow(Part<Widget>("B")->GetSceneObject());
    // The refresh is called by hand after the object is destroyed. B's bit is now clear and A is
    // still hidden, so the index drops from 3 to 1.
    Part<UIObjectState>("Text")->RefreshObjectState();
    EXPECT_THAT(Part<Label>("Text")->OwnTransform().LocalPosition(), IsAt(1, 0, 0))
        << "a destroyed object counts as shown";
}

TEST_F(WidgetControls, APresetRefusesAZeroScaleButAppliesTheRestAndNamesItsStates) {
    OpenPage(Box("A") + "," + Box("B") + R"(, {"name": "Text", "components": [{"class": "Label"},
        {"class": "UIObjectState", "objs": ["/A", "/B"], "changeScale": true,
         "states": [{}, {"position": [2, 0, 0], "scale": [0, 0, 0]}]}]})");
    const Handle<UIObjectState> state = Part<UIObjectState>("Text");
    // A reference to the live transform, so the later checks read its current values and not a
    // copy from before the change.
    const Transform& text = Part<Label>("Text")->OwnTransform();
    Part<Widget>("A")->OwnObject().SetActive(false);
    EXPECT_THAT(text.LocalPosition(), IsAt(2, 0, 0));
    EXPECT_EQ(text.LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(log.Count("Cannot scale a widget by setting scale to zero"), 1);

    // The layout lists two states, 0 and 1, so -1, 2 and 3 all fall outside and must be ignored.
    // Two watched objects can reach index 3, so a list shorter than the combinations has to be
    // expected here.
    for (const int outside : {-1, 2, 3})
        state->SelectState(outside);
    EXPECT_THAT(text.LocalPosition(), IsAt(2, 0, 0));

    // Two objects have four combinations, but states that are already listed are kept and only
    // named: the count stays 2. Index 1 has just the first bit set, so its name says that A is
    // hidden and B is shown.
    state->InitState();
    ASSERT_EQ(state->states.Count(), 2);
    EXPECT_EQ(state->states[1].stateName, "A(Hide) && B(Show)");
    EXPECT_EQ(state->states[1].stateIndex, 1);
}

TEST_F(WidgetControls, APresetMovesTurnsTintsAndSizesItsTargetAndRefitsTheBackground) {
    // The preset sits on the background but changes the text, its mTarget, and the background in
    // turn fits itself to the content under Items. Other watches A as well, with only its height
    // switched on. Three lists no states at all, which leaves them for InitState() to make.
    OpenPage(Box("A") + "," + Box("C") + R"(, {"name": "Group", "children": [)" + Box("B") + R"(]},
        {"name": "Card", "children": [
            {"name": "Bg", "components": [{"class": "Widget"}, {"class": "DlgBgContent", "bg": "/Card/Bg", "targetRoot": "/Card/Items"},
                {"class": "UIObjectState", "objs": ["/A", "/Group/B"], "mTarget": "/Card/Items/Text",
                 "changeRotation": true, "changeScale": true, "changeColor": true, "changeWidth": true,
                 "changeHeight": true, "states": [{},
                     {"position": [50, 0, 0], "color": [1, 0, 0, 0.25], "width": 40, "height": 60},
                     {"position": [0, 2, 0], "rotation": [0, 0, 30], "scale": [2, 2, 1]}, {}]}]},
            {"name": "Items", "children": [{"name": "Text", "components": [{"class": "Widget"}]}]}]},
        {"name": "Other", "components": [{"class": "Widget", "mWidth": 20}, {"class": "UIObjectState",
            "objs": ["/A"], "changeHeight": true, "states": [{}, {"position": [5, 0, 0], "width": 30, "height": 30}]}]},
        {"name": "Three", "components": [{"class": "UIObjectState", "objs": ["/A", "/Group/B", "/C"]}]})");
    const Handle<Widget> text = Part<Widget>("Card/Items/Text");
    const Handle<Widget> bg = Part<Widget>("Card/Bg");
    EXPECT_THAT(bg->OwnTransform().LocalPosition(), IsAt(0, 0, 0));

    // Only the first bit is set now, so state 1 applies in both presets that list states. One
    // change of A has to reach each preset that watches it.
    Part<Widget>("A")->OwnObject().SetActive(false);
    EXPECT_THAT(text->OwnTransform().LocalPosition(), IsAt(50, 0, 0));
    EXPECT_EQ(text->Tint(), Color(1, 0, 0, 0.25f)) << "only an alpha of exactly zero is refused";
    EXPECT_EQ(text->Width(), 40);
    EXPECT_EQ(text->Height(), 60);
    EXPECT_THAT(bg->OwnTransform().LocalPosition(), IsAt(50, 0, 0))
        << "the background follows the moved content at once";
    EXPECT_THAT(Part<Transform>("Other")->LocalPosition(), IsAt(5, 0, 0)) << "A refreshes both presets";
    EXPECT_EQ(Part<Widget>("Other")->Height(), 30);
    EXPECT_EQ(Part<Widget>("Other")->Width(), 20) << "its width is not switched on";

    Part<Widget>("A")->OwnObject().SetActive(true);
    // A is shown again and only B counts as hidden, which is the second bit, state 2. B's own
    // switch is still on; it is its parent that is off, so visibility has to be judged with the
    // parents included.
    page->GetTransform(false)->Find("Group")->GetSceneObject()->SetActive(false);
    EXPECT_THAT(text->OwnTransform().LocalPosition(), IsAt(0, 2, 0)) << "B is hidden through its parent";
    EXPECT_NEAR(text->OwnTransform().LocalEulerAngles().z, 30, 0.01);
    EXPECT_THAT(text->OwnTransform().LocalScale(), IsAt(2, 2, 1));

    const Handle<UIObjectState> three = Part<UIObjectState>("Three");
    // Three objects give 2 * 2 * 2 = 8 states. Index 5 is 4 + 1, the bits of the third and the
    // first object, so its name has A and C hidden and B shown.
    three->InitState();
    ASSERT_EQ(three->states.Count(), 8);
    EXPECT_EQ(three->states[5].stateName, "A(Hide) && B(Show) && C(Hide)");
}

TEST_F(WidgetControls, APresetOfDefaultsSizesAndTintsAndARefusedOneNamesItsObjectAndAppliesTheRest) {
    // The same object watched twice: both bits go with it, and it tells the preset once.
    OpenPage(Box("A") + R"(, {"name": "Card", "children": [
            {"name": "Bg", "components": [{"class": "Widget"}, {"class": "DlgBgContent", "bg": "/Card/Bg", "targetRoot": "/Card/Items"},
                {"class": "UIObjectState", "objs": ["/A", "/A"], "mTarget": "/Card/Items/Text", "changeScale": true,
                 "changeColor": true, "changeWidth": true, "changeHeight": true, "states": [{}, {}, {},
                     {"position": [50, 0, 0], "scale": [0, 0, 0], "color": [1, 0, 0, 0], "width": 40, "height": 60}]}]},
            {"name": "Items", "children": [{"name": "Text", "components": [
                {"class": "Widget", "mColor": [0, 0, 1, 1], "mWidth": 20, "mHeight": 30}]}]}]})");
    const Handle<Widget> text = Part<Widget>("Card/Items/Text");
    const Handle<Widget> bg = Part<Widget>("Card/Bg");
    // Nothing is hidden yet, but the empty state 0 has been applied already. Its defaults, 100 by
    // 100 and white, have replaced the 20 by 30 and the blue from the layout, so an empty state is
    // not the same as no change.
    EXPECT_EQ(std::tuple(text->Width(), text->Height(), text->Tint()), std::tuple(100, 100, Color::White()));

    // A holds both bits, so hiding it leads straight from state 0 to state 3 and never through 1
    // or 2. Each message is then logged once, which shows that the preset was not refreshed a
    // second time.
    Part<Widget>("A")->OwnObject().SetActive(false);
    // The message names the object that carries the preset, not the text that the preset changes.
    const std::string path = UEUITools::GetHierarchy(bg->GetSceneObject(), true);
    EXPECT_EQ(log.Count("UIObjectState Error, Cannot scale a widget by setting scale to zero ! " + path), 1);
    EXPECT_EQ(log.Count("UIObjectState Error, Cannot hide a widget by setting alpha to zero ! " + path), 1);
    // The scale and the whole colour are refused, not just its alpha, so the text keeps the values
    // of state 0. Width, height and position from the same state are applied all the same.
    EXPECT_EQ(text->OwnTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(text->Tint(), Color::White());
    EXPECT_EQ(std::pair(text->Width(), text->Height()), std::pair(40, 60));
    EXPECT_THAT(bg->OwnTransform().LocalPosition(), IsAt(50, 0, 0)) << "the background still follows";
    log.Clear();
}

TEST_F(WidgetControls, AStrippedTemplateGetsItsAtlasBack) {
    const Handle<SceneObject> ui = Spawn(
        Text::Replace(R"({"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@"}]})", "@", kAtlas));
    // Stripping runs twice on purpose. The second run finds the sprite without its atlas and must
    // neither add another record nor drop the first, which is the only trace of where the atlas
    // came from.
    UIResConfig::RemoveUIPrefabAtlasAndFont(ui);
    UIResConfig::RemoveUIPrefabAtlasAndFont(ui);
    const Handle<UIResConfig> config = ui->GetComponent<UIResConfig>();
    EXPECT_FALSE(ui->GetComponent<AtlasSprite>()->CurrentAtlas());
    ASSERT_EQ(config->RefArray.Count(), 1);
    EXPECT_EQ(config->RefArray[0].altlasPath, "Assets&Resources&Interface&Atlas&Atlas_Main&Atlas_Main.template");

    config->Load();
    const Handle<SceneObject> copy = ui->Instantiate();
    // A copy of the copy is made and destroyed at once; its end must not take the atlas from the
    // copy that is still in use.
    Objects::DestroyNow(copy->Instantiate());
    EXPECT_TRUE(copy->GetComponent<AtlasSprite>()->CurrentAtlas());
}

TEST_F(WidgetControls, StrippingSaysWhichWidgetsHadNoAtlasOrFont) {
    const Handle<SceneObject> ui = Spawn(R"({"name": "Bare", "children": [
        {"name": "Icon", "components": [{"class": "AtlasSprite"}]},
        {"name": "Rich", "components": [{"class": "Label"}, {"class": "DlgRichLabel"}]},
        {"name": "Odd", "components": [{"class": "AtlasSprite"}]}]})");
    // An atlas that is not where its name says is kept, since it could not be put back.
    const Handle<AtlasSprite> odd = ui->GetTransform()->Find("Odd")->GetComponent<AtlasSprite>();
    odd->CurrentAtlas(SceneObject::Create("Made")->AddComponent<Atlas>());
    UIResConfig::RemoveUIPrefabAtlasAndFont(ui);
    EXPECT_TRUE(odd->CurrentAtlas());
    // Rich carries two components and is therefore told twice, once as a rich label and once as a
    // label. The prefab named in each line is the root of the stripped tree.
    for (const char* line :
         {"atlas is null in sprite: Bare\\Icon prefab: Bare", "atlas is null in richLabel: Bare\\Rich prefab: Bare",
          "atlas is null in label: Bare\\Rich prefab: Bare"})
        EXPECT_EQ(log.Count(line), 1) << line;
    // No record is made for any of them: two objects had nothing to record, and Odd kept its
    // atlas.
    EXPECT_EQ(ui->GetComponent<UIResConfig>()->RefArray.Count(), 0);
}

TEST_F(WidgetControls, ARecordPutsBackWhatItNamesAndSaysWhatIsMissing) {
    const Handle<SceneObject> ui = Spawn(R"({"name": "Card", "children": [
        {"name": "Lit", "components": [{"class": "AtlasSprite"}]},
        {"name": "Lost", "components": [{"class": "AtlasSprite"}]},
        {"name": "Rich", "components": [{"class": "Label"}, {"class": "DlgRichLabel"}]}]})");
    // Looks the sprite up afresh at each use, so the checks read what the component holds at that
    // moment, both after loading and after the records are gone.
    const auto sprite = [&](const char* name) { return ui->GetTransform()->Find(name)->GetComponent<AtlasSprite>(); };
    const Handle<Transform> rich = ui->GetTransform()->Find("Rich");
    const std::string glow = "Assets&Resources&Effect&UI&Prefabs&UI_TuoWei.mat";
    const std::string gone = UIResConfig::GetAtlasPath("Gone");
    const Handle<UIResConfig> config = ui->AddComponent<UIResConfig>();
    // These records are written by hand instead of by stripping, so that some can name things
    // which do not exist. Only the first names an atlas that is there. The last leaves refType at
    // its default, which Load() treats as a font record, as its error line shows.
    config->RefArray = {
        {.refType = UIResRef::RefType::Sprite,
         .sprite = sprite("Lit"),
         .altlasPath = UIResConfig::GetAtlasPath("Atlas_Main"),
         .materialPath = glow},
        {.refType = UIResRef::RefType::Sprite, .sprite = sprite("Lost"), .altlasPath = gone, .materialPath = glow},
        {.refType = UIResRef::RefType::RichLabel, .richLabel = rich->GetComponent<DlgRichLabel>(), .altlasPath = gone},
        {.label = rich->GetComponent<Label>(), .fontPath = UIResConfig::GetFontPath("Gone")}};
    config->Load();
    EXPECT_TRUE(sprite("Lit")->CurrentAtlas());
    EXPECT_TRUE(sprite("Lit")->CurrentMaterial());
    EXPECT_FALSE(sprite("Lost")->CurrentMaterial()) << "without its atlas its material is not tried";
    for (const std::string& line :
         {"load sprite error load atlas is null: altlasPath: " + gone + ", gameobj:Card\\Lost",
          "load richLabel error : altlasPath: " + gone + " gameobj:Card\\Rich",
          std::string(
              "load font error : fontpath: Assets&Resources&Interface&Dependency&Fonts&Gone.ttf, label : Card\\Rich")})
        EXPECT_EQ(log.Count(LogLevel::Error, line), 1) << line;
    EXPECT_EQ(log.Count("mat is null"), 0);

    // Only the record component is destroyed; the objects it filled live on. Its end takes back
    // the atlas and the material it had put on, so the component has to stay for as long as the
    // sprites should be seen.
    Objects::DestroyNow(config);
    EXPECT_FALSE(sprite("Lit")->CurrentAtlas());
    EXPECT_FALSE(sprite("Lit")->CurrentMaterial());

    // A font is looked for in the current language's font folder first.
    AddContent("Interface/Dependency/Fonts/Language_EN/Gone.ttf", "not a font");
    const std::string language = UELanguage::GetCurLanguage();
    // The language outlives the test. It is put back right after the load and before any check, so
    // that a failure cannot leave it changed.
    UELanguage::SetCurLanguage("EN");
    const Handle<UIResConfig> again = ui->AddComponent<UIResConfig>();
    again->RefArray = {{.label = rich->GetComponent<Label>(), .fontPath = UIResConfig::GetFontPath("Gone")}};
    again->Load();
    UELanguage::SetCurLanguage(language);
    // The file in the English folder is not a real font, so the load fails on purpose, and the
    // path in the error tells which folder was tried.
    EXPECT_EQ(log.Count(LogLevel::Error, "load font error : fontpath: "
                                         "Assets&Resources&Interface&Dependency&Fonts&Language_EN&Gone.ttf"),
              1);
    log.Clear();
}

TEST_F(WidgetControls, StrippingRecordsSpritesPopupListsRichLabelsAndLabelsAndTheirObjectsGiveThemBack) {
    AddContent("Interface/Dependency/Fonts/Hei.ttf", ReadFile(kSystemFont));
    AddContent("Interface/Dependency/Fonts/Pixel.template",
               R"({"name": "Pixel", "components": [{"class": "BitmapFont"}]})");
    const Handle<SceneObject> ui = Spawn(Text::Replace(R"({"name": "Form", "children": [
        {"name": "Title", "components": [{"class": "Label", "mFont": "Assets/Resources/Interface/Dependency/Fonts/Hei.ttf"}]},
        {"name": "Rich", "components": [{"class": "Label"}, {"class": "DlgRichLabel", "atlas": "@"}]},
        {"name": "Choice", "active": false, "components": [{"class": "PopupList", "atlas": "@"}]},
        {"name": "Plain", "components": [{"class": "PopupList"}]},
        {"name": "Icon", "components": [{"class": "AtlasSprite", "mAtlas": "@"}]}]})",
                                                       "@", kAtlas));
    // The type parameter belongs to the lambda's call operator and cannot be deduced from a name,
    // so callers have to write part.operator()<T>(name) in full.
    const auto part = [&]<class T>(const char* name) { return ui->GetTransform()->Find(name)->GetComponent<T>(); };
    const Handle<PopupList> choice = part.operator()<PopupList>("Choice");
    UIResConfig::RemoveUIPrefabAtlasAndFont(ui);
    const Handle<UIResConfig> config = ui->GetComponent<UIResConfig>();
    std::string kinds;
    for (const UIResRef& record : config->RefArray)
        kinds += std::to_string(static_cast<int>(record.refType));
    // The digits are the record kinds in stripping order, 2 for Icon, 4 for Choice, 5 for Rich and
    // 0 for Title, although the layout lists Title first. Choice is recorded although it is
    // hidden. The changes to record 1 below rely on this order.
    EXPECT_EQ(kinds, "2450") << "sprite, popup list, rich label, label";
    EXPECT_FALSE(choice->atlas);
    EXPECT_EQ(log.Count("Form\\Plain"), 0) << "a popup list without an atlas is left out silently";

    // A popup list's record of a dynamic font gives it the font, and its object's end takes both back.
    config->RefArray[1].refType = UIResRef::RefType::DynamicFontLabel;
    // The record keeps its atlas path from the stripping, so after Load() the list must have both
    // its atlas and a font.
    config->RefArray[1].fontPath = UIResConfig::GetFontPath("Hei");
    // This record and the next are added by hand. The first points at a template that holds a
    // bitmap font, and the label must get that font and not the template. The second names an
    // atlas that does not exist, so it must log one error while the other records still load.
    config->RefArray.Add({.refType = UIResRef::RefType::BMFontLabel,
                          .label = part.operator()<Label>("Rich"),
                          .fontPath = "Assets&Resources&Interface&Dependency&Fonts&Pixel.template"});
    config->RefArray.Add({.refType = UIResRef::RefType::PopupList,
                          .popList = part.operator()<PopupList>("Plain"),
                          .altlasPath = UIResConfig::GetAtlasPath("Gone")});
    config->Load();
    EXPECT_TRUE(choice->atlas);
    EXPECT_TRUE(choice->AnyFont());
    EXPECT_TRUE(As<BitmapFont>(part.operator()<Label>("Rich")->AnyFont())) << "the font of the loaded template";
    EXPECT_EQ(log.Count(LogLevel::Error, "load sprite error load atlas is null: altlasPath: " +
                                             UIResConfig::GetAtlasPath("Gone") + " gameobj:Form\\Plain"),
              1);
    EXPECT_TRUE(part.operator()<DlgRichLabel>("Rich")->atlas);
    Objects::DestroyNow(config);
    EXPECT_FALSE(choice->atlas);
    EXPECT_FALSE(choice->AnyFont());
    EXPECT_FALSE(part.operator()<DlgRichLabel>("Rich")->atlas);

    // A null object is reported with one error and nothing is stripped.
    UIResConfig::RemoveUIPrefabAtlasAndFont(nullptr);
    EXPECT_EQ(log.Count("RemoveUIPrefabAtlasAndFont load obj error: "), 1);
    log.Clear();
}

// Built on the plain host fixture and not on the dialog one, so no resource manager root is
// expected here. The first assertion of the test makes sure of that, as with a root the texture
// could come from elsewhere.
class LightTexture : public HostTest {
protected:
    TestContent content;
};

TEST_F(LightTexture, ComesFromTheBuiltInStoreWhenTheResourceManagerHasNone) {
    ASSERT_FALSE(RUDavado::RUDavadoRoot::Root()) << "as on the first screens";
    const Bytes png = Picture(4, 4, Color32(0, 255, 0)).EncodePng();
    content.Add("Interface/Glow.png", std::string(png.begin(), png.end()));
    // The "&" path stands for the file added above as "Interface/Glow.png": the leading
    // "Assets&Resources" is left off and each "&" is read as a slash. A width of 4 shows that the
    // picture itself was read.
    const Ref<Texture> light = ToolkitAssets::LoadTexture("Assets&Resources&Interface&Glow.png");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->Width(), 4);
}

} // namespace
} // namespace UEDialog
