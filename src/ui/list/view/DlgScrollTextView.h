#pragma once

#include "ui/list/view/DlgScrollView.h"

namespace UEDialog {

/// A scroll view of one long text, shown by the label in the first addressable part of its only cell.
/// Main thread only.
class DlgScrollTextView : public DlgScrollView {
public:
    /// For template editors.
    UE_SAVED std::string testLabel;
    UE_SAVED bool useRichLabel = false;

    /// Sets the view up anew, and goes to the start of the text.
    void SetText(const std::string& text);

private:
    void OnCreateTextCell(const Handle<DlgCellSetting>& cell, int index);

    std::string mText;
};

} // namespace UEDialog
