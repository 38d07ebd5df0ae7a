/*
 * Turns the bytes of a file into an asset in two steps. A decoder, chosen by extension from one
 * shared table, reads the file and returns a builder; the builder later makes the asset through a
 * linker. The file object is gone by then, so a builder must own what it uses. Parsing JSON also
 * walks the document and notes the asset files it names, so after decoding the file object lists
 * what else has to be loaded.
 */
#include "host/asset/Importer.h"

#include "host/asset/AssetPath.h"
#include "host/asset/AssetSource.h"
#include "host/asset/TextAsset.h"
#include "host/reflect/Type.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

/// Whatever walks a document afterwards may do so by recursion.
constexpr int kDeepestJson = 256;

/// Filled before `main`, and only read from then on.
std::map<std::string, Importer::Decoder>& Decoders() {
    // Made on first use, because importers in other source files register during static
    // initialisation, whose order across files is not fixed. It is never deleted, so it outlasts
    // all static objects.
    static auto* decoders = new std::map<std::string, Importer::Decoder>;
    return *decoders;
}

AssetBuilder DecodeData(AssetFile& file) {
    // The capture parses at once, so bad JSON fails in the decoding step and not in the builder.
    return [document = file.ParseJson()](AssetLinker& linker) {
        return As<Asset>(linker.LoadObject(document, TypeOf<Asset>()));
    };
}

const Importer kDataImporter({AssetExtension::kData}, DecodeData);

} // namespace

AssetFile::AssetFile(const AssetSearch& search, std::string path, Bytes contents, std::string settings)
    : mSearch(search), mPath(std::move(path)), mContents(std::move(contents)), mSettings(std::move(settings)) {}

nlohmann::json AssetFile::ParseJson() {
    return Parse(Text());
}

nlohmann::json AssetFile::Settings() {
    try {
        // Settings go through the same `Parse`, so an asset file named there counts as needed too.
        const nlohmann::json settings = Parse(mSettings.empty() ? "{}" : mSettings);
        if (!settings.is_object())
            throw Error("it must hold a JSON object");
        return settings;
    } catch (const Error& error) {
        throw Error(fmt::format("its {} file: {}", AssetExtension::kSettings, error.what()));
    }
}

Bytes AssetFile::ReadIncluded(std::string_view reference) {
    const AssetLocation location = mSearch.Find(AssetPath::Resolve(mPath, reference));
    if (!location)
        throw Error(fmt::format("it includes \"{}\", which does not exist", reference));
    mIncluded.Add(location.file.path);
    return location.source->Read(location.file);
}

void AssetFile::Needs(std::string_view reference) {
    // The part is cut off first, so "Door.png#a" and "Door.png#b" make one entry.
    std::string path = AssetPath::Resolve(mPath, AssetPath::SplitReference(reference).file);
    if (!mNeeded.Contains(path))
        mNeeded.Add(std::move(path));
}

nlohmann::json AssetFile::Parse(std::string_view text) {
    try {
        nlohmann::json document = nlohmann::json::parse(text, nullptr, true, true);
        NoteReferences(document, "", 0);
        return document;
    } catch (const nlohmann::json::exception& error) {
        // The message begins with the library's own code, in brackets.
        const std::string_view message = error.what();
        throw Error(std::string(message.substr(message.find("] ") + 2)));
    }
}

// `where` grows on the way down: the text in {"objects": [{"from": "Door.png"}]} is at
// "objects[0]/from". The document itself has depth 0, so values at depth 256 pass and those at 257
// throw.
void AssetFile::NoteReferences(const nlohmann::json& value, const std::string& where, int depth) {
    if (depth > kDeepestJson)
        throw Error("it is nested too deeply");
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            NoteReferences(item, where.empty() ? key : where + "/" + key, depth + 1);
    } else if (value.is_array()) {
        for (size_t index = 0; index < value.size(); ++index)
            NoteReferences(value[index], fmt::format("{}[{}]", where, index), depth + 1);
    } else if (value.is_string()) {
        // With "&" it is a name that the game loads for itself when the time comes.
        const auto& text = value.get_ref<const std::string&>();
        if (text.find('&') == std::string::npos && Importer::IsFileReference(text)) {
            Needs(text);
            // `try_emplace` keeps the first place when a file is named again.
            mNeededAt.try_emplace(AssetPath::Resolve(mPath, AssetPath::SplitReference(text).file), where);
        }
    }
}

Importer::Importer(std::initializer_list<const char*> extensions, Decoder decode) {
    // A later importer for the same extension replaces the earlier one.
    for (const char* extension : extensions)
        Decoders()[extension] = decode;
}

bool Importer::Knows(std::string_view path) {
    return Decoders().contains(AssetPath::Extension(path));
}

bool Importer::IsFileReference(std::string_view reference) {
    static const std::set<std::string> kTextExtensions = {".txt", ".bytes", ".xml", ".json", ".lua"};
    const std::string_view file = AssetPath::SplitReference(reference).file;
    return Knows(file) || kTextExtensions.contains(AssetPath::Extension(file));
}

AssetBuilder Importer::Decode(AssetFile& file) {
    const auto found = Decoders().find(AssetPath::Extension(file.Path()));
    if (found != Decoders().end())
        return found->second(file);
    // Moving the contents out leaves the file object without its text. The asset is already made
    // here, and the builder just hands it over.
    return [text = New<TextAsset>(std::move(file.Contents()))](AssetLinker&) { return text; };
}

AssetBuilder Importer::DecodeFields(AssetFile& file, const Type* type) {
    return [type, document = file.ParseJson()](AssetLinker& linker) {
        const Ref<Asset> asset = As<Asset>(type->Create());
        linker.LoadFields(*asset, document);
        return asset;
    };
}

} // namespace Host
