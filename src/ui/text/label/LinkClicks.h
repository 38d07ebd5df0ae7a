#pragma once

#include "core/Prelude.h"
#include "host/object/Component.h"
#include "host/toolkit/event/PointerHandler.h"

namespace UEDialog {

/// Reports which link, among the labels on and below `Target`, a click on its object's collider hit.
class UE_SCRIPT UILinkLabelClick : public Component, public PointerHandler {
public:
    /// Hears the link's target, or nothing for a click beside every link.
    using LinkLabelClickDelegate = Delegate<void(const std::optional<std::string>&)>;

    /// Without one, its own object.
    UE_SAVED Handle<SceneObject> Target;

    void SetOnClickCallback(const LinkLabelClickDelegate& callback) { mCallback = callback; }
    void ReleaseCallback() { mCallback.Reset(); }

protected:
    void OnClick() override;
    void OnDestroy() override;

private:
    LinkLabelClickDelegate mCallback;
};

/// Opens the web link under a click on the label of its object.
class UE_SCRIPT UILabelOpenURLOnClick : public Component, public PointerHandler {
protected:
    void OnClick() override;
};

} // namespace UEDialog
