/*
 * Parses a text asset as XML and hands the document to the derived class's ParseData. Bytes that
 * declare a non-Unicode encoding are decoded first, and others go to the parser as they are.
 */
#include "files/UEXmlConfigBase.h"

#include "core/UELogMan.h"
#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"

#include <pugixml.hpp>

namespace RUDavado {
namespace {

/// The parser detects the Unicode forms itself. This finds any other encoding that the declaration names.
std::optional<Encoding> DeclaredLegacyEncoding(const Bytes& bytes) {
    pugi::xml_document probe;
    // The minimal mode skips the declaration, so its flag is added. The result needs no test: a
    // missing node or attribute reads as an empty name, and LoadDocument reports malformed XML.
    probe.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal | pugi::parse_declaration);
    const std::string name = probe.child("xml").attribute("encoding").value();
    // A byte-order mark outweighs the declared name. "utf-8" is left to the parser, "windows-1251"
    // is not.
    if (name.empty() || Text::StartsWithIgnoreCase(name, "UTF") || Encoding::FromMark(bytes))
        return std::nullopt;
    return Encoding::Named(name);
}

void LoadDocument(pugi::xml_document& document, const Bytes& bytes) {
    const std::optional<Encoding> legacy = DeclaredLegacyEncoding(bytes);
    const pugi::xml_parse_result result =
        legacy ? document.load_string(legacy->Decode(bytes).c_str()) : document.load_buffer(bytes.data(), bytes.size());
    if (!result)
        throw Error(fmt::format("{} at offset {}", result.description(), result.offset));
}

} // namespace

bool UEXmlConfigBase::LoadData(const Ref<TextAsset>& asset) {
    if (!asset)
        return false;
    pugi::xml_document document;
    // Tells the log which of the two steps threw.
    const char* failedStep = "Load ";
    try {
        LoadDocument(document, asset->Contents());
        failedStep = "Parse Xml conf Error ";
        ParseData(document);
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogError(failedStep + asset->Name() + " error: " + error.what());
        return false;
    }
}

} // namespace RUDavado
