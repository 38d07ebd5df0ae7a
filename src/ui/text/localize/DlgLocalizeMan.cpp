/*
 * Loads the static-label table for the current language and looks texts up in it, passing each one
 * found through `UEUITools::GetTextByPlatfrom`.
 */
#include "ui/text/localize/DlgLocalizeMan.h"

#include "core/UELogMan.h"
#include "files/UELanguage.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

bool DlgLocalizeMan::Init() {
    const std::string path = UELanguage::GetPathByCurLanguage("Assets&Resources&Config&Language&static_label.txt",
                                                              ENUM_LANGUAGE_RES::LANGUAGE_RES_CONFIG_TXT);
    if (mStaticLableMap->LoadData(path))
        return true;
    UELogMan::LogException("language string load error!");
    return false;
}

std::optional<std::string> DlgLocalizeMan::GetString(const std::string& key) const {
    const std::optional<std::string> text = mStaticLableMap->GetString(key);
    // A missing key stays apart from an empty text; `DlgLocalize::Translate` is what turns it into
    // one.
    return text ? std::optional(UEUITools::GetTextByPlatfrom(*text)) : std::nullopt;
}

} // namespace UEDialog
