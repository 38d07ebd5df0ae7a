/*
 * Shows one message at a time and passes the player's click back to whoever posted it. OnCreate
 * wires the buttons to two handlers and leaves the box hidden; Init then stores the callback with
 * its values and sets the texts, buttons and face, and a separate Show opens the box. Either
 * handler ends in Answer, which runs the stored callback and closes the box.
 */
#include "update/screens/DlgUpdateMsgBox.h"

#include "host/object/Scene.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/effect/frame/UIFrameAnimations.h"
#include "ui/text/button/DlgButton.h"
#include "update/screens/BuiltInScreen.h"

namespace UE::Update {
namespace {

constexpr float kSecondsPerFace = 0.4f;

// Does nothing unless both buttons exist. The first place is saved before it is overwritten, or
// both buttons would end up on the same spot.
void ExchangePosition(const Handle<UEDialog::DlgButton>& a, const Handle<UEDialog::DlgButton>& b) {
    if (!a || !b)
        return;
    const Vector3 place = a->OwnTransform().Position();
    a->OwnTransform().Position(b->OwnTransform().Position());
    b->OwnTransform().Position(place);
}

} // namespace

void DlgUpdateMsgBox::OnCreate() {
    UEDlgChild::OnCreate();
    mSetting = Wrapped<DlgUpdateMsgBoxSetting>();
    // The buttons share two answers, so the callback learns whether the player confirmed or
    // cancelled, but not which button was used.
    for (const Handle<UEDialog::DlgButton>& button : {mSetting->_btnOK, mSetting->_btnYes, mSetting->_btnOKCenter}) {
        if (button)
            button->SetOnClickCallback({this, &DlgUpdateMsgBox::OnClickOK});
    }
    for (const Handle<UEDialog::DlgButton>& button : {mSetting->_btnCancel, mSetting->_btnNo}) {
        if (button)
            button->SetOnClickCallback({this, &DlgUpdateMsgBox::OnClickCancel});
    }
    for (const Handle<AtlasSprite>& sprite : {mSetting->_sprite, mSetting->_reflectsprite}) {
        if (sprite)
            sprite->OwnObject().GetOrAddComponent<UEDialog::UIChangeSpriteAnim>()->_ainmDeltaTime = kSecondsPerFace;
    }
    InitDialog();
    Hide();
}

void DlgUpdateMsgBox::Init(const std::string& title, const std::string& text, MB_STYLE style, bool btnPosChange,
                           const DelegateMsgBox& msgBoxCallback, const Ref<Object>& info1, const Ref<Object>& info2,
                           const Ref<Object>& info3) {
    SetText(mSetting->_title, title);
    SetText(mSetting->_text, text);
    // Replaces the callback of an earlier message; if that one was still unanswered, its callback
    // will not run.
    _msgBoxCallback = msgBoxCallback;
    _info1 = info1;
    _info2 = info2;
    _info3 = info3;
    ChangeStyle(style, btnPosChange);
    // A first value of any other type leaves the face of the previous message.
    if (const auto emotion = As<EmotionNames>(info1))
        ChangeEmotion(emotion->names);
}

void DlgUpdateMsgBox::ChangeStyle(MB_STYLE style, bool btnPosChange) {
    SetShown(mSetting->_btnOK, style == MB_STYLE::OK_CANCEL);
    SetShown(mSetting->_btnCancel, style == MB_STYLE::OK_CANCEL);
    SetShown(mSetting->_btnOKCenter, style == MB_STYLE::OK);
    SetShown(mSetting->_btnYes, false);
    SetShown(mSetting->_btnNo, false);
    if (btnPosChange) {
        ExchangePosition(mSetting->_btnCancel, mSetting->_btnOK);
        ExchangePosition(mSetting->_btnNo, mSetting->_btnYes);
    }
}

void DlgUpdateMsgBox::ChangeEmotion(const List<std::string>& emotion) {
    // A sprite that shows the first face already keeps its animation as it is.
    for (const Handle<AtlasSprite>& sprite : {mSetting->_sprite, mSetting->_reflectsprite}) {
        // The test for an empty list has to come before emotion[0] is read.
        if (!sprite || emotion.empty() || sprite->SpriteName() == emotion[0])
            continue;
        sprite->SpriteName(emotion[0]);
        if (const auto face = sprite->GetComponent<UEDialog::UIChangeSpriteAnim>()) {
            // The new frames go in before the reset, so that the reset applies to them and not to
            // the old list.
            face->_animSpriteNames = emotion;
            face->Reset();
        }
    }
}

void DlgUpdateMsgBox::OnClickOK() {
    Answer(MB_BUTTON::OK);
}

void DlgUpdateMsgBox::OnClickCancel() {
    Answer(MB_BUTTON::CANCLE);
}

void DlgUpdateMsgBox::Answer(MB_BUTTON button) {
    // Keeps the box alive through this call: the callback may close the screen and release the
    // last other reference, and Show still needs the object afterwards.
    const Ref<DlgUpdateMsgBox> self = this;
    _msgBoxCallback(button, _info1, _info2, _info3);
    // The box closes after the callback has returned, so a follow-up message has to be posted for
    // a later tick, not shown from inside the callback.
    Show(false);
}

void DlgUpdateMsgBox::SetPos(const MsgBoxPos& boxPos) {
    _boxPos = boxPos;
    mSetting->OwnTransform().LocalPosition({boxPos.Pos.x, boxPos.Pos.y, 0});
}

int DlgUpdateMsgBox::Depth() const {
    const Handle<Panel> panel = mSetting->GetComponent<Panel>();
    return panel ? panel->Depth() : -1;
}

void DlgUpdateMsgBox::Depth(int depth) {
    // Without a panel the value is dropped, and reading the depth still gives -1.
    if (const Handle<Panel> panel = mSetting->GetComponent<Panel>())
        panel->Depth(depth);
}

} // namespace UE::Update
