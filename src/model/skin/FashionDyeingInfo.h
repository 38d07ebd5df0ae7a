#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "model/ModelTypes.h"

namespace RUDavado {

/// A request to tint one skin piece.
class UE_SCRIPT FashionDyeingInfo : public Object {
public:
    /// From 2 on, `Color2` is used too.
    int Count = 0;
    Color Color1;
    Color Color2;
    SkinModelType SkinType = SkinModelType::Body;
};

} // namespace RUDavado
