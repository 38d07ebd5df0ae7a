#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UE::Update {

/// A loaded bundle in the meter's list.
struct UECkeckFileInfo {
    std::string BundleName;
    /// -1 when the manifest does not list it.
    int64_t BundleSize = -1;
    /// Only selected bundles count.
    bool Selected = true;
    bool Foldout = false;
    List<std::string> FileNames;
};

/// A developer's meter on the root object. Once a second it sums the sizes of the loaded bundles, shows the total in
/// the top left corner, and lists them in "bundle.txt" in the data folder.
class UECalocBundleSize : public Behaviour {
public:
    /// Makes one, on an object of its own, when there is none.
    static Handle<UECalocBundleSize> GetInstance();

    /// One measuring pass. Without a manifest the text stays as it was.
    void StartCheckSize();
    void Enable();
    void Disable();
    void ResetInfos();

    int64_t SizeCount() const { return mSizeCount; }
    const std::string& SizeStr() const { return mSizeStr; }

protected:
    void Update() override;
    void OnGUI() override;

private:
    bool InitBundleSizeFromVersion();
    void WriteReport() const;

    static inline Handle<UECalocBundleSize> instance;

    /// Bytes by bundle name.
    OrderedMap<std::string, int64_t> mBundleInfo;
    List<UECkeckFileInfo> mCheckInfos;
    int64_t mSizeCount = 0;
    std::string mSizeStr;
    /// When the last pass ran, in real seconds; 0 before the first frame.
    double mTickTime = 0;
};

} // namespace UE::Update
