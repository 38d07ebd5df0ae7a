#pragma once

#include "core/Prelude.h"
#include "host/object/Object.h"

namespace RUDavado {

/// Lowers the frame rate and the brightness while a logged-in player leaves the screen alone. It acts only when the
/// channel's SDK is in use. The main frame owns it. Main thread only.
class UEAutoSavePower : public Object {
public:
    /// Seconds without a touch.
    static inline int msEnterSavePowerModeTime = 180;

    void Tick(uint32_t deltaMilliseconds);
    bool IsSavePowerMode() const { return mIsSavePower; }
    void Reset();
    void SetSavePowerMode();
    void RecoverToNormal();

private:
    bool mIsSavePower = false;
    /// The main frame's, as last seen.
    double mLastTouchTime = 0;
};

} // namespace RUDavado
