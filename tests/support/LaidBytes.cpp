/*
 * Builds binary test input by appending values to one byte vector, and hands it to the engine's
 * reader through Open. WrittenBy goes the other way and captures what the engine's writer
 * produces, so that the two can be compared.
 */
#include "support/LaidBytes.h"

#include "support/Files.h"

using namespace RUDavado;

namespace Testing {

LaidBytes& LaidBytes::Zeros(size_t count) {
    mBytes.resize(mBytes.size() + count);
    return *this;
}

LaidBytes& LaidBytes::Text(std::u16string_view text) {
    // Counts bytes, not characters, and no terminator follows: u"ab" gives 4 and then four bytes.
    I32(text.size() * 2);
    for (const char16_t unit : text)
        Raw(unit);
    return *this;
}

LaidBytes& LaidBytes::ShortText(std::u16string_view text) {
    Byte(text.size() * 2);
    for (const char16_t unit : text)
        Raw(unit);
    return *this;
}

LaidBytes& LaidBytes::Append(const LaidBytes& other) {
    mBytes.AddRange(other.mBytes);
    return *this;
}

Ref<UEBinaryFile> LaidBytes::Open() const {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    file->OpenMem(New<SharedBytes>(mBytes), OPEN_MODE::OPEN_READ);
    return file;
}

LaidBytes LaidBytes::WrittenBy(const std::function<void(const Ref<UEBinaryFile>&)>& write) {
    const TempFolder folder;
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    file->Open(folder.Path("written"), OPEN_MODE::OPEN_WRITE_CREATE);
    write(file);
    // Closing comes first so that buffered output is in the file before it is read.
    file->Close();
    const std::string contents = ReadFile(folder.Path("written"));
    LaidBytes written;
    written.mBytes.assign(contents.begin(), contents.end());
    return written;
}

int64_t LaidBytes::BytesLeft(const Ref<UEBinaryFile>& file) {
    // Zero once a reader has consumed the file exactly.
    return file->Reader->Stream()->Length() - file->Reader->Stream()->Position();
}

} // namespace Testing
