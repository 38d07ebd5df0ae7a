/*
 * Names and sizes sprites, sets up animations from numbered sprite frames, and turns textures,
 * downloads and camera output into pictures in memory or on disk. Downloads and full-screen
 * captures run as routines on the platform utility, so they finish after the call that started
 * them. Downloaded textures are shared through one cache until shutdown. Files are written through
 * WriteFile, which throws on failure. GetReadableTexture and CaptureScreenshot2 put the former
 * active render target back, while GetScreenShotByCaptureScreen leaves none active.
 */
#include "ui/dialog/UEUITools.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/system/FileIo.h"
#include "host/system/Screen.h"
#include "host/system/WebRequest.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "host/toolkit/widget/Atlas.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "platform/Platform.h"
#include "platform/UEPlatformUtil.h"
#include "render/camera/UECamera.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/UIAtlasMan.h"
#include "ui/effect/frame/UIFrameAnimations.h"

#include <fmt/format.h>

#include <filesystem>

namespace UEDialog {

namespace {

constexpr int kCaptureDepthBits = 24;

// Keyed by URL. Looking a URL up creates its entry, which stays null while the download runs and
// after it fails, so a later request tries again.
std::unordered_map<std::string, Ref<Texture>> msWwwTextureCache;

const FrameHook kForgetDownloads(FramePhase::Shutdown, [] { msWwwTextureCache.clear(); });

/// Unlike the UI root, the platform utility is never switched off.
Ref<RunningRoutine> RunInBackground(Routine routine) {
    return UEPlatformUtil::Get()->StartRoutine(std::move(routine));
}

// Turns a failed write into an exception, so that callers need not test a result.
void WriteFile(const std::string& path, const Bytes& contents) {
    if (!ReplaceFile(path, contents))
        throw Error("Cannot write " + path);
}

bool StaysInFolder(const std::string& name) {
    // The decision is made on the normalised path: "a/../b.png" shrinks to "b.png" and passes,
    // while "a\..\..\b.png" becomes "../b.png" and is refused. A name that ends in a slash has no
    // file name and is refused too. That test comes before the look at the first part, which an
    // empty path does not have.
    const std::filesystem::path path = std::filesystem::path(Text::Replace(name, '\\', '/')).lexically_normal();
    return !Text::Contains(name, '\0') && path.is_relative() && path.has_filename() && path != "." &&
           *path.begin() != "..";
}

// Overwrites whatever alpha the rendering left, so the stored picture has no see-through pixels.
Picture Opaque(Picture picture) {
    for (Color32& pixel : picture.pixels)
        pixel.a = 255;
    return picture;
}

// Lends the camera the target for one rendering, then gives it back its former one. A null camera
// draws nothing, so callers may pass an optional camera unchecked.
void RenderInto(const Ref<RenderTexture>& target, const Ref<Camera>& camera) {
    if (!camera)
        return;
    const Ref<RenderTexture> former = std::exchange(camera->targetTexture, target);
    Log::Guard("The screenshot", [&] { camera->Render(); });
    // Tested again because the camera may be gone after rendering.
    if (camera)
        camera->targetTexture = former;
}

// The arguments are taken by value because the routine outlives the call that starts it.
Routine Download(std::string url, Handle<TextureWidget> widget) {
    if (!widget || url.empty())
        co_return;
    if (!msWwwTextureCache[url]) {
        const Ref<WebRequest> request = WebRequest::Get(url);
        // The picture's file is held whole in memory to be decoded.
        request->BodyBytesLimit(UEPlatform::Platform::RequestBytesLimit);
        request->Send();
        while (!request->IsDone())
            co_await Wait::NextFrame();
        const Ref<Texture> texture = New<Texture>();
        if (!request->ErrorText().empty() || !texture->Decode(request->Body())) {
            UEUITools::LogWarning("LoadTextureFromUrl got no picture from " + url);
            co_return;
        }
        // Two routines may fetch the same URL side by side. The first to finish fills the entry
        // and the other drops its own copy, so both widgets share one texture.
        if (!msWwwTextureCache[url])
            msWwwTextureCache[url] = texture;
    }
    // The widget may have been destroyed during the wait.
    if (widget)
        widget->MainTexture(msWwwTextureCache[url]);
}

Routine SaveScreen(std::string path) {
    // At the end of the frame everything in it has been drawn, so the capture is complete.
    co_await Wait::EndOfFrame();
    WriteFile(path, Graphics::CaptureScreen().EncodePng());
}

} // namespace

// Sprites

void UEUITools::SnapSprite(const Handle<AtlasSprite>& sprite, bool keepScale) {
    const SpriteRecord* record = sprite ? sprite->Record() : nullptr;
    if (!record)
        return;
    // Read before the calls that resize the sprite, so that keepScale can undo a change of scale
    // they make.
    const Vector3 scale = sprite->OwnTransform().LocalScale();
    sprite->SetDimensions(record->width, record->height);
    sprite->MarkAsChanged();
    sprite->MakePixelPerfect();
    if (keepScale)
        sprite->OwnTransform().LocalScale(scale);
}

void UEUITools::SnapTexure(const Handle<TextureWidget>& texture) {
    if (const Ref<Texture> picture = texture ? texture->MainTexture() : nullptr) {
        texture->SetDimensions(picture->Width(), picture->Height());
        texture->MarkAsChanged();
    }
}

void UEUITools::SetSpriteName(const Handle<AtlasSprite>& sprite, const std::string& spriteName,
                              SpriteSetType resizeType) {
    if (!sprite || spriteName.empty())
        return;
    const Handle<Atlas> mainAtlas = UIAtlasMan::Instance()->GetMainAltas();
    // Has to be compared before the atlas is assigned. Afterwards the two would match, and
    // ResizeIfAtlasChanged would have nothing to go by.
    const bool atlasChanges = sprite->CurrentAtlas() != mainAtlas;
    if (atlasChanges)
        sprite->CurrentAtlas(mainAtlas);
    // Without a main atlas the name is cleared, since there is nothing to look it up in.
    sprite->SpriteName(mainAtlas ? spriteName : "");
    if (resizeType == SpriteSetType::Always || (resizeType == SpriteSetType::ResizeIfAtlasChanged && atlasChanges))
        SnapSprite(sprite, false);
}

bool UEUITools::GetAnimSpriteInfo(const std::string& spriteName, Out<int> animIndex, Out<std::string> spriteNamePre) {
    // Without an underscore rfind gives npos, and adding one wraps it to 0, so the whole name is
    // parsed. "walk_7" gives 7 and "walk_", "12" gives 12 and an empty prefix, and "icon" gives
    // -1, an empty prefix and false.
    const size_t numberStart = spriteName.rfind('_') + 1;
    const std::optional<int> number = Text::ParseInt(spriteName.substr(numberStart));
    animIndex = number.value_or(-1);
    spriteNamePre = number ? spriteName.substr(0, numberStart) : "";
    return number.has_value();
}

List<std::string> UEUITools::GetAnimSpriteNames(const AtlasSprite& sprite) {
    int present = 0;
    std::string prefix;
    if (!sprite.Record() || !GetAnimSpriteInfo(sprite.SpriteName(), present, prefix) || prefix.empty())
        return {};

    List<std::string> names = {sprite.SpriteName()};
    bool mayWrap = true;
    // Collects the frames in playing order, starting with the present one. With walk_0 to walk_4
    // in the atlas and walk_3 present, it adds walk_4, misses walk_5, restarts at 0, adds walk_0
    // to walk_2 and stops on reaching 3 again. Only the first gap causes the restart; later ones
    // are skipped. The 64-bit counter keeps the first step from overflowing when the name holds
    // the largest int.
    for (int64_t frame = int64_t{present} + 1;; ++frame) {
        const std::string name = prefix + std::to_string(frame);
        if (sprite.CurrentAtlas()->HasSprite(name)) {
            if (frame == present)
                break;
            names.Add(name);
        } else if (frame >= DYNAMIC_SPRITE_MAX_FRAME_NUM) {
            UELogMan::LogError("curAnimIndex >= DYNAMIC_SPRITE_MAX_FRAME_NUM : " + prefix);
            break;
        } else if (std::exchange(mayWrap, false)) {
            // The loop's increment turns this into 0.
            frame = -1;
        }
    }
    return names;
}

void UEUITools::MakeDynamicSprite(const Handle<AtlasSprite>& sprite, float ainmDeltaTime) {
    if (!sprite)
        return;
    // A name that the atlas lacks is reported, and an animation already running is left alone. A
    // sprite that exists but has no numbered name stops it instead.
    if (sprite->CurrentAtlas() && !sprite->SpriteName().empty() && !sprite->Record()) {
        UELogMan::LogError("cant find " + sprite->SpriteName());
        return;
    }
    const List<std::string> frames = GetAnimSpriteNames(*sprite);
    if (frames.empty()) {
        if (const Handle<UIChangeSpriteAnim> running = sprite->GetComponent<UIChangeSpriteAnim>())
            running->Stop();
        return;
    }
    const Handle<UIChangeSpriteAnim> animation = sprite->OwnObject().GetOrAddComponent<UIChangeSpriteAnim>();
    animation->_ainmDeltaTime = ainmDeltaTime;
    animation->_animSpriteNames = frames;
    animation->Reset();
}

// Textures

Ref<Texture> UEUITools::GetReadableTexture(const Ref<Texture>& source) {
    if (!source)
        return nullptr;
    // The pixels are drawn into a temporary target and read back from there, so the source itself
    // need not be readable. The former target is made active again before the temporary one is
    // released.
    const Ref<RenderTexture> former = Graphics::ActiveTarget();
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(source->Width(), source->Height());
    Graphics::Blit(source, target);
    const Ref<Texture> copy = New<Texture>(Graphics::Read(target));
    Graphics::ActiveTarget(former);
    RenderTexture::ReleaseTemporary(target);
    return copy;
}

void UEUITools::Texture2DWriteToAccessablePath(const Ref<Texture>& targetTexture, const std::string& targetName,
                                               bool formatJPG) {
    // A refused name and a failed write end in the same log line, and the caller is told nothing.
    try {
        if (!StaysInFolder(targetName))
            throw Error("The name leaves the share folder.");
        const Ref<Texture> copy = GetReadableTexture(targetTexture);
        WriteFile(RUDavadoFileUtil::TEXTURE_SHARE_DIRECTORY() + targetName,
                  formatJPG ? copy->EncodeJpeg() : copy->EncodePng());
    } catch (const std::exception&) {
        UELogMan::LogError("Fatal Error !!! Texture2D Can't Write To Accessable Path!!!!!!");
    }
}

Ref<RunningRoutine> UEUITools::LoadTextureFromUrl(const std::string& url, const Handle<TextureWidget>& texture) {
    return RunInBackground(Download(url, texture));
}

Ref<Texture> UEUITools::GetPictureByURL(const std::string& url) {
    if (url.empty())
        return nullptr;
    try {
        // The string is used as the path of a file; no web request is made.
        const std::optional<Bytes> file = ReadWholeFile(url);
        if (!file)
            throw Error("The file cannot be read.");
        return New<Texture>(Picture::Decode(*file));
    } catch (const std::exception& error) {
        UELogMan::LogError(fmt::format("CaptureByPath url={} exception:{}", url, error.what()));
        return nullptr;
    }
}

std::string UEUITools::GetUITextureHierarchy(int toggleIndex) {
    const List<Handle<TextureWidget>> widgets = DlgRoot::Instance()->GetComponentsInChildren<TextureWidget>();
    std::string listing;
    for (int i = 0; i < widgets.Count(); ++i) {
        const Handle<TextureWidget>& widget = widgets[i];
        // Skipped widgets still use up their index. If the second of three has no texture, the
        // listing shows 0 and 2, and toggleIndex 2 means the third. Whether the widget is enabled
        // is not asked, so the same index can switch it back on.
        if (!widget->MainTexture() || !widget->OwnObject().ActiveInHierarchy())
            continue;
        listing += fmt::format("{} : {}\n", i, GetHierarchy(widget->GetSceneObject(), false));
        if (i == toggleIndex)
            widget->Enabled(!widget->Enabled());
    }
    return listing;
}

// Screenshots

std::string UEUITools::ScreenShotPath() {
    return RUDavadoRoot::PersistentDataPath() + "/ScreenShot";
}

Ref<Texture> UEUITools::GetScreenShotByCaptureScreen(bool useUICamera, bool useMainCamera,
                                                     const Handle<Camera>& otherCamera) {
    try {
        const Handle<Camera> mainCamera = useMainCamera ? RUDavadoRoot::UECamera()->Camera() : nullptr;
        const auto target = New<RenderTexture>(Screen::Width(), Screen::Height(), kCaptureDepthBits);
        // Cleared once, before the first camera. The main camera, the UI camera and the other one
        // then draw in this order into the same target.
        Graphics::Clear(target, Color::Black());
        RenderInto(target, mainCamera);
        if (useUICamera)
            RenderInto(target, DlgRoot::Instance()->GetCameraByLayer(DlgCamLayer::UI_2D));
        RenderInto(target, otherCamera);
        Graphics::ActiveTarget(nullptr);

        const Ref<Texture> shot = New<Texture>(Opaque(Graphics::Read(target)));
        // The file is part of the result: if it cannot be written, the picture is dropped and null
        // is returned.
        WriteFile(ScreenShotPath() + "/" + SCREEN_SHOT_SHARE_NAME, shot->EncodeJpeg());
        return shot;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return nullptr;
    }
}

std::optional<Bytes> UEUITools::ScreenShotBytes(const std::string&) {
    // Draws the main and the UI camera, and so also replaces the JPEG file of the shared
    // screenshot. The bytes returned are a separate PNG encoding.
    const Ref<Texture> shot = GetScreenShotByCaptureScreen(true, true, nullptr);
    return shot ? std::optional(shot->EncodePng()) : std::nullopt;
}

void UEUITools::CaptureScreen(const Rect&) {
    // The area is not used: the whole screen is saved, and the file appears only after the end of
    // the frame.
    RunInBackground(SaveScreen(ScreenShotPath() + "/ScreenShotFull.png"));
}

Ref<Texture> UEUITools::CaptureScreenshot2(const Rect& rect) {
    const Ref<Texture> shot = New<Texture>(Math::FloorToInt(rect.width), Math::FloorToInt(rect.height));
    const Ref<RenderTexture> former = Graphics::ActiveTarget();
    // With no render target active, the pixels are read from the screen itself.
    Graphics::ActiveTarget(nullptr);
    shot->ReadPixels(rect);
    Graphics::ActiveTarget(former);
    shot->SetPicture(Opaque(shot->GetPicture()));

    const std::string path = RUDavadoRoot::PersistentDataPath() + "/Screenshot.png";
    // A failed write throws to the caller, before the message is logged.
    WriteFile(path, shot->EncodePng());
    Log::Message("截屏了一张图片: " + path);
    return shot;
}

} // namespace UEDialog
