#pragma once

#include "scene/grass/SkillAffectedProps.h"
#include "scene/objects/UEScnObject.h"

#include <typeinfo>

namespace Host {
struct MeshPiece;
}

namespace RUDavado {

/// One tuft or small prop that reacts to skill hits through its behaviour. Main thread only.
class UEScnGrass : public UEScnObject {
public:
    UEScnGrass() : UEScnObject(ScnObjType::SOT_GRASS) {}

    void Load(const Handle<SceneObject>& object) override;
    void UnLoad() override;

    /// Whether its behaviour is of exactly that class.
    template <class Kind>
    bool IsGrassType() const {
        const UEScnSkillAffectedObjBase* behaviour = _GrassAnim.Get();
        return behaviour && typeid(*behaviour) == typeid(Kind);
    }

    Ref<Material> GetGrassMaterial() const;
    /// As seen from above.
    bool IsInRange(const Vector3& point, float radius) const;
    /// Only animated props react here; tufts are bent together, by `UEScnGrassCombineMan`.
    void OnEvent(const Ref<UEScnSkillAffectedObjParam>& param);
    /// Fills `piece` with the tuft's mesh and pose. False when it is no bending tuft.
    bool CombineGrassMesh(MeshPiece& piece) const;

private:
    Handle<UEScnSkillAffectedObjBase> _GrassAnim;
};

using GrassList = List<Ref<UEScnGrass>>;

} // namespace RUDavado
