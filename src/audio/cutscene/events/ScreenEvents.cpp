/*
 * Shows text, a flat figure or full-screen pictures and tints for the span of an event. Text and
 * figures go into the sequencer's own interface. Overlays share one list instead, which a single
 * camera hook draws; the first overlay to start adds the hook and the last to leave removes it.
 */
#include "audio/cutscene/events/ScreenEvents.h"

#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "host/object/Scene.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/text/Strings.h"
#include "host/text/Unicode.h"
#include "host/toolkit/text/Label.h"

#include <algorithm>

namespace Morrow {
namespace {

/// Those that show, from back to front.
std::vector<KSOverlayEvent*> overlays;

void DrawOverlays() {
    for (KSOverlayEvent* overlay : overlays)
        overlay->Draw();
}

} // namespace

void KSPrintTextEvent::Apply() {
    const std::string text =
        Text::Replace(UEKSequencerMan::Instance()->GetString(TextKeyToPrint).value_or(""), "\\n", "\n");
    mCharacters = Text::ToUtf32(text);
    label = Sequence()->ScreenText();
    priorText = label->Text();
    label->Text(text);
}

void KSPrintTextEvent::Follow(float runningTime) {
    if (!label || TimePerCharacter <= 0)
        return;
    // At 0.1 seconds per character, 0.55 seconds give 5 characters. Counting in UTF-32 keeps a
    // character of several bytes from being cut in half.
    const float count = std::min(runningTime / TimePerCharacter, static_cast<float>(mCharacters.size()));
    label->Text(Text::ToUtf8(mCharacters.substr(0, static_cast<size_t>(count))));
}

void KSPrintTextEvent::Undo() {
    if (label)
        label->Text(priorText);
}

void KSSkeletal2DAnimationEvent::Apply() {
    // A figure from an earlier run may still stand here when DestroyWhenStop is off.
    Objects::Destroy(mObject);
    if (const auto source = As<Template>(mAsset.Load(AnimationPath))) {
        const Handle<Transform> root = Sequence()->Skeletal2DRoot();
        mObject = source->Instantiate(root);
        mObject->SetLayerRecursively(root->OwnObject().Layer());
    }
}

void KSSkeletal2DAnimationEvent::Undo() {
    if (DestroyWhenStop)
        Objects::Destroy(mObject);
}

void KSOverlayEvent::Draw() {
    Graphics::Blit(mMaterial->MainTexture(), nullptr, mMaterial);
}

Ref<Texture> KSOverlayEvent::Picture() const {
    return nullptr;
}

void KSOverlayEvent::Apply() {
    // Leaving the list first keeps an event that is applied twice from being drawn twice.
    Undo();
    mMaterial = New<Material>(Shader::Find("Host/Overlay"));
    if (const Ref<Texture> picture = Picture())
        mMaterial->MainTexture(picture);
    Follow(0);
    if (overlays.empty())
        Graphics::CamerasDrawn.Add(&DrawOverlays);
    overlays.push_back(this);
    // Higher values come first, so Back (2) is drawn before Front (0), which ends on top. Within a
    // layer the overlay that started last covers the others.
    std::ranges::stable_sort(overlays, std::greater(), &KSOverlayEvent::uiLayer);
}

void KSOverlayEvent::Follow(float runningTime) {
    Color color = Tint();
    color.a *= std::clamp(fadeCurve.Evaluate(runningTime), 0.0f, 1.0f);
    mMaterial->MainColor(color);
}

void KSOverlayEvent::Undo() {
    // Undo may run repeatedly: only the call that really empties the list removes the hook.
    if (std::erase(overlays, this) > 0 && overlays.empty())
        Graphics::CamerasDrawn.Remove(&DrawOverlays);
}

void KSOverlayEvent::OnDisable() {
    // The list holds plain pointers, so a disabled event has to leave it or DrawOverlays would go
    // on using it.
    Undo();
}

Ref<Texture> KSDisplayImageEvent::Picture() const {
    return displayImage;
}

} // namespace Morrow
