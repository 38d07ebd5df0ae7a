#pragma once

#include "collision/geometry/AABB.h"
#include "files/UEBinaryFile.h"
#include "host/math/Bounds.h"

namespace RUDavado {

/// The field codec of the binary data files: little-endian, with no tags or framing. It keeps no state.
/// Without a file, or without its writer or reader, a save does nothing and a load gives a default.
/// A load past the end of the data throws `EndOfData`.
class UE_SCRIPT EditSLBinary {
public:
    /// A 32-bit byte count, then the text in the file's encoding. A text cut by the end of the data loads shortened.
    static void SaveString(const Ref<UEBinaryFile>& file, const std::string& text);
    static std::string LoadString(const Ref<UEBinaryFile>& file);

    /// Four bytes, unlike the one-byte boolean of the file's reader and writer.
    static void SaveBool(const Ref<UEBinaryFile>& file, bool value);
    static bool LoadBool(const Ref<UEBinaryFile>& file);

    static void SaveVector3(const Ref<UEBinaryFile>& file, const Vector3& vector);
    static Vector3 LoadVector3(const Ref<UEBinaryFile>& file);

    static void SaveQuaternion(const Ref<UEBinaryFile>& file, const Quaternion& rotation);
    static Quaternion LoadQuaternion(const Ref<UEBinaryFile>& file);

    static void SaveColor(const Ref<UEBinaryFile>& file, const Color& color);
    /// The default is white.
    static Color LoadColor(const Ref<UEBinaryFile>& file);

    /// The centre form as it stands. A loaded box has its corners completed.
    static void SaveAABB(const Ref<UEBinaryFile>& file, const AABB& box);
    static AABB LoadAABB(const Ref<UEBinaryFile>& file);

    /// The centre, then the half sizes.
    static void SaveBounds(const Ref<UEBinaryFile>& file, const Bounds& bounds);
    static Bounds LoadBounds(const Ref<UEBinaryFile>& file);
};

} // namespace RUDavado
