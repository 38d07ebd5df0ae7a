/*
 * Holds two maps, name to class and class to names, which Register fills together and shutdown
 * empties.
 */
#include "ui/dialog/DlgPanelMapping.h"

#include "files/CommonUtility.h"
#include "host/object/FrameLoop.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"
#include "ui/dialog/UEDlgPanel.h"

namespace UEDialog {

namespace {
const FrameHook kClear(FramePhase::Shutdown, &DlgPanelMapping::Clear);
}

void DlgPanelMapping::AddNameDic(const std::string& key, const Type* value) {
    // Register calls this first, so a taken name throws before the class's list of names is
    // touched.
    if (!mNameDic.TryAdd(key, value))
        throw Error("A panel class is already registered for " + key);
}

void DlgPanelMapping::AddTypeDic(const Type* key, const std::string& value) {
    mTypeDic[key].Add(value);
}

const Type* DlgPanelMapping::GetTypeByName(const std::string& uiName, bool fromLua, bool isLua3DPanel) {
    // For scripts the name is not looked at, so even a blank one gives a class.
    if (fromLua)
        return isLua3DPanel ? TypeOf<UEDlg3DPanel>() : TypeOf<UEDlgPanel>();
    if (Text::IsBlank(uiName)) {
        UELogMan::LogError("uiName is null or empty !");
        return nullptr;
    }
    return mNameDic.ValueOr(uiName);
}

std::string DlgPanelMapping::GetNameByType(const Type* type) {
    const List<std::string> names = mTypeDic.ValueOr(type);
    // Two names log an error and give an empty string; no names give the same string without the
    // log.
    if (names.Count() > 1)
        UELogMan::LogError("Multi UI use Type " + type->name + " : " + CommonUtility::ConvertListToString(names));
    return names.Count() == 1 ? names[0] : "";
}

void DlgPanelMapping::Clear() {
    mNameDic.Clear();
    mTypeDic.Clear();
}

} // namespace UEDialog
