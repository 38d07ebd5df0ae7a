#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace Host {
class SceneObject;
}

namespace RUDavado {

class UEBezierSeg;
class UEScnDataBezierEffect;

/// A place on a path where a copy may stand.
struct UEScnBezierEffectPoint {
    Vector3 pos;
    /// The position that the copy looks at, not a direction.
    Vector3 dir;
};

/// Puts a few copies of one effect along one path. The effect manager owns and reuses it. Main thread only.
class UEScnBezierEffectPlayer : public Object {
public:
    static constexpr int OBJECT_LIMIT = 5;

    explicit UEScnBezierEffectPlayer(const Ref<UEScnDataBezierEffect>& effectData) : mEffectData(effectData) {}

    void ResetEffectData(const Ref<UEScnDataBezierEffect>& effectdata);
    /// The copies appear on the first points of the path when the template arrives.
    void LoadEffect();
    /// The path's start, and then a point every `interval` metres.
    static List<UEScnBezierEffectPoint> CalculateEffectData(const List<Ref<UEBezierSeg>>& segs, float interval);
    void Show(bool isShow);
    /// Moves the copies to the points nearest to `hostPos`.
    void Tick(const Vector3& hostPos);
    /// Destroys the copies, or withdraws the request for their template.
    void UnLoad();
    /// Also forgets the record.
    void Reset();

private:
    void OnLoadEffectPrefab(const std::string& name, const Ref<Object>& obj);
    void PlaceCopies();

    List<Handle<SceneObject>> mEffectObjectList;
    List<UEScnBezierEffectPoint> mEffectDataList;
    Ref<UEScnDataBezierEffect> mEffectData;
};

} // namespace RUDavado
