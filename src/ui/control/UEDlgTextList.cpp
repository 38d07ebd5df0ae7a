/*
 * Passes each call on to the wrapped text list, looked up anew every time, and does nothing when
 * there is none.
 */
#include "ui/control/UEDlgTextList.h"

#include "host/toolkit/text/TextList.h"

namespace UEDialog {

Handle<TextList> UEDlgTextList::mTextList() const {
    return Wrapped<TextList>();
}

void UEDlgTextList::Clear() {
    if (const Handle<TextList> list = mTextList())
        list->Clear();
}

void UEDlgTextList::Add(const std::string& text) {
    if (const Handle<TextList> list = mTextList())
        list->Add(text);
}

} // namespace UEDialog
