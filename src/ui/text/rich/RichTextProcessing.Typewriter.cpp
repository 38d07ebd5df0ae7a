/*
 * Reveals the pieces of a laid-out rich text one after another. A reveal hides the pieces, then a
 * routine switches each on in layout order and lets a label type itself out before the next one's
 * turn. mIsPlayingTypewritingEffect tells whether one is running; starting anew, finishing early
 * and being disabled go through StopReveal, which ends it and leaves the pieces visible.
 */
#include "ui/text/rich/RichTextProcessing.h"

#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Typewriter.h"

namespace UEDialog {

List<Handle<Widget>> RichTextProcessing::Pieces() const {
    List<Handle<Widget>> pieces;
    for (const RichLine& line : mRichLineList) {
        for (const RichWidget& piece : line.richWidgetList) {
            if (piece.widget)
                pieces.Add(piece.widget);
        }
    }
    return pieces;
}

void RichTextProcessing::ShowAll(bool isShow) {
    for (const Handle<Widget>& piece : Pieces())
        piece->OwnObject().SetActive(isShow);
}

float RichTextProcessing::GetCharTypewritingTime() const {
    const Handle<Typewriter> typewriter = mSourceLabelObj ? mSourceLabelObj->GetComponent<Typewriter>() : nullptr;
    // Seconds for one character, so 20 a second give 0.05. A speed of zero, or no typewriter on
    // the source label, gives 0 instead of a division by zero.
    return typewriter && typewriter->charsPerSecond != 0 ? 1 / static_cast<float>(typewriter->charsPerSecond) : 0;
}

void RichTextProcessing::BeginTypewriterEffect() {
    StopReveal();
    // No routine can run on an inactive object, and the text must not stay hidden.
    if (!OwnObject().ActiveInHierarchy())
        return;
    ShowAll(false);
    StartRoutine(PlayTypewriterEffect());
}

Routine RichTextProcessing::PlayTypewriterEffect() {
    mIsPlayingTypewritingEffect = true;
    const List<Handle<Widget>> pieces = Pieces();
    for (const Handle<Widget>& piece : pieces) {
        co_await Wait::Seconds(GetCharTypewritingTime());
        // The list was copied before the waits, so a piece may be gone by its turn.
        if (!piece)
            continue;
        piece->OwnObject().SetActive(true);
        if (!As<Label>(piece))
            continue;
        const Handle<Typewriter> typewriter = piece->OwnObject().GetOrAddComponent<Typewriter>();
        typewriter->Restart();
        while (typewriter && typewriter->IsRunning())
            co_await Wait::NextFrame();
        // Or it would start again whenever the dialog is shown.
        if (typewriter)
            typewriter->Enabled(false);
    }
    // Cleared before the callback, so that a handler which begins a new reveal does not stop this
    // one as if it were still running.
    mIsPlayingTypewritingEffect = false;
    TypewriterFinishCallBack();
}

bool RichTextProcessing::StopReveal() {
    // Testing and clearing in one step lets only the first of several calls act on a reveal.
    if (!std::exchange(mIsPlayingTypewritingEffect, false))
        return false;
    StopAllRoutines();
    for (const Handle<Widget>& piece : Pieces()) {
        if (const Handle<Typewriter> typewriter = piece->GetComponent<Typewriter>())
            typewriter->Enabled(false);
    }
    ShowAll(true);
    return true;
}

void RichTextProcessing::FinishTypewriterEffect() {
    if (StopReveal())
        TypewriterFinishCallBack();
    else
        ShowAll(true);
}

void RichTextProcessing::OnDisable() {
    StopReveal();
}

} // namespace UEDialog
