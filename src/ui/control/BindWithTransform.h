#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Keeps its object at the world position of another. The UI root ticks it. Main thread only.
class UE_SCRIPT BindWithTransform : public Behaviour {
public:
    UE_SAVED Handle<Transform> target;

    /// Also moves it at once.
    void Bind(const Handle<Transform>& trans);
    void _Update();
    static void UpdateBindWithTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Empty until it is first enabled.
    Handle<Transform> mTrans;
};

} // namespace UEDialog
