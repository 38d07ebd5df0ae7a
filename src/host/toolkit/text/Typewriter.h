#pragma once

#include "host/object/Basics.h"
#include "host/object/Behaviour.h"

namespace Host {

/// Reveals the text of the label on its object character by character, starting whenever it is enabled. Without a
/// label it finishes in its first frame. Main thread only.
class UE_SCRIPT Typewriter : public Behaviour {
public:
    UE_SAVED int charsPerSecond = 20;
    Event<void()> onFinished;

    UE_PROPERTY bool IsRunning() const { return mRunning; }
    void Restart();
    /// Shows the whole text. If it was running, `onFinished` fires.
    void Finish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(int characters);

    float mRevealed = 0;
    bool mRunning = false;
};

} // namespace Host
