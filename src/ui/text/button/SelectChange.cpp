/*
 * Applies and undoes single changes of look, and reads lists of them from a string table. The
 * first Select that finds a target records its components and present values; from then on each
 * call writes either the selected value or the recorded one, depending on the kind. Kinds that
 * show their target work differently once InitActiveObjOriInfo has taken effect: the target then
 * moves between two parents as well as being switched on and off.
 */
#include "ui/text/button/SelectChange.h"

#include "core/TransformExtensions.h"
#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "files/StringsMap.h"
#include "host/object/Scene.h"
#include "host/text/Text.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Markup.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/dialog/UEUITools.h"
#include "ui/text/button/DlgButton.h"

#include <algorithm>

namespace UEDialog {

namespace {

// Appends the number to each key, so that change 2 takes its colour from SELECTED_COLOR2. The
// result has no target, and Select does nothing until SetTarget has given it one.
SelectChange ReadChange(const StringsMap& table, int number) {
    const auto read = [&](const char* key) { return table.GetString(key + Text::ToString(number)).value_or(""); };
    const std::string color = read("SELECTED_COLOR");

    SelectChange change;
    change._selectType = CommonUtility::GetEnum<SelectChange::SelectType>(read("CHANGE_TYPE"));
    // A missing colour means white here, not the transparent black that the field starts with.
    change._selectedColor = color.empty() ? Color::White() : UEUITools::CovertStringToColor(color);
    change._selectedSpriteName = read("SELECTED_SPRITE_NAME");
    change._selectedWidgetSize = CommonUtility::GetVector(read("SELECTED_WIDGET_SIZE")).XY();
    change._selectedPosition = CommonUtility::GetVector(read("SELECTED_POSITION"));
    change._selectedRotation = CommonUtility::GetVector(read("SELECTED_ROTATION"));
    change._selectedScale = CommonUtility::GetVector(read("SELECTED_SCALE"));
    change._selectedFontSize = CommonUtility::GetInt(read("SELECTED_FONT_SIZE"));
    change._selectedTweenGroupID = CommonUtility::GetInt(read("SELECTED_TWEEN_GROUP_ID"));
    change._selectedSpritePrefixName = read("SELECTED_SPRITE_PREFIX_NAME");
    change._selectedSpriteSuffixName = read("SELECTED_SPRITE_SUFFIX_NAME");
    change._selectedIntensity = CommonUtility::GetFloat(read("SELECTED_INTENSITY"));
    return change;
}

} // namespace

void SelectChange::Select(bool isSelected) {
    if (!_target)
        return;
    // Recorded once, before anything is changed. Recording on each call would take the selected
    // look for the original as soon as Select(true) ran twice.
    if (!mOriInited) {
        Init();
        mOriInited = true;
    }
    switch (_selectType) {
    case SelectType::None: break;
    case SelectType::ChangeColor:
        if (mTargetWidget)
            mTargetWidget->Tint(isSelected ? _selectedColor : mOriColor);
        break;
    case SelectType::ChangeSprite: SetSpriteName(isSelected ? _selectedSpriteName : mOriSpriteName); break;
    // Prefix and suffix are joined to the recorded name, not the current one, so repeated
    // selection doesn't pile them up: "on_" and "star" give "on_star" however often this runs.
    case SelectType::ChangeSpritePrefix:
        SetSpriteName(isSelected ? _selectedSpritePrefixName + mOriSpriteName : mOriSpriteName);
        break;
    case SelectType::ChangeSpriteSuffix:
        SetSpriteName(isSelected ? mOriSpriteName + _selectedSpriteSuffixName : mOriSpriteName);
        break;
    case SelectType::ActiveObj:
    case SelectType::TweenSelect:
        // With a shared target, switching it on is not enough, since it may be waiting under
        // another parent.
        if (mIsActiveObjUseShareRes)
            SelectActiveObj(isSelected);
        else
            _target->OwnObject().SetActive(isSelected);
        break;
    case SelectType::InactiveObj: _target->OwnObject().SetActive(!isSelected); break;
    case SelectType::ChangeWidgetSize:
        if (mTargetWidget) {
            const Vector2 size = isSelected ? _selectedWidgetSize : mOriWidgetSize;
            // The cast drops fractions, so a width of 120.7 becomes 120.
            mTargetWidget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
        }
        break;
    case SelectType::ChangePosition:
        TransformExtensions::SetLocalPosition(_target, isSelected ? _selectedPosition : mOriPos);
        break;
    case SelectType::ChangeRotation: _target->LocalEulerAngles(isSelected ? _selectedRotation : mOriRotation); break;
    case SelectType::ChangeScale:
        TransformExtensions::SetLocalScale(_target, isSelected ? _selectedScale : mOriScale);
        break;
    case SelectType::ChangeFontSize:
        if (mTargetLabel)
            mTargetLabel->FontSize(isSelected ? _selectedFontSize : mOriFontSize);
        break;
    case SelectType::PlayTween:
    case SelectType::PlayTweenReverse: PlayGroup(isSelected, _selectType == SelectType::PlayTween); break;
    case SelectType::WidgetHightlight:
        if (mTargetWidget)
            mTargetWidget->SetHighlight(isSelected);
        break;
    case SelectType::ButtonHighlight:
        if (mTargetBtn)
            mTargetBtn->SetHighlight(isSelected);
        break;
    case SelectType::ChangeIntensity:
        if (mTargetWidget)
            mTargetWidget->Intensity(isSelected ? _selectedIntensity : mOriIntensity);
        break;
    // The cases above cover every named kind, so only a number outside the enum gets here.
    default: UELogMan::LogError("Unimplemented type : " + Text::ToString(static_cast<int>(_selectType)));
    }
}

void SelectChange::SetSpriteName(const std::string& name) const {
    if (mTargetSprite)
        mTargetSprite->SpriteName(name);
}

// Tweens have no recorded original. Deselecting resets the group instead, with the same direction
// that selecting plays it in.
void SelectChange::PlayGroup(bool isSelected, bool forward) const {
    if (isSelected)
        UEUITools::PlayTween(_target->GetSceneObject(), _selectedTweenGroupID, forward);
    else
        UEUITools::ResetTween(_target->GetSceneObject(), _selectedTweenGroupID, forward);
}

// Components that the target lacks leave their handles empty, and Select then skips the kinds that
// need them. Running this while a change is applied would record the selected look as the
// original.
void SelectChange::Init() {
    if (!_target)
        return;
    mTargetSprite = _target->GetComponent<AtlasSprite>();
    mTargetWidget = _target->GetComponent<Widget>();
    mTargetLabel = _target->GetComponent<Label>();
    mTargetBtn = _target->GetComponent<DlgButton>();
    mOriPos = _target->LocalPosition();
    mOriRotation = _target->LocalEulerAngles();
    mOriScale = _target->LocalScale();
    if (mTargetSprite)
        mOriSpriteName = mTargetSprite->SpriteName();
    if (mTargetWidget) {
        mOriColor = mTargetWidget->Tint();
        mOriWidgetSize = mTargetWidget->LocalSize();
        mOriIntensity = mTargetWidget->Intensity();
    }
    if (mTargetLabel)
        mOriFontSize = mTargetLabel->FontSize();
}

bool SelectChange::IsHighlight() const {
    return _selectType == SelectType::WidgetHightlight || _selectType == SelectType::ButtonHighlight;
}

// InactiveObj is left out because it works the other way round: selecting hides its target.
bool SelectChange::ShowsItsTarget() const {
    return _selectType == SelectType::ActiveObj || _selectType == SelectType::TweenSelect;
}

// Belongs before the first Select, which ties the change to the components and values of the
// target it finds.
void SelectChange::SetTarget(const Handle<Transform>& target) {
    _target = target;
}

// Copies field by field so that the target, the recorded values and the shared parents stay at
// their defaults, and the copy records its own originals. A new setting has to be added here too,
// or clones lose it.
SelectChange SelectChange::Clone() const {
    SelectChange copy;
    copy._selectType = _selectType;
    copy._selectedColor = _selectedColor;
    copy._selectedSpriteName = _selectedSpriteName;
    copy._selectedWidgetSize = _selectedWidgetSize;
    copy._selectedPosition = _selectedPosition;
    copy._selectedRotation = _selectedRotation;
    copy._selectedScale = _selectedScale;
    copy._selectedFontSize = _selectedFontSize;
    copy._selectedTweenGroupID = _selectedTweenGroupID;
    copy._selectedSpritePrefixName = _selectedSpritePrefixName;
    copy._selectedSpriteSuffixName = _selectedSpriteSuffixName;
    copy._selectedIntensity = _selectedIntensity;
    return copy;
}

// Call this while the target is still in its selected place, because its present parent and local
// position are what SelectActiveObj later restores. The target isn't moved yet; only later calls
// to Select take the shared path.
void SelectChange::InitActiveObjOriInfo(const Handle<Transform>& parent) {
    if (mIsInitActiveObjShareRes || !ShowsItsTarget() || !_target)
        return;
    // Blocks later calls, which could find the target already waiting and record the waiting
    // parent as its home.
    mIsInitActiveObjShareRes = true;
    mActiveObjUnSelectParent = parent;
    mActiveObjParent = _target->Parent();
    mActiveObjOriPos = _target->LocalPosition();
    mIsActiveObjUseShareRes = true;
}

void SelectChange::SelectActiveObj(bool isSelected) {
    const Handle<Transform> target = _target;
    if (!target)
        return;
    if (isSelected) {
        // The parent comes before the position, since the recorded position is local to that
        // parent.
        target->SetParent(mActiveObjParent);
        TransformExtensions::SetLocalPosition(target, mActiveObjOriPos);
        target->OwnObject().SetActive(true);
    } else if (target->Parent() == mActiveObjParent) {
        // Reached only while the target is still under this change's own parent. If another change
        // has meanwhile moved it under a different one, a late deselection here leaves it there,
        // still visible.
        target->SetParent(mActiveObjUnSelectParent);
        target->OwnObject().SetActive(false);
    }
}

// ActiveObj reacts only when isActiveObj is true, TweenSelect reacts to either value, and the
// remaining kinds ignore the call.
void SelectChange::SelectActiveObjOrOthers(bool isActiveObj, bool isSelected) {
    if (isActiveObj && ShowsItsTarget())
        SelectActiveObj(isSelected);
    else if (!isActiveObj && _selectType == SelectType::TweenSelect)
        Select(isSelected);
}

// Works on the list's own elements, because Select stores the recorded originals in them; changes
// applied to copies could not be undone from the list.
void SelectChange::ApplyClickChanges(List<SelectChange>& clickChanges, bool isChange) {
    for (int i = 0; i < clickChanges.Count(); ++i)
        clickChanges[i].Select(isChange);
}

bool SelectChange::HasHighlightChange(const List<SelectChange>& clickChanges) {
    return std::any_of(clickChanges.begin(), clickChanges.end(),
                       [](const SelectChange& change) { return change.IsHighlight(); });
}

// Keys are numbered from 1, so a count of 2 reads CHANGE_TYPE1 and CHANGE_TYPE2. A missing table,
// or a count of zero or less, gives an empty list.
List<SelectChange> SelectChange::ParseClickChanges(const Ref<StringsMap>& stringsMap) {
    List<SelectChange> changes;
    if (!stringsMap)
        return changes;
    const int count = CommonUtility::GetInt(stringsMap->GetString("CLICK_CHANGE_COUNT").value_or(""));
    for (int index = 0; index < count; ++index)
        changes.Add(ReadChange(*stringsMap, index + 1));
    return changes;
}

} // namespace UEDialog
