/*
 * Finds the control class for a component or setting class and the other way round, and builds
 * controls from the result. Tables of names are turned into maps of types at the first look-up: a
 * pair of maps for toolkit components, a pair for dialog settings and a single one for object
 * names. A combined look-up asks the setting map, then the toolkit map, then falls back to a
 * naming rule with a fixed suffix. The factories pick a class and, except for plain objects, leave
 * the construction to `MakeControl`.
 */
#include "ui/control/UEDlgInternalTools.h"

#include "files/CommonUtility.h"
#include "host/object/Scene.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/control/UEDlgObject.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/setting/DlgObjectSetting.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

// The rows name their classes, so that this file depends on none of them.
struct Row {
    // Resolved through `GetType`, so a bare name is also tried in the `UEDialog` and `Host`
    // namespaces.
    const char* key;
    // A control class, or in `kObjectNames` plain text that is not resolved to a type.
    const char* value;
};

// These rows fill a map in each direction, so a class may stand only once in either column.
// `Host.Transform` is the row that leads back from `UEDlgGameObject`.
constexpr Row kComponentControls[] = {
    {"Host.Transform", "UEDlgGameObject"},
    {"Host.AtlasSprite", "UEDlgSprite"},
    {"Host.Label", "UEDlgLabel"},
    {"Host.TextureWidget", "UEDlgTexture"},
    {"Host.UIBasicSprite", "UEDlgBasicSprite"},
    {"Host.Widget", "UEDlgWidget"},
    {"Host.Panel", "UEToolkitPanel"},
    {"Host.TextList", "UEDlgTextList"},
    {"Host.Slider", "UEDlgSlider"},
    {"Host.TweenPlayer", "UEDlgPlayTween"},
    {"UILinkLabelClick", "UEDlgLinkLabelClick"},
    {"Host.InputField", "UEDlgInput"},
    {"Host.AlphaTween", "UEDlgTweenAlpha"},
    {"Host.WidthTween", "UEDlgTweenWidth"},
    {"Host.HeightTween", "UEDlgTweenHeight"},
    {"TweenFillAmount", "UEDlgTweenFillAmount"},
    {"Host.PositionTween", "UEDlgTweenPosition"},
    {"TweenBezier", "UEDlgTweenBezier"},
    {"Host.ScaleTween", "UEDlgTweenScale"},
    {"Host.TransformTween", "UEDlgTweenTransform"},
    {"Host.Tween", "UEDlgTweener"},
    {"UIActiveUIAnim", "UEDlgActiveUIAnim"},
    {"UIChangeSpriteAnim", "UEDlgChangeSpriteAnim"},
    {"UIFrameAnimationUV", "UEDlgFrameAnimationUV"},
    {"UIFrameAnimationBase", "UEDlgFrameAnimationBase"},
    {"DlgCustomObjectSetting", "UEDlgCustomObject"},
    {"UIDragRelease", "UEDlgDragRelease"},
    {"UITouchDragRotate", "UEDlgTouchDragRotate"},
    {"UITouchPinchZoom", "UEDlgTouchPinchZoom"},
    {"UITouchDragMove", "UEDlgTouchDragMove"},
    {"UIEffectNode", "UEDlgEffectNode"},
    {"Host.ScrollBar", "UEDlgScrollBar"},
    {"UIJoystick", "UEDlgJoystick"},
    {"TweenUISlider", "UEDlgTweenUISlider"},
    {"UI3DController", "UEDlg3DController"},
    {"UIDragDropItemSetting", "UEDlgDragDropItem"},
    {"Host.RotationTween", "UEDlgTweenRotation"},
};

// Asked before the component rows in a combined look-up. Here too each class stands once per
// column, because the reverse map is filled from the same rows.
constexpr Row kSettingControls[] = {
    {"DlgPanelSetting", "UEDlgPanel"},
    {"DlgChildSetting", "UEDlgChild"},
    {"Dlg3DPanelSetting", "UEDlg3DPanel"},
    {"Dlg3DTextureViewSetting", "UEDlg3DTextureView"},
    {"DlgBackground", "UEDlgBackground"},
    {"DlgButton", "UEDlgButton"},
    {"DlgCheckBox", "UEDlgCheckBox"},
    {"DlgCustomObjectSetting", "UEDlgCustomObject"},
    {"DlgEndlessCenterScrollView", "UEDlgEndlessCenterScrollView"},
    {"DlgEndlessScrollView", "UEDlgEndlessScrollView"},
    {"DlgFitContentScrollView", "UEDlgFitContentScrollView"},
    {"DlgFoldingScrollView", "UEDlgFoldingScrollView"},
    {"DlgCellSetting", "UEDlgCell"},
    {"DlgCellViewBase", "UEDlgCellViewBase"},
    {"DlgFreeView", "UEDlgFreeView"},
    {"DlgGridView", "UEDlgGridView"},
    {"DlgObjectSetting", "UEDlgObject"},
    {"DlgScrollTextView", "UEDlgScrollTextView"},
    {"DlgScrollCellSetting", "UEDlgScrollCell"},
    {"DlgCenterScrollCell", "UEDlgCenterScrollCell"},
    {"DlgScrollView", "UEDlgScrollView"},
    {"DlgCenterScrollView", "UEDlgCenterScrollView"},
    {"DlgFreeTabView", "UEDlgFreeTabView"},
    {"DlgTabCellSetting", "UEDlgTabCell"},
    {"DlgTabView", "UEDlgTabView"},
    {"DlgViewBaseSetting", "UEDlgViewBase"},
    {"DlgFoldingScrollCellSetting", "UEDlgFoldingScrollCell"},
    {"DlgRecycleScrollView", "UEDlgRecycleScrollView"},
    {"DlgBgRichLabel", "UEDlgBgRichLabel"},
    {"DlgBgLabel", "UEDlgBgLabel"},
    {"DlgBgContent", "UEDlgBgContent"},
    {"DlgNameSpLabel", "UEDlgNameSpLabel"},
    {"DlgRichLabel", "UEDlgRichLabel"},
    {"DlgCustomContainer", "UEDlgCustomContainer"},
    {"DlgCustomStateSetting", "UEDlgCustomState"},
};

// Read in one direction only, so names may repeat: four cell settings share `DlgCell`.
constexpr Row kObjectNames[] = {
    {"DlgCellSetting", "DlgCell"},
    {"DlgScrollCellSetting", "DlgCell"},
    {"DlgTabCellSetting", "DlgCell"},
    {"DlgFoldingScrollCellSetting", "DlgCell"},
    {"DlgButton", "DlgButton"},
    {"Dlg3DTextureViewSetting", "Dlg3DTextureView"},
    {"DlgBackground", "DlgBackground"},
    {"DlgCheckBox", "DlgCheckBox"},
    {"DlgEndlessCenterScrollView", "DlgEndlessCenterScrollView"},
    {"DlgEndlessScrollView", "DlgEndlessScrollView"},
    {"DlgFitContentScrollView", "DlgFitContentScrollView"},
    {"DlgFoldingScrollView", "DlgFoldingScrollView"},
    {"DlgFreeView", "DlgFreeView"},
    {"DlgGridView", "DlgGridView"},
    {"DlgScrollTextView", "DlgScrollTextView"},
    {"DlgScrollView", "DlgScrollView"},
    {"DlgCenterScrollView", "DlgCenterScrollView"},
    {"DlgFreeTabView", "DlgFreeTabView"},
    {"DlgTabView", "DlgTabView"},
    {"DlgRecycleScrollView", "DlgRecycleScrollView"},
};

// Gives C++ names the dotted form used in the tables, such as `Host::Label` to `Host.Label`. A
// null type gives an empty text, so that log messages can be built for it.
std::string FullName(const Type* type) {
    return type ? Text::Replace(type->fullName, "::", ".") : "";
}

/// Passes `found` on, after logging a miss if that is wanted.
const Type* Reported(const Type* found, bool showErrorLog, std::string_view message, const Type* wanted) {
    if (!found && showErrorLog)
        UELogMan::LogError(std::string(message) + FullName(wanted));
    return found;
}

void AddRow(OrderedMap<const Type*, const Type*>& map, const Type* key, const Type* value,
            fmt::format_string<std::string, std::string> duplicateMessage) {
    // A class that could not be found arrives here as null, and its row is skipped without a log
    // entry here. A key that is already there is refused and logged, so the first entry stays.
    if (key && value && !map.TryAdd(key, value))
        UELogMan::LogError(fmt::format(duplicateMessage, FullName(key), FullName(value)));
}

/// Empty for a class that is no control, or that has no fitting constructor.
Ref<UEDlgObjectBase> MakeControl(const Type& type, Ref<UEDlgObjectBase> parent, Handle<Component> component) {
    if (!type.IsA(TypeOf<UEDlgObjectBase>()))
        return nullptr;
    // First choice is a control made without arguments, which gets its parent and component
    // afterwards through `Create`. If nothing comes back, the constructors are searched.
    if (const Ref<UEDlgObjectBase> control = As<UEDlgObjectBase>(type.Create())) {
        control->Create(parent, component);
        return control;
    }
    for (const Method& constructor : type.constructors) {
        const Table<Parameter>& parameters = constructor.signature.parameters;
        // A fit has exactly two parameters, a `Ref` and then a `Handle` to the component's class
        // or a base of it. A constructor that takes a parent and a path has two as well, but a
        // string is not of kind `Weak`. The first fit in list order wins. `component` must not be
        // empty here.
        if (parameters.size() != 2 || parameters[0].type->kind != TypeKind::Ref ||
            parameters[1].type->kind != TypeKind::Weak || !component->GetType().IsA(parameters[1].type->element))
            continue;
        // Every `Ref` has the same layout, and so has every `Handle`.
        void* arguments[] = {&parent, &component};
        Ref<UEDlgObjectBase> control;
        // The first argument is null because there is no object yet; the new control is written to
        // the last one.
        constructor.call(nullptr, arguments, &control);
        return control;
    }
    return nullptr;
}

} // namespace

// Tries the name as given before adding a namespace: `Host.Label` is looked up as it stands, while
// `UEDlgLabel` is found on the second try as `UEDialog.UEDlgLabel`. Null if all three tries fail.
const Type* UEDlgInternalTools::GetType(const std::string& className) {
    for (const char* space : {"", "UEDialog.", "Host."}) {
        if (const Type* type = CommonUtility::GetType(space + className))
            return type;
    }
    return nullptr;
}

// Filling the registries

void UEDlgInternalTools::TryInitAllToolkitTypeDic() {
    // An empty map is the mark for not yet filled. The reverse map needs no test of its own, as it
    // is filled in the same run.
    if (msToolkitTypeDic.empty())
        InitAllToolkitTypeDic();
}

void UEDlgInternalTools::TryInitAllDlgObjectTypeDic() {
    if (msDlgObjectTypeDic.empty())
        InitAllDlgObjectTypeDic();
}

void UEDlgInternalTools::TryInitSpecialSettingNameDic() {
    if (msSpecialSettingNameDic.empty())
        InitAllSpecialSettingName();
}

void UEDlgInternalTools::InitAllToolkitTypeDic() {
    // No reverse entry here: the `Host.Transform` row adds the one for `UEDlgGameObject`, and a
    // second would be refused and logged as a duplicate.
    AddToolkitControlMap(TypeOf<SceneObject>(), TypeOf<UEDlgGameObject>(), false);
    for (const Row& row : kComponentControls)
        AddToolkitControlMap(GetType(row.key), GetType(row.value), true);
}

void UEDlgInternalTools::InitAllDlgObjectTypeDic() {
    for (const Row& row : kSettingControls)
        AddDlgObjectControlMap(GetType(row.key), GetType(row.value));
}

void UEDlgInternalTools::InitAllSpecialSettingName() {
    for (const Row& row : kObjectNames)
        AddSpecialSettingNameMap(GetType(row.key), row.value);
}

void UEDlgInternalTools::AddCustomControlMap(const Type* toolkitType, const Type* controlType) {
    // The built-in rows must go in first. A custom pair in an empty map would make it look filled,
    // and the built-in rows would not be added any more.
    TryInitAllToolkitTypeDic();
    AddToolkitControlMap(toolkitType, controlType, true);
}

// Called while the map is being filled, so it must not start the filling itself; with the map
// still empty that would recurse without end.
void UEDlgInternalTools::AddToolkitControlMap(const Type* toolkitType, const Type* controlType, bool addReverse) {
    AddRow(msToolkitTypeDic, toolkitType, controlType, "msToolkitTypeDic.Contains key {} and value {}");
    if (addReverse)
        AddRow(msToolkitTypeReverseDic, controlType, toolkitType,
               "msToolkitTypeReverseDic.Contains key {} and value {}");
}

void UEDlgInternalTools::AddDlgObjectControlMap(const Type* settingType, const Type* controlType) {
    AddRow(msDlgObjectTypeDic, settingType, controlType, "msDlgObjectTypeDic.Contains key'{}' and value '{}'");
    AddRow(msDlgObjectReverseDic, controlType, settingType, "msDlgObjectReverseDic.Contains key '{}' and value '{}'");
}

void UEDlgInternalTools::AddSpecialSettingNameMap(const Type* settingType, const std::string& name) {
    if (settingType && !msSpecialSettingNameDic.TryAdd(settingType, name))
        UELogMan::LogError(fmt::format("msSettingNameDic.Contains key {} and value {}", FullName(settingType), name));
}

// Look-ups

const Type* UEDlgInternalTools::GetControlTypeByToolkitObject(const Type* toolkitType, bool showErrorLog) {
    TryInitAllToolkitTypeDic();
    // A null class is logged even with `showErrorLog` off: the flag silences misses, not calls
    // without a class.
    if (!toolkitType) {
        UELogMan::LogError("GetControlTypeByToolkitObject Error, toolkitType == null");
        return nullptr;
    }
    // Matches the exact class only; a class derived from a registered one is a miss unless it has
    // its own row.
    return Reported(msToolkitTypeDic.ValueOr(toolkitType), showErrorLog,
                    "GetControlTypeByToolkitObject Error, cannot find type : toolkitType == ", toolkitType);
}

const Type* UEDlgInternalTools::GetToolkitObjectByControlType(const Type* toolkitControlType, bool showErrorLog) {
    TryInitAllToolkitTypeDic();
    // Null needs no check of its own: `AddRow` stores no null key, so it ends as an ordinary miss.
    return Reported(
        msToolkitTypeReverseDic.ValueOr(toolkitControlType), showErrorLog,
        "GetToolkitObjectByControlType Error, cannot find type : toolkitControlType == ", toolkitControlType);
}

const Type* UEDlgInternalTools::GetControlTypeByDlgObject(const Type* dlgObjectType, bool showErrorLog) {
    TryInitAllDlgObjectTypeDic();
    if (!dlgObjectType) {
        UELogMan::LogError("GetControlTypeByDlgObject Error, dlgObjectType == null");
        return nullptr;
    }
    return Reported(msDlgObjectTypeDic.ValueOr(dlgObjectType), showErrorLog,
                    "GetControlTypeByDlgObject Error, cannot find the control type : dlgObjectType == ", dlgObjectType);
}

const Type* UEDlgInternalTools::GetDlgObjectByControlType(const Type* dlgObjectControlType, bool showErrorLog) {
    TryInitAllDlgObjectTypeDic();
    return Reported(msDlgObjectReverseDic.ValueOr(dlgObjectControlType), showErrorLog,
                    "GetDlgObjectByControlType Error, cannot find the control type : dlgObjectControlType == ",
                    dlgObjectControlType);
}

bool UEDlgInternalTools::IsDlgObjectHasSpecControlType(const Type* uiType) {
    TryInitAllDlgObjectTypeDic();
    return msDlgObjectTypeDic.Contains(uiType);
}

std::string UEDlgInternalTools::GetSpecialSettingName(const Type* settingType, bool showErrorLog) {
    TryInitSpecialSettingNameDic();
    const std::string name = msSpecialSettingNameDic.ValueOr(settingType);
    // An empty name is the sign of a miss. A null class gives one too, but is not logged, because
    // the message needs the class's name.
    if (name.empty() && showErrorLog && settingType)
        UELogMan::LogError("GetSettingName Error, cannot find the control type : settingType == " + settingType->name);
    return name;
}

std::string UEDlgInternalTools::GetDefaultControlTypeName(const Type* uiType) {
    if (!uiType || !uiType->name.ends_with(UEDlgInternalDef::SETTING))
        return "";
    return CommonUtility::RemoveSubString(uiType->name, UEDlgInternalDef::SETTING, false);
}

// The opposite of `GetDefaultControlTypeName`: it adds the suffix that the other one demands and
// removes.
std::string UEDlgInternalTools::GetDefaultUITypeName(const Type* controlType) {
    return controlType ? controlType->name + UEDlgInternalDef::SETTING : "";
}

const Type* UEDlgInternalTools::GetDefaultControlTypeByUIType(const Type* uiType, bool showErrorLog) {
    return Reported(GetType(GetDefaultControlTypeName(uiType)), showErrorLog,
                    "GetDefaultControlTypeByToolkitObject Error, cannot find type : uiType == ", uiType);
}

const Type* UEDlgInternalTools::GetDefaultUITypeByControlType(const Type* ctrlType, bool showErrorLog) {
    return Reported(GetType(GetDefaultUITypeName(ctrlType)), showErrorLog,
                    "GetDefaultUITypeByControlType Error, cannot find type : ctrlType == ", ctrlType);
}

// The explicit maps come before the naming rule, so a row takes precedence over it. Each step logs
// its own miss when `showErrorLog` is on, so a hit in a later step may follow a logged miss:
// `Host.Label` has no setting row and is found in the second step.
const Type* UEDlgInternalTools::GetControlTypeByUIType(const Type* uiType, bool showErrorLog) {
    if (const Type* type = GetControlTypeByDlgObject(uiType, showErrorLog))
        return type;
    if (const Type* type = GetControlTypeByToolkitObject(uiType, showErrorLog))
        return type;
    return GetDefaultControlTypeByUIType(uiType, showErrorLog);
}

// The same three steps backwards. `UEDlgGameObject` is in no setting row, so the second step
// returns `Host.Transform`.
const Type* UEDlgInternalTools::GetUITypeByControlType(const Type* ctrlType, bool showErrorLog) {
    if (const Type* type = GetDlgObjectByControlType(ctrlType, showErrorLog))
        return type;
    if (const Type* type = GetToolkitObjectByControlType(ctrlType, showErrorLog))
        return type;
    return GetDefaultUITypeByControlType(ctrlType, showErrorLog);
}

// The factories

Ref<UEDlgObject> UEDlgInternalTools::CreateControlObject(const Ref<UEDlgObjectBase>& parent,
                                                         const Handle<DlgObjectSetting>& setting, bool fromLua) {
    if (!setting)
        return nullptr;
    // A wrong name is only logged; the control is still made. An empty class name means that there
    // is nothing to compare with.
    if (setting->RequireSameObjectName()) {
        const std::string className = setting->GetControlTypeName(true, false);
        if (!className.empty() && className != setting->ObjName()) {
            UEUITools::LogException(
                fmt::format("Child object name '{}' must match the dialog control class name '{}' , Full path : {}",
                            setting->ObjName(), className, setting->FullName()));
        }
    }
    const Type* type = setting->GetControlType(fromLua, true);
    if (!type) {
        UELogMan::LogError("CreateControlObject Error, setting.GetType().Name == " + setting->GetType().name);
        return nullptr;
    }
    return As<UEDlgObject>(MakeControl(*type, parent, setting));
}

Ref<UEDlgObjectBase> UEDlgInternalTools::CreateControlObject(const Ref<UEDlgObjectBase>& parent,
                                                             const Handle<SceneObject>& gameObject,
                                                             const Type* controlType) {
    if (!gameObject || !controlType)
        return nullptr;
    // This control stands over the object itself. Without this case the reverse map would lead to
    // `Host.Transform`, and the control would be made over that component instead.
    if (controlType == TypeOf<UEDlgGameObject>())
        return New<UEDlgGameObject>(parent, gameObject);

    const Type* uiType = GetUITypeByControlType(controlType, false);
    const Handle<Component> component = uiType ? gameObject->GetComponent(uiType) : nullptr;
    if (!component)
        return nullptr;
    // The component found decides the class before the request does: asked for `UEDlgTweener`, an
    // object whose `Host.Tween` turns out to be a `Host.AlphaTween` gets a `UEDlgTweenAlpha`. The
    // requested class is used only if the exact one leads to no control.
    const Type* exactType = GetControlTypeByUIType(&component->GetType(), false);
    return MakeControl(exactType ? *exactType : *controlType, parent, component);
}

} // namespace UEDialog
