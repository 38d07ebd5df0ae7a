/*
 * Adds up characters by unscaled time and shows that many in the label until the layout has no
 * more. Disabling shows the whole text without firing onFinished.
 */
#include "host/toolkit/text/Typewriter.h"

#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/toolkit/text/Label.h"

namespace Host {

void Typewriter::Show(int characters) {
    if (const Handle<Label> label = GetComponent<Label>())
        label->VisibleCharacters(characters);
}

void Typewriter::Restart() {
    Enabled(true);
    mRevealed = 0;
    mRunning = true;
    Show(0);
}

void Typewriter::Finish() {
    Show(-1);
    // Cleared before the handlers run, so that one of them can call Restart and the new run lasts.
    if (std::exchange(mRunning, false))
        onFinished();
}

void Typewriter::OnEnable() {
    Restart();
}

void Typewriter::OnDisable() {
    mRunning = false;
    Show(-1);
}

void Typewriter::Update() {
    if (!mRunning)
        return;
    // The fraction carries over to the next frame, so slow rates advance too.
    mRevealed += static_cast<float>(Math::Max(charsPerSecond, 1)) * Time::UnscaledDelta();
    const Handle<Label> label = GetComponent<Label>();
    if (label && Math::ToInt(mRevealed) < label->Layout().Characters().Count())
        Show(Math::ToInt(mRevealed));
    else
        Finish();
}

} // namespace Host
