#pragma once

#include "core/UELogMan.h"
#include "host/object/Behaviour.h"
#include "host/system/Gui.h"

namespace RUDavado {

/// The window that shows `UEDebugDataControl`'s lines over the game: a small box with one button that grows to fill
/// the screen. `UEDebugDataControl` makes and destroys it. Main thread only.
class UIDebugLogConsole : public Behaviour {
public:
    /// Moves a rectangle from one place and size to another.
    struct AnimationEvent {
        AnimationEvent() = default;
        AnimationEvent(const Rect& origin, const Rect& dist, float time);

        /// Chooses the direction. A run that is turned round goes back from where it is.
        void SetBackAnimation(bool isBack);
        /// Answers the rectangle for this frame and moves the time on.
        Rect GetCurrentRect();
        bool IsFininshed() const;
        /// Ends the run at its last rectangle, ready for a forward one.
        void Recover();

        Rect originRect;
        Rect distRect;
        Rect currentRect;
        /// In seconds.
        float duration = 0;
        float currentTime = 0;
        /// The two rectangles are swapped for a backward run.
        bool isBackAnimation = false;
        bool shouldStart = false;
    };

    /// Opens or closes the window with its animation.
    void ShowLog(bool isShow);
    /// Scrolls an open window to the last line.
    void UpdateScrollPosition();
    void SetFontSize(int size);

    const Rect& WindowRect() const { return m_windowRect; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    friend class UEDebugDataControl;
    using Action = void (UIDebugLogConsole::*)();

    static constexpr float BTN_HEIGHT_SCREEN_RATIO = 0.03f;

    void InitGUI();
    float screenInch();
    void LogWindow(int id);
    void DrawTextview();
    void DrawWindowButtons();
    void DrawFilterButtons();
    void DrawLines();
    bool NewButton(const std::string& btnName);

    /// Run by the next tick. Other threads add to it, under the buffer's lock.
    List<Action> actions;
    Vector2 mScrollViewPosition;
    bool mIsShow = false;
    bool mShowError = true;
    bool mShowWarning = false;
    bool mShowMsg = false;
    bool mShowException = true;

    float mScreenScale = 1;
    float mDiagonalInches = 0;
    float mButtonHeight = 0;
    int m_fontSize = 28;
    int m_logFontSize = 0;
    Rect m_windowRect;
    AnimationEvent currentEvent;

    GuiStyle m_windowStyle;
    GuiStyle mScrollbg;
    GuiStyle mMsgStyle;
    GuiStyle mErrorStyle;
    GuiStyle mWarningStyle;
    GuiStyle mExceptionStyle;
};

} // namespace RUDavado
