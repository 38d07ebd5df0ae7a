// What editing tools ask of the action player: previews, a name filter, and changes to the action list.

#include "action/UELogicActionBarMan.h"

#include "action/UEActionManData.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEEntity.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

// Builds the request shared by the play and queue previews. Outside the editor it refuses
// silently; a missing target or name is also logged.
std::optional<UEActionParam> PreviewRequest(const std::string& actionname, const Ref<UEEntity>& target) {
    if (!RUDavadoRoot::IsEditor())
        return std::nullopt;
    if (!target || actionname.empty()) {
        UELogMan::LogError("PlayActionInEditor error : null == target or actionname: " + actionname);
        return std::nullopt;
    }
    UEActionParam request(actionname);
    request.actNameHashCode = RUDavadoUtil::GetStringHashCode(actionname);
    // Lets a preview of the action that is already playing start it from the beginning.
    request.restart = true;
    request.shakecamera = true;
    // `RecordPosition` looks the target up by this id when the bar starts, whereas `targetPos`
    // holds where it stood at the time of the request.
    request.targetentityid = target->GUID();
    request.targetPos = target->Position();
    return request;
}

} // namespace

// The name is read from the record at this moment, so it has to be final before the call. Binding
// also points the record back at the new bar.
void UELogicActionBarMan::BindEditorBar(const Ref<UEEntityActionData>& action) {
    if (!RUDavadoRoot::IsEditor())
        return;
    const auto bar = New<UELogicActionBar>();
    bar->SetParam(UEActionParam(action->ActName()), Parent);
    bar->SetActionData(action, true);
    mEditorBars.Add(bar);
}

// An index without an action gives an empty name, which `PreviewRequest` then refuses.
std::string UELogicActionBarMan::ActionNameAt(int index) const {
    const Ref<UEEntityActionData> action = GetActionInListByIndex(index);
    return action ? action->ActName() : "";
}

bool UELogicActionBarMan::PlayActionForEditor(const std::string& actionname, const Ref<UEEntity>& target) {
    const std::optional<UEActionParam> request = PreviewRequest(actionname, target);
    return request && PlayAction(*request);
}

// The index counts in the full action list. A position in a filtered list has to go through
// `GetSearchIndexToRealIndex` first.
bool UELogicActionBarMan::PlayActionForEditor(int index, const Ref<UEEntity>& target) {
    return PlayActionForEditor(ActionNameAt(index), target);
}

bool UELogicActionBarMan::QueueActionForEditor(const std::string& actionname, const Ref<UEEntity>& target) {
    const std::optional<UEActionParam> request = PreviewRequest(actionname, target);
    return request && QueueAction(*request);
}

bool UELogicActionBarMan::QueueActionForEditor(int index, const Ref<UEEntity>& target) {
    return QueueActionForEditor(ActionNameAt(index), target);
}

bool UELogicActionBarMan::StopActionForEditor(const std::string& actionname) {
    return RUDavadoRoot::IsEditor() && StopActionByName(RUDavadoUtil::GetStringHashCode(actionname));
}

bool UELogicActionBarMan::StopActionForEditor(int index) {
    return StopActionForEditor(ActionNameAt(index));
}

void UELogicActionBarMan::DoSearch() {
    // The filter works on this lowered copy, so an edit of the search text has no effect until
    // this runs.
    mSearchText = Text::ToLower(mCurSearchText);
}

// Also records where each match sits in the full list. With Run, Jump and RunFast and the filter
// "run", the matches are Run and RunFast and the recorded indexes 0 and 2, so position 1 leads to
// 2.
List<std::string> UELogicActionBarMan::GetActionNameListByFilter() {
    searchIndexToRealIndex.Clear();
    List<std::string> matches;
    for (int i = 0; ActionManData && i < ActionManData->ActionList.Count(); ++i) {
        const std::string name = ActionNameAt(i);
        if (Text::Contains(Text::ToLower(name), mSearchText)) {
            matches.Add(name);
            searchIndexToRealIndex.Add(i);
        }
    }
    return matches;
}

// Answers from the last filtering, so a list that was sorted or shortened since has to be filtered
// again. A position outside it gives -1.
int UELogicActionBarMan::GetSearchIndexToRealIndex(int index) const {
    return searchIndexToRealIndex.HasIndex(index) ? searchIndexToRealIndex[index] : -1;
}

void UELogicActionBarMan::SetUniName(const Ref<UEEntityActionData>& action, const std::string& name) {
    // Unnamed meanwhile, it does not stand in its own way.
    action->ActName("");
    std::string unique = name;
    // The suffix is added until the name is free: if both Run and Run(重复) are taken, the result is
    // Run(重复)(重复). An empty name is kept as it is.
    while (!unique.empty() && ActionManData && ActionManData->GetActionByName(unique))
        unique += "(重复)";
    action->ActName(unique);
}

Ref<UEEntityActionData> UELogicActionBarMan::CloneData(int index) {
    const Ref<UEEntityActionData> copy = ActionManData ? ActionManData->CloneData(index) : nullptr;
    if (copy) {
        // Has to precede the binding, which builds the bar's request from the name.
        SetUniName(copy, ActionNameAt(index));
        BindEditorBar(copy);
    }
    return copy;
}

Ref<UEEntityActionData> UELogicActionBarMan::AddAction() {
    const Ref<UEEntityActionData> action = ActionManData ? ActionManData->AddAction(nullptr) : nullptr;
    if (action)
        BindEditorBar(action);
    return action;
}

int UELogicActionBarMan::RemoveAction(int index) {
    if (const Ref<UEEntityActionData> action = GetActionInListByIndex(index)) {
        // Stops the play while the record is still in the list.
        StopActionByName(action->ActionNameHashCode());
        // Compares the record itself rather than its name, so a bar bound to another record stays.
        mEditorBars.RemoveAll([&](const Ref<UELogicActionBar>& bar) { return bar->ActionData() == action; });
    }
    return ActionManData ? ActionManData->RemoveAction(index) : -1;
}

void UELogicActionBarMan::Sort(bool ascending) {
    if (!ActionManData)
        return;
    const auto compare = ascending ? &UEActionManData::IncSortAction : &UEActionManData::DecSortAction;
    // The comparators answer with a signed number, and `< 0` turns that into the strict order the
    // sort needs. Being stable, it leaves actions that compare equal in their present order in
    // both directions.
    std::stable_sort(ActionManData->ActionList.begin(), ActionManData->ActionList.end(),
                     [compare](const auto& left, const auto& right) { return compare(left, right) < 0; });
}

} // namespace RUDavado
