/*
 * Loads textures into a widget by path and gives them back when they are replaced or released. A
 * load first passes CheckLoadTexture, which adjusts the path, releases the old texture and records
 * the request in a table shared by all controls and keyed by widget. The result arrives through
 * OnTextureLoaded, or at once in the synchronous case, and SetTexture shows it if the table still
 * names that path. ReleaseTexture picks its call by the source and by whether a reference is held.
 */
#include "ui/control/widget/UEDlgTexture.h"

#include "client/RUDavadoRoot.h"
#include "files/CommonUtility.h"
#include "files/UELanguage.h"
#include "host/render/Material.h"
#include "host/render/Texture.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "resource/UEResourceMan.h"
#include "ui/dialog/UEUITools.h"
#include "ui/effect/UITextureAutoRelease.h"

namespace UEDialog {

Handle<TextureWidget> UEDlgTexture::mTexture() const {
    return Wrapped<TextureWidget>();
}

Ref<Texture> UEDlgTexture::mainTexture() const {
    const Handle<TextureWidget> widget = mTexture();
    return widget ? widget->MainTexture() : nullptr;
}

void UEDlgTexture::mainTexture(const Ref<Texture>& value) {
    if (const Handle<TextureWidget> widget = mTexture())
        widget->MainTexture(value);
}

Ref<Material> UEDlgTexture::material() const {
    const Handle<TextureWidget> widget = mTexture();
    return widget ? widget->CurrentMaterial() : nullptr;
}

void UEDlgTexture::material(const Ref<Material>& value) {
    if (const Handle<TextureWidget> widget = mTexture())
        widget->CurrentMaterial(value);
}

Handle<TextureWidget> UEDlgTexture::GetUITexture() const {
    return mTexture();
}

void UEDlgTexture::Snap() {
    const Ref<Texture> texture = mainTexture();
    if (!texture)
        return;
    SetDimensions(texture->Width(), texture->Height());
    // A texture was just read through this widget, so the handle is not tested again.
    mTexture()->MarkAsChanged();
}

void UEDlgTexture::LoadTexture(const std::string& path, const LoadTextureDelegate& callback) {
    std::string adjusted = path;
    if (!CheckLoadTexture(adjusted, Source::Assets))
        return;
    // Stored after the check, because the check may release the old texture, and that resets the
    // callback.
    mLoadCallback = callback;
    UEUITools::GetUIAsset(adjusted, {this, &UEDlgTexture::OnTextureLoaded});
}

void UEDlgTexture::LoadTextureFromStreamingAssets(const std::string& path, const LoadTextureDelegate& callback) {
    std::string adjusted = path;
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    // The manager is tested before CheckLoadTexture runs, so a missing one leaves the current
    // texture and path as they are.
    if (!resources || !CheckLoadTexture(adjusted, Source::PackagedFile))
        return;
    mLoadCallback = callback;
    resources->GetAssetFromStreamingAssets(adjusted, {this, &UEDlgTexture::OnTextureLoaded}, WWWLOAD_TYPE::TEXTURE,
                                           false);
}

// Null also comes back when the path is already held or pending, so it does not prove that a load
// failed.
Ref<Object> UEDlgTexture::LoadTextureSync(const std::string& path, bool isFromBundle) {
    std::string adjusted = path;
    if (!CheckLoadTexture(adjusted, Source::Assets))
        return nullptr;
    const Ref<Object> loaded = CommonUtility::GetAsset(adjusted, isFromBundle);
    mHoldsReference = loaded && isFromBundle;
    SetTexture(adjusted, loaded);
    return loaded;
}

void UEDlgTexture::ReleaseTexture() {
    mainTexture(nullptr);
    mLoadCallback.Reset();
    // The members are emptied first and copies used below, so the control already counts as empty
    // when the manager is called. A second release finds an empty path and stops.
    const std::string path = std::exchange(mPath, "");
    const bool heldReference = std::exchange(mHoldsReference, false);
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    if (path.empty() || !resources)
        return;

    // Names the same object and method that the asynchronous loads passed in.
    const AssetCallback pending(this, &UEDlgTexture::OnTextureLoaded);
    // A finished load gives back its reference, while one without a reference withdraws its
    // callback.
    if (mSource == Source::PackagedFile) {
        if (heldReference)
            resources->ReleaseAssetForWWW(path);
        else
            resources->ReleaseAssetCallbackForWWW(path, pending);
    } else if (heldReference) {
        resources->ReleaseAsset(path);
    } else {
        resources->ReleaseAssetCallback(path, pending);
    }
}

void UEDlgTexture::OnRelease() {
    UEDlgBasicSprite::OnRelease();
    ReleaseTexture();
    // ReleaseTexture leaves the shared table alone, so a request still waiting for this widget is
    // removed here.
    if (const Handle<TextureWidget> widget = mTexture())
        msLoadingTextureDic.Remove(widget);
}

bool UEDlgTexture::CheckLoadTexture(std::string& path, Source source) {
    const Handle<TextureWidget> widget = mTexture();
    if (!widget || path.empty())
        return false;
    // For example, icon_low.png becomes icon.png: rfind gives 4, and everything from there on is
    // replaced.
    if (path.ends_with(LOW_RES_END_MARK))
        path.replace(path.rfind(LOW_RES_END_MARK), std::string::npos, ".png");
    path = UELanguage::GetPathByCurLanguage(path);
    // Compared in its final form, because mPath holds adjusted paths. Two spellings that lead to
    // one path count as the same request.
    if (path == mPath)
        return false;
    if (!mPath.empty()) {
        // Disabled until the new texture arrives; SetTexture enables it again if the widget has
        // its updateRect set.
        widget->Enabled(false);
        ReleaseTexture();
    }
    GetOrAddComponent<UITextureAutoRelease>(false)->Init(this);
    mPath = path;
    mSource = source;
    for (const Handle<TextureWidget>& waiting : msLoadingTextureDic.Keys()) {
        if (!waiting)
            msLoadingTextureDic.Remove(waiting);
    }
    // Overwrites an older request for this widget, even one from another control, so a late result
    // for another path no longer matches in SetTexture.
    msLoadingTextureDic[widget] = path;
    return true;
}

void UEDlgTexture::OnTextureLoaded(const std::string& path, const Ref<Object>& obj) {
    if (!obj)
        return;
    // Set before the widget is tested, because the load has counted a reference even if the widget
    // is gone, and ReleaseTexture has to give it back.
    mHoldsReference = true;
    if (!mTexture())
        return;
    SetTexture(path, obj);
    mLoadCallback(this);
}

void UEDlgTexture::SetTexture(const std::string& path, const Ref<Object>& obj) {
    const Handle<TextureWidget> widget = mTexture();
    // If a.png and then b.png were asked for on one widget, the table holds b.png, and a late
    // a.png stops here.
    if (msLoadingTextureDic.ValueOr(widget) != path)
        return;
    msLoadingTextureDic.Remove(widget);
    widget->MainTexture(As<Texture>(obj));
    if (widget->updateRect)
        widget->Enabled(true);
}

} // namespace UEDialog
