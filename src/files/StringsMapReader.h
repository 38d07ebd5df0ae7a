#pragma once

#include "core/Prelude.h"

namespace Host {
class TextAsset;
}

namespace RUDavado {

/// Parses a table of "key=value" lines in UTF-8. A line that starts with "//" is a comment, and backslash and n in a
/// value is a line feed. A byte-order mark is not skipped: it becomes part of the first key.
class StringsMapReader {
public:
    explicit StringsMapReader(Bytes bytes) : mBuffer(std::move(bytes)) {}
    explicit StringsMapReader(const TextAsset& asset);

    bool canRead() const { return mOffset < mBuffer.Count(); }
    /// The next line that is not empty, less its leading control characters; nothing at the end.
    std::optional<std::string> ReadLine();
    static std::string ReadLine(const Bytes& buffer, int start, int count);

    /// The remaining entries. A repeated key keeps its first place and takes its last value.
    OrderedMap<std::string, std::string> ReadStr2StrDict();
    /// The remaining entries whose keys are unsigned numbers. The path is not used.
    OrderedMap<uint32_t, std::string> ReadID2StrDict(const std::string& path = {});

private:
    /// Skips comments and malformed lines. False at the end.
    bool ReadEntry(Out<std::string> key, Out<std::string> value);

    Bytes mBuffer;
    int mOffset = 0;
};

} // namespace RUDavado
