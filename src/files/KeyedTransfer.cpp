/*
 * Routes each keyed field to a line of a text file or, dropping the key, to a `FieldTransfer` over
 * the binary file. A null `mText` selects the binary form, and the presence of a version selects
 * reading. The binary transfer is built anew for each field, which works because it holds only the
 * file and the version, while the position advances in the file's own reader or writer.
 */
#include "files/KeyedTransfer.h"

#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"

namespace RUDavado {

KeyedTransfer KeyedTransfer::Reading(const Ref<UEBinaryFile>& file, uint32_t version) {
    return {file, nullptr, version};
}

KeyedTransfer KeyedTransfer::Reading(const Ref<UEEditTextFile>& file, uint32_t version) {
    return {nullptr, file, version};
}

KeyedTransfer KeyedTransfer::Writing(const Ref<UEBinaryFile>& file) {
    return {file, nullptr, std::nullopt};
}

KeyedTransfer KeyedTransfer::Writing(const Ref<UEEditTextFile>& file) {
    return {nullptr, file, std::nullopt};
}

KeyedTransfer::operator bool() const {
    // A null text file also ends up here; the binary file is then null as well, so the answer is
    // false.
    if (!mText)
        return static_cast<bool>(Binary());
    return IsReading() ? static_cast<bool>(mText->Reader) : static_cast<bool>(mText->Writer);
}

FieldTransfer KeyedTransfer::Binary() const {
    return mVersion ? FieldTransfer::Reading(mBinary, *mVersion) : FieldTransfer::Writing(mBinary);
}

// Serves the types whose text form is a plain value line. It is called only from this source, so
// its body need not be in the header.
template <class T>
void KeyedTransfer::PlainValue(const std::string& key, T& value) {
    if (!mText)
        Binary()(value);
    else if (IsReading())
        value = mText->LoadValueLine<T>(key);
    else
        mText->SaveValueLine(key, value);
}

void KeyedTransfer::operator()(const std::string& key, int32_t& value) {
    PlainValue(key, value);
}

void KeyedTransfer::operator()(const std::string& key, uint32_t& value) {
    PlainValue(key, value);
}

void KeyedTransfer::operator()(const std::string& key, float& value) {
    PlainValue(key, value);
}

void KeyedTransfer::operator()(const std::string& key, bool& value) {
    PlainValue(key, value);
}

void KeyedTransfer::operator()(const std::string& key, std::string& text) {
    if (!mText)
        Binary()(text);
    else if (IsReading())
        text = mText->LoadStrLine(key);
    else
        mText->SaveStrLine(key, text);
}

void KeyedTransfer::operator()(const std::string& key, Vector3& value) {
    if (!mText)
        Binary()(value);
    else if (IsReading())
        value = mText->LoadVector3Line(key);
    else
        mText->SaveVector3Line(key, value);
}

void KeyedTransfer::operator()(const std::string& key, Quaternion& value) {
    if (!mText)
        Binary()(value);
    else if (IsReading())
        value = mText->LoadQuaternionLine(key);
    else
        mText->SaveQuaternionLine(key, value);
}

void KeyedTransfer::operator()(const std::string& key, Color& value) {
    if (!mText)
        Binary()(value);
    else if (IsReading())
        value = mText->LoadColoerLine(key);
    else
        mText->SaveColorLine(key, value);
}

void KeyedTransfer::ByteBool(const std::string& key, bool& value) {
    // The width matters to the binary form alone; as text, the line is the same as that of a
    // four-byte boolean.
    if (mText)
        PlainValue(key, value);
    else
        Binary().ByteBool(value);
}

int KeyedTransfer::Count(const std::string& key, int count) {
    // While reading, this replaces the argument with the number from the file.
    PlainValue(key, count);
    // Each record takes at least one line or byte, so a larger count must be damaged, and it is
    // refused before a caller loops or allocates by it. The count itself has already been
    // consumed: with 14 bytes left before it, 10 remain after it, so 10 passes and 11 throws.
    if (IsReading() && count > (mText ? mText->RemainingLines() : mBinary->Reader->Stream()->Remaining()))
        throw EndOfData();
    return count;
}

} // namespace RUDavado
