#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Component.h"
#include "host/render/RenderHooks.h"

namespace Morrow {

enum class TypeOfTransition { Cut = 0, Dissolve = 1, WipeLeft = 2, WipeRight = 3, WipeUp = 4, WipeDown = 5 };

/// Lays what other cameras see over the picture of the camera beside it, less and less of it as `progress` rises.
class KSCameraTransition : public Component, public ImageFilter {
public:
    /// From 0 to 1.
    float progress = 0;

    /// Null when `to` is missing. Destroy it to end the transition.
    static Handle<KSCameraTransition> Begin(TypeOfTransition type, const List<Handle<Camera>>& from,
                                            const Handle<Camera>& to);
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

private:
    TypeOfTransition mType = TypeOfTransition::Dissolve;
    List<Handle<Camera>> mSources;
    Ref<Material> mMaterial;
};

} // namespace Morrow
