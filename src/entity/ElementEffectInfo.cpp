/*
 * Ties an element record to what it uses elsewhere: loaded textures, a playing effect and a
 * renderer's property block. WriteTo fetches the textures through Hold, which loads on a changed
 * path and gives the former asset back. Copy and Reset change only the look, so a former texture
 * stays held until its getter runs again or the record is destroyed.
 */
#include "entity/ElementEffectInfo.h"

#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/material/UEMaterialUtil.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {} // namespace

ElementEffectInfo::~ElementEffectInfo() {
    Release(mMainTexture);
    Release(mNBTexture);
}

Ref<Texture> ElementEffectInfo::Hold(HeldTexture& held, const std::string& path) {
    // A failed load leaves nothing held, so the next call tries again.
    if (held.texture && held.path == path)
        return held.texture;
    Release(held);
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    if (path.empty() || !resources)
        return nullptr;
    const Ref<Object> asset = resources->GetAsset(path, ASSET_STAY_TYPE::USE_LIFE);
    held.texture = As<Texture>(asset);
    // The path is noted only for a real texture, because Release gives back whatever the path
    // names. An asset of another kind is therefore returned here at once.
    if (held.texture)
        held.path = path;
    else if (asset)
        resources->ReleaseAsset(path, false);
    return held.texture;
}

void ElementEffectInfo::Release(HeldTexture& held) {
    // Emptying the path first makes a second Release do nothing, so one load is never given back
    // twice.
    const std::string path = std::exchange(held.path, {});
    held.texture.Reset();
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp(); resources && !path.empty())
        resources->ReleaseAsset(path, false);
}

void ElementEffectInfo::Copy(const ElementLook& info) {
    // Only the base part is assigned, which leaves the effect handle and the held textures alone.
    ElementLook::operator=(info);
}

void ElementEffectInfo::Reset() {
    // Fields not named here take their defaults. The playing effect is forgotten, not stopped, so
    // call RemoveEffect first if it should end.
    ElementLook::operator=({.Type = Type});
    TintColor1 = TintColor2 = ShaderRimColor = Color::Black();
    EffectID = 0;
}

bool ElementEffectInfo::IsElementType(UEMODEL_TYPE type, const std::string& hangname, bool ismeshemission) const {
    // A skeleton or entity record matches whatever the hanger name is; other types need the same
    // name.
    const bool hasNoHanger = Type == UEMODEL_TYPE::SKELETON || Type == UEMODEL_TYPE::ENTITY;
    return type == Type && (hasNoHanger || hangname == HangerName) && ismeshemission == IsMeshEmissionEffect;
}

bool ElementEffectInfo::CanAdd() const {
    return !EffectPathName.empty() && EffectID == 0;
}

void ElementEffectInfo::RemoveEffect(const Ref<UEEntity>& entity) {
    // The handle is zeroed as it is passed on, so a repeated call does nothing. Without an entity
    // it is kept for a later call.
    if (entity && EffectID != 0)
        entity->RemoveEffect(std::exchange(EffectID, 0));
}

void ElementEffectInfo::RemoveLastEffect(const Ref<UEEntity>& entity, const std::string& effectpathname) {
    // Call this before Copy, which overwrites the path compared here. An empty new path removes
    // the effect in every case.
    if (effectpathname.empty() || effectpathname != EffectPathName)
        RemoveEffect(entity);
}

Ref<Texture> ElementEffectInfo::GetMainTexture() const {
    return Hold(mMainTexture, TexturePathName);
}

Ref<Texture> ElementEffectInfo::GetNBTexture() const {
    return Hold(mNBTexture, TextureNBPathName);
}

void ElementEffectInfo::WriteTo(Renderer& renderer, Ref<PropertyBlock>& block) const {
    if (!block)
        block = New<PropertyBlock>();
    // The renderer's present values are read before the new ones are set, so that the write at the
    // end carries both.
    renderer.GetPropertyBlock(*block);

    block->SetFloat(UEMaterialUtil::Property_RimWidthID, ShaderRimWidth);
    block->SetInt(UEMaterialUtil::Property_LerpTypeID, ShaderLerpType);
    block->SetColor(UEMaterialUtil::Property_TintColor1ID, TintColor1);
    block->SetColor(UEMaterialUtil::Property_TintColor2ID, TintColor2);
    block->SetColor(UEMaterialUtil::Property_RimColorID, ShaderRimColor);
    block->SetFloat(UEMaterialUtil::Property_IlluminateID, ShaderIlluminate);
    block->SetFloat(UEMaterialUtil::Property_SpecIlluminateID, ShaderSpecIlluminate);
    block->SetFloat(UEMaterialUtil::Property_SpecIlluminateFactorID, ShaderSpecIlluminateFactor);
    if (const Ref<Texture> texture = GetMainTexture())
        block->SetTexture(UEMaterialUtil::Property_MainTexID, texture);
    if (const Ref<Texture> texture = GetNBTexture())
        block->SetTexture(UEMaterialUtil::Property_ChannelTexID, texture);

    renderer.SetPropertyBlock(block);
}

} // namespace RUDavado
