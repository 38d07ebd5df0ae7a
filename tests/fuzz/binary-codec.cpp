// Reads arbitrary bytes as a record whose field kinds the bytes choose themselves.

#include "files/EditSLBinary.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ref<UEBinaryFile> file = New<UEBinaryFile>(Encoding::Utf16());
    file->OpenRead(Bytes(data, data + size));
    try {
        while (file->Reader->PeekChar() != -1) {
            switch (file->Reader->ReadByte() % 6) {
            case 0: file->ReadString(); break;
            case 1: file->Reader->ReadString(); break;
            case 2: file->Reader->ReadBytes(file->ReadInt32()); break;
            case 3: file->ReadBool(); break;
            case 4: file->ReadQuaternion(); break;
            default: EditSLBinary::LoadBounds(file); break;
            }
        }
    } catch (const Error&) {
        // Malformed data may be refused.
    }
    return 0;
}
