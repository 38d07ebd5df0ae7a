#pragma once

#include "ui/control/UEToolkitObject.h"
#include "ui/effect/UIEffectNode.h"
#include "ui/effect/view3d/UI3DController.h"

namespace UEDialog {

// The controls over what places effects and 3D objects in the interface.
// Without its component, a control answers a neutral value and ignores writes. Main thread only.

class UE_SCRIPT UEDlgEffectNode : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void ResetRenderQueue();

    UE_HIDDEN Handle<UIEffectNode> mEffectNode() const { return Wrapped<UIEffectNode>(); }
};

class UE_SCRIPT UEDlg3DController : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void SetScale(float scale);
    void ForceUpdate();
    void SetEnabled(bool isEnabled);

    UE_HIDDEN Handle<UI3DController> m3DController() const { return Wrapped<UI3DController>(); }
};

} // namespace UEDialog
