#pragma once

#include "files/StringsMap.h"

namespace UEDialog {

/// The current language's texts for the labels that dialog templates fix. The dialog manager owns the one in use.
/// Main thread only.
class UE_SCRIPT DlgLocalizeMan : public Object {
public:
    /// Loads the table anew. After a failure it is empty.
    bool Init();
    std::optional<std::string> GetString(const std::string& key) const;

private:
    Ref<StringsMap> mStaticLableMap = New<StringsMap>();
};

} // namespace UEDialog
