/*
 * Adds typed reading and writing to UEFile. Opening lets the base set up the stream first and then
 * attaches either a reader or a writer to it, never both.
 */
#include "files/UEBinaryFile.h"

#include "files/EditSLBinary.h"

namespace RUDavado {

UEBinaryFile::UEBinaryFile() : UEFile(FILE_TYPE::BINARY) {}

UEBinaryFile::UEBinaryFile(const Encoding& encoding) : UEFile(FILE_TYPE::BINARY, encoding) {}

bool UEBinaryFile::Open(const std::string& path, OPEN_MODE mode) {
    if (!UEFile::Open(path, mode))
        return false;
    AttachToStream(mode);
    return true;
}

bool UEBinaryFile::OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode) {
    if (!UEFile::OpenMem(array, mode))
        return false;
    AttachToStream(mode);
    return true;
}

// Every mode except OPEN_READ gets a writer, so Reader then stays unset.
void UEBinaryFile::AttachToStream(OPEN_MODE mode) {
    if (mode == OPEN_MODE::OPEN_READ)
        Reader = New<ByteReader>(mStream, CurEncoding());
    else
        Writer = New<ByteWriter>(mStream, CurEncoding());
}

void UEBinaryFile::Close() {
    // Both were made on the stream, so they are let go before the base closes it.
    Writer.Reset();
    Reader.Reset();
    UEFile::Close();
}

bool UEBinaryFile::ReadBool() {
    return EditSLBinary::LoadBool(this);
}

int32_t UEBinaryFile::ReadInt32() {
    // Without a reader the answer is 0, which a caller cannot tell from a stored 0.
    return Reader ? Reader->ReadInt32() : 0;
}

uint32_t UEBinaryFile::ReadUInt32() {
    return Reader ? Reader->ReadUInt32() : 0;
}

float UEBinaryFile::ReadSingle() {
    return Reader ? Reader->ReadSingle() : 0;
}

std::string UEBinaryFile::ReadString() {
    return EditSLBinary::LoadString(this);
}

Color UEBinaryFile::ReadColor() {
    // Black stands in when the file is not open for reading.
    return Reader ? EditSLBinary::LoadColor(this) : Color::Black();
}

Vector3 UEBinaryFile::ReadVector3() {
    return EditSLBinary::LoadVector3(this);
}

Quaternion UEBinaryFile::ReadQuaternion() {
    return EditSLBinary::LoadQuaternion(this);
}

} // namespace RUDavado
