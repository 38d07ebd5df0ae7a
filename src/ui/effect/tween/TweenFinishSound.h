#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/Tween.h"

namespace UEDialog {

/// Plays a sound of the interface at each end of a play. Main thread only.
class UE_SCRIPT TweenFinishSound : public Tween {
public:
    UE_SAVED std::string soundName = "dlg_show_default";

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace UEDialog
