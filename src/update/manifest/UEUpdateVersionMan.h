#pragma once

#include "update/manifest/UEUpdateVersion.h"
#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {

/// The comparison of the update before login.
class UEUpdateVersionMan : public UEVersionManBase {
public:
    UEUpdateVersionMan();

    /// The bytes that a player would have to download for each other language.
    OrderedMap<std::string, int> MultiLanguageDict;

    /// The head of the update folder's manifest, or null when it cannot be read.
    static Ref<UEUpdateVersion> GetVersionFromLocal();

    bool CalcVersionDiff() override;

private:
    bool IsLocalVersionCurrent() const;
    /// Answers the language list, empty when there is none.
    List<std::string> ResetLanguageSizes();
    /// Adds a size to the entry of each listed language that has one and for which `counts` holds.
    void AddLanguageSizes(const List<std::string>& languages, int size,
                          const std::function<bool(const std::string&)>& counts);
    void CompareItems(const std::string& currentLanguage, const List<std::string>& languages);
    void PlanFirstOverseasInstall(const std::string& currentLanguage, const List<std::string>& languages);
};

} // namespace UE::Update
