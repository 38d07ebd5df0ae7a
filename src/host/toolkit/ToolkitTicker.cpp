/*
 * Advances the toolkit's static update lists, once in the update pass and once in the late pass.
 * The calls run strictly one after another, so a step finds what the earlier ones left in the same
 * frame.
 */
#include "host/toolkit/ToolkitTicker.h"

#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/tween/Tween.h"
#include "host/toolkit/tween/TweenPlayer.h"

namespace Host {

void ToolkitTicker::Tick() {
    RootScaler::UpdateAll();
    EventCamera::UpdateAll();
    ScreenAnchor::UpdateAll();
    LayoutRect::UpdateAll();
    Tween::UpdateAll();
    TweenPlayer::UpdateAll();
    ProgressBar::UpdateAll();
}

void ToolkitTicker::LateTick() {
    EventCamera::LateUpdateAll();
    ScrollView::LateUpdateAll();
    Panel::LateUpdateAll();
}

} // namespace Host
