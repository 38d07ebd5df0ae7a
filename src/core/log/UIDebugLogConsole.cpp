/*
 * Draws the log window and drives its opening and closing. `OnGUI` hands the window a callback
 * that advances the animation, draws the buttons and then, if the window is open, the filtered
 * lines from a copy of the buffer. Button presses and new exceptions change flags and the
 * animation's state, which this and later drawings follow. Other threads reach the console through
 * `actions` alone, which `Update` empties under the data control's lock and runs on the main
 * thread.
 */
#include "core/log/UIDebugLogConsole.h"

#include "core/log/UEDebugDataControl.h"
#include "host/input/Input.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/system/Screen.h"

namespace RUDavado {
namespace {

constexpr int WindowId = 0;
constexpr float AnimationSeconds = 0.4f;
/// In pixels, at a screen scale of 1.
constexpr int LineHeight = 20;
constexpr int LargestFontSize = 64;
/// The screen on which the adjustable font has its base size.
constexpr int64_t ReferencePixels = 1280 * 720;

} // namespace

UIDebugLogConsole::AnimationEvent::AnimationEvent(const Rect& origin, const Rect& dist, float time)
    : originRect(origin), distRect(dist), currentRect(origin), duration(time) {}

void UIDebugLogConsole::AnimationEvent::SetBackAnimation(bool isBack) {
    if (isBack == isBackAnimation)
        return;
    std::swap(originRect, distRect);
    isBackAnimation = isBack;
    // A run turned round 0.1 seconds into 0.4 goes on at 0.3 of the reversed one. Three quarters
    // of the way from the swapped origin is the same place, so the window does not jump.
    if (shouldStart)
        currentTime = std::max(duration - currentTime, 0.0f);
}

Rect UIDebugLogConsole::AnimationEvent::GetCurrentRect() {
    // This test also keeps a duration of zero, as in a default-made event, from reaching the
    // division below.
    if (IsFininshed()) {
        Recover();
        return currentRect;
    }
    const float t = currentTime / duration;
    currentRect.Size(Vector2::Lerp(originRect.Size(), distRect.Size(), t));
    currentRect.Center(Vector2::Lerp(originRect.Center(), distRect.Center(), t));
    currentTime += Time::Delta();
    return currentRect;
}

bool UIDebugLogConsole::AnimationEvent::IsFininshed() const {
    return currentTime >= duration;
}

void UIDebugLogConsole::AnimationEvent::Recover() {
    // The order matters. The end rectangle is taken before `SetBackAnimation` may swap the two,
    // and `shouldStart` is cleared before that call, which would otherwise turn the time of 0 into
    // the full duration and make the next run end at once.
    currentRect = distRect;
    shouldStart = false;
    currentTime = 0;
    SetBackAnimation(false);
}

void UIDebugLogConsole::Awake() {
    InitGUI();
}

void UIDebugLogConsole::InitGUI() {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // A mobile screen of 1920 by 1080 pixels at 440 dpi measures about 5 inches across, which
    // gives a scale of about 1.25.
    mScreenScale = Application::IsMobile() ? screenInch() * 0.25f : 1;
    m_windowRect = Rect(0, height - 50, 80, 30);
    // The size grows with the pixel count, not the width: 1920 by 1080 has 2.25 times the
    // reference pixels, so a base of 28 becomes 63. Multiplying before dividing keeps the fraction
    // until the end. The "+" and "-" buttons start from this value.
    m_logFontSize = static_cast<int>(int64_t{m_fontSize} * Screen::Width() * Screen::Height() / ReferencePixels);
    m_windowStyle.background = Color(0, 0, 0, 0.5f);
    currentEvent = AnimationEvent(m_windowRect, Rect(0, 0, width, height), AnimationSeconds);
    mButtonHeight = height * BTN_HEIGHT_SCREEN_RATIO;
}

float UIDebugLogConsole::screenInch() {
    mDiagonalInches = static_cast<float>(std::hypot(Screen::Width(), Screen::Height())) / Screen::Dpi();
    return mDiagonalInches;
}

void UIDebugLogConsole::OnEnable() {
    mMsgStyle.textColor = Color::White();
    mErrorStyle.textColor = Color::Red();
    mWarningStyle.textColor = Color(1, 0.92156863f, 0.015686275f);
    mExceptionStyle.textColor = Color(0.2784314f, 1, 0.95686275f);
    // The fraction is dropped before the multiplication: a scale of 2.5 gives a font size of 40,
    // not 50.
    SetFontSize(Math::ToInt(LineHeight * std::trunc(mScreenScale)));
}

void UIDebugLogConsole::Update() {
    const Ref<UEDebugDataControl> control = UEDebugDataControl::ShareInstance();
    List<Action> pending;
    {
        const std::lock_guard lock(control->listLock);
        pending.swap(actions);
    }
    // A burst of lines queues the same refresh many times over.
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    // The actions run after the lock is released, because `UpdateScrollPosition` copies the buffer
    // under that same mutex, which is not recursive.
    for (const Action action : pending)
        (this->*action)();

    if (Input::TouchSupported() && Input::TouchCount() > 0) {
        const Vector2 movement = Input::GetTouch(0).delta;
        mScrollViewPosition += Vector2(-movement.x, movement.y);
    }
}

void UIDebugLogConsole::OnGUI() {
    const Rect requested = m_windowRect;
    const Rect placed = Gui::Window(WindowId, requested, "Log Window", m_windowStyle, [this] { LogWindow(WindowId); });
    // The content runs the animation, whose rectangle counts for more than the one the window was drawn at.
    if (m_windowRect == requested)
        m_windowRect = placed;
}

void UIDebugLogConsole::OnApplicationQuit() {
    UEDebugDataControl::ShareInstance()->OpenOrCloseConsole(false);
}

void UIDebugLogConsole::OnDestroy() {
    // After this no other thread can reach `actions`.
    const Ref<UEDebugDataControl> control = UEDebugDataControl::ShareInstance();
    // After a close and reopening the handle may already name a newer console, which the old one
    // must leave in place.
    if (control->mConsole == this)
        control->SetConsole(nullptr);
}

void UIDebugLogConsole::ShowLog(bool isShow) {
    mIsShow = isShow;
    // An exception already noted would otherwise force the window open again at the next drawing.
    UEDebugDataControl::ShareInstance()->hasException = false;
    // The direction is set before the start flag. With the flag up, a resting animation's time of
    // 0 would be turned into the whole duration and the closing would be skipped.
    currentEvent.SetBackAnimation(!isShow);
    currentEvent.shouldStart = true;
    UpdateScrollPosition();
}

void UIDebugLogConsole::UpdateScrollPosition() {
    if (!mIsShow)
        return;
    int lines = 0;
    for (const UEDebugDataControl::LogModel& line : UEDebugDataControl::GetBufferString())
        lines += line.lineCount;
    // Lines hidden by the filters are counted as well. At a scale of 1, 30 line feeds give an
    // offset of 600.
    mScrollViewPosition.y = static_cast<float>(lines) * LineHeight * mScreenScale;
}

void UIDebugLogConsole::SetFontSize(int size) {
    for (GuiStyle* style : {&mMsgStyle, &mErrorStyle, &mWarningStyle, &mExceptionStyle})
        style->fontSize = size;
}

void UIDebugLogConsole::LogWindow(int id) {
    DrawTextview();
}

void UIDebugLogConsole::DrawTextview() {
    const Ref<UEDebugDataControl> control = UEDebugDataControl::ShareInstance();
    if (control->NeedPupupException()) {
        mIsShow = true;
        // A forced opening narrows the view to exceptions; `mShowException` itself is left as the
        // user set it.
        mShowError = mShowWarning = mShowMsg = false;
    }
    if (currentEvent.shouldStart)
        m_windowRect = currentEvent.GetCurrentRect();

    Gui::Row([this] { DrawWindowButtons(); });
    if (!mIsShow)
        return;
    Gui::Row([this] { DrawFilterButtons(); });
    // The exchange takes the flag, so one burst of exceptions starts the opening run once, and
    // later drawings let it proceed.
    if (mShowException && control->hasException.exchange(false)) {
        currentEvent.SetBackAnimation(false);
        currentEvent.shouldStart = true;
    }
    mScrollViewPosition = Gui::ScrollView(mScrollViewPosition, mScrollbg, [this] { DrawLines(); });
}

void UIDebugLogConsole::DrawWindowButtons() {
    if (NewButton(mIsShow ? "关闭Log" : "显示Log"))
        ShowLog(!mIsShow);
    if (!mIsShow)
        return;
    if (NewButton("本次运行不再弹出Log")) {
        ShowLog(false);
        UEDebugDataControl::ShareInstance()->isPopupException = false;
    }
    // The button above may have closed the window in this same pass, so `mIsShow` is tested again.
    if (NewButton("+") && mIsShow) {
        m_logFontSize = std::min(LargestFontSize, m_logFontSize + 1);
        SetFontSize(m_logFontSize);
    }
    if (NewButton("-") && mIsShow) {
        m_logFontSize = std::max(1, m_logFontSize - 1);
        SetFontSize(m_logFontSize);
    }
}

void UIDebugLogConsole::DrawFilterButtons() {
    if (NewButton("复制到粘贴板"))
        UEDebugDataControl::ShareInstance()->CopyToClipBoard();
    // Each pair holds a reference to the member, so flipping `isOn` below changes the filter
    // itself although the array is const.
    const std::pair<const char*, bool&> filters[] = {
        {"Msg", mShowMsg}, {"Warning", mShowWarning}, {"Error", mShowError}, {"Exception", mShowException}};
    for (const auto& [caption, isOn] : filters) {
        Gui::Tint(isOn ? Color::Red() : Color::White());
        if (NewButton(caption))
            isOn = !isOn;
    }
    // The tint set in the loop would otherwise carry over to the controls drawn next.
    Gui::Tint(Color::White());
    if (NewButton("Clear"))
        UEDebugDataControl::ShareInstance()->CleanLogs();
}

void UIDebugLogConsole::DrawLines() {
    for (const UEDebugDataControl::LogModel& line : UEDebugDataControl::GetBufferString()) {
        if (line.logType == LoggerType::LT_MSG && mShowMsg)
            Gui::LayoutLabel(line.content, mMsgStyle);
        else if (line.logType == LoggerType::LT_WARNING && mShowWarning)
            Gui::LayoutLabel(line.content, mWarningStyle);
        else if (line.logType == LoggerType::LT_ERROR && mShowError)
            Gui::LayoutLabel(line.content, mErrorStyle);
        else if (line.logType == LoggerType::LT_EXCEPTION && mShowException)
            Gui::LayoutLabel(line.content, mExceptionStyle);
    }
}

bool UIDebugLogConsole::NewButton(const std::string& btnName) {
    return Gui::LayoutButton(btnName, mButtonHeight);
}

} // namespace RUDavado
