#pragma once

#include "host/stream/ByteStream.h"

#include <cstdio>

namespace Host {

/// What opening does about a file that exists and about one that does not.
enum class UE_SCRIPT FileDisposition {
    Existing,  ///< Fails when the file is missing.
    KeepOrNew, ///< Keeps the contents of an existing file.
    Replace,   ///< Empties an existing file.
    Append,    ///< Like `KeepOrNew`, and starts at the end.
};

enum class UE_SCRIPT FileDirection { Read, Write, Both };

/// A buffered stream over a file, which others may read and write meanwhile. Failures throw, naming the path.
class DiskStream : public ByteStream {
public:
    static constexpr int kOrdinaryPermissions = 0666;
    static constexpr int kOwnerOnlyPermissions = 0600;

    /// `permissions` are those of a file that the call creates.
    DiskStream(const std::string& path, FileDisposition disposition, FileDirection direction,
               int permissions = kOrdinaryPermissions);
    DiskStream(const DiskStream&) = delete;
    ~DiskStream() override;

    int64_t Length() const override;
    int64_t Position() const override;
    void Position(int64_t position) override;
    size_t Read(std::span<uint8_t> into) override;
    void Write(std::span<const uint8_t> bytes) override;
    void Flush() override;
    /// Throws when buffered bytes cannot be written. The file is closed all the same.
    void Close() override;

private:
    std::FILE* File() const;
    /// The C library needs a seek between a read and a write.
    void TurnTo(bool writing);
    [[noreturn]] void Fail(const char* action) const;

    std::string mPath;
    std::FILE* mFile = nullptr;
    bool mWriting = false;
};

} // namespace Host
