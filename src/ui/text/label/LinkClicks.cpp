/*
 * Finds the link under a click, taking the event camera's last world position as the clicked
 * point. One handler searches a whole subtree of labels and hands the result to its callback; the
 * other asks its own object's label and opens the link itself.
 */
#include "ui/text/label/LinkClicks.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/text/Label.h"

namespace UEDialog {

void UILinkLabelClick::OnClick() {
    const Handle<SceneObject> root = Target ? Target : GetSceneObject();
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
        // A disabled label counts as having no link, so the search moves on to the next.
        const std::string link = label->Enabled() ? label->LinkAt(EventCamera::LastWorldPosition()) : "";
        if (!link.empty()) {
            mCallback(link);
            return;
        }
    }
    mCallback(std::nullopt);
}

void UILinkLabelClick::OnDestroy() {
    ReleaseCallback();
}

void UILabelOpenURLOnClick::OnClick() {
    const Handle<Label> label = GetComponent<Label>();
    const std::string link = label ? label->LinkAt(EventCamera::LastWorldPosition()) : "";
    // The text may come from another player, and other schemes open files or start programs.
    if (Text::StartsWithIgnoreCase(link, "http://") || Text::StartsWithIgnoreCase(link, "https://"))
        Application::OpenUrl(link);
    else if (!link.empty())
        UELogMan::LogWarning("UILabelOpenURLOnClick opens only http and https links : " + link);
}

} // namespace UEDialog
