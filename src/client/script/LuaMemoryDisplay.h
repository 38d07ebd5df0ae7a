#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Shows how much memory the scripts use and how fast it grows, on a button that collects it. On the root object.
class LuaMemoryDisplay : public Behaviour {
protected:
    void Update() override;
    void OnGUI() override;

private:
    /// Kilobytes, at the last sample.
    float mLastMemory = 0;
    float mAddPerSecond = 0;
    /// Seconds since the last sample.
    float mCurAddTime = 0;
};

} // namespace RUDavado
