/*
 * Moves texts, flags and groups of floats between values and the reader or writer of a binary
 * file. The vector, rotation and colour methods go through two helpers that walk a list of floats,
 * and the box methods are built from the vector ones. The order of such a list is the layout in
 * the file, so a save and its load must name the components in the same order. Nothing in the data
 * marks a field, so loads have to be called in the order of the saves.
 */
#include "files/EditSLBinary.h"

#include "files/RUDavadoFileUtil.h"

namespace RUDavado {
namespace {

bool CanSave(const Ref<UEBinaryFile>& file) {
    return file && file->Writer;
}

bool CanLoad(const Ref<UEBinaryFile>& file) {
    return file && file->Reader;
}

void SaveFloats(const Ref<UEBinaryFile>& file, std::initializer_list<float> values) {
    if (!CanSave(file))
        return;
    for (const float value : values)
        file->Writer->WriteSingle(value);
}

// Without a reader the targets keep what they held, so the caller's starting value becomes the
// default: identity for a rotation, white for a colour.
void LoadFloats(const Ref<UEBinaryFile>& file, std::initializer_list<float*> values) {
    if (!CanLoad(file))
        return;
    for (float* value : values)
        *value = file->Reader->ReadSingle();
}

} // namespace

void EditSLBinary::SaveString(const Ref<UEBinaryFile>& file, const std::string& text) {
    if (CanSave(file))
        file->Writer->WriteBytes(RUDavadoFileUtil::ConvertStringToBytes(text, file->CurEncoding()));
}

std::string EditSLBinary::LoadString(const Ref<UEBinaryFile>& file) {
    const int32_t count = CanLoad(file) ? file->Reader->ReadInt32() : 0;
    // A count of zero or less gives the empty text and takes no further bytes.
    return count > 0 ? file->CurEncoding().Decode(file->Reader->ReadBytes(count)) : std::string();
}

void EditSLBinary::SaveBool(const Ref<UEBinaryFile>& file, bool value) {
    if (CanSave(file))
        file->Writer->WriteInt32(value ? 1 : 0);
}

bool EditSLBinary::LoadBool(const Ref<UEBinaryFile>& file) {
    // Any number but zero counts as true, though a save writes only 1 or 0.
    return CanLoad(file) && file->Reader->ReadInt32() != 0;
}

void EditSLBinary::SaveVector3(const Ref<UEBinaryFile>& file, const Vector3& vector) {
    SaveFloats(file, {vector.x, vector.y, vector.z});
}

Vector3 EditSLBinary::LoadVector3(const Ref<UEBinaryFile>& file) {
    Vector3 vector;
    LoadFloats(file, {&vector.x, &vector.y, &vector.z});
    return vector;
}

void EditSLBinary::SaveQuaternion(const Ref<UEBinaryFile>& file, const Quaternion& rotation) {
    SaveFloats(file, {rotation.x, rotation.y, rotation.z, rotation.w});
}

Quaternion EditSLBinary::LoadQuaternion(const Ref<UEBinaryFile>& file) {
    Quaternion rotation = Quaternion::Identity();
    LoadFloats(file, {&rotation.x, &rotation.y, &rotation.z, &rotation.w});
    return rotation;
}

void EditSLBinary::SaveColor(const Ref<UEBinaryFile>& file, const Color& color) {
    SaveFloats(file, {color.r, color.g, color.b, color.a});
}

Color EditSLBinary::LoadColor(const Ref<UEBinaryFile>& file) {
    Color color = Color::White();
    LoadFloats(file, {&color.r, &color.g, &color.b, &color.a});
    return color;
}

void EditSLBinary::SaveAABB(const Ref<UEBinaryFile>& file, const AABB& box) {
    SaveVector3(file, box.Center());
    SaveVector3(file, box.Extents());
}

AABB EditSLBinary::LoadAABB(const Ref<UEBinaryFile>& file) {
    AABB box;
    if (!file || !file->Reader)
        return box;
    box.Center(LoadVector3(file));
    box.Extents(LoadVector3(file));
    // The file holds just the centre and the extents, so the corners can be derived only once both
    // are set.
    box.CompleteMinsMaxs();
    return box;
}

void EditSLBinary::SaveBounds(const Ref<UEBinaryFile>& file, const Bounds& bounds) {
    SaveVector3(file, bounds.center);
    SaveVector3(file, bounds.extents);
}

Bounds EditSLBinary::LoadBounds(const Ref<UEBinaryFile>& file) {
    Bounds bounds;
    // Two statements fix the order of the reads; as arguments of one call they could be evaluated
    // in either order.
    bounds.center = LoadVector3(file);
    bounds.extents = LoadVector3(file);
    return bounds;
}

} // namespace RUDavado
