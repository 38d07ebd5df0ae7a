/*
 * Fills a table of texts from an asset, the built-in store or streaming assets, and writes it back
 * as "key=value" lines. Each load calls Clear first and then passes its bytes to Parse, where
 * StringsMapReader builds the entries. The asynchronous load returns at once and finishes in
 * OnStreamed.
 */
#include "files/StringsMap.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "files/StringsMapReader.h"
#include "host/asset/Assets.h"
#include "host/asset/BuiltInStore.h"
#include "host/asset/TextAsset.h"
#include "host/stream/SharedBytes.h"
#include "host/system/FileIo.h"
#include "host/text/Strings.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

// Keeps an entry on one line, since the reader ends a line at any raw break: "a", CR, LF, "b"
// becomes a\nb with a literal backslash.
std::string EscapeLineEnds(const std::string& text) {
    return Text::Replace(Text::Replace(text, "\r", ""), "\n", "\\n");
}

} // namespace

StringsMap::StringsMap() : mDictStrings(New<StringDictionary>()) {}

bool StringsMap::LoadData(const std::string& path) {
    Clear();
    const bool loaded = ParseAsset(CommonUtility::GetAsset(path));
    CommonUtility::ReleaseAsset(path, nullptr, true);
    return loaded;
}

bool StringsMap::LoadDataFromResource(const std::string& path) {
    Clear();
    const Ref<TextAsset> asset = BuiltInStore::Load<TextAsset>(path);
    if (!ParseAsset(asset))
        return false;
    // Reached only with a text asset, as ParseAsset answers false for anything else.
    Assets::Unload(asset);
    return true;
}

bool StringsMap::LoadDataFromStreamingAssetsSynchronous(const std::string& name) {
    Clear();
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    const std::string text = resources ? resources->GetAssetFromStreamingAssetsSynchronous(name) : "";
    if (text.empty())
        return false;
    ParseStreamedBytes(Bytes(text.begin(), text.end()));
    return true;
}

void StringsMap::LoadDataFromStreamingAssets(const std::string& name) {
    Clear();
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr())
        resources->GetAssetFromStreamingAssets(name, {this, &StringsMap::OnStreamed}, WWWLOAD_TYPE::BYTES, false);
}

void StringsMap::OnStreamed(const std::string& name, const Ref<Object>& obj) {
    const Ref<SharedBytes> file = As<SharedBytes>(obj);
    // Anything but shared bytes is parsed as an empty file. The flag is raised even then, so it
    // tells that streaming has ended, not that entries were found.
    ParseStreamedBytes(file ? file->bytes : Bytes());
}

bool StringsMap::ParseAsset(const Ref<Object>& asset) {
    const Ref<TextAsset> text = As<TextAsset>(asset);
    if (!text)
        return false;
    Parse(text->Contents());
    return true;
}

void StringsMap::Parse(const Bytes& bytes) {
    // A new dictionary, so that one handed out earlier by GetDicStrs is not filled with the new
    // entries.
    mDictStrings = New<StringDictionary>();
    // The reader returns a plain OrderedMap, which can be assigned only through the base of the
    // dictionary.
    OrderedMap<std::string, std::string>& entries = *mDictStrings;
    entries = StringsMapReader(bytes).ReadStr2StrDict();
}

void StringsMap::ParseStreamedBytes(const Bytes& bytes) {
    Parse(bytes);
    mIsLoadedFromStreamingAssets = true;
}

void StringsMap::Clear() {
    // Empties the dictionary in place, so whoever holds it from GetDicStrs sees it become empty.
    mDictStrings->Clear();
    mIsLoadedFromStreamingAssets = false;
}

void StringsMap::Add(const std::string& key, const std::string& text) {
    if (!mDictStrings->TryAdd(key, text))
        UELogMan::LogError("An entry with the same key exists already.\n key == " + key + ", value == " + text);
}

std::optional<std::string> StringsMap::GetString(const std::string& key) const {
    const std::string* text = mDictStrings->Find(key);
    // Answers a copy; an absent key gives nothing, which differs from a key with an empty text.
    return text ? std::optional(*text) : std::nullopt;
}

bool StringsMap::SaveFileToPath(const std::string& path) const {
    std::string contents;
    // The blank also protects a text that begins with the sign: "=b" under "a" is written "a= =b"
    // and reads back as "=b", while "a==b" would read back as "b".
    for (const auto& [key, text] : *mDictStrings) {
        // "key=" is no entry, while a blank after the sign is trimmed to the empty text.
        contents += key + (text.empty() || text.starts_with('=') ? "= " : "=") + EscapeLineEnds(text) + '\n';
    }
    if (ReplaceFile(path, contents))
        return true;

    // The error is built only to be logged; the caller learns of the failure from the answer.
    const Error error(fmt::format("Cannot write \"{}\".", path));
    UELogMan::LogException(error);
    UELogMan::LogErrorInEitorPack(error.what());
    return false;
}

} // namespace RUDavado
