#pragma once

#include "core/Prelude.h"

namespace RUDavado {
class StringsMap;
}

namespace UE::Update {

/// The pictures and texts of one edition, for an application that is published as several. A build without an edition
/// file answers every question with nothing or false. Read once; one instance; main thread only.
class UE_SCRIPT UEMultiPackage : public Object {
public:
    static constexpr char MULTI_PACKAGE_CONF[] = "Update/MultiPackage/MultiPackage";

    static Ref<UEMultiPackage> Get();
    /// Outside store review, the background's key is "BgTexPath_Release" instead of "BgTexPath".
    static std::string GetReleaseBgTextPath(const std::string& key);

    bool IsMultiPackage() const;
    /// From the edition file.
    std::optional<std::string> GetMultiPackString(const std::string& key) const;
    /// From the packaged table that the edition file names as "TextConfigPath".
    std::optional<std::string> GetMultiPackConfigString(const std::string& key) const;
    // Paths in the packaged folder.
    std::optional<std::string> GetMultiPackUpdateBg() const;
    std::optional<std::string> GetMultiPackHealthyGamePath() const;
    bool IsAlwaysShowReviewBackground() const;
    UE_HIDDEN void LoadTextConfig();

protected:
    void OnConstructed() override;

private:
    Ref<StringsMap> mMultiPack;
    Ref<StringsMap> mTextConfig;
};

} // namespace UE::Update
