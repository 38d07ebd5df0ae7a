// An actor's element looks, and copying a whole look from another actor.

#include "entity/UEActorEntity.h"
#include "attack/effect/UEEffectParam.h"
#include "entity/ElementEffectInfo.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"

namespace RUDavado {

// Type, hanger name and the mesh emission flag together identify a record. Both setters below
// search here first, so that a piece does not get a second record of the same identity. Null when
// there is none.
Ref<ElementEffectInfo> UEActorEntity::FindElementInfo(UEMODEL_TYPE type, const std::string& hanger,
                                                      bool meshEmission) const {
    for (const Ref<ElementEffectInfo>& info : ElementInfoLst) {
        if (info->IsElementType(type, hanger, meshEmission))
            return info;
    }
    return nullptr;
}

// Call it only when CanAdd holds. The handle is overwritten here, and an effect still playing
// under the old one could no longer be removed through the record.
void UEActorEntity::SpawnElementEffect(ElementEffectInfo& info) {
    UEEffectParam request(info.EffectPathName);
    request.BindPoint = info.EffectBindPoint;
    request.AttachHangerName = request.SubRelativeAttacher = info.HangerName;
    request.IsInAttach = true;
    request.RelativeModelType = info.Type;
    info.EffectID = AddEffect(request);
}

void UEActorEntity::SetElementEffectInfo(int modeltype, int hangerid, bool ismeshemission,
                                         const std::string& effectbindpoint, const std::string& effectpathname,
                                         const std::string& texturepathname, const std::string& textureNbpathname,
                                         float rimwidth, int lerptype, const Color& rimcolor, float illuminate,
                                         float specilluminate, float specilluminatefactor, const Color& tintColor1,
                                         const Color& tintColor2) {
    const ElementLook look{
        .Type = static_cast<UEMODEL_TYPE>(modeltype),
        .HangerName = UEModelBoneDef::GetBoneNameByID(hangerid),
        .IsMeshEmissionEffect = ismeshemission,
        .Dirty = true,
        .EffectPathName = effectpathname,
        .EffectBindPoint = effectbindpoint,
        .TexturePathName = texturepathname,
        .TextureNBPathName = textureNbpathname,
        .TintColor1 = tintColor1,
        .TintColor2 = tintColor2,
        .ShaderRimWidth = rimwidth,
        .ShaderLerpType = lerptype,
        .ShaderRimColor = rimcolor,
        .ShaderIlluminate = illuminate,
        .ShaderSpecIlluminate = specilluminate,
        .ShaderSpecIlluminateFactor = specilluminatefactor,
    };

    Ref<ElementEffectInfo> info = FindElementInfo(look.Type, look.HangerName, ismeshemission);
    if (info) {
        // This has to come before Copy, while the record still holds its old effect path. If the
        // path is unchanged the effect plays on, its handle stays set, and CanAdd below prevents a
        // second one. If it changes from one effect to another, the handle drops to 0 and the new
        // effect is spawned.
        info->RemoveLastEffect(this, effectpathname);
    } else {
        info = New<ElementEffectInfo>();
        ElementInfoLst.Add(info);
    }
    info->Copy(look);
    if (info->CanAdd())
        SpawnElementEffect(*info);
    // Before the load the record just stays in the list with Dirty set.
    if (IsLoaded())
        ApplyElementInfo();
}

void UEActorEntity::SetElementInfo(const Ref<ElementEffectInfo>& srcinfo) {
    if (!srcinfo)
        return;
    // A new record is made so that the two actors do not share one. Copy leaves the handle at 0,
    // so this actor spawns an effect of its own instead of pointing at the source's.
    const auto info = New<ElementEffectInfo>();
    info->Copy(*srcinfo);
    // The source has reached its own renderer, but not ours.
    info->Dirty = true;

    // The former record goes together with its effect, even when the new one names the same
    // effect, which then starts afresh.
    if (const auto former = FindElementInfo(info->Type, info->HangerName, info->IsMeshEmissionEffect)) {
        former->RemoveEffect(this);
        ElementInfoLst.Remove(former);
    }
    ElementInfoLst.Add(info);
    if (info->CanAdd())
        SpawnElementEffect(*info);
    if (mModel || IsLoaded())
        ApplyElementInfo();
}

void UEActorEntity::ApplyElementInfo() {
    const Ref<UEEntityModel> model = mModel;
    if (!model) {
        UEEntity::ApplyElementInfo();
        return;
    }
    // The loop runs over a copy, so a change to ElementInfoLst during the work cannot disturb it.
    // Records are applied whether dirty or not, and Dirty is cleared only on success, so a record
    // whose renderer was not reached stays marked.
    for (const Ref<ElementEffectInfo>& info : List(ElementInfoLst)) {
        if (info->Type == UEMODEL_TYPE::ENTITY ? SetElementInfoToRender(*info) : model->ApplyElementInfo(*info))
            info->Dirty = false;
    }
}

void UEActorEntity::CopyEntityModelAndEffect(const Ref<UEActorEntity>& srcentity) {
    // Copying from itself would make the actor remove and respawn its own element effects.
    if (!srcentity || srcentity == this)
        return;
    if (mModel)
        mModel->CopyModel(srcentity->mModel);

    // The copies of the records spawn their own effects.
    const List<Ref<ElementEffectInfo>> records = srcentity->ElementInfoLst;
    // The handles tell CopyEffects which effects belong to records. Otherwise an effect with
    // handle 7 that a record owns could appear twice, once as a copied effect and once through
    // SetElementInfo. Records with nothing playing contribute a 0.
    List<uint32_t> elementEffects;
    for (const Ref<ElementEffectInfo>& info : records)
        elementEffects.Add(info->EffectID);
    CopyEffects(*srcentity, elementEffects);
    for (const Ref<ElementEffectInfo>& info : records)
        SetElementInfo(info);
}

} // namespace RUDavado
