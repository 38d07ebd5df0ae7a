#pragma once

#include "core/Prelude.h"
#include "host/gesture/Gesture.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Scales a target with a pinch over the interface; fingers that move together enlarge it. The limits are ratios of
/// the scale that it had at first. Main thread only.
class UE_SCRIPT UITouchPinchZoom : public Behaviour {
public:
    /// Without one, its own transform.
    UE_SAVED Handle<Transform> target;
    UE_SAVED float speed = 1;
    /// While pinching.
    UE_SAVED float minScale = 0.3f;
    UE_SAVED float maxScale = 2.5f;
    /// Once the pinch has ended.
    UE_SAVED float minScaleFinal = 0.5f;
    UE_SAVED float maxScaleFinal = 2;
    UE_SAVED bool enable = true;

    UE_PROPERTY Vector3 curScale() const;
    UE_PROPERTY void curScale(const Vector3& scale);

    void OnPinch(float pinchAmount, bool isEnd);
    void SetScale(float scale, bool isEnd);
    void SetScaleRatio(float scaleRatio);
    /// Brings the ratio into the final range.
    void StopPinch();
    void Zoom(const Gesture& gesture, bool isZoomIn, bool isEnd);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPinchIn(const Gesture& gesture);
    void OnPinchOut(const Gesture& gesture);
    void OnPinchEnd(const Gesture& gesture);
    void OnTouchUp(const Gesture& gesture);
    Handle<Transform> Scaled() const { return target ? target : GetTransform(); }
    void CaptureOriScale();

    float mCurScale = 1;
    std::optional<Vector3> mOriScale;
};

} // namespace UEDialog
