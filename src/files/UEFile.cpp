/*
 * Opens a path or a byte array as a stream and keeps it in mStream until it is closed. The shorter
 * read and write forms end in the virtual Open or OpenMem, so a class that overrides those two is
 * reached through them as well. For a path, the mode is first turned into a disposition, and both
 * together give the direction. The mOpened flag makes closing a closed file do nothing.
 */
#include "files/UEFile.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/stream/ArrayStream.h"

namespace RUDavado {

UEFile::UEFile(FILE_TYPE fileType) : mFileType(fileType) {}

UEFile::UEFile(FILE_TYPE fileType, const Encoding& encoding) : mFileType(fileType), mEncoding(encoding) {}

bool UEFile::Open(const std::string& path, OPEN_MODE mode) {
    // Close is virtual, so a derived class can let go of what it built on the old stream before
    // mStream is replaced.
    if (mOpened)
        Close();

    const FileDisposition disposition = GetFileMode(mode);
    const FileDirection direction = GetFileAccess(mode, disposition);
    if (direction == FileDirection::Read && !RUDavadoFileUtil::FileExists(path))
        return false;
    try {
        if (direction != FileDirection::Read)
            RUDavadoFileUtil::SetFileAttributes(path);
        mStream = New<DiskStream>(path, disposition, direction);
    } catch (const std::exception& error) {
        UELogMan::LogException(error, true);
        return false;
    }
    SetPath(path);
    mOpened = true;
    return true;
}

bool UEFile::OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode) {
    if (mOpened)
        Close();
    if (!array)
        return false;
    mStream = New<ArrayStream>(array, mode != OPEN_MODE::OPEN_READ);
    mOpened = true;
    return true;
}

bool UEFile::OpenRead(const std::string& path) {
    return Open(path, OPEN_MODE::OPEN_READ);
}

bool UEFile::OpenWrite(const std::string& path, OPEN_MODE mode) {
    return Open(path, mode);
}

bool UEFile::OpenRead(const Ref<SharedBytes>& array) {
    return OpenMem(array, OPEN_MODE::OPEN_READ);
}

bool UEFile::OpenRead(const Bytes& bytes) {
    return OpenRead(New<SharedBytes>(bytes));
}

bool UEFile::OpenWriter(const Ref<SharedBytes>& array) {
    return OpenMem(array, OPEN_MODE::OPEN_WRITE);
}

void UEFile::Close() {
    if (!mOpened)
        return;
    // The state is cleared and the stream taken out of the member first, so an exception from the
    // stream's own Close finds the file already closed.
    mOpened = false;
    mFileName.reset();
    mFilePath.reset();
    std::exchange(mStream, nullptr)->Close();
}

FileDisposition UEFile::GetFileMode(OPEN_MODE mode) {
    switch (mode) {
    case OPEN_MODE::OPEN_WRITE: return FileDisposition::KeepOrNew;
    case OPEN_MODE::OPEN_WRITE_CREATE: return FileDisposition::Replace;
    case OPEN_MODE::OPEN_APPEND: return FileDisposition::Append;
    // OPEN_READ comes here and needs the file to exist.
    default: return FileDisposition::Existing;
    }
}

FileDirection UEFile::GetFileAccess(OPEN_MODE mode, FileDisposition disposition) {
    // Append goes with writing only, while the other writing modes ask for both directions.
    if (disposition == FileDisposition::Append)
        return FileDirection::Write;
    return mode == OPEN_MODE::OPEN_READ ? FileDirection::Read : FileDirection::Both;
}

void UEFile::SetPath(const std::string& path) {
    mFilePath = path;
    mFileName = RUDavadoFileUtil::GetFileNameByPathName(path);
}

} // namespace RUDavado
