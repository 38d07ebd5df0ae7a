/*
 * Implements a stream on a C library file. The descriptor is opened first, because its flags
 * express choices that `fopen` modes do not, and is then wrapped in a buffered `FILE`. Reads and
 * writes share one file position and pass through `TurnTo`, which remembers the last direction.
 * After `Close` the file pointer is null, and `File` turns further use into an error.
 */
#include "host/stream/DiskStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Host {
namespace {

int OpenFlags(FileDisposition disposition, FileDirection direction) {
    // Programs started by this one with `exec` do not inherit the descriptor.
    int flags = O_CLOEXEC;
    switch (direction) {
    case FileDirection::Read: flags |= O_RDONLY; break;
    case FileDirection::Write: flags |= O_WRONLY; break;
    case FileDirection::Both: flags |= O_RDWR; break;
    }
    switch (disposition) {
    case FileDisposition::Existing: break;
    case FileDisposition::KeepOrNew: flags |= O_CREAT; break;
    case FileDisposition::Replace: flags |= O_CREAT | O_TRUNC; break;
    case FileDisposition::Append: flags |= O_CREAT | O_APPEND; break;
    }
    return flags;
}

// `fdopen` neither creates nor empties a file, so "wb" leaves the contents alone; `OpenFlags` has
// already decided that.
const char* BufferMode(FileDirection direction) {
    if (direction == FileDirection::Both)
        return "r+b";
    return direction == FileDirection::Read ? "rb" : "wb";
}

} // namespace

DiskStream::DiskStream(const std::string& path, FileDisposition disposition, FileDirection direction, int permissions)
    : mPath(path) {
    const int descriptor = open(path.c_str(), OpenFlags(disposition, direction), permissions);
    if (descriptor < 0)
        Fail("open");
    mFile = fdopen(descriptor, BufferMode(direction));
    if (!mFile) {
        close(descriptor);
        Fail("open");
    }
    // `O_APPEND` sends each write to the end anyway; the seek makes `Position` report the end from
    // the start.
    if (disposition == FileDisposition::Append)
        fseeko(mFile, 0, SEEK_END);
}

DiskStream::~DiskStream() {
    if (mFile)
        std::fclose(mFile);
}

std::FILE* DiskStream::File() const {
    if (!mFile)
        ThrowClosed();
    return mFile;
}

void DiskStream::Fail(const char* action) const {
    throw Error(fmt::format("Cannot {} \"{}\": {}", action, mPath, std::generic_category().message(errno)));
}

void DiskStream::TurnTo(bool writing) {
    // A seek by zero bytes keeps the position but satisfies the C library's rule. It happens only
    // when the direction changes.
    if (std::exchange(mWriting, writing) != writing)
        fseeko(File(), 0, SEEK_CUR);
}

int64_t DiskStream::Length() const {
    struct stat status {};
    // `fstat` sees only what has reached the file, so buffered writes must go out before the size
    // is taken.
    if ((mWriting && std::fflush(File()) != 0) || fstat(fileno(File()), &status) != 0)
        Fail("measure");
    return status.st_size;
}

int64_t DiskStream::Position() const {
    return ftello(File());
}

void DiskStream::Position(int64_t position) {
    if (fseeko(File(), position, SEEK_SET) != 0)
        Fail("seek in");
}

size_t DiskStream::Read(std::span<uint8_t> into) {
    if (into.empty())
        return 0;
    TurnTo(false);
    // The file may have grown since a read last met its end.
    std::clearerr(File());
    const size_t count = std::fread(into.data(), 1, into.size(), mFile);
    // A short count alone can simply mean the end of the file; only the error flag, cleared above,
    // marks a failure.
    if (std::ferror(mFile))
        Fail("read");
    return count;
}

void DiskStream::Write(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return;
    TurnTo(true);
    if (std::fwrite(bytes.data(), 1, bytes.size(), File()) != bytes.size())
        Fail("write");
}

void DiskStream::Flush() {
    if (mWriting && std::fflush(File()) != 0)
        Fail("write");
}

void DiskStream::Close() {
    // The pointer is cleared before the result is known, so neither a second `Close` nor the
    // destructor closes the file again after a failure.
    if (mFile && std::fclose(std::exchange(mFile, nullptr)) != 0)
        Fail("write");
}

} // namespace Host
