#pragma once

#include "scene/objects/UEScnObject.h"

namespace Host {
class Transform;
}

namespace RUDavado {

class UEMaterial;
class UEScnSkillAffectedObjParam;
class UEScnSkillAffectedPlayAniObj;
struct MaterialParam;

/// A building that scripts show, dissolve, fade and animate by its name, through the scene, which owns it.
/// Main thread only.
class UEScnDynBuilding : public UEScnObject {
public:
    UEScnDynBuilding() : UEScnObject(ScnObjType::SOT_DYNBUILDING) {}

    /// Takes the object's instance id and name.
    void Load(const Handle<SceneObject>& object) override;
    void UnLoad() override;
    void Update(float deltime) override;

    /// Shows the building first. False without an object.
    bool DissolveDynBuild(const MaterialParam& param);
    void StopDissolve();
    bool FadeDynBuild(const MaterialParam& param);
    void StopFade();
    bool ChangeMatPropDynBuild(const MaterialParam& param);

    /// Shows the building, and plays a state of its animator or else a clip of its clip player.
    bool PlayAnimation(const std::string& name);
    /// The child "LOOK", at any depth.
    Handle<Transform> GetLookAtTrans() const;
    /// Has no effect: the renderer needs no preparation to draw objects that stand still.
    void OnDissolveOverCallBack(const MaterialParam& param);
    void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param);

private:
    void BeginOnObject(Ref<UEMaterial> effect, MaterialParam request) const;

    // Each is made at its first use.
    Ref<UEMaterial> mDissolve;
    Ref<UEMaterial> mFade;
    Ref<UEMaterial> mChangeProp;
    Handle<UEScnSkillAffectedPlayAniObj> skillAni;
};

} // namespace RUDavado
