#pragma once

#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "support/Pointer.h"
#include "support/RenderTest.h"

namespace Testing {

/// A ticking interface root with a panel and an event camera that clears to black. One unit is one pixel, and the
/// origin is the screen's centre.
class ToolkitTest : public HostTest {
protected:
    explicit ToolkitTest(int width = 200, int height = 200);

    /// A component on a new object, below the root unless a parent is given.
    template <class T>
    Host::Handle<T> Add(const Host::Vector2& position = {}, const Host::Handle<Host::Component>& parent = nullptr) {
        return AddObject(position, parent)->template AddComponent<T>();
    }
    Host::Handle<Host::SceneObject> AddObject(const Host::Vector2& position,
                                              const Host::Handle<Host::Component>& parent);
    /// The atlas has "white", "red" (both 8 x 8) and "frame" (32 x 32, with borders 3, 2, 4, 2 from the left round).
    Host::Handle<Host::AtlasSprite> AddSprite(const std::string& name, int width, int height,
                                              const Host::Vector2& position = {},
                                              const Host::Handle<Host::Component>& parent = nullptr);
    static void MakeTouchable(const Host::Handle<Host::Widget>& widget);

    /// The screen position of a point of the root's space.
    static Host::Vector2 At(float x, float y);
    static Host::Color32 PixelAt(const Host::Picture& picture, float x, float y);
    static Host::Picture Draw() { return TestScreen::Draw(); }

    TestScreen screen;
    Host::Handle<Host::RootScaler> root;
    Host::Handle<Host::Panel> rootPanel;
    Host::Handle<Host::Camera> camera;
    Host::Handle<Host::Atlas> atlas;
};

} // namespace Testing
