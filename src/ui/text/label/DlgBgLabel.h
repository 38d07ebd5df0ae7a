#pragma once

#include "host/toolkit/layout/Pivot.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace Host {
class Label;
class Widget;
} // namespace Host

namespace UEDialog {

/// Keeps a background fitted to the printed text of a label, whoever changes that.
class UE_SCRIPT DlgBgLabel : public DlgViewBaseSetting {
public:
    UE_SAVED Handle<Widget> _bg;
    UE_SAVED Handle<Label> _label;
    /// How much larger than the text the background is.
    UE_SAVED int _offHeight = 0;
    UE_SAVED int _offWidth = 0;
    /// The width at which the label wraps.
    UE_SAVED int _maxLength = 100;
    /// Off, only the background's height follows the text.
    UE_SAVED bool _autoWidth = true;
    UE_SAVED WidgetPivot pivot = WidgetPivot::TopLeft;

    virtual void SetText(const std::string& text);
    /// Fits the background to the text, and shows it.
    virtual void SetWidget();
    void SetWidget(int width, int height);
    // The background's size.
    int GetWidth() const;
    int GetHeight() const;
    /// From the label to the background, when both have that pivot.
    Vector3 GetOffByPivot(WidgetPivot pivot) const;
    void ShowBg(bool isShow);
    void SetBgColor(const Color& color);

protected:
    static bool IsPivot(WidgetPivot value) {
        return value >= WidgetPivot::TopLeft && value <= WidgetPivot::BottomRight;
    }

    void Awake() override;
    void Tick() override;
    void FitIfTextChanged();
    void PlaceAroundLabel(WidgetPivot sharedPivot);

    int mOriBgWidth = 0;

private:
    std::string mLastText;
    /// The background's alpha while it is shown.
    float mOriAlpha = 1;
};

} // namespace UEDialog
