#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// How debug lines are drawn. The terrain shares it with its lines. Main thread only.
class UETerrainDebugParam : public Object {
public:
    static constexpr float kDefaultWidth = 0.02f;

    float Width = kDefaultWidth;
    Host::Color Color = Host::Color::Green();
    /// Half the edge of the square of ground that is drawn.
    float Size = 0;
    /// Empty for the default.
    std::string ShaderName;
    /// Where the lines were last drawn.
    Vector3 _DebugOldPos;
};

} // namespace RUDavado
