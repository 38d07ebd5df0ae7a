#pragma once

#include "files/UEFile.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/stream/ByteReader.h"
#include "host/stream/ByteWriter.h"

namespace RUDavado {

/// A file with a little-endian reader or writer. The engine's data files are opened with `Encoding::Utf16()`.
class UE_SCRIPT UEBinaryFile : public UEFile {
public:
    UEBinaryFile();
    explicit UEBinaryFile(const Encoding& encoding);

    /// Present while open in `OPEN_READ`. One that is kept beyond `Close` throws when used.
    UE_READ_ONLY Ref<ByteReader> Reader;
    /// Present while open in any other mode.
    UE_READ_ONLY Ref<ByteWriter> Writer;

    bool Open(const std::string& path, OPEN_MODE mode) override;
    bool OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode) override;
    void Close() override;

    // The forms of `EditSLBinary`. Without a reader they give false, zero, empty text, black and the identity.
    bool ReadBool();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadSingle();
    std::string ReadString();
    Color ReadColor();
    Vector3 ReadVector3();
    Quaternion ReadQuaternion();

private:
    void AttachToStream(OPEN_MODE mode);
};

} // namespace RUDavado
