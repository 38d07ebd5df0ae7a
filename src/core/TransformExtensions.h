#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// The setters through which the engine layer moves and scales transforms, so that every change can be traced.
/// Main thread only.
class TransformExtensions {
public:
    /// Logs each change before it is made.
    static inline bool IS_SHOW_LOG = false;

    static void SetPosition(const Handle<Transform>& trans, const Vector3& position);
    static void AddPosition(const Handle<Transform>& trans, const Vector3& position);
    static void SubPosition(const Handle<Transform>& trans, const Vector3& position);
    static void SetLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition);
    static void AddLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition);
    static void SubLocalPosition(const Handle<Transform>& trans, const Vector3& localPosition);
    static void SetLocalScale(const Handle<Transform>& trans, const Vector3& localScale);
    static void AddLocalScale(const Handle<Transform>& trans, const Vector3& localScale);
    static void SubLocalScale(const Handle<Transform>& trans, const Vector3& localScale);
    static void MulLocalScale(const Handle<Transform>& trans, float number);

    static bool CheckLogTransform(const Handle<Transform>& trans);
};

} // namespace RUDavado
