/*
 * Walks once through a byte buffer: ReadLine cuts out lines, ReadEntry splits them, and the two
 * dictionary methods collect the entries. All share mOffset, so a second dictionary read finds
 * nothing left.
 */
#include "files/StringsMapReader.h"

#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "host/text/Text.h"

namespace RUDavado {

StringsMapReader::StringsMapReader(const TextAsset& asset) : mBuffer(asset.Contents()) {}

std::optional<std::string> StringsMapReader::ReadLine() {
    // Skips every byte below the blank, which covers empty lines, tabs and the LF of a CR LF pair.
    while (canRead() && mBuffer[mOffset] < ' ')
        ++mOffset;
    if (!canRead())
        return std::nullopt;

    const int start = mOffset;
    while (canRead() && mBuffer[mOffset] != '\n' && mBuffer[mOffset] != '\r')
        ++mOffset;
    // Steps over the line break. On a last line without one, the offset ends one past the size,
    // which canRead still takes as the end.
    const int end = mOffset++;
    return ReadLine(mBuffer, start, end - start);
}

std::string StringsMapReader::ReadLine(const Bytes& buffer, int start, int count) {
    // Subtracting avoids the overflow that `start + count` could run into.
    if (start < 0 || count < 0 || count > buffer.Count() - start)
        throw Error("A line lies outside its buffer.");
    return Encoding::Utf8().DecodeRange(std::span(buffer).subspan(start, count));
}

bool StringsMapReader::ReadEntry(Out<std::string> key, Out<std::string> value) {
    while (const std::optional<std::string> line = ReadLine()) {
        // Runs of signs count as one: "a==b=c" gives key "a" and value "b=c". Without a sign, or
        // with nothing after it, valueStart is npos and the line is skipped.
        const size_t keyStart = line->find_first_not_of('=');
        const size_t keyEnd = line->find('=', keyStart);
        const size_t valueStart = line->find_first_not_of('=', keyEnd);
        if (line->starts_with("//") || valueStart == std::string::npos)
            continue;
        key = Text::Trim(line->substr(keyStart, keyEnd - keyStart));
        value = Text::Replace(Text::Trim(line->substr(valueStart)), "\\n", "\n");
        return true;
    }
    return false;
}

OrderedMap<std::string, std::string> StringsMapReader::ReadStr2StrDict() {
    OrderedMap<std::string, std::string> entries;
    for (std::string key, value; ReadEntry(key, value);)
        entries[key] = value;
    return entries;
}

OrderedMap<uint32_t, std::string> StringsMapReader::ReadID2StrDict(const std::string&) {
    OrderedMap<uint32_t, std::string> entries;
    for (std::string key, value; ReadEntry(key, value);) {
        // Entries whose key is not a number are dropped silently.
        if (const std::optional<uint32_t> id = Text::ParseUInt(key))
            entries[*id] = value;
    }
    return entries;
}

} // namespace RUDavado
