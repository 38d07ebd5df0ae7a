#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"

namespace Host {
class PropertyBlock;
}

namespace RUDavado {

class UEBinaryFile;

/// One shader property with a value, as the property animation and the region events hold them. Main thread only.
/// Without a block, or for a `type` that is none of the three, the block operations do nothing.
class UE_SCRIPT UEMaterialProperty : public Object {
public:
    static constexpr int kFloat = 0;
    static constexpr int kColor = 1;
    static constexpr int kVector = 2;

    UEMaterialProperty() = default;
    UEMaterialProperty(const std::string& str, int type, const Color& col);
    UEMaterialProperty(const std::string& str, int type, float x, float y = 0, float z = 0, float w = 0);

    /// Writing the name alone leaves the id of the old name.
    std::string propertyString;
    int propertyID = 0;
    int type = kFloat;
    /// A float is `x`.
    Vector4 value;

    /// The id is looked up again from the name.
    Ref<UEMaterialProperty> Clone() const;

    void ApplyToPropertyBlock(const Ref<PropertyBlock>& mpb) const;
    void LoadFromPropertyBlock(const Ref<PropertyBlock>& mpb);
    /// Writes the blend from this value, at `t` 0, to that of `preProperty` (or zero), at 1.
    void ApplyToPropertyBlockTrans(const Ref<PropertyBlock>& mpb, const Ref<UEMaterialProperty>& preProperty,
                                   float t) const;

    bool Load(const Ref<UEBinaryFile>& fs, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& fs);

private:
    void Write(const Ref<PropertyBlock>& block, const Vector4& written) const;
};

} // namespace RUDavado
