/*
 * Decides which language the client runs in and rewrites resource paths to that language's
 * variant. The language is kept by the SDK or in the stored settings, and SDK codes are translated
 * to the client's own and checked against a list read from the resources. That list stays in
 * msLanguages after the first successful read and is dropped at shutdown. A path lookup first asks
 * whether the path depends on the language, then tries the variant for the current language and
 * the one for English, and takes the first that exists.
 */
#include "files/UELanguage.h"

#include "audio/cutscene/UEKSequencerMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/UETextFile.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/FrameLoop.h"
#include "host/system/Application.h"
#include "host/system/StoredSettings.h"
#include "host/text/Text.h"
#include "platform/sdk/SDKMan.h"
#include "resource/UEResourceMan.h"
#include "update/UEUpdateUtil.h"

namespace RUDavado {
namespace {

using enum ENUM_LANGUAGE_RES;

constexpr char kLanguageSetting[] = "CUR_LANGUAGE";
constexpr char kSdkChinese[] = "zh";
constexpr char kSdkEnglish[] = "en";

// Compared as prefixes, so a path counts as soon as it begins with one of these.
constexpr std::string_view SPECIAL_ATLAS_PATH[] = {
    "Assets&Resources&Interface&Atlas&Atlas_AdventureName",
    "Assets&Resources&Interface&Atlas&Atlas_Item",
    "Assets&Resources&Interface&Atlas&Atlas_SkillRune",
    "Assets&Resources&Interface&Atlas&Atlas_ReincarnationLand",
    "Assets&Resources&Interface&Atlas&Atlas_Resources",
    "Assets&Resources&Interface&Atlas&Textures&Texture_Reincarnation",
    "Assets&Resources&Interface&Atlas&Textures&Texture_Words",
};

// Empty until a read succeeds, so a failed read is tried, and logged, again at the next call.
std::optional<List<std::string>> msLanguages;

const FrameHook forgetLanguages(FramePhase::Shutdown, [] {
    msLanguages.reset();
    UELanguage::MultiLanguageDict.Clear();
});

std::optional<List<std::string>> ReadLanguageList() {
    const Ref<UETextFile> file = New<UETextFile>();
    if (!file->OpenReadFromResources(UELanguage::LANGUAGE_FILE_PATH)) {
        const std::string error = std::string("load language file path :  ") + UELanguage::LANGUAGE_FILE_PATH;
        UELogMan::LogException(error);
        UELogMan::LogErrorInEitorPack(error);
        return std::nullopt;
    }
    List<std::string> languages;
    // Stops at the first blank line as well as at the end, and drops repeated codes: EN, FR, EN,
    // blank, DE gives EN and FR.
    for (auto line = file->ReadLine(); line && !line->empty(); line = file->ReadLine()) {
        if (!languages.Contains(*line))
            languages.Add(*line);
    }
    file->Close();
    return languages;
}

// Update resources are looked for in the built-in store by loading them. The others need the
// resource manager, and while there is none, no variant of theirs counts as existing.
bool VariantExists(const std::string& path, ENUM_LANGUAGE_RES kind) {
    if (kind == LANGUAGE_RES_UPDATE)
        return static_cast<bool>(BuiltInStore::Load(path));
    return RUDavadoRoot::ResMgr() && RUDavadoRoot::ResMgr()->HasAsset(path);
}

} // namespace

// Nothing means that the kind has no folder, and IsLanguagePath and AddLanguageToPath then go by
// the text of the path. The update folder is written with '/', the others with '&'.
std::optional<std::string> UELanguage::GetLanguageDirByType(ENUM_LANGUAGE_RES resType) {
    switch (resType) {
    case LANGUAGE_RES_FONT: return "Assets&Resources&Interface&Dependency&Fonts";
    case LANGUAGE_RES_CONFIG_TXT: return "Assets&Resources&Config&Language";
    case LANGUAGE_RES_UPDATE: return "Update/Language";
    case LANGUAGE_RES_VOICE: return "Assets&Resources&Audio&Voice";
    case LANGUAGE_RES_DATA_TXT: return "Assets&Resources&Data";
    default: return std::nullopt;
    }
}

bool UELanguage::IsUseAmericaSDK() {
    return true;
}

std::string UELanguage::GetCurLanguage() {
    if (!IsUseAmericaSDK()) {
        const std::string stored = StoredSettings::GetString(kLanguageSetting);
        return stored.empty() ? LAN_ZH_CN : stored;
    }
    std::string sdkLanguage;
    if (const Handle<SDKMan> sdk = SDKMan::GetInstance())
        sdkLanguage = sdk->SDKGetLanguage().value_or("");
    // Without an SDK instance the code is still empty here. The list holds no blank entry, so the
    // answer is English.
    return SDKLanguage2UELanguage(sdkLanguage);
}

void UELanguage::SetCurLanguage(const std::string& language) {
    if (IsUseAmericaSDK()) {
        const std::string sdkLanguage = UELanguage2SDKLanguage(language);
        if (const Handle<SDKMan> sdk = SDKMan::GetInstance())
            sdk->SDKSetLanguage(sdkLanguage);
        UELogMan::LogError("Set America SDK Language = " + sdkLanguage);
    } else {
        StoredSettings::SetString(kLanguageSetting, language);
    }
    // Gets no language passed in, so it stays behind both branches, where the new one has been
    // handed over.
    UE::Update::UEUpdateUtil::SetUpdateTextByLanguage();
}

std::string UELanguage::SDKLanguage2UELanguage(const std::string& sdkLanguage) {
    // Needs its own case because the upper-case form of zh is not ZH_CN. Another code such as fr
    // becomes FR and must be in the list.
    if (sdkLanguage == kSdkChinese)
        return LAN_ZH_CN;
    const std::string language = Text::ToUpper(sdkLanguage);
    UELogMan::LogMsg("*******sdkLanguage*******" + language);
    return IsLanguageActive(language) ? language : LAN_EN;
}

std::string UELanguage::UELanguage2SDKLanguage(const std::string& ueLanguage) {
    // The base language is answered without the list, so it works even when the list cannot be
    // read or leaves it out. FR becomes fr when listed and en when not.
    if (ueLanguage == LAN_ZH_CN)
        return kSdkChinese;
    return IsLanguageActive(ueLanguage) ? Text::ToLower(ueLanguage) : kSdkEnglish;
}

std::optional<List<std::string>> UELanguage::GetMultiLanguagePath(bool include_ZH_CN) {
    if (!msLanguages) {
        msLanguages = ReadLanguageList();
        if (msLanguages && include_ZH_CN && !msLanguages->Contains(LAN_ZH_CN))
            msLanguages->Add(LAN_ZH_CN);
    }
    return msLanguages;
}

bool UELanguage::IsLanguageActive(const std::string& language) {
    const std::optional<List<std::string>> languages = GetMultiLanguagePath(false);
    return languages && languages->Contains(language);
}

std::string UELanguage::GetLanguagePackageSizeDesc(const std::string& language) {
    UELogMan::LogMsg("GetCurLanguageSize  language " + language);
    if (language.empty())
        return {};
    // A language without an entry counts as size 0 and still gets a description.
    const int size = MultiLanguageDict.ValueOr(language, 0);
    UELogMan::LogMsg("GetCurLanguageSize  size " + Text::ToString(size));
    return UE::Update::UEUpdateUtil::GetSizeString(size, true);
}

bool UELanguage::IsSpecialAtlasLanguagePath(const std::string& path) {
    return std::ranges::any_of(SPECIAL_ATLAS_PATH, [&](std::string_view prefix) { return path.starts_with(prefix); });
}

bool UELanguage::IsSpecialTextureLanguagePath(const std::string& path) {
    return path.starts_with(SPECIAL_TEXTURE_LANGUAGE_MARK);
}

bool UELanguage::IsLanguagePath(const std::string& path, ENUM_LANGUAGE_RES resType) {
    if (const std::optional<std::string> folder = GetLanguageDirByType(resType))
        return path.starts_with(*folder);
    // A kind without a folder accepts the word Language anywhere in the path, or one of the
    // special atlas prefixes.
    return Text::Contains(path, "Language") || IsSpecialAtlasLanguagePath(path);
}

bool UELanguage::NeedChangeLanguagePath(const std::string& path, ENUM_LANGUAGE_RES languageResType) {
    if (UEKSequencerMan::IsInEditorMode())
        return false;
    return Application::IsPlaying() && IsLanguagePath(path, languageResType);
}

// With a folder, the language goes right after it: for FR, a font path ending in Fonts&Main then
// ends in Fonts&Language_FR&Main. Without one it goes before the last name, so A&B&Icon becomes
// A&B&Language_FR&Icon.
std::string UELanguage::AddLanguageToPath(const std::string& path, ENUM_LANGUAGE_RES languageResType,
                                          const std::string& language) {
    if (language == LAN_ZH_CN)
        return path;
    if (const std::optional<std::string> folder = GetLanguageDirByType(languageResType)) {
        const char separator = languageResType == LANGUAGE_RES_UPDATE ? '/' : '&';
        return Text::Replace(path, *folder, *folder + separator + LANGUAGE_ + language);
    }
    const size_t lastSeparator = path.rfind('&');
    // A path with no '&' is all name, so Icon becomes Language_FR&Icon.
    const size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    return std::string(path).insert(nameStart, LANGUAGE_ + language + '&');
}

std::string UELanguage::GetPathByCurLanguage(const std::string& path, ENUM_LANGUAGE_RES languageResType) {
    if (!NeedChangeLanguagePath(path, languageResType))
        return path;
    // For ZH_CN the first variant is the path itself, so the English one is tried only when the
    // base resource is not found.
    for (const std::string& language : {GetCurLanguage(), LAN_EN}) {
        const std::string variant = AddLanguageToPath(path, languageResType, language);
        if (VariantExists(variant, languageResType))
            return variant;
    }
    return path;
}

} // namespace RUDavado
