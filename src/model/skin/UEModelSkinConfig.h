#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// The bones of one renderer of a skin.
struct UE_RECORD UESkinBone {
    /// The name of the renderer's scene object.
    std::string RenderName;
    /// In the order of the mesh's bone indices.
    List<std::string> BoneList;
};

/// Lies on a skin's template, and names the skeleton bones that move each of its renderers.
class UEModelSkinConfig : public Behaviour {
public:
    UE_SAVED List<UESkinBone> BoneNameList;

    /// The first entry of exactly that name, or null.
    const UESkinBone* GetBoneInfo(const std::string& rendername) const;
    void CreateSkinBones(const std::string& rendername, const List<std::string>& list);
    void Clear();
};

} // namespace RUDavado
