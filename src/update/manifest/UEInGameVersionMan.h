#pragma once

#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {

/// The comparison of the update during play: it wants what neither the small package nor the update before login has.
class UEInGameVersionMan : public UEVersionManBase {
public:
    UEInGameVersionMan();

    /// Whether the update before login has stored the item's file.
    static bool ExistAssetInUpdate(const Ref<UEAssetItem>& item);

    bool CalcVersionDiff() override;
    /// Also not what the update before login has stored.
    bool IsWanted(const Ref<UEAssetItem>& item, const std::string& language) const override;
};

} // namespace UE::Update
