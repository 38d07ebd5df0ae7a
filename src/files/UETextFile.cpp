/*
 * Adds reading and writing by lines to the base file. A successful open lays a reader or a writer
 * over the base class's stream, depending on the mode, so the line methods need an open in the
 * matching mode first. A colour is one line of four numbers joined by hyphens, which a number may
 * also contain.
 */
#include "files/UETextFile.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/TextValue.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/TextAsset.h"
#include "host/text/Text.h"

namespace RUDavado {
namespace {

/// Splits at "-", except where it is the sign of a number or of an exponent. Gives no empty parts.
List<std::string> SplitColorLine(const std::string& line) {
    // For example "0.5--1-1E-05-1" gives "0.5", "-1", "1E-05" and "1".
    List<std::string> parts;
    std::string part;
    for (const char c : line) {
        const bool isSign = part.empty() || part.ends_with('E') || part.ends_with('e');
        // In a run of hyphens the first separates, the second is a sign and further ones are
        // dropped: "1---2" gives "1" and "-2".
        if (c != '-' || isSign)
            part += c;
        else if (part != "-")
            parts.Add(std::exchange(part, {}));
    }
    if (!part.empty() && part != "-")
        parts.Add(part);
    return parts;
}

} // namespace

UETextFile::UETextFile() : UEFile(FILE_TYPE::TEXT) {}

UETextFile::UETextFile(const Encoding& encoding) : UEFile(FILE_TYPE::TEXT, encoding) {}

bool UETextFile::Open(const std::string& path, OPEN_MODE mode) {
    if (!UEFile::Open(path, mode))
        return false;
    // Only after the base class has opened, since the reader or writer is built on its stream.
    AttachToStream(mode);
    return true;
}

bool UETextFile::OpenMem(const Ref<SharedBytes>& array, OPEN_MODE mode) {
    if (!UEFile::OpenMem(array, mode))
        return false;
    AttachToStream(mode);
    return true;
}

bool UETextFile::OpenReadFromResources(const std::string& path) {
    const Ref<TextAsset> asset = BuiltInStore::Load<TextAsset>(path);
    if (!asset || !OpenRead(asset->Contents()))
        return false;
    SetPath(path);
    return true;
}

void UETextFile::AttachToStream(OPEN_MODE mode) {
    if (mode == OPEN_MODE::OPEN_READ)
        Reader = New<LineReader>(mStream, CurEncoding());
    else
        Writer = New<LineWriter>(mStream, CurEncoding());
}

void UETextFile::Close() {
    // Both work on the stream that the base class closes, so they go first.
    Writer.Reset();
    Reader.Reset();
    UEFile::Close();
}

void UETextFile::WriteLine(const std::string& text) {
    Writer->WriteLine(text);
}

std::optional<std::string> UETextFile::ReadLine(const std::string& textToRemove) {
    try {
        const std::optional<std::string> line = Reader->ReadLine();
        return line ? Text::Replace(*line, textToRemove, "") : line;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return std::string();
    }
}

bool UETextFile::SaveColor(const Color& color) {
    WriteLine(TextValue::Join(List<float>{color.r, color.g, color.b, color.a}, "-"));
    return true;
}

Color UETextFile::ReadColor() {
    if (!Reader)
        return Color::Black();
    // The end of the data counts as an empty line, which has no parts and so gives white.
    const List<std::string> parts = SplitColorLine(Reader->ReadLine().value_or(""));
    if (parts.Count() < 4)
        return Color::White();
    // Parts after the fourth are ignored.
    const auto component = [&](int index) { return TextValue::Parse<float>(parts[index]); };
    return {component(0), component(1), component(2), component(3)};
}

} // namespace RUDavado
