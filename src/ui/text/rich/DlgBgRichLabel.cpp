/*
 * Passes a text to the rich label on the object of `_label` and sizes a background to the result.
 * A new text is stored, then laid out by `_UpdateView`, and after that `SetWidget` reads the
 * measured width and height. The rich label is looked up on first need and then kept.
 */
#include "ui/text/rich/DlgBgRichLabel.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"
#include "ui/text/rich/DlgRichLabel.h"

namespace UEDialog {

void DlgBgRichLabel::Start() {
    DlgBgLabel::Start();
    if (TestOnStart)
        SetText(TestLabel);
}

Handle<DlgRichLabel> DlgBgRichLabel::GetRichLabel() {
    // A failed lookup is not remembered, so the next call tries again.
    if (mRichLabel || !_label)
        return mRichLabel;
    mRichLabel = _label->GetComponent<DlgRichLabel>();
    if (mRichLabel) {
        mRichLabel->spriteAnimDeltaTime = SpriteAnimDeltaTime;
        mRichLabel->Init();
    }
    return mRichLabel;
}

void DlgBgRichLabel::SetText(const std::string& text) {
    mText = text;
    _TryUpdateView();
}

void DlgBgRichLabel::_UpdateView() {
    DlgBgLabel::_UpdateView();
    // An equal text ends here, without a new layout.
    if (!_label || _label->Text() == mText)
        return;
    _label->Text(mText);
    if (GetRichLabel())
        mRichLabel->SetText(mText);
    SetWidget();
    FitIfTextChanged();
}

void DlgBgRichLabel::SetWidget() {
    if (!GetRichLabel() || !_bg || !_label)
        return;
    const int width = mRichLabel->GetWidth();
    const int height = mRichLabel->GetHeight();
    // A text 200 wide with `_offWidth` 20 gets a background 220 wide; without `_autoWidth` the
    // width stays at `mOriBgWidth`.
    _bg->SetDimensions(_autoWidth ? width + _offWidth : mOriBgWidth, height + _offHeight);
    PlaceAroundLabel(WidgetPivot::TopLeft);
    if (Offset)
        TransformExtensions::SetLocalPosition(Offset, GetOffsetPositionByPivot(width, height));
    ShowBg(true);
}

Vector3 DlgBgRichLabel::GetOffsetPositionByPivot(int width, int height) const {
    if (!IsPivot(pivot))
        return {};
    const Vector2 share = PivotOffset(pivot);
    // A share of (0.5, 0.5) and a block of 200 by 40 give (-100, 20, 0), which centres a block
    // that starts at its top left.
    return {-share.x * static_cast<float>(width), (1 - share.y) * static_cast<float>(height), 0};
}

void DlgBgRichLabel::SetAtlas(const Handle<Atlas>& atlas) {
    if (GetRichLabel())
        mRichLabel->atlas = atlas;
}

void DlgBgRichLabel::SetAutoWidth(bool isAutoWidth) {
    const Handle<Transform> parent = isAutoWidth ? Offset : GetTransform();
    if (_bg && parent && _bg->OwnTransform().Parent() != parent)
        _bg->OwnTransform().SetParent(parent);
}

void DlgBgRichLabel::BeginTypewriterEffect() {
    if (mRichLabel)
        mRichLabel->BeginTypewriterEffect();
}

void DlgBgRichLabel::FinishTypewriterEffect() {
    if (mRichLabel)
        mRichLabel->FinishTypewriterEffect();
}

} // namespace UEDialog
