/*
 * Applies absolute or relative changes to a transform's position, local position or local scale.
 * Each setter hands `Trace` the matching getter before it writes, so the log shows the value from
 * before the change. The relative setters then read that value again and combine it with the
 * argument.
 */
#include "core/TransformExtensions.h"

#include "core/UELogMan.h"
#include "host/object/Transform.h"
#include "host/text/Format.h"

namespace RUDavado {
namespace {

// The type of `current` picks the const getter out of the overloads that share a setter's name.
// The getter runs only when logging is on, and the line goes out at error level. The setters
// dereference their handle to pass `trans`, so it must not be null even with logging off.
template <class Argument>
void Trace(const Transform& trans, Vector3 (Transform::*current)() const, const char* operation,
           const Argument& argument) {
    if (TransformExtensions::IS_SHOW_LOG)
        UELogMan::LogError(Text::Format("{0} : {1}{2}{3}", {trans.Name(), (trans.*current)(), operation, argument}));
}

} // namespace

void TransformExtensions::SetPosition(const Handle<Transform>& trans, const Vector3& position) {
    Trace(*trans, &Transform::Position, " position = ", position);
    trans->Position(position);
}

void TransformExtensions::AddPosition(const Handle<Transform>& trans, const Vector3& position) {
    // From (1, 0, 0), adding (0, 2, 0) logs the old (1, 0, 0) beside the argument and leaves (1,
    // 2, 0).
    Trace(*trans, &Transform::Position, " position += ", position);
    trans->Position(trans->Position() + position);
}

void TransformExtensions::SubPosition(const Handle<Transform>& trans, const Vector3& position) {
    Trace(*trans, &Transform::Position, " position -= ", position);
    trans->Position(trans->Position() - position);
}

void TransformExtensions::SetLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition) {
    Trace(*trans, &Transform::LocalPosition, " localPosition = ", localPosition);
    trans->LocalPosition(localPosition);
}

void TransformExtensions::AddLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition) {
    Trace(*trans, &Transform::LocalPosition, " localPosition += ", localPosition);
    trans->LocalPosition(trans->LocalPosition() + localPosition);
}

void TransformExtensions::SubLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition) {
    Trace(*trans, &Transform::LocalPosition, " localPosition -= ", localPosition);
    trans->LocalPosition(trans->LocalPosition() - localPosition);
}

void TransformExtensions::SetLocalScale(const Handle<Transform>& trans, const Vector3& localScale) {
    Trace(*trans, &Transform::LocalScale, " localScale = ", localScale);
    trans->LocalScale(localScale);
}

void TransformExtensions::AddLocalScale(const Handle<Transform>& trans, const Vector3& localScale) {
    Trace(*trans, &Transform::LocalScale, " localScale += ", localScale);
    trans->LocalScale(trans->LocalScale() + localScale);
}

void TransformExtensions::SubLocalScale(const Handle<Transform>& trans, const Vector3& localScale) {
    Trace(*trans, &Transform::LocalScale, " localScale -= ", localScale);
    trans->LocalScale(trans->LocalScale() - localScale);
}

void TransformExtensions::MulLocalScale(const Handle<Transform>& trans, float number) {
    Trace(*trans, &Transform::LocalScale, " localScale *= ", number);
    // One factor serves all three axes: (1, 2, 3) times 2 gives (2, 4, 6).
    trans->LocalScale(trans->LocalScale() * number);
}

// The answer is true for any handle, null included.
bool TransformExtensions::CheckLogTransform(const Handle<Transform>& trans) {
    return true;
}

} // namespace RUDavado
