#pragma once

#include "host/asset/AssetRequest.h"
#include "host/object/Asset.h"

namespace Host {

class BundleRequest;
class ZipSource;

/// An open content bundle: a zip archive of asset files under their full paths. Main thread only.
///
/// References from one bundle to another resolve against the bundles that are open, and then against the built-in
/// store; nothing is opened on demand. One file may be open twice. Once closed, a `Ref` to the bundle tests false;
/// dropping the last one closes it and keeps what was loaded.
class UE_SCRIPT Bundle : public Object {
public:
    UE_HIDDEN explicit Bundle(std::shared_ptr<ZipSource> source);
    ~Bundle() override;

    /// Null, with an error logged, when the file cannot be read as a bundle.
    static Ref<Bundle> Open(const std::string& file);
    static Ref<BundleRequest> OpenAsync(const std::string& file);

    /// The name of its file, without the folder.
    UE_PROPERTY std::string Name() const;
    /// The paths of its assets, such as "Assets/Resources/Effect/Fire.template", in order.
    List<std::string> AssetPaths() const;
    bool Contains(const std::string& path) const;

    /// The same object for as long as it stays loaded. Null when the asset is missing; null with an error logged
    /// when it is bad.
    Ref<Asset> Load(const std::string& path);
    template <class T>
    Ref<T> Load(const std::string& path) {
        return As<T>(Load(path));
    }
    /// Never null. The request still succeeds when the bundle is closed meanwhile.
    Ref<AssetRequest> LoadAsync(const std::string& path);

    /// With `destroyLoaded`, every asset that was loaded from it is destroyed; without, they stay valid.
    void Close(bool destroyLoaded);

private:
    std::shared_ptr<ZipSource> mSource;
};

/// The opening of one bundle.
class UE_SCRIPT BundleRequest : public LoadRequest {
public:
    explicit BundleRequest(const std::string& file);

    /// Null until the request is done, and when the file cannot be read.
    UE_PROPERTY Ref<Bundle> Result() const;

protected:
    void Finish() override;

private:
    struct Opening;

    std::shared_ptr<Opening> mOpening;
    Ref<Bundle> mResult;
};

} // namespace Host
