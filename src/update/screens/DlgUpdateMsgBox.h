#pragma once

#include "host/math/Vector2.h"
#include "ui/dialog/UEDlgChild.h"
#include "ui/dialog/setting/DlgPanelSetting.h"
#include "update/screens/InfoParam.h"

namespace Host {
class AtlasSprite;
class Label;
} // namespace Host

namespace UEDialog {
class DlgButton;
}

namespace UE::Update {

/// The widgets of the message box inside the update screen's template.
class DlgUpdateMsgBoxSetting : public UEDialog::DlgChildSetting {
public:
    UE_SAVED Handle<Label> _title;
    UE_SAVED Handle<Label> _text;
    UE_SAVED Handle<UEDialog::DlgButton> _btnOK;
    UE_SAVED Handle<UEDialog::DlgButton> _btnCancel;
    UE_SAVED Handle<UEDialog::DlgButton> _btnOKCenter;
    // A second pair, which no style shows.
    UE_SAVED Handle<UEDialog::DlgButton> _btnYes;
    UE_SAVED Handle<UEDialog::DlgButton> _btnNo;
    // The face and its reflection.
    UE_SAVED Handle<AtlasSprite> _sprite;
    UE_SAVED Handle<AtlasSprite> _reflectsprite;
};

/// The update screen's box for its one question and its errors. Owned by the screen; main thread only.
class UE_NO_HOOK DlgUpdateMsgBox : public UEDialog::UEDlgChild {
public:
    struct MsgBoxPos {
        int Index = 0;
        Vector2 Pos;
        bool IsInUse = false;
    };

    void OnCreate() override;

    /// Prepares one message, without showing it. The three values go back to the callback; `EmotionNames` in the
    /// first also choose the face.
    void Init(const std::string& title, const std::string& text, MB_STYLE style, bool btnPosChange,
              const DelegateMsgBox& msgBoxCallback, const Ref<Object>& info1, const Ref<Object>& info2,
              const Ref<Object>& info3);
    /// Each call with `btnPosChange` swaps the places of the confirming and the cancelling buttons.
    void ChangeStyle(MB_STYLE style, bool btnPosChange);
    void ChangeEmotion(const List<std::string>& emotion);
    void OnClickOK();
    void OnClickCancel();
    /// The box stays until a button is pressed.
    void OnClickBackground() {}
    void SetPos(const MsgBoxPos& boxPos);
    /// -1 when the box has no panel of its own.
    int Depth() const;
    void Depth(int depth);

private:
    void Answer(MB_BUTTON button);

    Handle<DlgUpdateMsgBoxSetting> mSetting;
    DelegateMsgBox _msgBoxCallback;
    Ref<Object> _info1;
    Ref<Object> _info2;
    Ref<Object> _info3;
    MsgBoxPos _boxPos;
};

} // namespace UE::Update
