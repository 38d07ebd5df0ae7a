#pragma once

#include "host/text/Strings.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "support/DialogTest.h"
#include "support/Pointer.h"

namespace Testing {

/// For trying widgets in one dialog, "Page". Its panel control is the Lua global `page`. The main atlas has
/// "common_ico_lock", "common_ico_new", "face_0" and "face_1", all 20 x 20.
class WidgetDialogTest : public DialogTest {
protected:
    static constexpr char kAtlas[] = "Assets/Resources/Interface/Atlas/Atlas_Main/Atlas_Main.template";

    WidgetDialogTest() : DialogTest(640, 360) {
        AddPicture("Interface/Atlas/Atlas_Main/Atlas_Main.png", 24, Host::Color32(255, 200, 0));
        AddContent("Interface/Atlas/Atlas_Main/Atlas_Main.template", R"({"name": "Atlas_Main", "components": [
            {"class": "Atlas", "mTexture": "Atlas_Main.png", "mSprites": [
                {"name": "common_ico_lock", "x": 2, "y": 2, "width": 20, "height": 20},
                {"name": "common_ico_new", "x": 2, "y": 2, "width": 20, "height": 20},
                {"name": "face_0", "x": 2, "y": 2, "width": 20, "height": 20},
                {"name": "face_1", "x": 2, "y": 2, "width": 20, "height": 20}]}]})");
    }

    void AddPicture(const std::string& path, int size, const Host::Color32& color) const {
        const Host::Bytes png = Host::Picture(size, size, color).EncodePng();
        AddContent(path, std::string(png.begin(), png.end()));
    }

    /// In the JSON, "@atlas" stands for the main atlas.
    void OpenPage(const std::string& children, const std::string& components = "") {
        AddDialog("Page", "", Host::Text::Replace(children, "@atlas", kAtlas), components);
        page = Open("Page");
        ASSERT_TRUE(page) << log.Errors();
        Lua("page = Page.control");
        RunFrames(2);
        TakeCalls();
    }

    template <class T>
    Host::Handle<T> Part(const std::string& path) const {
        return page->GetTransform(false)->Find(path)->template GetComponent<T>();
    }

    Host::Ref<UEDialog::UEDlgPanel> page;
};

} // namespace Testing
