/*
 * Stores one collision object as a version, its flags and then its own record, and reads the same
 * layout back from a path or from bytes. Both loading overloads go through one template, so they
 * accept and refuse input alike.
 */
#include "collision/brush/UEConvexSaveTool.h"

#include "collision/brush/UECollide.h"
#include "core/UELogMan.h"
#include "files/UEBinaryFile.h"

namespace RUDavado {
namespace {

/// `source` is a path or the bytes.
template <class Source>
bool ReadCollide(const Source& source, UECollide& collide) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    try {
        if (source.empty() || !file->OpenRead(source))
            return false;
        const uint32_t version = file->Reader->ReadUInt32();
        // The flags lie outside the object's record, so they are set here before the record is
        // read. A load that fails later leaves them changed.
        collide.DataFlag = static_cast<COLLIDE_DATA_FLAG>(file->Reader->ReadInt32());
        return collide.Load(file, version);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

} // namespace

bool UEConvexSaveTool::SaveCollide(UECollide& collide, const std::string& path) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    if (!file->Open(path, OPEN_MODE::OPEN_WRITE_CREATE))
        return false;
    // `ReadCollide` depends on this order: version, flags, record.
    file->Writer->WriteUInt32(UEConvexVersion::CONVEX_DATA_VERSION);
    file->Writer->WriteInt32(static_cast<int32_t>(collide.DataFlag));
    const bool saved = collide.Save(file);
    // Closed whether or not the record was written.
    file->Close();
    return saved;
}

bool UEConvexSaveTool::LoadCollide(const std::string& path, UECollide& collide) {
    return ReadCollide(path, collide);
}

bool UEConvexSaveTool::LoadCollide(const Bytes& data, UECollide& collide) {
    return ReadCollide(data, collide);
}

} // namespace RUDavado
