#pragma once

#include "update/screens/BuiltInScreen.h"
#include "update/screens/InfoParam.h"

namespace Host {
class AlphaTween;
class ProgressBar;
class RenderTexture;
} // namespace Host

namespace UEDialog {
class DlgButton;
}

namespace UE::Update {

class DlgUpdateMsgBox;
class DlgUpdateMsgBoxSetting;

/// The widgets of the update screen's template.
class DlgUpdateSetting : public UEDialog::DlgPanelSetting {
public:
    /// The group shown while connecting.
    UE_SAVED Handle<SceneObject> Connecting;
    UE_SAVED Handle<Label> LabelCenterNotice;
    UE_SAVED Handle<Label> LabelBottomNotice;
    UE_SAVED Handle<Label> LabelLocalVersion;
    UE_SAVED Handle<Label> LabelServerVersion;
    /// The group of the bar and its texts.
    UE_SAVED Handle<SceneObject> Updating;
    UE_SAVED Handle<Label> LabelProgress;
    UE_SAVED Handle<Label> LabelDesc;
    UE_SAVED Handle<ProgressBar> SliderProgress;
    /// Enabled when the update is over.
    UE_SAVED Handle<AlphaTween> LogoAlpha;
    UE_SAVED Handle<UEDialog::DlgButton> ButtonStart;
    /// The group shown while the game loads.
    UE_SAVED Handle<SceneObject> InitTween;
    UE_SAVED Handle<DlgUpdateMsgBoxSetting> MessageBox;
    UE_SAVED Handle<Label> ShowText;
    // The captions of the message box's buttons.
    UE_SAVED Handle<Label> ButtonNO;
    UE_SAVED Handle<Label> ButtonYes;
    UE_SAVED Handle<Label> ButtonOK;
    UE_SAVED Handle<Label> ButtonCancel;
    UE_SAVED Handle<Label> ButtonOKCenter;
    UE_SAVED float MinChangeTime = 3;
    UE_SAVED float MinUpdateChangeTime = 5;
    // The backgrounds.
    UE_SAVED Handle<TextureWidget> ObjPad;
    UE_SAVED Handle<TextureWidget> ObjPhone;
    UE_SAVED Handle<TextureWidget> PlayMovieTex;
    /// On the overseas channel, shown in place of `ProgressObj` during store review.
    UE_SAVED Handle<SceneObject> IOSReviewObj;
    UE_SAVED Handle<SceneObject> ProgressObj;
};

/// The screen between the logo and the login. It has no logic of its own but shows the `InfoParam` that `UEUpdate`
/// hands it in every tick, and starts the game's initialisation when that first says `Login`.
class UE_NO_HOOK DlgUpdate : public BuiltInScreen {
public:
    void OnCreate() override;
    void OnInit() override;

    void SetInfoParam(const Ref<InfoParam>& info);
    /// Loads the edition's background. `callback` runs once, whether or not there is one.
    void SetTextureForMultiPackageInReview(const Delegate<void()>& callback);

    float MinChangeTime() const { return mSetting->MinChangeTime; }
    float MinUpdateChangeTime() const { return mSetting->MinUpdateChangeTime; }

private:
    bool ShowMovieTexture();
    void SetSessionInfo(const InfoParam& info);
    void ShowGroups(bool connecting, bool updating, bool initialising);
    void ShowReviewOrProgress();
    void SetCenterNotice(bool show, const InfoParam& info);
    void SetUpdatingInfo(const InfoParam& info);
    void SetMessageInfo(InfoParam& info);
    void ShowMessageBox(const InfoParam& info);
    void SetBreakDataInfo(InfoParam& info);

    Handle<DlgUpdateSetting> mSetting;
    Ref<DlgUpdateMsgBox> MessageBox;
    bool mBeginInit = false;
    bool mBeginLogoAlpha = false;
    /// The analytics points that this screen has sent.
    OrderedMap<std::string, std::string> mSendDic;
    Ref<RenderTexture> mRenderTexture;
};

} // namespace UE::Update
