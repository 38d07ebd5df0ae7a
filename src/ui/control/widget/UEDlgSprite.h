#pragma once

#include "ui/control/widget/UEDlgBasicSprite.h"

namespace Host {
class Atlas;
class AtlasSprite;
} // namespace Host

namespace UEDialog {

/// The control over an atlas sprite.
class UE_SCRIPT UEDlgSprite : public UEDlgBasicSprite {
public:
    using UEDlgBasicSprite::UEDlgBasicSprite;

    UE_PROPERTY std::optional<std::string> spriteName() const;
    UE_PROPERTY void spriteName(const std::optional<std::string>& value);
    UE_PROPERTY Handle<Atlas> atlas() const;
    UE_PROPERTY void atlas(const Handle<Atlas>& value);
    UE_PROPERTY Color gradientTop() const;
    UE_PROPERTY void gradientTop(const Color& value);
    UE_PROPERTY Color gradientBottom() const;
    UE_PROPERTY void gradientBottom(const Color& value);

    /// Gives it the size of its picture.
    void Snap(bool keepScale = false);
    /// Animates it over the numbered frames of its name, at so many seconds a frame.
    void MakeDynamic(float animDeltaTime);
    UE_HIDDEN Handle<AtlasSprite> GetUISprite(bool showErrorLog = true) const;

protected:
    Handle<AtlasSprite> mSprite() const;
};

} // namespace UEDialog
