/*
 * Ties a grass object to the skill-hit behaviour that Load finds on it, and narrows that by cast,
 * so that an animated prop answers hits itself while a tuft only hands out its mesh and pose for
 * merging.
 */
#include "scene/grass/UEScnGrass.h"

#include "core/UEMathUtil.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"

namespace RUDavado {

void UEScnGrass::Load(const Handle<SceneObject>& object) {
    UEScnObject::Load(object);
    if (object)
        _GrassAnim = object->GetComponent<UEScnSkillAffectedObjBase>();
}

void UEScnGrass::UnLoad() {
    UEScnObject::UnLoad();
    _GrassAnim = nullptr;
}

Ref<Material> UEScnGrass::GetGrassMaterial() const {
    return _GrassAnim ? _GrassAnim->GetMaterial() : nullptr;
}

// Compares squares, which saves the root; a point exactly `radius` away is in range, and without
// an object the answer is false.
bool UEScnGrass::IsInRange(const Vector3& point, float radius) const {
    return _ScnObj && UEMathUtil::SqrMagnitudeH(_ScnObj->OwnTransform().Position() - point) <= radius * radius;
}

void UEScnGrass::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    const Handle<UEScnSkillAffectedPlayAniObj> prop = As<UEScnSkillAffectedPlayAniObj>(_GrassAnim);
    if (prop && prop->IsSetOffBy(*param))
        prop->OnEvent(param);
}

bool UEScnGrass::CombineGrassMesh(MeshPiece& piece) const {
    const Handle<UEScnSkillAffectedGrass> tuft = As<UEScnSkillAffectedGrass>(_GrassAnim);
    if (!tuft)
        return false;
    piece.mesh = tuft->GetMesh();
    piece.transform = tuft->OwnTransform().LocalToWorldMatrix();
    return true;
}

} // namespace RUDavado
