/*
 * Turns the packer's plan into the files that bundle mode loads. The constructor plans the
 * bundles, reads the name table and makes sure that no two files end up with the same coded name,
 * which the writing methods then rely on. Both of these take names through `MapNameOf` and
 * `FileNameOf`, so that the entries in the map and the files in the folder agree. Scripts are
 * converted while they are packed, and the records list them under their converted names.
 */
#include "resource/bundle/BundlePublisher.h"

#include "files/RUDavadoFileUtil.h"
#include "files/StringsMap.h"
#include "files/StringsMapReader.h"
#include "files/UELanguage.h"
#include "files/UELuaEncryptUtil.h"
#include "host/asset/AssetPath.h"
#include "host/reflect/Type.h"
#include "host/text/Encoding.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {
namespace {

using Names = RUDavadoFileUtil;

constexpr char kScriptFolders[] = "Assets/Resources/LuaGen";
constexpr char kPlainScript[] = ".lua";

/// The client takes the rest of the engine's content straight from the built-in store.
bool IsAskedOfResourceManager(const std::string& path) {
    const std::string resources = AssetPath::kResourcesFolder;
    const auto isBelow = [&](const char* folder) { return path.starts_with(resources + folder); };
    // A file that lies directly in the resources folder does not count either; it has to be in a
    // subfolder.
    return isBelow("") && AssetPath::Folder(path) != resources && !isBelow("shader/") && !isBelow("Update/") &&
           !isBelow("ServerList/");
}

bool IsScript(const std::string& path, std::string_view extension) {
    return path.starts_with(kScriptFolders) && path.ends_with(extension);
}

// Packing and the records both use this path, so a script is found under the name that the map
// gives it. Paths other than those of plain scripts stay as they are.
std::string StoredPath(const std::string& path) {
    return IsScript(path, kPlainScript) ? path + Names::BytesExt : path;
}

/// In a bundle every script is plain text under the name of a wrapped one. Of both forms the plain one holds.
void ConvertScripts(BundlePacker::Files& files) {
    BundlePacker::Files converted;
    for (auto& [path, contents] : files) {
        try {
            // A wrapped script is added only if its path is still free, while a plain one
            // overwrites. The plain form therefore wins in whichever order the two come.
            if (IsScript(path, Names::LuaBytesExt))
                converted.try_emplace(path, UELuaEncryptUtil::Decrypt(Encoding::Utf8().DecodeFile(contents)));
            else
                converted[StoredPath(path)] = std::move(contents);
        } catch (const std::exception& error) {
            throw Error(fmt::format("{}: {}", path, error.what()));
        }
    }
    files = std::move(converted);
}

/// The same two places as the client's coder looks in.
Ref<StringsMap> ReadCoderTable(const std::string& appFolder) {
    const auto table = New<StringsMap>();
    for (const char* folder : {"StreamingAssets/", AssetPath::kResourcesFolder}) {
        const std::string text =
            Names::ReadText(fmt::format("{}/{}{}{}", appFolder, folder, Names::NAME_CODER_FILE_PATH, Names::TxtExt));
        // The first place with any text supplies the whole table; the two are never merged. If
        // neither has text, the table stays empty.
        if (text.empty())
            continue;
        for (const auto& [part, substitute] : StringsMapReader(Bytes(text.begin(), text.end())).ReadStr2StrDict())
            table->Add(part, substitute);
        break;
    }
    return table;
}

/// The client knows a language's bundles by its folder's name in lower case.
std::string MapNameOf(const PlannedBundle& bundle) {
    std::string name = bundle.name;
    if (const size_t start = name.find(UELanguage::LANGUAGE_); start != std::string::npos) {
        // With the folder's name starting at 10 and the next "&" at 21, the length is 11 and only
        // characters 10 to 20 are lowered. If no "&" or "." follows, the length runs past the end,
        // and `substr` and `replace` stop at the end of the name.
        const size_t length = name.find_first_of("&.", start) - start;
        name.replace(start, length, Text::ToLower(name.substr(start, length)));
    }
    return name;
}

template <class Enum>
Enum ParseEnumerator(const std::string& text) {
    const Enumerator* enumerator = TypeOf<Enum>()->FindEnumerator(text);
    // A number takes precedence over a name, but it too must belong to an existing enumerator.
    if (const std::optional<int> number = Text::ParseInt(text))
        enumerator = TypeOf<Enum>()->FindEnumerator(*number);
    if (!enumerator)
        throw Error(fmt::format("there is no value \"{}\"", text));
    return static_cast<Enum>(enumerator->value);
}

int ParseBuildType(const std::string& text) {
    // Text that is no number becomes -1, so that one range check covers both kinds of bad input.
    const int type = Text::ParseInt(text).value_or(-1);
    if (type < Names::UI_DEFAULT_BUNDLE_TYPE || type > Names::UI_MULTI_LANGAGE_BUNDLE_TYPE)
        throw Error(fmt::format("there is no value \"{}\"", text));
    return type;
}

// Option names must match exactly. An unknown one throws, so a misspelt option stops the work and
// is not silently ignored. The language is taken as it is written.
void ApplyOption(UEBundle& record, const std::string& option, const std::string& value) {
    if (option == "StayType")
        record.StayType = ParseEnumerator<ASSET_STAY_TYPE>(value);
    else if (option == "BundleState")
        record.BundleState = ParseEnumerator<BUNDLE_STATE>(value);
    else if (option == "UIBuildType")
        record.UIBuildType = ParseBuildType(value);
    else if (option == "CurrentLanguage")
        record.CurrentLanguage = value;
    else
        throw Error("there is no such option");
}

Ref<UEBundle> MakeRecord(const PlannedBundle& bundle) {
    const auto record = New<UEBundle>(MapNameOf(bundle));
    // The defaults are set before the options, so that an option in the plan can override them,
    // even the state of a shared bundle.
    record->CurrentLanguage = UELanguage::LAN_COMMON;
    if (bundle.shared)
        record->BundleState = BUNDLE_STATE::NOT_UNLOAD_DEPENDENT_PACKAGE;
    for (const auto& [option, value] : bundle.options) {
        try {
            ApplyOption(*record, option, value);
        } catch (const Error& error) {
            throw Error(fmt::format("{}: the option \"{}\": {}", bundle.name, option, error.what()));
        }
    }
    // The assets have to come after the options, because both `IsSplitUIBundle` and `AddFile`
    // depend on the build type that an option may set.
    for (const std::string& path : bundle.assets) {
        const std::string name = Names::GetPathNameByPath(StoredPath(path));
        // A split bundle's files lie in "BundleInterface", but its assets are asked for under
        // "Interface". The name is changed here, and `AddFile` puts "BundleInterface" back into
        // the load path only.
        record->AddFile(record->IsSplitUIBundle() ? Text::Replace(name, "&BundleInterface", "&Interface") : name);
    }
    return record;
}

} // namespace

BundlePublisher::BundlePublisher(const std::string& appFolder, const std::string& contentFolder)
    : mPacker(appFolder, contentFolder, IsAskedOfResourceManager),
      mCoder(New<UEBundleCoder>(ReadCoderTable(appFolder))) {
    // The map's own file name is reserved first, so a bundle cannot overwrite the map. Checking
    // here reports a clash before anything is written.
    std::set<std::string> files{FileNameOf(UEBundleInfoMap::BUNDLE_INFO_NAME)};
    for (const PlannedBundle& bundle : Bundles()) {
        if (!files.insert(FileNameOf(MapNameOf(bundle))).second)
            throw Error(bundle.name + ": the name table gives another file the same coded name");
    }
}

Ref<UEBundle> BundlePublisher::RecordOf(const PlannedBundle& bundle) {
    return MakeRecord(bundle);
}

std::string BundlePublisher::WriteBundle(const PlannedBundle& bundle, const std::string& folder) {
    const std::string name = FileNameOf(MapNameOf(bundle));
    const std::filesystem::path file = folder + "/" + name;
    // A coded name may itself contain folders, which must exist before the packer writes.
    std::filesystem::create_directories(file.parent_path());
    mPacker.Write(bundle, file, ConvertScripts);
    return name;
}

std::string BundlePublisher::WriteMap(const std::string& folder) const {
    const auto map = New<UEBundleInfoMap>();
    for (const PlannedBundle& bundle : Bundles())
        map->AddBundle(MakeRecord(bundle));
    const std::string name = FileNameOf(UEBundleInfoMap::BUNDLE_INFO_NAME);
    // This version is the first with the language field, so the records' `CurrentLanguage` reaches
    // the map.
    if (!map->SaveToPath(folder + "/" + name, UEResourceDef::BUNDLE_VERSION_AMERICA, true))
        throw Error(fmt::format("{}/{}: cannot be written", folder, name));
    return name;
}

std::string BundlePublisher::FileNameOf(const std::string& name) const {
    const std::string coded = mCoder->Encode(name);
    // The coded name is about to be joined to the output folder. An empty one would name the
    // folder itself, and one that leads out of it would write elsewhere.
    if (coded.empty() || !UEWWWUtil::StaysInFolder(coded))
        throw Error(
            fmt::format("{}: the name table turns it into \"{}\", which is no file of the folder", name, coded));
    return coded;
}

} // namespace RUDavado
