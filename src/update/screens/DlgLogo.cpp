/*
 * Plays two pictures in turn from the per-frame update: each is drawn when its timer stands at
 * zero, then stays until its time is up. Once the second has run out, each further update tells
 * the main frame that the logo is finished, until the screen is closed.
 */
#include "update/screens/DlgLogo.h"

#include "client/RUDavadoUtil.h"
#include "client/UEMainFrame.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "platform/Platform.h"
#include "update/UEMultiPackage.h"

namespace UE::Update {

void DlgLogo::OnCreate() {
    BuiltInScreen::OnCreate();
    if (const Handle<DlgLogoSetting> setting = Wrapped<DlgLogoSetting>())
        logoTex = setting->logoTex;
}

void DlgLogo::Update() {
    BuiltInScreen::Update();
    const float showTime = curState == LOGO_STATE::LOGO ? Platform::UELogoShowTime : Platform::UEHealthShowTime;
    if (curTime < showTime) {
        if (curTime == 0)
            ShowPicture();
        curTime += Time::Delta();
    } else if (curState == LOGO_STATE::LOGO) {
        curState = LOGO_STATE::HEALTHY_GAME;
        // Zero makes the next update draw the notice. A picture whose show time is 0 is never
        // drawn.
        curTime = 0;
    } else {
        OnLogoFinished();
    }
}

void DlgLogo::ShowPicture() {
    if (!logoTex)
        return;
    if (curState == LOGO_STATE::HEALTHY_GAME && RUDavadoUtil::IsMultiPackage()) {
        // The edition's picture goes into the widget at its present size; only the built-in
        // pictures below resize it.
        LoadPackagedPicture(logoTex, UEMultiPackage::Get()->GetMultiPackHealthyGamePath());
        return;
    }
    const Ref<Texture> picture = BuiltInStore::Load<Texture>(curState == LOGO_STATE::LOGO ? logoPath : healthyGamePath);
    logoTex->MainTexture(picture);
    if (picture)
        logoTex->SetDimensions(picture->Width(), picture->Height());
}

void DlgLogo::OnLogoFinished() {
    if (const Ref<UEMainFrame> frame = UEMainFrame::Get())
        frame->SetLogoFinished();
}

} // namespace UE::Update
