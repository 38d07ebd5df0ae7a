#pragma once

#include "core/Prelude.h"
#include "host/stream/DiskStream.h"
#include "host/stream/SharedBytes.h"
#include "host/text/Encoding.h"

namespace RUDavado {

enum class UE_SCRIPT FILE_TYPE : int32_t { BINARY = 0, TEXT = 1 };

enum class UE_SCRIPT OPEN_MODE : int32_t {
    OPEN_READ = 0,
    /// Writes from the start without shortening the file: bytes beyond what is written stay.
    OPEN_WRITE = 1,
    OPEN_WRITE_CREATE = 2,
    OPEN_APPEND = 3,
};

/// A file opened by path or over a byte array. Its user owns and closes it; one thread at a time.
/// Opening an open file closes it first, so a failed open leaves it closed.
class UE_SCRIPT UEFile : public Object {
public:
    /// The encoding is UTF-8.
    explicit UEFile(FILE_TYPE fileType);
    UEFile(FILE_TYPE fileType, const Encoding& encoding);

    UE_PROPERTY FILE_TYPE FileType() const { return mFileType; }
    UE_PROPERTY void FileType(FILE_TYPE fileType) { mFileType = fileType; }
    /// Absent when closed or opened over memory, as is `FileName`.
    UE_PROPERTY std::optional<std::string> FilePath() const { return mFilePath; }
    UE_PROPERTY void FilePath(const std::optional<std::string>& path) { mFilePath = path; }
    UE_PROPERTY std::optional<std::string> FileName() const { return mFileName; }
    UE_PROPERTY void FileName(const std::optional<std::string>& name) { mFileName = name; }
    UE_PROPERTY Encoding CurEncoding() const { return mEncoding; }
    UE_PROPERTY void CurEncoding(const Encoding& encoding) { mEncoding = encoding; }

    /// A missing file in `OPEN_READ` answers false silently; any other failure is logged.
    virtual bool Open(const std::string& path, OPEN_MODE mode);
    /// Works on the array itself, which cannot grow.
    virtual bool OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode);
    virtual bool OpenRead(const std::string& path);
    virtual bool OpenWrite(const std::string& path, OPEN_MODE mode);
    virtual bool OpenRead(const Ref<SharedBytes>& array);
    /// Reads from a copy of `bytes`.
    bool OpenRead(const Bytes& bytes);
    virtual bool OpenWriter(const Ref<SharedBytes>& array);
    /// Throws when what was written cannot be stored. The file is closed all the same.
    virtual void Close();

    static FileDisposition GetFileMode(OPEN_MODE mode);
    static FileDirection GetFileAccess(OPEN_MODE mode, FileDisposition disposition);

protected:
    void SetPath(const std::string& path);

    bool mOpened = false;
    Ref<ByteStream> mStream;

private:
    FILE_TYPE mFileType;
    std::optional<std::string> mFilePath;
    std::optional<std::string> mFileName;
    Encoding mEncoding;
};

} // namespace RUDavado
