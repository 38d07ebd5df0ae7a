/*
 * Bends grass by swapping tufts for one merged mesh whose material carries the bending power. A
 * hit groups the shown tufts within its radius by material, builds a holder for each group and
 * hides the originals. Each update then raises or lowers the power of the holders, which are kept
 * under their hit. A holder that is done is destroyed, and its tufts are shown again.
 */
#include "scene/grass/UEScnGrassCombineMan.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

namespace RUDavado {

bool CombineGrassHolder::Create(const Ref<Material>& material) {
    CombineMesh = UEScnGrassCombineMan::CombineGrassMesh(CombineGrassList);
    if (!CombineMesh || !material)
        return false;

    CombineMaterial = material->Copy();
    // Nothing sets a pose on this object, because the merged vertices are already in world space.
    CombineGrassObj = UEGameObjectUtil::NewGameObject("CombineGrass");
    const Handle<MeshRenderer> renderer = CombineGrassObj->AddComponent<MeshRenderer>();
    renderer->mesh = CombineMesh;
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->SharedMaterial(CombineMaterial);

    StartTime = Time::GameSeconds();
    IsIncrease = true;
    return true;
}

void CombineGrassHolder::Destroy() {
    UEGameObjectUtil::Destroy(CombineMaterial);
    UEGameObjectUtil::Destroy(CombineMesh);
    UEGameObjectUtil::Destroy(CombineGrassObj);
}

void UEScnGrassCombineMan::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param, const GrassList& tufts) {
    OrderedMap<Ref<Material>, GrassList> byMaterial;
    for (const Ref<UEScnGrass>& tuft : tufts) {
        if (tuft->IsActive() && tuft->IsInRange(param->centerPos, param->effectRadius))
            byMaterial[tuft->GetGrassMaterial()].Add(tuft);
    }

    for (const auto& [material, group] : byMaterial) {
        CombineGrassHolder holder{.CombineGrassList = group};
        // On failure, as for tufts without a material, the originals have not been hidden yet and
        // stay as they are.
        if (!holder.Create(material))
            continue;
        mAffectedGrassDic[param].Add(std::move(holder));
        SetActiveGrassList(group, false);
    }
}

void UEScnGrassCombineMan::Update() {
    // Shown only after the walk: that wakes their behaviours, which may do anything.
    GrassList upright;
    for (const Ref<UEScnSkillAffectedObjParam>& hit : mAffectedGrassDic.Keys()) {
        List<CombineGrassHolder>& holders = mAffectedGrassDic.At(hit);
        // Goes backwards, so that taking out entry `i` does not shift those still to be visited.
        for (int i = holders.Count() - 1; i >= 0; --i) {
            if (!Step(holders[i], hit->power))
                continue;
            CombineGrassHolder finished = holders.TakeAt(i);
            finished.Destroy();
            upright.AddRange(std::move(finished.CombineGrassList));
        }
        // `holders` refers into the dictionary and must not be used after this removal.
        if (holders.empty())
            mAffectedGrassDic.Remove(hit);
    }
    SetActiveGrassList(upright, true);
}

// The power rises, capped at `fullPower`, until `_showTime` has passed, and then falls. For a hit
// of power 8 it reaches 8 after 0.8 s, holds until 1.5 s and is back at 0 about 1.6 s later. Only
// the value sent to the material is clamped.
bool UEScnGrassCombineMan::Step(CombineGrassHolder& holder, float fullPower) {
    if (holder.IsIncrease) {
        holder.CurPow = std::min(holder.CurPow + _increaseSpeed * Time::Delta(), fullPower);
        holder.IsIncrease = Time::GameSeconds() - holder.StartTime < _showTime;
    } else {
        holder.CurPow -= _decreaseSpeed * Time::Delta();
    }
    if (holder.CombineMaterial) {
        holder.CombineMaterial->SetFloat(UEScnSkillAffectedGrass::kPowerProperty,
                                         Math::Clamp(holder.CurPow, 0, UEScnSkillAffectedObjParam::kMaxPower));
    }
    return !holder.IsIncrease && holder.CurPow <= 0;
}

void UEScnGrassCombineMan::UnLoad() {
    for (auto& [hit, holders] : std::exchange(mAffectedGrassDic, {})) {
        for (CombineGrassHolder& holder : holders)
            holder.Destroy();
    }
}

void UEScnGrassCombineMan::SetActiveGrassList(const GrassList& tufts, bool active) {
    for (const Ref<UEScnGrass>& tuft : tufts)
        tuft->SetActive(active);
}

Ref<Mesh> UEScnGrassCombineMan::CombineGrassMesh(const GrassList& tufts) {
    List<MeshPiece> pieces(tufts.size());
    for (int i = 0; i < tufts.Count(); ++i) {
        if (!tufts[i])
            return nullptr;
        tufts[i]->CombineGrassMesh(pieces[i]);
    }
    const auto mesh = New<Mesh>();
    mesh->Combine(pieces);
    return mesh;
}

} // namespace RUDavado
