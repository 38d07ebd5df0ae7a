#pragma once

#include "ui/dialog/UITypes.h"
#include "ui/dialog/setting/DlgObjectSetting.h"

namespace Host {
class LayoutRect;
class TextureWidget;
} // namespace Host

namespace UEDialog {

class DlgButton;

/// Marks an object as a sub-dialog.
class UE_SCRIPT DlgChildSetting : public DlgObjectSetting {
public:
    /// Whether it takes part in the exclusion rules.
    UE_SAVED bool AllowUIReject = true;

    bool RequireSameObjectName() const override { return true; }
};

/// The options of a dialog, on the root of its template.
class UE_SCRIPT DlgPanelSetting : public DlgChildSetting {
public:
    /// What a touch outside the dialog does.
    struct UE_SCRIPT UE_RECORD OuterAreaEventSetting : Object {
        bool EnableOuterAreaEvent = false;
        /// A touch on one of the dialog's own colliders is inside, but one on its backdrop is outside.
        bool ExceptCollider = true;
        /// Further areas that count as inside while they are active.
        List<Handle<LayoutRect>> ExceptRects;
    };

    /// How tween group 0 opens and hides the dialog.
    struct UE_SCRIPT UE_RECORD DefaultTweenSetting : Object {
        bool EnableDefaultTween = true;
        bool PlayWhenShow = true;
        bool PlayWhenHide = false;
        /// Seconds after which the hiding tween is cut short.
        float MaxHideTime = 0.45f;

        bool ActiveHideTimeLimit() const { return MaxHideTime > 0; }
    };

    /// A texture to load when the dialog is made.
    struct UE_SCRIPT UE_RECORD LoadTextures {
        Handle<TextureWidget> texture;
        std::string texturePath;
        bool synchronous = false;
    };

    UE_SAVED Handle<DlgButton> BackButton;
    UE_SAVED Handle<DlgButton> CloseButton;
    UE_SAVED bool WithBackground = false;
    UE_SAVED UIDepthType PanelDepth = UIDepthType::Default;
    UE_SAVED Ref<OuterAreaEventSetting> OuterAreaEvent;
    /// Whether every show, not only the first, puts it on top of its band.
    UE_SAVED bool ChangeLayerOnShow = false;
    /// Whether hiding it switches off the cameras that only it needed.
    UE_SAVED bool ChangeLayerOnHide = true;
    /// Whether it is parked for reuse instead of destroyed.
    UE_SAVED bool UseCache = false;
    UE_SAVED Ref<DefaultTweenSetting> TweenSetting;
    UE_SAVED List<LoadTextures> loadTextures;

    void AddDlgObjectSetting(const Handle<DlgObjectSetting>& dlgObjectSetting);
    void RemoveDlgObjectSetting(const Handle<DlgObjectSetting>& dlgObjectSetting);
    /// Switches the tick of every setting of the dialog, its own included.
    void SetUpdateSetting(bool isUpdate);

private:
    List<Handle<DlgObjectSetting>> mDlgObjectSettings;
};

/// Marks a dialog that the 3D UI camera draws.
class UE_SCRIPT Dlg3DPanelSetting : public DlgPanelSetting {};

} // namespace UEDialog
