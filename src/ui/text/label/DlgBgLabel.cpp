/*
 * Sizes a background from the printed size of a label's text. SetText fits at once, while Tick
 * catches text that was changed elsewhere; both end in SetWidget, which also shows the background.
 * Hiding works through alpha alone, with the visible value kept in mOriAlpha.
 */
#include "ui/text/label/DlgBgLabel.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"

namespace UEDialog {

void DlgBgLabel::Awake() {
    DlgViewBaseSetting::Awake();
    if (!_bg || !_label)
        return;
    _label->Width(_maxLength);
    mOriBgWidth = _bg->Width();
    // Hiding records the alpha that the background starts with, which the fit below then restores.
    ShowBg(false);
    SetWidget();
}

void DlgBgLabel::Tick() {
    FitIfTextChanged();
}

void DlgBgLabel::FitIfTextChanged() {
    // An empty mLastText counts as not fitted yet, so a label without text is fitted in every
    // tick.
    if (!_label || (!mLastText.empty() && mLastText == _label->Text()))
        return;
    mLastText = _label->Text();
    SetWidget();
}

void DlgBgLabel::SetText(const std::string& text) {
    if (!_label || _label->Text() == text)
        return;
    _label->Text(text);
    SetWidget();
}

void DlgBgLabel::SetWidget() {
    if (!_label)
        return;
    const Vector2 printed = _label->PrintedSize();
    SetWidget(Math::RoundToInt(printed.x), Math::RoundToInt(printed.y));
}

void DlgBgLabel::SetWidget(int width, int height) {
    if (_bg && _label) {
        // A printed size of 83.6 by 20 arrives as 84 by 20; with offsets of 16 and 8 the
        // background becomes 100 by 28.
        _bg->Height(height + _offHeight);
        if (_autoWidth) {
            _bg->Width(width + _offWidth);
            PlaceAroundLabel(pivot);
        }
    }
    ShowBg(true);
}

void DlgBgLabel::PlaceAroundLabel(WidgetPivot sharedPivot) {
    _label->Pivot(sharedPivot);
    _bg->Pivot(sharedPivot);
    TransformExtensions::SetLocalPosition(_label->GetTransform(), Vector3());
    TransformExtensions::SetLocalPosition(_bg->GetTransform(), GetOffByPivot(sharedPivot));
    TransformExtensions::SetLocalScale(_bg->GetTransform(), _label->OwnTransform().LocalScale());
}

Vector3 DlgBgLabel::GetOffByPivot(WidgetPivot pivot) const {
    if (!IsPivot(pivot))
        return {};
    // Shifts by the pivot's share of the extra size, which splits the margin evenly. With
    // fromCenter at (-0.5, 0.5), offsets of 16 and 8 give (-8, 4); a centre pivot gives no shift.
    const Vector2 fromCenter = PivotOffset(pivot) - PivotOffset(WidgetPivot::Center);
    return {fromCenter.x * static_cast<float>(_offWidth), fromCenter.y * static_cast<float>(_offHeight), 0};
}

int DlgBgLabel::GetWidth() const {
    return _bg ? _bg->Width() : 0;
}

int DlgBgLabel::GetHeight() const {
    return _bg ? _bg->Height() : 0;
}

void DlgBgLabel::ShowBg(bool isShow) {
    if (!_bg)
        return;
    if (!isShow)
        mOriAlpha = _bg->Alpha();
    _bg->Alpha(isShow ? mOriAlpha : 0);
}

void DlgBgLabel::SetBgColor(const Color& color) {
    if (!_bg)
        return;
    _bg->Tint(color);
    // Keeps the next ShowBg(true) from bringing back the old colour's alpha.
    mOriAlpha = color.a;
}

} // namespace UEDialog
