/*
 * Declares the property layer between the plain widget control and the controls for atlas sprites
 * and textures. Most properties are a pair of overloads under one name: the const one reads, and
 * the one that takes a value writes.
 */
#pragma once

#include "host/toolkit/widget/UIBasicSprite.h"
#include "ui/control/widget/UEDlgWidget.h"

namespace UEDialog {

/// The control over any image widget.
class UE_SCRIPT UEDlgBasicSprite : public UEDlgWidget {
public:
    using UEDlgWidget::UEDlgWidget;

    UE_PROPERTY UIBasicSprite::Type type() const;
    UE_PROPERTY void type(UIBasicSprite::Type value);
    UE_PROPERTY float fillAmount() const;
    UE_PROPERTY void fillAmount(float value);
    UE_PROPERTY UIBasicSprite::FillDirection fillDirection() const;
    UE_PROPERTY void fillDirection(UIBasicSprite::FillDirection value);
    // Each bound is set by itself, and nothing here compares a minimum with its maximum.
    UE_PROPERTY float fillAmountXMin() const;
    UE_PROPERTY void fillAmountXMin(float value);
    UE_PROPERTY float fillAmountXMax() const;
    UE_PROPERTY void fillAmountXMax(float value);
    UE_PROPERTY float fillAmountYMin() const;
    UE_PROPERTY void fillAmountYMin(float value);
    UE_PROPERTY float fillAmountYMax() const;
    UE_PROPERTY void fillAmountYMax(float value);
    // Has no setter; the size is changed through the inherited width and height.
    UE_PROPERTY int curWidth() const;
    UE_PROPERTY int curHeight() const;
    UE_PROPERTY UIBasicSprite::EffectType effectType() const;
    /// Also switches the moving-light tween on its object.
    UE_PROPERTY void effectType(UIBasicSprite::EffectType value);

protected:
    // Empty when there is no such sprite, so test it before use.
    Handle<UIBasicSprite> mBasicSprite() const;
};

} // namespace UEDialog
