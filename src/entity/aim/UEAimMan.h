#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UEAim;
struct UEAimParam;

/// Makes, animates and reuses the aim indicators, which outlive levels. The engine root owns it. Main thread only.
class UEAimMan : public Object {
public:
    UEAimMan();

    /// The parent of all indicators.
    Handle<SceneObject> AimMan;

    /// A stopped indicator keeps its template, even when the request names another.
    Ref<UEAim> GetAim(const UEAimParam& param);
    /// The first stopped indicator, or null.
    Ref<UEAim> GetAimInactive() const;
    /// Null for an index out of range.
    Ref<UEAim> GetAimByIndex(int index) const;

    void Update(float milliseconds);
    void OnLeaveScene();
    void Destroy();

private:
    List<Ref<UEAim>> mAimLst;
};

} // namespace RUDavado
