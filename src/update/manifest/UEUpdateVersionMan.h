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
    void ResetLanguageSizes();
    void CompareItems(const std::string& currentLanguage);
    void PlanFirstOverseasInstall(const std::string& currentLanguage);
};

} // namespace UE::Update
