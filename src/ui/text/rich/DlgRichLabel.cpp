/*
 * Hands a rich text to `RichTextProcessing` for layout and keeps a centred block in place. `Start`
 * and `_UpdateView` both call `Init`, which creates or adopts just what is still missing, so
 * either may come first.
 */
#include "ui/text/rich/DlgRichLabel.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Typewriter.h"

namespace UEDialog {

void DlgRichLabel::Init() {
    DlgViewBaseSetting::Init();
    if (!mTextProc) {
        mTextProc = OwnObject().GetOrAddComponent<RichTextProcessing>();
        mTextProc->SpriteAnimDeltaTime(spriteAnimDeltaTime);
        mTextProc->UseResPool = UseResPool;
    }
    // Every time, so that the next text follows a change.
    mTextProc->SetSpriteSize(spriteSize);
    if (!mLabel)
        AdoptLabel();
}

void DlgRichLabel::AdoptLabel() {
    mLabel = GetComponent<Label>();
    if (!mLabel)
        return;
    // The pieces made by `RichTextProcessing` are what is seen; left enabled, this label would
    // draw its raw text as well.
    mLabel->Enabled(false);
    if (mLabel->OverflowMethod() != Label::Overflow::ResizeFreely)
        mLabel->OverflowMethod(Label::Overflow::ResizeHeight);
    // Must be read before the pivot is changed below, after which a centred label could no longer
    // be told from the others.
    if (mLabel->Pivot() == WidgetPivot::Center) {
        mIsCenterShow = true;
        mOrgPos = OwnTransform().LocalPosition();
    }
    mLabel->Pivot(WidgetPivot::TopLeft);
}

void DlgRichLabel::Start() {
    DlgViewBaseSetting::Start();
    Init();
    if (!UpdateOnStart || !mLabel)
        return;
    SetText(mLabel->Text());
    const Handle<Typewriter> typewriter = GetComponent<Typewriter>();
    if (typewriter && typewriter->Enabled())
        BeginTypewriterEffect();
}

void DlgRichLabel::_UpdateView() {
    DlgViewBaseSetting::_UpdateView();
    Init();
    if (mLabel)
        mLabel->Text(mText);
    mTextProc->SetText(mText, atlas, mIsCenterShow);
    if (mIsCenterShow) {
        // Takes half the width off the centre, as the block starts at its left: a centre at 10 and
        // a width of 101 give -40.5, floored to -41 to stay on whole units.
        const float left = std::floor(mOrgPos.x - static_cast<float>(GetWidth()) / 2);
        TransformExtensions::SetLocalPosition(GetTransform(), Vector3(left, mOrgPos.y, mOrgPos.z));
    }
}

void DlgRichLabel::SetText(const std::string& text) {
    mText = text;
    _TryUpdateView();
}

int DlgRichLabel::GetWidth() const {
    return mTextProc ? mTextProc->GetWidth() : 0;
}

int DlgRichLabel::GetHeight() const {
    return mTextProc ? mTextProc->GetHeight() : 0;
}

void DlgRichLabel::BeginTypewriterEffect() {
    if (mTextProc)
        mTextProc->BeginTypewriterEffect();
}

void DlgRichLabel::FinishTypewriterEffect() {
    if (mTextProc)
        mTextProc->FinishTypewriterEffect();
}

void DlgRichLabel::SetTypewriterFinishCallBack(const Delegate<void()>& callback) {
    if (mTextProc)
        mTextProc->TypewriterFinishCallBack = callback;
}

void DlgRichLabel::SetTypewriterEffectSpeed(int charsPerSecond) {
    // `MakeTemplates` copies this object, `Typewriter` included, when it creates the label
    // template, so a later speed misses the template.
    OwnObject().GetOrAddComponent<Typewriter>()->charsPerSecond = charsPerSecond;
}

} // namespace UEDialog
