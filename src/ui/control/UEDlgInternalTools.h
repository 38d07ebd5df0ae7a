#pragma once

#include "core/Prelude.h"

namespace UEDialog {

class DlgObjectSetting;
class UEDlgObject;
class UEDlgObjectBase;

struct UEDlgInternalDef {
    /// The ending of a setting class's name.
    static constexpr char SETTING[] = "Setting";
    /// The path of a control's own object.
    static constexpr char SELF_PATH[] = "#SELF";
};

/// Says which class of control wraps which class of component, and makes controls. Classes match exactly, never
/// through a base. A miss answers null, with an error line when `showErrorLog` is set. Main thread only.
class UEDlgInternalTools {
public:
    /// As given, then in the dialogs' namespace, then in the host's.
    static const Type* GetType(const std::string& className);

    // Plain components
    static const Type* GetControlTypeByToolkitObject(const Type* toolkitType, bool showErrorLog);
    static const Type* GetToolkitObjectByControlType(const Type* toolkitControlType, bool showErrorLog);
    static void AddCustomControlMap(const Type* toolkitType, const Type* controlType);

    // Settings
    static const Type* GetControlTypeByDlgObject(const Type* dlgObjectType, bool showErrorLog);
    static const Type* GetDlgObjectByControlType(const Type* dlgObjectControlType, bool showErrorLog);
    static bool IsDlgObjectHasSpecControlType(const Type* uiType);
    /// The usual name of an object with that setting; empty when there is none.
    static std::string GetSpecialSettingName(const Type* settingType, bool showErrorLog);

    // The naming rule: the control "Foo" goes with the setting "FooSetting". Empty where it does not apply.
    static std::string GetDefaultControlTypeName(const Type* uiType);
    static std::string GetDefaultUITypeName(const Type* controlType);
    static const Type* GetDefaultControlTypeByUIType(const Type* uiType, bool showErrorLog);
    static const Type* GetDefaultUITypeByControlType(const Type* ctrlType, bool showErrorLog);

    // Settings first, then plain components, then the naming rule.
    static const Type* GetControlTypeByUIType(const Type* uiType, bool showErrorLog);
    static const Type* GetUITypeByControlType(const Type* ctrlType, bool showErrorLog);

    static Ref<UEDlgObject> CreateControlObject(const Ref<UEDlgObjectBase>& parent,
                                                const Handle<DlgObjectSetting>& setting, bool fromLua);
    /// The control of the component that `controlType` wraps, which may be of a class derived from `controlType`.
    static Ref<UEDlgObjectBase> CreateControlObject(const Ref<UEDlgObjectBase>& parent,
                                                    const Handle<SceneObject>& gameObject, const Type* controlType);

private:
    using TypeMap = OrderedMap<const Type*, const Type*>;

    static void TryInitAllToolkitTypeDic();
    static void TryInitAllDlgObjectTypeDic();
    static void TryInitSpecialSettingNameDic();
    static void InitAllToolkitTypeDic();
    static void InitAllDlgObjectTypeDic();
    static void InitAllSpecialSettingName();
    static void AddToolkitControlMap(const Type* toolkitType, const Type* controlType, bool addReverse);
    static void AddDlgObjectControlMap(const Type* settingType, const Type* controlType);
    static void AddSpecialSettingNameMap(const Type* settingType, const std::string& name);

    static inline TypeMap msToolkitTypeDic;
    static inline TypeMap msToolkitTypeReverseDic;
    static inline TypeMap msDlgObjectTypeDic;
    static inline TypeMap msDlgObjectReverseDic;
    static inline OrderedMap<const Type*, std::string> msSpecialSettingNameDic;
};

} // namespace UEDialog
