#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
class Panel;
} // namespace Host

namespace UEDialog {

/// Cuts the renderers on and below its object at the edges of the panel above, if that clips softly. Their shaders
/// must honour the keyword, and "_ClipArea": the world's least x and y, then its greatest. Main thread only.
class UIEffectClipper : public Behaviour {
public:
    static constexpr char SHADER_KEYWORD_CLIP_AREA[] = "CLIP_AREA";

    void Init();
    /// It searches only once.
    bool FindClipPanel();
    void InitRenders();
    void ResetRenders();
    /// Stops clipping those on and below `instance` only.
    void ResetRenders(const SceneObject& instance);

protected:
    /// Late, when the tweens and the finger have moved the panel.
    void LateUpdate() override;

private:
    void SendClipArea();

    Handle<Panel> mClipPanel;
    List<Ref<Material>> mMaterials;
    bool mHasTryFindClipPanel = false;
};

} // namespace UEDialog
