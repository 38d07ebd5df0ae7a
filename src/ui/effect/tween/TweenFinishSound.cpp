/*
 * Animates nothing: updates pass silently until one is flagged as finished, which requests the
 * sound.
 */
#include "ui/effect/tween/TweenFinishSound.h"

#include "ui/dialog/UIManager.h"

namespace UEDialog {

void TweenFinishSound::OnUpdate(float, bool isFinished) {
    if (isFinished)
        UIManager::Instance()->PlaySound(soundName);
}

} // namespace UEDialog
