#pragma once

#include "attack/chain/ChainParams.h"
#include "host/math/Color.h"
#include "host/object/Behaviour.h"

namespace Host {
class LineRenderer;
}

namespace RUDavado {

/// Base of the behaviours that draw with the line renderer of their own object. Main thread only.
class LineBehaviour : public Behaviour {
public:
    static constexpr int MAX_POINT = 256;

protected:
    /// Takes the renderer or adds one, and makes it a line without shadows.
    void TakeLine(const Color& start, const Color& end);
    void SetWidths(float start, float end);

    Handle<LineRenderer> mLineRender;
};

} // namespace RUDavado
