/*
 * Looks up a renderer's bones by name from the front of a plain list, so an entry added under a
 * name already there stays hidden behind the first.
 */
#include "model/skin/UEModelSkinConfig.h"

namespace RUDavado {

const UESkinBone* UEModelSkinConfig::GetBoneInfo(const std::string& rendername) const {
    for (const UESkinBone& entry : BoneNameList) {
        if (entry.RenderName == rendername)
            return &entry;
    }
    return nullptr;
}

void UEModelSkinConfig::CreateSkinBones(const std::string& rendername, const List<std::string>& list) {
    BoneNameList.Add({rendername, list});
}

void UEModelSkinConfig::Clear() {
    BoneNameList.Clear();
}

} // namespace RUDavado
