/*
 * Reads and writes the fields of a bundle map one after another, in the form that the given file
 * has. The constructor's casts fill the member that fits the file, and the methods choose their
 * form by `mBinary`. Fields carry no tags, so reading must follow the order of writing exactly. In
 * text form a number is a line like any other and passes through `ReadText` and `WriteText`.
 */
#include "resource/bundle/BundleMapFields.h"

#include "files/EditSLBinary.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

int32_t ParseNumber(const std::string& line) {
    const std::optional<int> number = Text::ParseInt(line);
    if (!number)
        throw Error(fmt::format("The bundle map has \"{}\" in place of a number", line));
    return *number;
}

} // namespace

BundleMapFields::BundleMapFields(const Ref<UEFile>& file)
    : mBinary(As<UEBinaryFile>(file)), mText(As<UETextFile>(file)) {}

std::string BundleMapFields::ReadText() {
    if (!mBinary) {
        const std::optional<std::string> line = mText->Reader->ReadLine();
        if (!line)
            throw EndOfData();
        return *line;
    }
    // The shared codec would quietly shorten a text that the end of the file cuts.
    const Ref<ByteStream> stream = mBinary->Reader->Stream();
    const int64_t start = stream->Position();
    // The length is only peeked at, and the position is put back because `LoadString` reads it
    // again. A length of 10 with 4 bytes left throws here.
    const int32_t byteCount = mBinary->Reader->ReadInt32();
    if (byteCount > stream->Remaining())
        throw EndOfData();
    stream->Position(start);
    return EditSLBinary::LoadString(mBinary);
}

void BundleMapFields::WriteText(const std::string& text) {
    if (mBinary)
        EditSLBinary::SaveString(mBinary, text);
    else
        mText->WriteLine(text);
}

int32_t BundleMapFields::ReadNumber() {
    return mBinary ? mBinary->Reader->ReadInt32() : ParseNumber(ReadText());
}

void BundleMapFields::WriteNumber(int32_t number) {
    if (mBinary)
        mBinary->Writer->WriteInt32(number);
    else
        WriteText(std::to_string(number));
}

int32_t BundleMapFields::ReadCount() {
    const int32_t count = ReadNumber();
    // A loop that counts down to zero would take a negative count for an empty list.
    if (count < 0)
        throw Error(fmt::format("The bundle map has the count {}", count));
    return count;
}

int32_t BundleMapFields::ReadEnumerator(const Type& type) {
    if (mBinary)
        return ReadNumber();
    const std::string line = ReadText();
    // A line that names no enumerator may still hold its number; anything else throws in
    // `ParseNumber`.
    const Enumerator* enumerator = type.FindEnumerator(line);
    return enumerator ? static_cast<int32_t>(enumerator->value) : ParseNumber(line);
}

} // namespace RUDavado
