/*
 * Feeds touches, mouse input, keys and text into a small toolkit scene and checks which callbacks
 * the widgets under the pointer receive. A test builds its widgets, injects input, lets frames run
 * so that the event camera handles it, and then compares a log, a counter or the drawn picture.
 * The first tests look at raw events, hit testing, pinches and resizes; the later ones look at
 * sliders, scroll bars, input fields, drag and drop and popup lists. Positions are in units around
 * the centre of the screen, and At turns them into input positions.
 */
#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "host/object/Scene.h"
#include "host/system/Screen.h"
#include "host/toolkit/control/InputField.h"
#include "host/toolkit/control/PopupList.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/event/DragDropItem.h"
#include "host/toolkit/event/EventCamera.h"
#include "support/ToolkitTest.h"

using namespace Host;
using namespace Testing;

namespace {

// Writes one word per callback into a string, so a single comparison checks which events came, how
// often and in which order.
struct Recorder : Component, PointerHandler {
    std::string events;
    std::function<void()> onPress;

    void OnHover(bool isOver) override { events += isOver ? "over " : "off "; }
    void OnPress(bool isPressed) override {
        events += isPressed ? "down " : "up ";
        // Runs for the press and for the release, after the event is recorded. It is the last step
        // because a test destroys this very object from inside the callback.
        if (onPress)
            onPress();
    }
    void OnClick() override { events += "click "; }
    void OnDoubleClick() override { events += "double "; }
    void OnDragStart() override { events += "start "; }
    void OnDrag(const Vector2&) override { events += "drag "; }
    void OnDragEnd() override { events += "end "; }
    void OnDragOver(const Handle<SceneObject>&) override { events += "enter "; }
    void OnDragOut(const Handle<SceneObject>&) override { events += "leave "; }
    void OnDrop(const Handle<SceneObject>&) override { events += "drop "; }
    // Reading also empties the log, so the next expectation sees just the events that came after
    // this one.
    std::string Take() { return std::exchange(events, ""); }
};

class EventTest : public ToolkitTest {
protected:
    // The sprite is 40 units high and, by default, 40 wide, so one placed at x = 50 covers 30 to
    // 70. The handler goes on the sprite's own object, where hits arrive.
    template <class T>
    Handle<T> AddTouchable(const Vector2& position, int width = 40, const Handle<Component>& parent = nullptr) {
        const auto sprite = AddSprite("white", width, 40, position, parent);
        MakeTouchable(sprite);
        return sprite->OwnObject().AddComponent<T>();
    }

    static void Press(Key key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        RunFrames(2);
    }
    static void Type(const std::string& text) {
        Input::InjectText(text);
        RunFrames();
    }
};

TEST_F(EventTest, TapsAndDragsComeInOrder) {
    const auto left = AddTouchable<Recorder>({-50, 0});
    const auto right = AddTouchable<Recorder>({50, 0});
    Finger::Tap(At(-50, 0));
    // The second tap on the same target adds "double" after its own "click"; it does not replace
    // the click.
    Finger::Tap(At(-50, 0));
    EXPECT_EQ(left->Take(), "down up click down up click double ");
    // The last position is in world space and has to go back into the root's space before it can
    // be compared with -50.
    EXPECT_THAT(root->OwnTransform().InverseTransformPoint(EventCamera::LastWorldPosition()),
                IsNear(Vector3(-50, 0), 0.1f));
    EXPECT_FALSE(EventCamera::CurrentTouch());

    // Once a drag has started, the release brings no click. The source hears "leave" when the
    // pointer passes to the other widget, and that widget hears "enter" and "drop".
    Finger::Drag(At(-50, 0), At(50, 0), 1);
    EXPECT_EQ(left->Take(), "down start drag leave end up ");
    EXPECT_EQ(right->Take(), "enter drop ");

    Finger::Down(At(-50, 0));
    Finger::Down(At(50, 0), 1);
    EXPECT_TRUE(EventCamera::IsPressed(left->GetSceneObject()));
    // A cancelled touch still releases the widget, but without a click. The second finger has its
    // own state and clicks as usual.
    Input::InjectTouch(0, TouchPhase::Canceled, At(-50, 0));
    Finger::Up(At(50, 0), 1);
    EXPECT_EQ(left->Take(), "down up ");
    EXPECT_EQ(right->Take(), "down up click ");
}

TEST_F(EventTest, TheMouseHoversAndClicksAndMayDestroyItsTarget) {
    const auto button = AddTouchable<Recorder>({});
    const auto click = [] {
        Input::InjectMouseButton(0, true);
        Input::InjectMouseButton(0, false);
        RunFrames(2);
    };
    Input::InjectMouseMove(At(0, 0));
    click();
    EXPECT_EQ(button->Take(), "over down up click ");
    EXPECT_EQ(EventCamera::HoveredObject(), button->GetSceneObject());
    // The target disappears in the middle of its own press event. The release that follows must
    // cope with the missing object and log no error.
    button->onPress = [&] { Objects::DestroyNow(button->GetSceneObject()); };
    click();
    EXPECT_FALSE(button);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EventTest, HitsGoByDepthAndSkipWhatCannotBeSeen) {
    const auto low = AddTouchable<Recorder>({});
    const auto high = AddTouchable<Recorder>({});
    high->GetComponent<Widget>()->Depth(5);
    EXPECT_EQ(EventCamera::Raycast(At(0, 0)), high->GetSceneObject());

    const auto panel = Add<Panel>();
    panel->Depth(1);
    panel->Clipping(Panel::ClipMode::SoftClip);
    panel->BaseClipRegion({0, 0, 20, 20});
    // Both sprites reach 20 units from the centre, but the panel's region of 20 by 20 ends at 10.
    // At x = 0 the panel's depth of 1 beats the widget depth of 5; at x = 15 the low sprite is
    // clipped away, so the hit goes to the high one.
    low->OwnTransform().SetParent(panel->GetTransform());
    EXPECT_EQ(EventCamera::Raycast(At(0, 0)), low->GetSceneObject());
    EXPECT_EQ(EventCamera::Raycast(At(15, 0)), high->GetSceneObject());
    panel->Alpha(0);
    EXPECT_EQ(EventCamera::Raycast(At(0, 0)), high->GetSceneObject());
    // The mask now leaves out the layer of the widgets, so the ray finds nothing although both
    // sprites are still in place.
    camera->GetComponent<EventCamera>()->eventReceiverMask = 2;
    EXPECT_FALSE(EventCamera::Raycast(At(0, 0)));
}

TEST_F(EventTest, APinchKnowsThatItIsOverAWidget) {
    AddTouchable<Recorder>({}, 100);
    GestureRecognizer::Create();
    bool over = false;
    GestureRecognizer::Ordinary().pinchOut += [&](const Gesture& gesture) { over = gesture.isOverWidget; };
    // The fingers stand at ±10, ±25, ±40 and ±55, while the sprite reaches only to ±50. The
    // handler overwrites the flag, so the last pinch event decides the result.
    for (int step = 0; step < 4; ++step) {
        const TouchPhase phase = step == 0 ? TouchPhase::Began : TouchPhase::Moved;
        Input::InjectTouch(0, phase, At(-10.0f - 15 * step, 0));
        Input::InjectTouch(1, phase, At(10.0f + 15 * step, 0));
        RunFrames();
        GestureRecognizer::Update();
    }
    EXPECT_TRUE(over);
}

TEST_F(EventTest, AResizeIsToldOnceAfterTheAnchorsHaveFollowed) {
    const auto stretched = Add<Widget>();
    stretched->updateAnchors = LayoutRect::AnchorUpdate::OnEnable;
    stretched->SetAnchor(root->GetTransform());
    List<int> widths;
    EventCamera::onScreenResize += [&] { widths.Add(stretched->Width()); };
    RunFrames();
    // A screen of 150 by 100 has a ratio of 1.5, which makes the root 300 units wide at a height
    // of 200. A second notification, or one sent before the anchors moved, would put another
    // number in the list.
    Screen::SetResolution(150, 100);
    RunFrames(3);
    EXPECT_THAT(widths, testing::ElementsAre(300));
}

TEST_F(EventTest, ASliderFollowsThePointerAndNotifiesOfChangesOnly) {
    const auto slider = AddTouchable<Slider>({}, 100);
    slider->foreground = AddSprite("red", 100, 40, {}, slider);
    slider->foreground->Depth(1);
    slider->thumb = AddObject({}, slider)->GetTransform();
    slider->notifyOnStart = false;
    int changes = 0;
    int finishes = 0;
    slider->onChange += [&] { ++changes; };
    slider->onDragFinished = [&] { ++finishes; };
    // With notifyOnStart off, neither the start nor a value set before it counts as a change.
    // Setting the same value again or a NaN must stay silent too.
    slider->Value(0.5f);
    RunFrames();
    slider->Value(0.5f);
    slider->Value(std::nanf(""));
    EXPECT_EQ(changes, 0);

    // The slider covers -50 to 50, so the press gives (40 + 50) / 100 = 0.9 and the move gives
    // (-25 + 50) / 100 = 0.25: two changes and one finish. The pointer's height of 60 is ignored,
    // and the thumb stays at y = 0.
    Finger::Drag(At(40, 0), At(-25, 60), 1);
    EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
    EXPECT_EQ(std::pair(changes, finishes), std::pair(2, 1));
    EXPECT_THAT(slider->thumb->LocalPosition(), IsAt(-25, 0, 0));
    const Picture picture = Draw();
    EXPECT_THAT(PixelAt(picture, -30, 0), Shows(Color::Red()));
    EXPECT_THAT(PixelAt(picture, -20, 0), Shows(Color::White()));
}

TEST_F(EventTest, AScrollBarsHandleKeepsItsGrip) {
    const auto bar = Add<ScrollBar>();
    bar->foreground = AddSprite("red", 100, 40, {}, bar);
    MakeTouchable(bar->foreground);
    bar->BarSize(0.5f);
    bar->Value(0);
    RunFrames();
    // At size 0.5 the handle is 50 units long and starts out covering -50 to 0, with 50 units left
    // to travel. A drag of 25 units gives 25 / 50 = 0.5. Centring the handle on the pointer would
    // give 0.9 instead.
    Finger::Drag(At(-5, 0), At(20, 0));
    EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
}

TEST_F(EventTest, AFieldIsTypedIntoEditedAndSubmitted) {
    const auto field = AddTouchable<InputField>({}, 100);
    const auto label = Add<Label>({}, field);
    label->SetDimensions(60, 20);
    label->Text("Name");
    std::string events;
    field->onChange += [&] { events += field->Value() + " "; };
    field->onSubmit += [&] { events += "submit"; };
    field->characterLimit = 4;
    // Text that arrives before the field has the focus is dropped.
    Type("ignored");
    Finger::Tap(At(0, 0));
    EXPECT_TRUE(Input::TextInputActive());
    EXPECT_EQ(label->Text(), "");

    Type("a你好");
    Press(Key::Left);
    Press(Key::Backspace);
    // The caret stands before the last character, and two of the four allowed characters are
    // taken. Only "[b" fits, the bracket that closes it is cut off, and the result is "a[b好". The
    // limit counts characters, not bytes.
    Type("[b]");
    Press(Key::Return);
    EXPECT_EQ(events, "a你好 a好 a[b好 submit");

    // A limit of 0 means no limit. The label is only 60 units wide and shows the end of the text.
    field->characterLimit = 0;
    field->Value("a long text that ends here");
    EXPECT_THAT(label->FittedText(), testing::EndsWith("here"));
    field->validation = InputField::Validation::Float;
    // The filter drops the x, the second point and the minus that is not in front, which leaves
    // -1.52.
    field->Value("-1x.5.-2");
    EXPECT_EQ(field->Value(), "-1.52");
    // This selects the whole text, so Delete empties the field. The label can then show "Name"
    // again once the focus is gone.
    field->ProcessKey(Key::A, false, true);
    Press(Key::Delete);
    Finger::Tap(At(0, 90));
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(label->Text(), "Name");
}

TEST_F(EventTest, ACustomKeyboardKeepsTheFocusUntilItCloses) {
    const auto field = AddTouchable<InputField>({});
    AddTouchable<Recorder>({60, 0});
    int opened = 0;
    field->onCustomKeyboardSelect = [&] { ++opened; };
    Finger::Down(At(0, 0));
    // While the finger is still down, the closing notice is ignored; otherwise the press would
    // lose the focus it has just gained.
    field->NotifyCustomKeyboardClosed();
    EXPECT_TRUE(field->IsSelected()) << "it is being pressed";
    Finger::Up(At(0, 0));
    Finger::Tap(At(0, 0));
    // Tapping another widget normally ends the focus, but with a custom keyboard only the closing
    // notice does. The system's text input stays off meanwhile.
    Finger::Tap(At(60, 0));
    EXPECT_TRUE(field->IsSelected());
    EXPECT_FALSE(Input::TextInputActive());
    field->NotifyCustomKeyboardClosed();
    EXPECT_FALSE(field->IsSelected());
    EXPECT_EQ(opened, 2);
}

TEST_F(EventTest, ADraggedItemGoesBackUnlessAContainerTakesIt) {
    const auto item = AddTouchable<DragDropItem>({-50, 0});
    item->GetComponent<Widget>()->Depth(1);
    const auto container = AddTouchable<DragDropContainer>({50, 0});
    // The container covers 30 to 70 across and -20 to 20 in height, so a drop at (0, 60) misses it
    // and the item returns to its start.
    Finger::Drag(At(-50, 0), At(0, 60));
    EXPECT_THAT(item->OwnTransform().LocalPosition(), IsAt(-50, 0, 0));
    Finger::Drag(At(-50, 0), At(50, 0));
    EXPECT_EQ(item->OwnTransform().Parent(), container->GetTransform());
}

TEST_F(EventTest, APopupListChoosesAnItemOrCloses) {
    const auto list = AddTouchable<PopupList>({0, 60}, 100);
    list->items = {"one", "two"};
    Finger::Tap(At(0, 60));
    // The list button ends at y = 40 and the entries open beneath it; y = -5 falls on the second
    // one.
    Finger::Tap(At(0, -5));
    EXPECT_EQ(list->Value(), "two");
    Finger::Tap(At(0, 60));
    Finger::Tap(At(90, 90));
    EXPECT_FALSE(list->IsOpen());
}

} // namespace
