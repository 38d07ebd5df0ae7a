/*
 * Gives scripts one control for each kind of tween and one for the player of a group. What the
 * tweens have in common, such as timing, easing, playing and the finish callback, sits in the base
 * control, and the derived ones add the range and, for most, the present value. Base and derived
 * accessors ask for the same wrapped object under different types, so no control declares a field
 * of its own. A script typically sets the range and duration first, then plays.
 */
#pragma once

#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "ui/control/UEToolkitObject.h"
#include "ui/effect/tween/FloatTweens.h"
#include "ui/effect/tween/TweenBezier.h"

namespace UEDialog {

// The controls through which scripts drive the tweens of a template.
// Without its component, a control answers a neutral value and ignores writes. Main thread only.

/// Over a tween of any kind.
class UE_SCRIPT UEDlgTweener : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    // Reading false can also mean that there is no tween.
    UE_PROPERTY bool enabled() const;
    UE_PROPERTY void enabled(bool value);
    /// Seconds.
    UE_PROPERTY float duration() const;
    UE_PROPERTY void duration(float value);
    UE_PROPERTY float delay() const;
    UE_PROPERTY void delay(float value);
    // The point that `Play` goes on from, so writing it changes where the next play begins.
    UE_PROPERTY float tweenFactor() const;
    UE_PROPERTY void tweenFactor(float value);
    // Reads `Linear` without a tween.
    UE_PROPERTY Easing method() const;
    UE_PROPERTY void method(Easing value);
    // A `UEDlgPlayTween` serves one group; this is the tween's own group number.
    UE_PROPERTY int tweenGroup() const;
    UE_PROPERTY void tweenGroup(int value);

    /// From its present factor.
    void Play(bool forward);
    void PlayForward();
    // Call this before `Play` for a full forward run, as playing alone goes on from wherever the
    // factor stands.
    void ResetToBeginning();
    // The counterpart for the far end, useful before `Play(false)`.
    void RestToEnd();
    /// Replaces all its finish callbacks; null leaves none.
    void SetOnFinishedCallback(const Delegate<void()>& callback);

    UE_HIDDEN Handle<Tween> mTweener() const { return Wrapped<Tween>(); }
};

// `from` and `to` set the range, while `value` reads or sets the present alpha.
class UE_SCRIPT UEDlgTweenAlpha : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY float from() const;
    UE_PROPERTY void from(float value);
    UE_PROPERTY float to() const;
    UE_PROPERTY void to(float value);
    UE_PROPERTY float value() const;
    UE_PROPERTY void value(float newValue);

    UE_HIDDEN Handle<AlphaTween> mTweenAlpha() const { return Wrapped<AlphaTween>(); }
};

// Works in whole numbers, for the range as well as for the present width.
class UE_SCRIPT UEDlgTweenWidth : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY int from() const;
    UE_PROPERTY void from(int value);
    UE_PROPERTY int to() const;
    UE_PROPERTY void to(int value);
    UE_PROPERTY int value() const;
    UE_PROPERTY void value(int newValue);

    UE_HIDDEN Handle<WidthTween> mTweenWidth() const { return Wrapped<WidthTween>(); }
};

// Whole numbers, as for the width.
class UE_SCRIPT UEDlgTweenHeight : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY int from() const;
    UE_PROPERTY void from(int value);
    UE_PROPERTY int to() const;
    UE_PROPERTY void to(int value);
    UE_PROPERTY int value() const;
    UE_PROPERTY void value(int newValue);

    UE_HIDDEN Handle<HeightTween> mTweenHeight() const { return Wrapped<HeightTween>(); }
};

// Offers only the range: the present fill can't be read or set through this control.
class UE_SCRIPT UEDlgTweenFillAmount : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY float from() const;
    UE_PROPERTY void from(float value);
    UE_PROPERTY float to() const;
    UE_PROPERTY void to(float value);

    UE_HIDDEN Handle<TweenFillAmount> mTweenFillAmount() const { return Wrapped<TweenFillAmount>(); }
};

// Each axis has its own scale, so a uniform change needs the same number in x, y and z.
class UE_SCRIPT UEDlgTweenScale : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY Vector3 from() const;
    UE_PROPERTY void from(const Vector3& value);
    UE_PROPERTY Vector3 to() const;
    UE_PROPERTY void to(const Vector3& value);
    UE_PROPERTY Vector3 value() const;
    UE_PROPERTY void value(const Vector3& newValue);

    UE_HIDDEN Handle<ScaleTween> mTweenScale() const { return Wrapped<ScaleTween>(); }
};

// The range can be given as vectors or, through the Float3 methods, as three separate numbers;
// both ways write the same fields.
class UE_SCRIPT UEDlgTweenPosition : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY Vector3 from() const;
    UE_PROPERTY void from(const Vector3& value);
    UE_PROPERTY Vector3 to() const;
    UE_PROPERTY void to(const Vector3& value);
    UE_PROPERTY Vector3 value() const;
    UE_PROPERTY void value(const Vector3& newValue);
    // Set this to match the space in which `from` and `to` are given.
    UE_PROPERTY bool worldSpace() const;
    UE_PROPERTY void worldSpace(bool value);
    void SetFromFloat3(float x, float y, float z);
    // Gives three zeros without a tween, as `GetToFloat3` does.
    void GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void SetToFloat3(float x, float y, float z);
    void GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    // Changes the duration and the target together, for a tween that is already running.
    void SetDurationAndTargetPosInPlaying(float duration, const Vector3& pos);

    UE_HIDDEN Handle<PositionTween> mTweenPosition() const { return Wrapped<PositionTween>(); }
};

// Has no `value` property, so only the ends of the turn are open to scripts here.
class UE_SCRIPT UEDlgTweenRotation : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    /// Euler angles in degrees.
    UE_PROPERTY Vector3 from() const;
    UE_PROPERTY void from(const Vector3& value);
    UE_PROPERTY Vector3 to() const;
    UE_PROPERTY void to(const Vector3& value);
    void SetFromFloat3(float x, float y, float z);
    void GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void SetToFloat3(float x, float y, float z);
    void GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const;

    UE_HIDDEN Handle<RotationTween> mTweenRotation() const { return Wrapped<RotationTween>(); }
};

// Its ends are transforms instead of fixed vectors, and either may be null.
class UE_SCRIPT UEDlgTweenTransform : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY Handle<Transform> from() const;
    UE_PROPERTY void from(const Handle<Transform>& value);
    UE_PROPERTY Handle<Transform> to() const;
    UE_PROPERTY void to(const Handle<Transform>& value);
    // Takes the start from a control's transform. Passing null changes nothing, unlike passing
    // null to `from`.
    void SetFrom(const Ref<UEDlgObjectBase>& control);
    void SetTo(const Ref<UEDlgObjectBase>& control);

    UE_HIDDEN Handle<TransformTween> mTweenTransform() const { return Wrapped<TransformTween>(); }
};

// Moves like the position control from `from` to `to`, with one or two further points to shape the
// path.
class UE_SCRIPT UEDlgTweenBezier : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY Vector3 from() const;
    UE_PROPERTY void from(const Vector3& value);
    UE_PROPERTY Vector3 to() const;
    UE_PROPERTY void to(const Vector3& value);
    UE_PROPERTY Vector3 value() const;
    UE_PROPERTY void value(const Vector3& newValue);
    UE_PROPERTY bool worldSpace() const;
    UE_PROPERTY void worldSpace(bool value);
    // Turns the second point on or off; `point2` keeps its value either way.
    UE_PROPERTY bool usePoint2() const;
    UE_PROPERTY void usePoint2(bool value);
    UE_PROPERTY Vector3 point1() const;
    UE_PROPERTY void point1(const Vector3& value);
    UE_PROPERTY Vector3 point2() const;
    UE_PROPERTY void point2(const Vector3& value);
    void SetFromFloat3(float x, float y, float z);
    void GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void SetToFloat3(float x, float y, float z);
    void GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void SetDurationAndTargetPosInPlaying(float duration, const Vector3& pos);

    UE_HIDDEN Handle<TweenBezier> mTweenBezier() const { return Wrapped<TweenBezier>(); }
};

// Adds two commands that take an end of the range from the present value, so a script needn't read
// and write it itself.
class UE_SCRIPT UEDlgTweenUISlider : public UEDlgTweener {
public:
    using UEDlgTweener::UEDlgTweener;

    UE_PROPERTY float from() const;
    UE_PROPERTY void from(float value);
    UE_PROPERTY float to() const;
    UE_PROPERTY void to(float value);
    UE_PROPERTY float value() const;
    UE_PROPERTY void value(float newValue);
    void SetStartToCurrentValue();
    void SetEndToCurrentValue();

    UE_HIDDEN Handle<TweenUISlider> mTweenUISlider() const { return Wrapped<TweenUISlider>(); }
};

/// Over the player of one tween group.
class UE_SCRIPT UEDlgPlayTween : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY bool resetOnPlay() const;
    UE_PROPERTY void resetOnPlay(bool value);
    // `forceResetToBegining` applies to this call, beside the lasting `resetOnPlay` setting.
    void Play(bool forward, bool forceResetToBegining);
    // `isBegin` chooses the end to go to; both flags reach the player unchanged.
    void Reset(bool isBegin, bool isForceReset);
    void Stop();
    /// Replaces all its finish callbacks; null leaves none.
    void SetOnFinishedCallback(const Delegate<void()>& callback);

    UE_HIDDEN Handle<TweenPlayer> mPlayTween() const { return Wrapped<TweenPlayer>(); }
};

} // namespace UEDialog
