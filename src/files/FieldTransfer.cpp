/*
 * Sends each field to the file's reader or writer, as the presence of a version decides. Vectors,
 * rotations and colours break down into their components through the variadic call operator, which
 * expands from left to right, so the order of the arguments is the layout. Length-prefixed texts
 * and boxes are handed to `EditSLBinary`, which keeps their form the same for both classes. The
 * number methods use the reader or writer directly, so the conversion to bool must have given true
 * before the first field.
 */
#include "files/FieldTransfer.h"

#include "files/EditSLBinary.h"
#include "files/UEBinaryFile.h"

namespace RUDavado {

FieldTransfer FieldTransfer::Reading(const Ref<UEBinaryFile>& file, uint32_t version) {
    return {file, version};
}

FieldTransfer FieldTransfer::Writing(const Ref<UEBinaryFile>& file) {
    // The absent version is what marks a writer: it makes `IsReading` false and lets every `Since`
    // gate pass.
    return {file, std::nullopt};
}

FieldTransfer::operator bool() const {
    return mFile && (IsReading() ? mFile->Reader != nullptr : mFile->Writer != nullptr);
}

void FieldTransfer::ByteBool(bool& value) {
    if (IsReading())
        value = mFile->Reader->ReadBoolean();
    else
        mFile->Writer->WriteBoolean(value);
}

void FieldTransfer::PackedString(std::string& text) {
    if (IsReading())
        text = mFile->Reader->ReadString();
    else
        mFile->Writer->WriteString(text);
}

void FieldTransfer::PackedString(std::optional<std::string>& text) {
    // Works on a copy, because the file has no form for an absent text. One that was absent when
    // written therefore comes back as present and empty.
    std::string present = text.value_or("");
    PackedString(present);
    if (IsReading())
        text = present;
}

void FieldTransfer::Field(int32_t& value) {
    if (IsReading())
        value = mFile->Reader->ReadInt32();
    else
        mFile->Writer->WriteInt32(value);
}

void FieldTransfer::Field(uint32_t& value) {
    if (IsReading())
        value = mFile->Reader->ReadUInt32();
    else
        mFile->Writer->WriteUInt32(value);
}

void FieldTransfer::Field(float& value) {
    if (IsReading())
        value = mFile->Reader->ReadSingle();
    else
        mFile->Writer->WriteSingle(value);
}

void FieldTransfer::Field(bool& value) {
    // True travels as 1, and any other non-zero number that is read, such as 2, also becomes true.
    // While writing, the value ends as it began.
    int32_t number = value;
    Field(number);
    value = number != 0;
}

void FieldTransfer::Field(std::string& text) {
    if (IsReading())
        text = EditSLBinary::LoadString(mFile);
    else
        EditSLBinary::SaveString(mFile, text);
}

void FieldTransfer::Field(std::optional<std::string>& text) {
    std::string present = text.value_or("");
    Field(present);
    // Assigned only after a read, so that saving a record does not turn its absent texts into
    // empty ones.
    if (IsReading())
        text = present;
}

void FieldTransfer::Field(Vector2& value) {
    (*this)(value.x, value.y);
}

void FieldTransfer::Field(Vector3& value) {
    (*this)(value.x, value.y, value.z);
}

void FieldTransfer::Field(Vector4& value) {
    (*this)(value.x, value.y, value.z, value.w);
}

void FieldTransfer::Field(Quaternion& value) {
    (*this)(value.x, value.y, value.z, value.w);
}

void FieldTransfer::Field(Color& value) {
    (*this)(value.r, value.g, value.b, value.a);
}

void FieldTransfer::Field(AABB& box) {
    if (IsReading())
        box = EditSLBinary::LoadAABB(mFile);
    else
        EditSLBinary::SaveAABB(mFile, box);
}

} // namespace RUDavado
