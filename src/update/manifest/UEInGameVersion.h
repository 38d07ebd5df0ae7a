#pragma once

#include "update/manifest/UEVersionBase.h"

namespace UE::Update {

/// The manifest of the update that completes a small package during play.
class UEInGameVersion : public UEVersionBase {
public:
    /// Whether the application ships a small-package manifest.
    static bool IsSmallPackage();

    /// Asked of the local manifest: true unless it is ahead of the server's, or level with it in numbers and item
    /// count.
    bool NeedComputeDifference(const Ref<UEVersionBase>& ver) const override;
};

} // namespace UE::Update
