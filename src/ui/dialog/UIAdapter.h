#pragma once

#include "core/Prelude.h"

namespace UEDialog {

/// Classifies the screen by its shape, once: later changes of its size do not count. Main thread only.
class UIAdapter {
public:
    static constexpr float PAD_PHONE_WH_RATIO = 1.6f;
    static constexpr float PAD_PHONE_WH_RATIO_DIFF_MIN = 0.01f;

    static void InitUIAdapter();
    static bool IsPhone();
    static bool IsScaleByHeight();
    /// When the host shuts down.
    static void Forget() { msIsInited = false; }

private:
    static inline float msWidthHeightRatio = 0;
    static inline bool msIsPhone = false;
    static inline bool msIsScaleByHeight = false;
    static inline bool msIsInited = false;
};

} // namespace UEDialog
