/*
 * Shows one string as a list of a single cell, whose creation callback copies the text into a rich
 * or a plain label, as `useRichLabel` says.
 */
#include "ui/list/view/DlgScrollTextView.h"

#include "host/toolkit/text/Label.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/text/rich/DlgRichLabel.h"

namespace UEDialog {

void DlgScrollTextView::SetText(const std::string& text) {
    // Stored before `Init`, as the cell callback takes the text from here.
    mText = text;
    Init(1, {this, &DlgScrollTextView::OnCreateTextCell}, nullptr);
    UpdateView(-1);
}

void DlgScrollTextView::OnCreateTextCell(const Handle<DlgCellSetting>& cell, int index) {
    if (!cell)
        return;
    if (useRichLabel) {
        if (const Handle<DlgRichLabel> label = cell->GetCellComponent<DlgRichLabel>(0))
            label->SetText(mText);
    } else if (const Handle<Label> label = cell->GetCellComponent<Label>(0)) {
        label->Text(mText);
    }
}

} // namespace UEDialog
