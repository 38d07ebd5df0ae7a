/*
 * Forwards script access to the tween, or to the player of a tween group, behind each control.
 * Methods of the base control ask for a plain `Tween` and those of a derived control for its own
 * kind, with a null check before each use. Without a component the numeric tweens answer zero for
 * `from` and one for `to`, so the pair looks like an ordinary run from 0 to 1. The Float3 methods
 * join or split vectors around these properties, and commands such as playing and resetting are
 * passed on with no state kept here.
 */
#include "ui/effect/control/TweenControls.h"

#include "core/math/SplitVector.h"

namespace UEDialog {

// Goes through the tween's `Enabled` calls, where `duration` and `delay` are plain fields.
bool UEDlgTweener::enabled() const {
    return mTweener() ? mTweener()->Enabled() : false;
}

void UEDlgTweener::enabled(bool value) {
    if (mTweener())
        mTweener()->Enabled(value);
}

// A result of 0 can mean a tween of no length or no tween at all.
float UEDlgTweener::duration() const {
    return mTweener() ? mTweener()->duration : 0;
}

// Stores the value as given, without a range check, and doesn't write the factor.
void UEDlgTweener::duration(float value) {
    if (mTweener())
        mTweener()->duration = value;
}

float UEDlgTweener::delay() const {
    return mTweener() ? mTweener()->delay : 0;
}

void UEDlgTweener::delay(float value) {
    if (mTweener())
        mTweener()->delay = value;
}

float UEDlgTweener::tweenFactor() const {
    return mTweener() ? mTweener()->Factor() : 0;
}

// Handed to the tween's `Factor` setter with no clamping here, so any limit on the value is that
// setter's work.
void UEDlgTweener::tweenFactor(float value) {
    if (mTweener())
        mTweener()->Factor(value);
}

Easing UEDlgTweener::method() const {
    return mTweener() ? mTweener()->method : Easing::Linear;
}

void UEDlgTweener::method(Easing value) {
    if (mTweener())
        mTweener()->method = value;
}

// 0 stands both for a tween in group 0 and for no tween.
int UEDlgTweener::tweenGroup() const {
    return mTweener() ? mTweener()->tweenGroup : 0;
}

void UEDlgTweener::tweenGroup(int value) {
    if (mTweener())
        mTweener()->tweenGroup = value;
}

void UEDlgTweener::Play(bool forward) {
    if (mTweener())
        mTweener()->Play(forward);
}

// Calls the tween's own `PlayForward`; it doesn't go through `Play(true)` of this control.
void UEDlgTweener::PlayForward() {
    if (mTweener())
        mTweener()->PlayForward();
}

void UEDlgTweener::ResetToBeginning() {
    if (mTweener())
        mTweener()->ResetToBeginning();
}

void UEDlgTweener::RestToEnd() {
    if (mTweener())
        mTweener()->RestToEnd();
}

// This is the tween's own `onFinished`. A player has a separate one, so setting either leaves the
// other as it was.
void UEDlgTweener::SetOnFinishedCallback(const Delegate<void()>& callback) {
    if (mTweener())
        mTweener()->onFinished.Set(callback);
}

// Without a tween, `from`, `to` and `value` read 0, 1 and 1, as if a fade-in had already ended.
float UEDlgTweenAlpha::from() const {
    return mTweenAlpha() ? mTweenAlpha()->from : 0;
}

void UEDlgTweenAlpha::from(float value) {
    if (mTweenAlpha())
        mTweenAlpha()->from = value;
}

float UEDlgTweenAlpha::to() const {
    return mTweenAlpha() ? mTweenAlpha()->to : 1;
}

void UEDlgTweenAlpha::to(float value) {
    if (mTweenAlpha())
        mTweenAlpha()->to = value;
}

float UEDlgTweenAlpha::value() const {
    return mTweenAlpha() ? mTweenAlpha()->Value() : 1;
}

// Calls the tween's `Value` setter, while `from` and `to` are plain fields; the ends of the range
// aren't written here.
void UEDlgTweenAlpha::value(float newValue) {
    if (mTweenAlpha())
        mTweenAlpha()->Value(newValue);
}

// The integer tweens fall back to the same 0, 1 and 1 as the alpha, so a width of 1 may only mean
// that there is no tween.
int UEDlgTweenWidth::from() const {
    return mTweenWidth() ? mTweenWidth()->from : 0;
}

void UEDlgTweenWidth::from(int value) {
    if (mTweenWidth())
        mTweenWidth()->from = value;
}

int UEDlgTweenWidth::to() const {
    return mTweenWidth() ? mTweenWidth()->to : 1;
}

void UEDlgTweenWidth::to(int value) {
    if (mTweenWidth())
        mTweenWidth()->to = value;
}

int UEDlgTweenWidth::value() const {
    return mTweenWidth() ? mTweenWidth()->Value() : 1;
}

void UEDlgTweenWidth::value(int newValue) {
    if (mTweenWidth())
        mTweenWidth()->Value(newValue);
}

// Follows the width control but asks for a `HeightTween`; neither control writes to the other's
// tween.
int UEDlgTweenHeight::from() const {
    return mTweenHeight() ? mTweenHeight()->from : 0;
}

void UEDlgTweenHeight::from(int value) {
    if (mTweenHeight())
        mTweenHeight()->from = value;
}

int UEDlgTweenHeight::to() const {
    return mTweenHeight() ? mTweenHeight()->to : 1;
}

void UEDlgTweenHeight::to(int value) {
    if (mTweenHeight())
        mTweenHeight()->to = value;
}

int UEDlgTweenHeight::value() const {
    return mTweenHeight() ? mTweenHeight()->Value() : 1;
}

void UEDlgTweenHeight::value(int newValue) {
    if (mTweenHeight())
        mTweenHeight()->Value(newValue);
}

float UEDlgTweenFillAmount::from() const {
    return mTweenFillAmount() ? mTweenFillAmount()->from : 0;
}

void UEDlgTweenFillAmount::from(float value) {
    if (mTweenFillAmount())
        mTweenFillAmount()->from = value;
}

float UEDlgTweenFillAmount::to() const {
    return mTweenFillAmount() ? mTweenFillAmount()->to : 1;
}

void UEDlgTweenFillAmount::to(float value) {
    if (mTweenFillAmount())
        mTweenFillAmount()->to = value;
}

// Falls back to zero, not to the unit scale, so a control without a tween reads as growing from
// nothing to full size.
Vector3 UEDlgTweenScale::from() const {
    return mTweenScale() ? mTweenScale()->from : Vector3::Zero();
}

void UEDlgTweenScale::from(const Vector3& value) {
    if (mTweenScale())
        mTweenScale()->from = value;
}

Vector3 UEDlgTweenScale::to() const {
    return mTweenScale() ? mTweenScale()->to : Vector3::One();
}

void UEDlgTweenScale::to(const Vector3& value) {
    if (mTweenScale())
        mTweenScale()->to = value;
}

Vector3 UEDlgTweenScale::value() const {
    return mTweenScale() ? mTweenScale()->Value() : Vector3::One();
}

void UEDlgTweenScale::value(const Vector3& newValue) {
    if (mTweenScale())
        mTweenScale()->Value(newValue);
}

// Without a tween the ends read (0, 0, 0) and (1, 1, 1), and `value` agrees with the far end.
Vector3 UEDlgTweenPosition::from() const {
    return mTweenPosition() ? mTweenPosition()->from : Vector3::Zero();
}

void UEDlgTweenPosition::from(const Vector3& value) {
    if (mTweenPosition())
        mTweenPosition()->from = value;
}

Vector3 UEDlgTweenPosition::to() const {
    return mTweenPosition() ? mTweenPosition()->to : Vector3::One();
}

void UEDlgTweenPosition::to(const Vector3& value) {
    if (mTweenPosition())
        mTweenPosition()->to = value;
}

Vector3 UEDlgTweenPosition::value() const {
    return mTweenPosition() ? mTweenPosition()->Value() : Vector3::One();
}

void UEDlgTweenPosition::value(const Vector3& newValue) {
    if (mTweenPosition())
        mTweenPosition()->Value(newValue);
}

bool UEDlgTweenPosition::worldSpace() const {
    return mTweenPosition() ? mTweenPosition()->worldSpace : false;
}

// Only the flag is stored. Positions already set in `from` and `to` aren't converted here, so set
// them again if they were meant for the other space.
void UEDlgTweenPosition::worldSpace(bool value) {
    if (mTweenPosition())
        mTweenPosition()->worldSpace = value;
}

// Builds the vector and leaves the null check to the `from` setter.
void UEDlgTweenPosition::SetFromFloat3(float x, float y, float z) {
    from({x, y, z});
}

void UEDlgTweenPosition::GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenPosition() ? from() : Vector3::Zero(), x, y, z);
}

void UEDlgTweenPosition::SetToFloat3(float x, float y, float z) {
    to({x, y, z});
}

// The test decides the result here: without a tween `to()` answers (1, 1, 1), yet the outputs are
// given 0, 0, 0. With a tween whose `to` is (3, 4, 5), x, y and z receive 3, 4 and 5.
void UEDlgTweenPosition::GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenPosition() ? to() : Vector3::Zero(), x, y, z);
}

// Duration and target go over in one call to the tween's own method, where the `duration` and `to`
// setters each write a single field.
void UEDlgTweenPosition::SetDurationAndTargetPosInPlaying(float duration, const Vector3& pos) {
    if (mTweenPosition())
        mTweenPosition()->SetDurationAndTargetPosInPlaying(duration, pos);
}

Vector3 UEDlgTweenRotation::from() const {
    return mTweenRotation() ? mTweenRotation()->from : Vector3::Zero();
}

void UEDlgTweenRotation::from(const Vector3& value) {
    if (mTweenRotation())
        mTweenRotation()->from = value;
}

// Without a tween this is (1, 1, 1), which as Euler angles is one degree on each axis and not the
// zero rotation.
Vector3 UEDlgTweenRotation::to() const {
    return mTweenRotation() ? mTweenRotation()->to : Vector3::One();
}

void UEDlgTweenRotation::to(const Vector3& value) {
    if (mTweenRotation())
        mTweenRotation()->to = value;
}

void UEDlgTweenRotation::SetFromFloat3(float x, float y, float z) {
    from({x, y, z});
}

void UEDlgTweenRotation::GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenRotation() ? from() : Vector3::Zero(), x, y, z);
}

void UEDlgTweenRotation::SetToFloat3(float x, float y, float z) {
    to({x, y, z});
}

// As with the position, a missing tween gives 0, 0, 0 here, although `to()` answers (1, 1, 1).
void UEDlgTweenRotation::GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenRotation() ? to() : Vector3::Zero(), x, y, z);
}

// Null can mean that no start is set or that there is no tween.
Handle<Transform> UEDlgTweenTransform::from() const {
    return mTweenTransform() ? mTweenTransform()->from : nullptr;
}

void UEDlgTweenTransform::from(const Handle<Transform>& value) {
    if (mTweenTransform())
        mTweenTransform()->from = value;
}

Handle<Transform> UEDlgTweenTransform::to() const {
    return mTweenTransform() ? mTweenTransform()->to : nullptr;
}

void UEDlgTweenTransform::to(const Handle<Transform>& value) {
    if (mTweenTransform())
        mTweenTransform()->to = value;
}

// A null control is ignored and the earlier start stays. To clear the start, give a null handle to
// `from`, which stores it.
void UEDlgTweenTransform::SetFrom(const Ref<UEDlgObjectBase>& control) {
    if (control)
        from(control->GetTransform(false));
}

// Only the control itself is tested: if its transform is null, that null still replaces the
// earlier end.
void UEDlgTweenTransform::SetTo(const Ref<UEDlgObjectBase>& control) {
    if (control)
        to(control->GetTransform(false));
}

Vector3 UEDlgTweenBezier::from() const {
    return mTweenBezier() ? mTweenBezier()->from : Vector3::Zero();
}

void UEDlgTweenBezier::from(const Vector3& value) {
    if (mTweenBezier())
        mTweenBezier()->from = value;
}

Vector3 UEDlgTweenBezier::to() const {
    return mTweenBezier() ? mTweenBezier()->to : Vector3::One();
}

void UEDlgTweenBezier::to(const Vector3& value) {
    if (mTweenBezier())
        mTweenBezier()->to = value;
}

// This tween's accessor is the method `value()`, where the position tween has `Value()`; neither
// is a field.
Vector3 UEDlgTweenBezier::value() const {
    return mTweenBezier() ? mTweenBezier()->value() : Vector3::One();
}

void UEDlgTweenBezier::value(const Vector3& newValue) {
    if (mTweenBezier())
        mTweenBezier()->value(newValue);
}

bool UEDlgTweenBezier::worldSpace() const {
    return mTweenBezier() ? mTweenBezier()->worldSpace : false;
}

void UEDlgTweenBezier::worldSpace(bool value) {
    if (mTweenBezier())
        mTweenBezier()->worldSpace = value;
}

bool UEDlgTweenBezier::usePoint2() const {
    return mTweenBezier() ? mTweenBezier()->usePoint2 : false;
}

void UEDlgTweenBezier::usePoint2(bool value) {
    if (mTweenBezier())
        mTweenBezier()->usePoint2 = value;
}

// Both control points read zero without a tween, unlike `to`, which reads (1, 1, 1).
Vector3 UEDlgTweenBezier::point1() const {
    return mTweenBezier() ? mTweenBezier()->point1 : Vector3::Zero();
}

void UEDlgTweenBezier::point1(const Vector3& value) {
    if (mTweenBezier())
        mTweenBezier()->point1 = value;
}

Vector3 UEDlgTweenBezier::point2() const {
    return mTweenBezier() ? mTweenBezier()->point2 : Vector3::Zero();
}

// Stores the point but leaves `usePoint2` alone, so the flag has to be set separately.
void UEDlgTweenBezier::point2(const Vector3& value) {
    if (mTweenBezier())
        mTweenBezier()->point2 = value;
}

void UEDlgTweenBezier::SetFromFloat3(float x, float y, float z) {
    from({x, y, z});
}

void UEDlgTweenBezier::GetFromFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenBezier() ? from() : Vector3::Zero(), x, y, z);
}

void UEDlgTweenBezier::SetToFloat3(float x, float y, float z) {
    to({x, y, z});
}

// Gives zeros without a tween, so it differs there from `to()`; with one, the two agree.
void UEDlgTweenBezier::GetToFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mTweenBezier() ? to() : Vector3::Zero(), x, y, z);
}

// Passes both values on together, as the position control does, and leaves it to the tween to
// apply them.
void UEDlgTweenBezier::SetDurationAndTargetPosInPlaying(float duration, const Vector3& pos) {
    if (mTweenBezier())
        mTweenBezier()->SetDurationAndTargetPosInPlaying(duration, pos);
}

float UEDlgTweenUISlider::from() const {
    return mTweenUISlider() ? mTweenUISlider()->from : 0;
}

void UEDlgTweenUISlider::from(float value) {
    if (mTweenUISlider())
        mTweenUISlider()->from = value;
}

float UEDlgTweenUISlider::to() const {
    return mTweenUISlider() ? mTweenUISlider()->to : 1;
}

void UEDlgTweenUISlider::to(float value) {
    if (mTweenUISlider())
        mTweenUISlider()->to = value;
}

// Falls back to 0, the same as `from`, where the alpha control's `value` falls back to 1.
float UEDlgTweenUISlider::value() const {
    return mTweenUISlider() ? mTweenUISlider()->value() : 0;
}

void UEDlgTweenUISlider::value(float newValue) {
    if (mTweenUISlider())
        mTweenUISlider()->value(newValue);
}

// No value is passed along: the tween takes its own at the time of the call, so it matters when
// this is called.
void UEDlgTweenUISlider::SetStartToCurrentValue() {
    if (mTweenUISlider())
        mTweenUISlider()->SetStartToCurrentValue();
}

void UEDlgTweenUISlider::SetEndToCurrentValue() {
    if (mTweenUISlider())
        mTweenUISlider()->SetEndToCurrentValue();
}

bool UEDlgPlayTween::resetOnPlay() const {
    return mPlayTween() ? mPlayTween()->resetOnPlay : false;
}

void UEDlgPlayTween::resetOnPlay(bool value) {
    if (mPlayTween())
        mPlayTween()->resetOnPlay = value;
}

// The player's third argument is fixed at false, so scripts can't choose it. The force flag counts
// for this call and isn't written to `resetOnPlay`.
void UEDlgPlayTween::Play(bool forward, bool forceResetToBegining) {
    if (mPlayTween())
        mPlayTween()->Play(forward, forceResetToBegining, false);
}

void UEDlgPlayTween::Reset(bool isBegin, bool isForceReset) {
    if (mPlayTween())
        mPlayTween()->Reset(isBegin, isForceReset);
}

// Calls only the player's `Stop`; going back to either end takes a separate `Reset`.
void UEDlgPlayTween::Stop() {
    if (mPlayTween())
        mPlayTween()->Stop();
}

// Sets the player's `onFinished`, not those of the tweens in its group.
void UEDlgPlayTween::SetOnFinishedCallback(const Delegate<void()>& callback) {
    if (mPlayTween())
        mPlayTween()->onFinished.Set(callback);
}

} // namespace UEDialog
