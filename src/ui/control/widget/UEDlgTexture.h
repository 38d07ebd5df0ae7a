#pragma once

#include "ui/control/widget/UEDlgBasicSprite.h"

namespace Host {
class TextureWidget;
}

namespace UEDialog {

/// The control over a texture widget. It holds at most one loaded texture, and only the newest request for a widget
/// lands in it.
class UE_SCRIPT UEDlgTexture : public UEDlgBasicSprite {
public:
    using UEDlgBasicSprite::UEDlgBasicSprite;

    using LoadTextureDelegate = Delegate<void(const Ref<UEDlgTexture>&)>;

    static constexpr char LOW_RES_END_MARK[] = "_low.png";

    UE_PROPERTY Ref<Texture> mainTexture() const;
    UE_PROPERTY void mainTexture(const Ref<Texture>& value);
    UE_PROPERTY Ref<Material> material() const;
    UE_PROPERTY void material(const Ref<Material>& value);
    Handle<TextureWidget> GetUITexture() const;
    /// Gives it the size of its texture.
    void Snap();

    // Asking for the path that is held or pending does nothing. Neither that nor a failed load calls back.
    void LoadTexture(const std::string& path, const LoadTextureDelegate& callback = nullptr);
    void LoadTextureFromStreamingAssets(const std::string& path, const LoadTextureDelegate& callback = nullptr);
    Ref<Object> LoadTextureSync(const std::string& path, bool isFromBundle = true);
    void ReleaseTexture();

protected:
    Handle<TextureWidget> mTexture() const;
    void OnRelease() override;

private:
    enum class Source { Assets, PackagedFile };

    /// Turns `path` into the one to load and makes it current. False when there is nothing to load.
    bool CheckLoadTexture(std::string& path, Source source);
    void OnTextureLoaded(const std::string& path, const Ref<Object>& obj);
    void SetTexture(const std::string& path, const Ref<Object>& obj);

    /// The path last asked for on each widget that still waits, by whichever control.
    static inline OrderedMap<Handle<TextureWidget>, std::string> msLoadingTextureDic;

    /// Held or pending; empty for none.
    std::string mPath;
    Source mSource = Source::Assets;
    /// Whether the load of `mPath` counted a reference that must be given back.
    bool mHoldsReference = false;
    LoadTextureDelegate mLoadCallback;
};

} // namespace UEDialog
