/*
 * Writes, reads and blends a single shader value in a property block, with `type` choosing between
 * the float and the vector call. The plain and the blended apply share one private writer, so both
 * treat types alike. The constructors and Load derive the id from the name, and Save stores the
 * name, type and value without it.
 */
#include "render/material/UEMaterialProperty.h"

#include "files/FieldTransfer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/ShaderNames.h"

namespace RUDavado {

UEMaterialProperty::UEMaterialProperty(const std::string& str, int type, const Color& col)
    : UEMaterialProperty(str, type, col.r, col.g, col.b, col.a) {}

UEMaterialProperty::UEMaterialProperty(const std::string& str, int type, float x, float y, float z, float w)
    : propertyString(str), propertyID(ShaderNames::IdOf(str)), type(type), value(x, y, z, w) {}

Ref<UEMaterialProperty> UEMaterialProperty::Clone() const {
    // The four components travel as a colour whatever the type is.
    return New<UEMaterialProperty>(propertyString, type, Color(value));
}

void UEMaterialProperty::ApplyToPropertyBlock(const Ref<PropertyBlock>& mpb) const {
    Write(mpb, value);
}

void UEMaterialProperty::LoadFromPropertyBlock(const Ref<PropertyBlock>& mpb) {
    if (mpb && type == kFloat)
        value.x = mpb->GetFloat(propertyID);
    else if (mpb && (type == kColor || type == kVector))
        value = mpb->GetVector(propertyID);
}

void UEMaterialProperty::ApplyToPropertyBlockTrans(const Ref<PropertyBlock>& mpb,
                                                   const Ref<UEMaterialProperty>& preProperty, float t) const {
    // With no `preProperty` the far end is zero, so a value of 8 at `t` 0.25 is written as 6.
    Write(mpb, Vector4::Lerp(value, preProperty ? preProperty->value : Vector4(), t));
}

void UEMaterialProperty::Write(const Ref<PropertyBlock>& block, const Vector4& written) const {
    if (block && type == kFloat)
        block->SetFloat(propertyID, written.x);
    else if (block && (type == kColor || type == kVector))
        block->SetVector(propertyID, written);
}

bool UEMaterialProperty::Load(const Ref<UEBinaryFile>& fs, uint32_t version) {
    FieldTransfer::Reading(fs, version)(propertyString, type, value);
    // The id is not among the transferred fields, so it has to follow the name just read.
    propertyID = ShaderNames::IdOf(propertyString);
    return true;
}

bool UEMaterialProperty::Save(const Ref<UEBinaryFile>& fs) {
    FieldTransfer::Writing(fs)(propertyString, type, value);
    return true;
}

} // namespace RUDavado
