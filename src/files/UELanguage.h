#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// A kind of resource that depends on the language.
enum class UE_SCRIPT ENUM_LANGUAGE_RES : int32_t {
    /// Has no folder of its own: the language's folder goes just before the file name.
    LANGUAGE_RES_DEFAULT = 0,
    LANGUAGE_RES_FONT = 1,
    LANGUAGE_RES_CONFIG_TXT = 2,
    /// Lies in the built-in store, and is named by load paths.
    LANGUAGE_RES_UPDATE = 3,
    LANGUAGE_RES_VOICE = 4,
    LANGUAGE_RES_DATA_TXT = 5,
};

/// The client's language, and the variants of resource paths for it. The base language "ZH_CN" lives in the ordinary
/// folders, every other one in sub-folders named "Language_" and its code. Main thread only.
class UELanguage {
public:
    static constexpr char LANGUAGE_FILE_PATH[] = "Update/Language";
    static constexpr char SPECIAL_ATLAS_PATH_MARK[] = "Assets&Resources&Interface&Atlas&";
    static constexpr char SPECIAL_TEXTURE_LANGUAGE_MARK[] =
        "Assets&Resources&Interface&Atlas&Textures&Texture_Language";
    UE_SCRIPT static inline const std::string LANGUAGE_ = "Language_";
    UE_SCRIPT static inline const std::string LAN_COMMON = "COMMON";
    UE_SCRIPT static inline const std::string LAN_EN = "EN";
    UE_SCRIPT static inline const std::string LAN_ZH_CN = "ZH_CN";

    /// The size in bytes of each language's download package.
    UE_SCRIPT static inline OrderedMap<std::string, int> MultiLanguageDict;

    UE_SCRIPT static std::optional<std::string> GetLanguageDirByType(ENUM_LANGUAGE_RES resType);
    /// Whether the SDK keeps the language. Only an override hook makes it false.
    static bool IsUseAmericaSDK();
    UE_SCRIPT static std::string GetCurLanguage();
    UE_SCRIPT static void SetCurLanguage(const std::string& language);
    /// A code that the content does not offer gives English, in both directions.
    static std::string SDKLanguage2UELanguage(const std::string& sdkLanguage);
    static std::string UELanguage2SDKLanguage(const std::string& ueLanguage);

    /// The codes that the content offers; nothing when their list cannot be read. The first list that is read is
    /// kept, with or without "ZH_CN" as that call asked.
    UE_SCRIPT static std::optional<List<std::string>> GetMultiLanguagePath(bool include_ZH_CN = false);
    static bool IsLanguageActive(const std::string& language);
    UE_SCRIPT static std::string GetLanguagePackageSizeDesc(const std::string& language);

    UE_SCRIPT static bool IsSpecialAtlasLanguagePath(const std::string& path);
    static bool IsSpecialTextureLanguagePath(const std::string& path);
    static bool IsLanguagePath(const std::string& path, ENUM_LANGUAGE_RES resType);
    static bool NeedChangeLanguagePath(const std::string& path, ENUM_LANGUAGE_RES languageResType);
    static std::string AddLanguageToPath(const std::string& path, ENUM_LANGUAGE_RES languageResType,
                                         const std::string& language);
    /// The current language's variant when it exists, else the English one, else `path` itself.
    UE_SCRIPT static std::string
    GetPathByCurLanguage(const std::string& path,
                         ENUM_LANGUAGE_RES languageResType = ENUM_LANGUAGE_RES::LANGUAGE_RES_DEFAULT);
};

} // namespace RUDavado
