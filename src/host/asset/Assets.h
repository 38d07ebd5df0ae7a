#pragma once

#include "host/object/Asset.h"
#include "host/object/Basics.h"

namespace Host {

enum class LoadingPriority { Low, Normal };

/// What concerns the loaded assets of all bundles and the built-in store. Main thread only.
class UE_SCRIPT Assets {
public:
    /// Loads by full path from whichever open bundle has it, else from the built-in store. Null when none has.
    static Ref<Asset> Load(const std::string& path);
    template <class T>
    static Ref<T> Load(const std::string& path) {
        return As<T>(Load(path));
    }

    /// Destroys the asset, so that every reference to it tests false. The next load reads its file again.
    static void Unload(const Ref<Asset>& asset);
    /// Frees every loaded asset that nothing holds. A template also counts as held while any handle from outside
    /// leads into its tree. What only a freed template held goes in the next frames. Answers how many were freed now.
    static int UnloadUnused();
    /// How many files have their asset loaded.
    UE_PROPERTY static int LoadedCount();
    /// The asset of every loaded file, followed by the further parts of the files that have several. For leak checks.
    UE_HIDDEN static List<Ref<Asset>> Loaded();

    /// How the loader thread competes with the others for processor time.
    UE_PROPERTY static LoadingPriority BackgroundPriority();
    UE_PROPERTY static void BackgroundPriority(LoadingPriority priority);
};

} // namespace Host
