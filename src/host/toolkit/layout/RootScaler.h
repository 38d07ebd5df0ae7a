#pragma once

#include "host/math/Math.h"
#include "host/object/Basics.h"
#include "host/object/Component.h"

namespace Host {

/// Scales its object so that an orthographic camera of size 1 sees `ActiveHeight` units from bottom to top.
/// Main thread only.
class UE_SCRIPT RootScaler : public Component {
public:
    enum class Scaling {
        /// One unit is one pixel, as long as the screen's height is within the limits.
        PixelPerfect,
        /// The design size is fitted to the screen.
        Constrained
    };

    UE_SAVED Scaling scaling = Scaling::Constrained;
    UE_SAVED int manualWidth = 1280;
    UE_SAVED int manualHeight = 720;
    UE_SAVED int minimumHeight = 320;
    UE_SAVED int maximumHeight = 1536;
    /// With both, the whole design size shows; with neither, it covers the screen.
    UE_SAVED bool fitWidth = false;
    UE_SAVED bool fitHeight = true;

    UE_PROPERTY int ActiveHeight() const;
    /// The screen in this root's units.
    UE_PROPERTY Vector2 ActiveSize() const;
    /// Units per screen pixel.
    UE_PROPERTY float PixelSizeAdjustment() const;
    /// The same for a screen of that height and the present shape.
    float GetPixelSizeAdjustment(int screenHeight) const;
    void UpdateScale();

    /// The enabled root that was enabled first.
    UE_PROPERTY static Handle<RootScaler> First();
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int HeightFor(int screenHeight) const;
};

} // namespace Host
