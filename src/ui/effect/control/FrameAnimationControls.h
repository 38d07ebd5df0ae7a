#pragma once

#include "ui/control/UEToolkitObject.h"
#include "ui/effect/frame/UIFrameAnimations.h"

namespace UEDialog {

// The controls over frame animations.
// Without its component, a control answers a neutral value and ignores writes. Main thread only.

class UE_SCRIPT UEDlgFrameAnimationBase : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_HIDDEN Handle<UIFrameAnimationBase> mFrameAnimation() const { return Wrapped<UIFrameAnimationBase>(); }
};

class UE_SCRIPT UEDlgFrameAnimationUV : public UEDlgFrameAnimationBase {
public:
    using UEDlgFrameAnimationBase::UEDlgFrameAnimationBase;

    UE_HIDDEN Handle<UIFrameAnimationUV> mFrameAnimationUV() const { return Wrapped<UIFrameAnimationUV>(); }
};

class UE_SCRIPT UEDlgActiveUIAnim : public UEDlgFrameAnimationBase {
public:
    using UEDlgFrameAnimationBase::UEDlgFrameAnimationBase;

    UE_HIDDEN Handle<UIActiveUIAnim> mActiveUIAnim() const { return Wrapped<UIActiveUIAnim>(); }
};

class UE_SCRIPT UEDlgChangeSpriteAnim : public UEDlgFrameAnimationBase {
public:
    using UEDlgFrameAnimationBase::UEDlgFrameAnimationBase;

    UE_PROPERTY std::optional<List<std::string>> animSpriteNames() const;
    UE_PROPERTY void animSpriteNames(const std::optional<List<std::string>>& names);
    /// Counts the frames again, after the names have changed.
    void Reset();

    UE_HIDDEN Handle<UIChangeSpriteAnim> mChangeSpriteAnim() const { return Wrapped<UIChangeSpriteAnim>(); }
};

} // namespace UEDialog
