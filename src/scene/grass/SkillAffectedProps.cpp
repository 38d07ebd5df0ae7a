/*
 * Lets props answer skill hits: the sender passes a hit to its listener, grass offers its mesh and
 * shared material, and animated props play a clip. Ask IsSetOffBy before calling an animated
 * prop's OnEvent, which checks nothing itself.
 */
#include "scene/grass/SkillAffectedProps.h"

#include "core/UEMathUtil.h"
#include "host/animation/ClipPlayer.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"

namespace RUDavado {

void UEScnSkillAffectedObjEventSender::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    eventSender(param);
}

void UEScnSkillAffectedObjBase::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {}

Ref<Material> UEScnSkillAffectedObjBase::GetMaterial() const {
    return nullptr;
}

void UEScnSkillAffectedGrass::Awake() {
    if (const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>())
        _ownMesh = renderer->mesh;
}

void UEScnSkillAffectedGrass::Start() {
    if (const Handle<Renderer> renderer = GetComponent<Renderer>())
        _sharedMaterial = renderer->SharedMaterial();
    // The material is shared, so this resets the value for all renderers that use it.
    if (_sharedMaterial)
        _sharedMaterial->SetFloat(kPowerProperty, 0);
}

Ref<Material> UEScnSkillAffectedGrass::GetMaterial() const {
    return _sharedMaterial;
}

void UEScnSkillAffectedPlayAniObj::Start() {
    // A saved 15 becomes 10, so a hit of full power can still set the prop off.
    _activePower = Math::Clamp(_activePower, 0, UEScnSkillAffectedObjParam::kMaxPower);
    _ani = GetComponentInChildren<ClipPlayer>();
    if (_ani)
        _ani->playAutomatically = false;
}

bool UEScnSkillAffectedPlayAniObj::IsSetOffBy(const UEScnSkillAffectedObjParam& hit) const {
    // A hit with radius 9 reaches props up to 3 away, as 3 * 3 = 9.
    return !_isPlayed && hit.power >= _activePower &&
           UEMathUtil::SqrMagnitudeH(OwnTransform().Position() - hit.centerPos) <= hit.effectRadius;
}

void UEScnSkillAffectedPlayAniObj::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    _isPlayed = true;
    if (_ani)
        _ani->Play();
}

} // namespace RUDavado
