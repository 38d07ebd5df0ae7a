#pragma once

#include "support/EngineTest.h"
#include "support/RenderTest.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UIManager.h"

#include <filesystem>

namespace Testing {

/// The real UI root, dialog manager and script host over an engine root. On the default screen one pixel is four units.
///
///     AddDialog("Bag", R"("UseCache": true)", Box("Icon", "[1, 0, 0, 1]"));
///     Lua("function Scripts.Bag:_CS_OnShow() self.control:Close() end");
///     Open("Bag");
///
/// The table of a dialog, sub-dialog or cell has `name` and `control`, and is also the global of that name. It runs the
/// callbacks of `Scripts.<name>`, and notes every call. `NewScript(name, control)` makes one for any other control, and
/// `ui` is the manager.
class DialogTest : public EngineTest {
protected:
    explicit DialogTest(int width = 320, int height = 180);
    ~DialogTest() override;

    /// `options` are JSON fields of its `DlgPanelSetting`; `children` and `components` are JSON objects between commas.
    void AddDialog(const std::string& name, const std::string& options = "", const std::string& children = "",
                   const std::string& components = "", const std::string& folder = "Phone") const;
    /// The JSON of a touchable square of one colour. `components` are further ones.
    static std::string Box(const std::string& name, const std::string& color = "[1, 1, 1, 1]", int size = 200,
                           const Host::Vector2& position = {}, const std::string& components = "");
    /// The JSON of a sub-dialog.
    static std::string SubDialog(const std::string& name);
    /// Loads the elements of an exclusion rules file, and initialises the manager.
    void UseRules(const std::string& sections) const;

    /// Opens it as a script does.
    static Host::Ref<UEDialog::UEDlgPanel> Open(const std::string& name);
    static Host::Ref<UEDialog::UIManager> Ui() { return UEDialog::UIManager::Instance(); }

    /// Runs statements, and answers what they return as text. An error throws.
    static std::string Lua(const std::string& source);
    /// The calls since the last time, as in "Bag.OnCreate Bag.OnIsShowChanged(true,true)", that contain any of `parts`.
    static std::string TakeCalls(const std::vector<std::string>& parts = {""});

    /// The screen position of a point of the root's space.
    static Host::Vector2 At(float x, float y);
    /// Draws a frame.
    static Host::Color32 PixelAt(float x, float y);

    TestScreen screen;

private:
    std::filesystem::path mFormerFolder = std::filesystem::current_path();
};

} // namespace Testing
