/*
 * Answers look-ups from two string tables: the edition table built into the application, and a
 * text table in the packaged folder whose path the first one names. OnConstructed therefore loads
 * the edition table first. The background's key depends on the review state, which is asked at
 * each look-up and not stored.
 */
#include "update/UEMultiPackage.h"

#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "files/StringsMap.h"
#include "host/object/FrameLoop.h"
#include "host/text/Numbers.h"

namespace UE::Update {
namespace {

constexpr char kBackgroundKey[] = "BgTexPath";

Ref<UEMultiPackage> msInstance;

const FrameHook forgetInstance(FramePhase::Shutdown, [] { msInstance.Reset(); });

} // namespace

Ref<UEMultiPackage> UEMultiPackage::Get() {
    if (!msInstance)
        msInstance = New<UEMultiPackage>();
    return msInstance;
}

void UEMultiPackage::OnConstructed() {
    mMultiPack = New<StringsMap>();
    mMultiPack->LoadDataFromResource(MULTI_PACKAGE_CONF);
    LoadTextConfig();
}

void UEMultiPackage::LoadTextConfig() {
    const std::string path = GetMultiPackString("TextConfigPath").value_or("");
    // On this return mTextConfig stays null, which GetMultiPackConfigString takes as having no
    // answer.
    if (path.empty()) {
        UELogMan::LogError("UEMultiPackage:LoadTextConfig GetMultiPackString(TextConfigPath) is null!");
        return;
    }
    mTextConfig = New<StringsMap>();
    mTextConfig->LoadDataFromStreamingAssetsSynchronous(path);
}

std::string UEMultiPackage::GetReleaseBgTextPath(const std::string& key) {
    // Only the plain background key is exchanged. "HealthyNoticePath" passes unchanged, and so
    // does "BgTexPath_Release", even during review.
    return key == kBackgroundKey && !RUDavadoUtil::IsInReview() ? "BgTexPath_Release" : key;
}

bool UEMultiPackage::IsMultiPackage() const {
    return mMultiPack->Count() > 0;
}

std::optional<std::string> UEMultiPackage::GetMultiPackString(const std::string& key) const {
    return mMultiPack->GetString(GetReleaseBgTextPath(key));
}

std::optional<std::string> UEMultiPackage::GetMultiPackConfigString(const std::string& key) const {
    // The table object exists even when its file could not be loaded, so both conditions are
    // needed.
    return mTextConfig && mTextConfig->IsLoadedFromStreamingAssets() ? mTextConfig->GetString(key) : std::nullopt;
}

std::optional<std::string> UEMultiPackage::GetMultiPackUpdateBg() const {
    return GetMultiPackString(kBackgroundKey);
}

std::optional<std::string> UEMultiPackage::GetMultiPackHealthyGamePath() const {
    return GetMultiPackString("HealthyNoticePath");
}

bool UEMultiPackage::IsAlwaysShowReviewBackground() const {
    // A missing table, a missing key and a text that is not a boolean all end as false.
    return Text::ParseBool(GetMultiPackConfigString("IsAlwaysShowReviewBackground").value_or("")).value_or(false);
}

} // namespace UE::Update
