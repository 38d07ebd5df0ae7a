#pragma once

#include "core/Prelude.h"
#include "host/math/Color32.h"
#include "host/math/Rect.h"
#include "host/toolkit/tween/Tween.h"
#include "ui/dialog/UITypes.h"

namespace Host {
class AtlasSprite;
class Camera;
class LayoutRect;
class RunningRoutine;
class Texture;
class TextureWidget;
class TweenPlayer;
} // namespace Host

namespace UEDialog {

class DlgButton;
class UEDlgObjectBase;

/// The interface's utility library. A missing object makes an operation do nothing, or give a neutral answer.
/// Main thread only.
class UE_SCRIPT UEUITools {
public:
    using LoadCallback = Delegate<void(const std::string&, const Ref<Object>&)>;

    static constexpr char TEXTURES_PATH[] = "Assets&Resources&Interface&Atlas&Textures";
    static constexpr char ATLAS_SOURCE_PATH[] = "Assets&Resources&Interface&AtlasSource";
    static constexpr char PATH_SELF_MARK[] = "#PATH_SELF";
    static constexpr char SCREEN_SHOT_SHARE_NAME[] = "ScreenShotShare.jpg";
    static constexpr int DYNAMIC_SPRITE_MAX_FRAME_NUM = 20;

    /// Lets every texture of `TEXTURES_PATH` load, whatever `ConstTextures` says.
    static inline bool IsLoadUITexture = false;
    /// Once set, only the textures whose path one of these contains may load.
    static inline std::optional<List<std::string>> ConstTextures;

    // The screen, in pixels
    /// Fixes the two native sizes, before the resolution is changed.
    static void InitScreenWidthAndHeight();
    /// The device's shorter side.
    static int GetScreenOriHeight();
    static int GetScreenOriWidth();
    static float GetScreenRate();
    static float GetScreenOrAspectRatio(int width, int height);
    /// The diagonal in inches; -1 when the density is unknown.
    static float GetScreenSize();
    /// What a notch leaves free of the current screen.
    static int GetScreenSafeWidth();
    static int GetScreenSafeHeight();
    static void ResetScreenSafeWidthHeight();
    /// Through the 2D UI camera.
    static Vector3 ScreenToWorldPoint(const Vector2& screenPos);
    static Vector2 WorldToScreenPoint(const Vector3& worldPos);
    /// A point on an edge is outside.
    static bool IsScreenPosOnUIRect(const Vector2& screenPos, const Handle<LayoutRect>& uiRect);
    /// Where the last finger that was lifted in this frame was.
    static Vector2 GetTouchScreenPosition();
    static void ExchangePosition(const Ref<UEDlgObjectBase>& a, const Ref<UEDlgObjectBase>& b);

    // Tween groups, on `parent` and below
    /// The callback of a play that is still running runs first. With nothing to play, `callback` runs at once.
    static bool PlayTween(const Handle<SceneObject>& parent, int groupId, bool playForward = true,
                          const Delegate<void()>& callback = nullptr, bool continueIfPlaying = false,
                          bool useCache = false);
    static void StopTween(const Handle<SceneObject>& parent, int groupId);
    static void StopAllTween(const Handle<SceneObject>& parent, bool invodeCallback = false);
    static void ResetTween(const Handle<SceneObject>& parent, int groupId, bool isBegin, bool isForceReset = false);
    /// Ten points of a random curve, from a tenth of the way to `toPoint`.
    static List<Vector3> RandomPoints(const Vector3& fromPoint, const Vector3& toPoint);
    /// `v3` and `v4` are the curve's control points; nothing is random. Times are seconds.
    static void MoveOnRandomBezier(const Handle<SceneObject>& obj, const Vector3& fromPos, const Vector3& toPos,
                                   const Vector3& v3, const Vector3& v4, float flyTime, float delayTime = 0,
                                   Easing tweenType = Easing::Linear);
    static void Shake2DCam(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop,
                           bool bshake);
    static void StopCamShake();

    // Templates and assets
    /// With its atlases and fonts attached. No reference is kept for the caller, who copies it straight away.
    /// It is a `Template`, or for a dialog in built-in mode an inactive `SceneObject`.
    static Ref<HostObject> GetPanelPrefab(const std::string& resPath, bool fromBundle);
    static Ref<HostObject> GetPrefab(const std::string& resPath, bool isPanel = false);
    static bool GetAsset(const std::string& resPath, const LoadCallback& callback);
    /// A texture that the scripts have not allowed gives false, and null to the callback at once.
    static bool GetUIAsset(const std::string& resPath, const LoadCallback& callback);
    /// Whether it has an extension.
    static bool IsFullPath(const std::string& path);

    // Markup and texts
    static List<std::string> GetSymbols(const std::string& text);
    /// All its symbols, to carry its styles over into the next run.
    static std::string GetInheritSimbol(const std::string& text);
    static std::string StripSymbols(const std::string& text);
    /// Removes line feeds, and their escaped form.
    static std::string RemoveNewLine(const std::string& str);
    /// "[rrggbb]".
    static std::string GetColorString(const Color32& col);
    static Color32 CovertStringToColor32(const std::string& clr);
    static Color CovertStringToColor(const std::string& clr);
    /// Picks a game's variant from "##DEFAULT:text^<gameIDName>text". Other texts pass unchanged.
    static std::string GetTextByPlatfrom(const std::string& src, const std::string& gameIDName = "");
    static int GetUrlNumInString(const std::string& text);
    /// The target of the last link.
    static std::optional<std::string> GetUrl(const std::string& text);
    /// The whole link that the text starts with.
    static std::string GetStartUrl(const std::string& text);

    // Paths and logging
    /// The names from the top down, between backslashes. A cached path outlives renames and moves.
    static std::string GetHierarchy(const Handle<SceneObject>& obj, bool useCache = false);
    /// With "/" between the names, from below `root` unless it is absolute or the object lies elsewhere.
    static std::string GetGameObjectPath(const Handle<SceneObject>& obj, const Handle<SceneObject>& root,
                                         bool isAbsolute = false);
    static Handle<SceneObject> FindGameObjectByChildPath(const Handle<SceneObject>& obj, const std::string& path);
    static void LogException(const std::string& msg);
    static void LogError(const std::string& msg);
    static void LogWarning(const std::string& msg);

    // Objects
    /// Activates an inactive object for a moment, so that its components wake.
    static void MakeSureGameObjectAwake(const Handle<SceneObject>& obj);
    static void MarkUIRenderByMainCamera(const Handle<SceneObject>& ui, bool isRenderByMainCamera);
    static void ClearAllLabel(const Handle<SceneObject>& ui);
    /// Does nothing without a callback.
    static void SetBtnsOnClickCallback(const List<Handle<DlgButton>>& btns, const Delegate<void()>& callback);
    static void EnableRoot(bool isEnable);
    static Handle<Camera> Get3DTextureCamera();
    static void Reset3DTextureCamera();
    /// Does nothing.
    static void CopyText(const std::string& text);
    /// Strips what was attached at run time, and tidies depths and positions. Answers whether anything changed.
    static bool RemoveAttachRes(const Handle<SceneObject>& obj);
    /// Moves its widgets to whole units.
    static bool ModifyWidgetPosition(const Handle<SceneObject>& obj);
    /// Only tells whether there is one.
    static bool RemoveMissingComponent(const Handle<SceneObject>& obj);

    // Sprites, textures and screenshots
    static void SnapSprite(const Handle<AtlasSprite>& sprite, bool keepScale = false);
    static void SnapTexure(const Handle<TextureWidget>& texture);
    /// On the main atlas.
    static void SetSpriteName(const Handle<AtlasSprite>& sprite, const std::string& spriteName,
                              SpriteSetType resizeType = SpriteSetType::None);
    /// Animates a sprite named like "fire_2" over its atlas's "fire_0", "fire_1" and so on.
    static void MakeDynamicSprite(const Handle<AtlasSprite>& sprite, float ainmDeltaTime);
    /// The frames of that animation, from the present one round. Empty for a name without a frame number.
    UE_HIDDEN static List<std::string> GetAnimSpriteNames(const AtlasSprite& sprite);
    static bool GetAnimSpriteInfo(const std::string& spriteName, Out<int> animIndex, Out<std::string> spriteNamePre);
    static Ref<Texture> GetReadableTexture(const Ref<Texture>& source);
    /// Into the share folder, which `targetName` may not leave.
    static void Texture2DWriteToAccessablePath(const Ref<Texture>& targetTexture, const std::string& targetName,
                                               bool formatJPG);
    /// Answers the running download, to wait for or to stop. A picture is fetched once in a run.
    static Ref<RunningRoutine> LoadTextureFromUrl(const std::string& url, const Handle<TextureWidget>& texture);
    /// `url` is the path of a local file.
    static Ref<Texture> GetPictureByURL(const std::string& url);
    /// Lists the textures on screen, and switches the one of that number on or off.
    static std::string GetUITextureHierarchy(int toggleIndex);
    /// The folder of the screenshots.
    UE_PROPERTY static std::string ScreenShotPath();
    /// Also saves it for sharing.
    static Ref<Texture> GetScreenShotByCaptureScreen(bool useUICamera, bool useMainCamera,
                                                     const Handle<Camera>& otherCamera = nullptr);
    /// The scene and the interface as a PNG file.
    static std::optional<Bytes> ScreenShotBytes(const std::string& filename = "");
    /// Saves the whole screen at the end of the frame, whatever `rect` is.
    static void CaptureScreen(const Rect& rect);
    /// Saves a part of the screen now. Throws when it cannot.
    static Ref<Texture> CaptureScreenshot2(const Rect& rect);

private:
    static Handle<TweenPlayer> GetUIPlayTween(const Handle<SceneObject>& parent, int groupId, bool playForward,
                                              bool continueIfPlaying);
    static bool CanLoadAsset(const std::string& resPath);
    static bool IsInUpdateFolder(const Handle<SceneObject>& obj);
};

} // namespace UEDialog
