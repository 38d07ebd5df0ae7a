#pragma once

#include "core/Prelude.h"
#include "host/asset/BundlePacker.h"

namespace RUDavado {

class UEBundle;
class UEBundleCoder;

/// Writes a game's content as bundle mode reads it: the bundles and the bundle map under their coded names, with the
/// scripts named as the script loader asks for them. For `davado-pack`; it needs no engine root.
/// Every failure throws, naming the file or the bundle.
class BundlePublisher {
public:
    /// What the client asks the resource manager for in `contentFolder` is packed along, the base scripts above all.
    BundlePublisher(const std::string& appFolder, const std::string& contentFolder);

    const List<PlannedBundle>& Bundles() const { return mPacker.Bundles(); }
    /// The bundle's entry in the bundle map.
    static Ref<UEBundle> RecordOf(const PlannedBundle& bundle);

    // These two answer the name of the file that they have written into `folder`.
    std::string WriteBundle(const PlannedBundle& bundle, const std::string& folder);
    std::string WriteMap(const std::string& folder) const;

private:
    std::string FileNameOf(const std::string& name) const;

    BundlePacker mPacker;
    Ref<UEBundleCoder> mCoder;
};

} // namespace RUDavado
