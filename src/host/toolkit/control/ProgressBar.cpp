/*
 * Keeps a value from 0 to 1 and draws it with a foreground, a background and a thumb. SetValue
 * only marks the bar as changed; the drawing waits for Tick, which UpdateAll runs for the enabled
 * bars in the live list. The first Tick also runs OnStart, and until then SetValue fires no
 * `onChange`.
 */
#include "host/toolkit/control/ProgressBar.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/physics/Collider.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/widget/UIBasicSprite.h"

namespace Host {
namespace {

constexpr float kLeastShown = 0.001f;

} // namespace

float ProgressBar::Value() const {
    const float value = Math::Clamp01(mValue);
    // Five steps make four intervals, so 0.6 becomes 2 / 4 = 0.5. With fewer than two steps the
    // value is not snapped, which also avoids a division by zero.
    const float intervals = static_cast<float>(numberOfSteps) - 1;
    return intervals >= 1 ? Math::Round(value * intervals) / intervals : value;
}

void ProgressBar::SetValue(float value, bool notify) {
    if (std::isnan(value))
        return;
    // Compares snapped values, so a move within one step neither redraws nor notifies, though the
    // raw value is kept.
    const float before = Value();
    mValue = Math::Clamp01(value);
    if (Value() == before)
        return;
    mChanged = true;
    if (notify && mStarted && IsActiveAndEnabled())
        onChange();
}

float ProgressBar::Alpha() const {
    if (foreground)
        return foreground->Alpha();
    return background ? background->Alpha() : 1;
}

void ProgressBar::Alpha(float alpha) {
    for (const Handle<Widget>& widget : {foreground, background, thumb ? thumb->GetComponent<Widget>() : nullptr}) {
        if (!widget)
            continue;
        widget->Alpha(alpha);
        // A bar faded to almost nothing stops taking touches.
        if (const Handle<Collider> collider = widget->GetComponent<Collider>())
            collider->Enabled(alpha > kLeastShown);
    }
}

void ProgressBar::Refresh() {
    mChanged = false;
    const Handle<Widget> track = foreground ? foreground : background;
    if (!track)
        return;
    mShownTrackSize = track->LocalSize();

    const Handle<UIBasicSprite> sprite = As<UIBasicSprite>(foreground);
    if (sprite && sprite->type() == UIBasicSprite::Type::Filled) {
        using Fill = UIBasicSprite::FillDirection;
        // Only straight fills follow the bar's direction; other kinds keep their own.
        if (sprite->fillDirection() == Fill::Horizontal || sprite->fillDirection() == Fill::Vertical) {
            sprite->fillDirection(IsHorizontal() ? Fill::Horizontal : Fill::Vertical);
            sprite->invert(IsReversed());
        }
        sprite->fillAmount(Value());
    } else if (foreground) {
        Vector2 span = CoveredSpan();
        foreground->Enabled(span.y - span.x > kLeastShown);
        // Mirrors the span: 0 to 0.3 becomes 0.7 to 1.
        if (IsReversed())
            span = {1 - span.y, 1 - span.x};
        foreground->DrawRegion(IsHorizontal() ? Vector4(span.x, 0, span.y, 1) : Vector4(0, span.x, 1, span.y));
    }

    if (thumb) {
        const Rect rect = track->LocalRect();
        const float share = IsReversed() ? 1 - ThumbShare() : ThumbShare();
        const Vector2 within = IsHorizontal() ? Vector2(share, 0.5f) : Vector2(0.5f, share);
        thumb->Position(
            track->OwnTransform().TransformPoint(Vector3(rect.Position() + Vector2::Scale(rect.Size(), within))));
        // The position was set in world space; rounding needs the thumb's local units.
        const Vector3 local = thumb->LocalPosition();
        thumb->LocalPosition({Math::Round(local.x), Math::Round(local.y), local.z});
    }
}

void ProgressBar::OnStart() {
    if (notifyOnStart)
        onChange();
}

void ProgressBar::Tick() {
    // The flag is set before OnStart, so a handler that sets the value there is already notified.
    if (!std::exchange(mStarted, true))
        OnStart();
    if (mChanged || (foreground && foreground->LocalSize() != mShownTrackSize))
        Refresh();
}

void ProgressBar::UpdateAll() {
    LiveList<ProgressBar>::Instance().Step("ProgressBar", [](ProgressBar& bar) { bar.Tick(); });
}

void ProgressBar::OnEnable() {
    LiveList<ProgressBar>::Instance().Add(this);
    // Forces a redraw at the next Tick, even if the value stayed the same while the bar was
    // disabled.
    mChanged = true;
}

void ProgressBar::OnDisable() {
    LiveList<ProgressBar>::Instance().Remove(this);
}

} // namespace Host
