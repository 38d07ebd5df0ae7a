/*
 * Fits a background widget around the content under targetRoot, with a padding for each edge.
 * Start, enabling and ticking lead to _TryUpdateView when autoUpdate is on, and UpdateBgContent
 * can be called directly when it is off. The fitting itself is in _UpdateView, which logs a setup
 * fault and leaves the background alone.
 */
#include "ui/text/label/DlgBgContent.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/widget/Widget.h"

namespace UEDialog {

void DlgBgContent::Start() {
    DlgViewBaseSetting::Start();
    if (!bg)
        bg = GetComponent<Widget>();
    mStarted = true;
    Init();
    if (autoUpdate)
        UpdateBgContent();
}

void DlgBgContent::OnEnable() {
    DlgViewBaseSetting::OnEnable();
    // Before Start has run, bg may still be empty, as Start is what looks it up.
    if (autoUpdate && mStarted)
        UpdateBgContent();
}

void DlgBgContent::Tick() {
    DlgViewBaseSetting::Tick();
    if (autoUpdate)
        UpdateBgContent();
}

void DlgBgContent::UpdateBgContent() {
    _TryUpdateView();
}

std::string DlgBgContent::SetupFault() const {
    if (!targetRoot)
        return "targetRoot == null";
    if (!bg)
        return "bg == null";
    if (targetRoot == bg->GetTransform())
        return "Target Root object cannot be the same object that has Envelop Content. Make it a sibling instead.";
    // A background below targetRoot would be measured as part of the content it has to enclose.
    if (bg->OwnTransform().IsChildOf(targetRoot))
        return "Target Root object should not be a parent of Envelop Content. Make it a sibling instead.";
    return "";
}

void DlgBgContent::_UpdateView() {
    DlgViewBaseSetting::_UpdateView();
    if (const std::string fault = SetupFault(); !fault.empty()) {
        Log::Error(Name());
        Log::Error(fault);
        return;
    }
    const Bounds content = WidgetBounds::Relative(bg->OwnTransform().Parent(), targetRoot, !ignoreDisabled);
    // Content from -50 to 50 with padLeft -10 and padRight 10 gives a left edge of -60 and a width
    // of 120.
    const float left = content.Min().x + static_cast<float>(padLeft);
    const float bottom = content.Min().y + static_cast<float>(padBottom);
    const float right = content.Max().x + static_cast<float>(padRight);
    const float top = content.Max().y + static_cast<float>(padTop);
    bg->SetRect(left, bottom, right - left, top - bottom);
    // Sent after SetRect, so that anchors are worked out from the new rectangle.
    bg->OwnObject().BroadcastMessage("UpdateAnchors");
    bg->ResizeCollider();
}

} // namespace UEDialog
