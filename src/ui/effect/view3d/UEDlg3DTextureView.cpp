/*
 * Lets several dialog views display one shared render texture. The first view to initialise
 * creates it and points the 3D camera at it; later views only attach their widget. A registered
 * view that hears of a new screen size replaces the texture for all of them, and the last release
 * detaches the camera and gives the texture back. The static list of weak references decides who
 * is first and last, so its updates must stay in step with the texture.
 */
#include "ui/effect/view3d/UEDlg3DTextureView.h"

#include "host/object/FrameLoop.h"
#include "host/object/Objects.h"
#include "host/reflect/EnumNames.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/control/widget/UEDlgTexture.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/view3d/Dlg3DTextureViewSetting.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

constexpr char kShaderName[] = "Unlit/Transparent Colored 3D Texture";

// Registers the reset with the frame loop's shutdown phase, so the static texture reference and
// view list are emptied there.
const FrameHook dropViews(FramePhase::Shutdown, &UEDlg3DTextureView::ResetShared);

} // namespace

Handle<Dlg3DTextureViewSetting> UEDlg3DTextureView::mSetting() const {
    return Wrapped<Dlg3DTextureViewSetting>();
}

Handle<TextureWidget> UEDlg3DTextureView::ShownWidget() const {
    return mSetting() ? mSetting()->texture : nullptr;
}

void UEDlg3DTextureView::OnCreate() {
    UEDlgCustomObject::OnCreate();
    const Handle<Dlg3DTextureViewSetting> setting = mSetting();
    // Without a setting the three wrappers stay null, so script code may meet them unset.
    if (!setting)
        return;
    const Ref<UEDlgObjectBase> self = this;
    texture = New<UEDlgTexture>(self, Handle<Component>(setting->texture));
    bottomLeft = New<UEDlgGameObject>(self, setting->bottomLeft);
    topRight = New<UEDlgGameObject>(self, setting->topRight);
}

void UEDlg3DTextureView::OnInit() {
    UEDlgCustomObject::OnInit();
    const Handle<TextureWidget> widget = ShownWidget();
    if (!widget)
        return;
    mSetting()->InitTexture();
    // The first view's widget determines the size for all views that join later.
    if (!msRendererTexture)
        CreateNewRendererTexture();
    widget->CurrentShader(UIShaderFinder::Find(kShaderName));
    widget->MainTexture(msRendererTexture);
    // Tested before this view is added below; afterwards the list could not be empty and the
    // camera would get no target.
    if (msTextureViews.empty())
        DlgRoot::Instance()->Set3DTextureCameraTarget(msRendererTexture);
    // Keeps a repeated initialisation from listing the view twice.
    if (!msTextureViews.Contains(this))
        msTextureViews.Add(this);
}

void UEDlg3DTextureView::OnScreenSizeChanged() {
    if (!ShownWidget() || !msTextureViews.Contains(this))
        return;
    // The old texture is given back before the new one is requested. Until the loop and the camera
    // call below have run, widgets and camera still refer to the old one.
    ReleaseRendererTexture();
    CreateNewRendererTexture();
    // Every view, since those of cached dialogs do not hear of the change.
    for (const Weak<UEDlg3DTextureView>& view : msTextureViews) {
        if (view && view->ShownWidget())
            view->ShownWidget()->MainTexture(msRendererTexture);
    }
    DlgRoot::Instance()->Set3DTextureCameraTarget(msRendererTexture);
}

void UEDlg3DTextureView::OnRelease() {
    UEDlgCustomObject::OnRelease();
    if (const Handle<TextureWidget> widget = ShownWidget())
        widget->MainTexture(nullptr);
    texture = nullptr;
    bottomLeft = topRight = nullptr;
    // Entries whose view has died are removed too; otherwise they would keep the list from
    // becoming empty and the texture from being released.
    msTextureViews.RemoveAll([this](const Weak<UEDlg3DTextureView>& view) { return !view || view == this; });
    if (!msTextureViews.empty() || !msRendererTexture)
        return;
    // The root may be gone already, and must not be made again for this.
    if (const Handle<DlgRoot> root = Objects::FindComponent<DlgRoot>(true))
        root->Set3DTextureCameraTarget(nullptr);
    // Comes after the camera has let go of the texture, which must not be drawn into once it is
    // returned.
    ReleaseRendererTexture();
}

// Needs a shown widget; both callers check for one first.
void UEDlg3DTextureView::CreateNewRendererTexture() {
    const Handle<TextureWidget> widget = ShownWidget();
    const int designWidth = widget->Root() ? widget->Root()->manualWidth : DlgRoot::UI_STANDARD_WIDTH;
    // Converts the widget's design size to screen pixels. With a design width of 1280, a screen
    // 1920 wide and a scale of 1, a 1280 by 720 widget gets 1920 by 1080. The lower bound of 1
    // avoids dividing by zero.
    const Vector2 size = widget->LocalSize() * (msTextureSizeScale * Screen::Width() / Math::Max(designWidth, 1));
    msRendererTexture = RenderTexture::GetTemporary(Math::RoundToInt(size.x), Math::RoundToInt(size.y), msDepthBuffer,
                                                    msTextureFormat, msAntiAliasingLevel);
    msRendererTexture->filter = TextureFilter::Point;
}

void UEDlg3DTextureView::ReleaseRendererTexture() {
    // Empties the static in the same step, so the next initialisation sees that it has to create a
    // texture.
    RenderTexture::ReleaseTemporary(std::exchange(msRendererTexture, {}));
}

void UEDlg3DTextureView::SetTextureFormat(TextureFormat format) {
    if (!RenderTexture::SupportsFormat(format)) {
        UELogMan::LogMsg(fmt::format("SetTextureFormat format not support :{}", EnumName(format)));
        format = TextureFormat::Rgba8;
    }
    msTextureFormat = format;
}

void UEDlg3DTextureView::ResetShared() {
    msRendererTexture = nullptr;
    msTextureViews.Clear();
    msAntiAliasingLevel = 1;
    msDepthBuffer = 24;
    msTextureFormat = TextureFormat::Rgba8;
    msTextureSizeScale = 1;
}

} // namespace UEDialog
