#pragma once

#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

class Label;
class ProgressBar;

/// Shows a window of a list of paragraphs in one label, and scrolls it by lines. Main thread only.
class UE_SCRIPT TextList : public Behaviour, public PointerHandler {
public:
    enum class Style {
        /// The view stays where it is when text is added.
        Text,
        /// A view that shows the end keeps showing the end.
        Chat
    };

    /// Without one, the first label on or below its object.
    UE_SAVED Handle<Label> textLabel;
    UE_SAVED Handle<ProgressBar> scrollBar;
    UE_SAVED Style style = Style::Text;
    /// Older paragraphs are dropped.
    UE_SAVED int paragraphHistory = 100;

    void Add(const std::string& text);
    void Clear();
    /// 0 shows the first lines and 1 the last.
    UE_PROPERTY float ScrollValue() const;
    UE_PROPERTY void ScrollValue(float value);

protected:
    void Start() override;
    void Update() override;
    void OnDrag(const Vector2& delta) override;
    void OnScroll(float notches) override;

private:
    bool FindLabel();
    void Rewrap();
    int HiddenLineCount() const;
    int ShownLineCount() const;
    void ScrollTo(float line);
    void OnBarMoved();

    List<std::string> mParagraphs;
    /// Each starts with the markup that is in force there.
    List<std::string> mLines;
    float mFirstLine = 0;
    Vector2 mWrappedFor;
};

} // namespace Host
