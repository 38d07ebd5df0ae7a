#pragma once

#include "update/screens/BuiltInScreen.h"

namespace UE::Update {

/// The widget of the logo's template.
class DlgLogoSetting : public UEDialog::DlgPanelSetting {
public:
    UE_SAVED Handle<TextureWidget> logoTex;
};

/// The client's first screen: the logo and then the health notice, each for as long as the platform settings say.
/// The main frame opens and closes it.
class UE_NO_HOOK DlgLogo : public BuiltInScreen {
public:
    enum class LOGO_STATE : int32_t { LOGO = 1, HEALTHY_GAME = 2 };

    static constexpr char logoPath[] = "Update/UELogoCommon";
    static constexpr char healthyGamePath[] = "Update/Notice";

    void OnCreate() override;
    void Update() override;

private:
    void ShowPicture();
    void OnLogoFinished();

    Handle<TextureWidget> logoTex;
    LOGO_STATE curState = LOGO_STATE::LOGO;
    /// Seconds spent on the current picture.
    float curTime = 0;
};

} // namespace UE::Update
