#pragma once

#include "host/asset/AssetRequest.h"
#include "host/object/Asset.h"

namespace Host {

/// The assets that come with the application: loose files below "Assets/" in the app folder and in the engine's
/// content folder, the former hiding the latter. Main thread only.
///
/// A load path is the part of the path after "Assets/Resources/", less the last extension: "Model/hero.mod" loads
/// "Assets/Resources/Model/hero.mod.bytes". A missing asset gives null; a bad one gives null and logs an error.
class UE_SCRIPT BuiltInStore {
public:
    /// Where several files share a load path, the answer is the first that loads as a `kind`: templates are tried
    /// first and plain text last.
    static Ref<Asset> Load(const std::string& loadPath, const Type* kind = nullptr);
    template <class T>
    static Ref<T> Load(const std::string& loadPath) {
        return As<T>(Load(loadPath, TypeOf<T>()));
    }
    /// Never null.
    static Ref<AssetRequest> LoadAsync(const std::string& loadPath);
    static bool Contains(const std::string& loadPath);

    /// By full path, such as "Assets/Resources/Model/hero.mod.bytes".
    static Ref<Asset> LoadFile(const std::string& path);
    static Ref<AssetRequest> LoadFileAsync(const std::string& path);
    /// The full paths of the assets in and below a folder such as "Assets/Resources/Model", in name order.
    static List<std::string> AssetPaths(const std::string& folder);

    /// Puts a further folder that holds an "Assets" folder in front of the others.
    UE_HIDDEN static void Mount(const std::string& folder);
    UE_HIDDEN static void Unmount(const std::string& folder);
};

} // namespace Host
