#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// One texture that a texture configuration loads into materials.
class MaterialTextureArray : public Object {
public:
    /// A part of the names of those materials.
    UE_SAVED std::string MaterialName;
    /// The shader's property.
    UE_SAVED std::string TextureName;
    /// The texture's asset path.
    UE_SAVED std::string TexturePathName;
    /// It has been applied.
    bool Loaded = false;

    /// Compares the whole name.
    bool IsMaterial(const std::string& name) const { return MaterialName == name; }
};

} // namespace RUDavado
