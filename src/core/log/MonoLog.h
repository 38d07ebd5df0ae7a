#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// A debugging aid for templates: logs its object's life-cycle notifications and, when asked, its moves.
class MonoLog : public Behaviour {
public:
    UE_SAVED bool showPositionLog = false;
    UE_SAVED bool showChildParentChangeLog = false;

    void ShowDebug(const std::string& methodName);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBeforeParentChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void Update() override;
    void LateUpdate() override;

    // These do nothing themselves: they are places for script overrides.
    void FixedUpdate() override;
    void OnGUI() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void LogMovement(const std::string& tickName);

    Vector3 mLocalPos;
    Handle<Transform> target;
};

} // namespace RUDavado
