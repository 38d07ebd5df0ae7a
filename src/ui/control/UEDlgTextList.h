#pragma once

#include "ui/control/UEToolkitObject.h"

namespace Host {
class TextList;
}

namespace UEDialog {

/// The control over a scrolling list of paragraphs.
class UE_SCRIPT UEDlgTextList : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void Clear();
    void Add(const std::string& text);

protected:
    Handle<TextList> mTextList() const;
};

} // namespace UEDialog
