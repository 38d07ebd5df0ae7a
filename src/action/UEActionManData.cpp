/*
 * Keeps a model's list of actions: reads and writes it, searches it, and edits and sorts it for
 * tools. Records come from one cache that all lists share, are bound to the list's model when
 * taken, and go back to the cache when the list is cleared. Loading and saving both run through
 * `Transfer`, so one sequence of calls defines the layout for both directions. The searches are
 * linear and stop at the first match, which decides what happens with repeated names.
 */
#include "action/UEActionManData.h"

#include "action/ActionFormat.h"
#include "core/containers/FreeList.h"
#include "host/object/FrameLoop.h"
#include "host/text/Encoding.h"
#include "host/text/Unicode.h"

namespace RUDavado {
namespace {

FreeList<UEEntityActionData> mCachedLstActionData;

// Empties the cache at the shutdown phase, so that its records do not wait for static destruction,
// whose order across files is undefined.
const FrameHook dropRecords(FramePhase::Shutdown, [] { mCachedLstActionData.Clear(); });

/// The GB2312 codes at which the pinyin initials A to Z begin, and the end of the last.
constexpr int kInitialBounds[] = {45217, 45253, 45761, 46318, 46826, 47010, 47297, 47614, 48119,
                                  48119, 49062, 49324, 49896, 50371, 50614, 50622, 50906, 51387,
                                  51446, 52218, 52698, 52698, 52698, 52980, 53689, 54481, 55290};
// Lies above every ASCII key, which ends at 127, so characters with a pinyin initial sort after
// Latin letters. A gets 200 and Z 225.
constexpr int kFirstInitialKey = 200;

template <class Predicate>
Ref<UEEntityActionData> FindAction(const List<Ref<UEEntityActionData>>& actions, Predicate matches) {
    const auto found = std::find_if(actions.begin(), actions.end(), matches);
    return found == actions.end() ? nullptr : *found;
}

// One key for each UTF-16 unit. A null action and an unnamed one both give an empty list, so they
// compare as equal.
std::vector<int> SortKeys(const Ref<UEEntityActionData>& action) {
    std::vector<int> keys;
    for (const char16_t unit : Text::ToUtf16(action ? action->ActName() : ""))
        keys.push_back(UEActionManData::GetSpellByOneChar(unit));
    return keys;
}

} // namespace

Ref<UEEntityActionData> UEActionManData::GetEntityActionData() {
    return mCachedLstActionData.TakeOrNew();
}

Ref<UEEntityActionData> UEActionManData::TakeRecord() const {
    const Ref<UEEntityActionData> record = GetEntityActionData();
    // A reset record has lost its model, so it is bound anew each time one is taken.
    record->SetModel(Parent);
    return record;
}

void UEActionManData::ClearActionLst() {
    // The list is emptied before the first reset, so nothing reached from the loop sees
    // half-cleared records. Each record is wiped even if someone still holds it, so no reference
    // should be used after this.
    for (const Ref<UEEntityActionData>& record : std::exchange(ActionList, {})) {
        record->OnResetClass();
        mCachedLstActionData.Keep(record);
    }
}

void UEActionManData::OnResetClass() {
    ClearActionLst();
    Parent.Reset();
}

bool UEActionManData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEActionManData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEActionManData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEActionManData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEActionManData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    // Text has a single layout, so the caller's version is replaced before any record is read or
    // written.
    if (io.IsText())
        io = io.AtVersion(ActionFormat::kTextVersion);
    // The old records are dropped here, not recycled; call `ClearActionLst` first to reuse them.
    if (io.IsReading())
        ActionList.Clear();
    const int count = io.Count("Action Count", ActionList.Count());
    for (int i = 0; i < count; ++i) {
        const Ref<UEEntityActionData> record = io.IsReading() ? TakeRecord() : ActionList[i];
        // A failure ends the loop at once. When reading, the records before the bad one stay in
        // the list, and the bad one is not added.
        if (!record->Transfer(io))
            return false;
        if (io.IsReading())
            ActionList.Add(record);
    }
    return true;
}

Ref<UEEntityActionData> UEActionManData::GetActionInListByIndex(int index) const {
    return ActionList.HasIndex(index) ? ActionList[index] : nullptr;
}

Ref<UEEntityActionData> UEActionManData::GetActionByName(const std::string& name) const {
    return FindAction(ActionList, [&](const auto& action) { return action->ActName() == name; });
}

Ref<UEEntityActionData> UEActionManData::GetActionInListByHashCode(uint32_t hash) const {
    return FindAction(ActionList, [hash](const auto& action) { return action->IsActionName(hash); });
}

bool UEActionManData::PreLoadData(const std::string& name, LOAD_ASYNC loadtype) {
    // An empty `name` is a suffix of every name, so it picks the first action.
    const auto match = FindAction(ActionList, [&](const auto& action) { return action->ActName().ends_with(name); });
    return !match || match->PreLoadData(loadtype);
}

OrderedMap<std::string, List<std::string>> UEActionManData::GetActionEffectRefDic() const {
    OrderedMap<std::string, List<std::string>> effectsByAction;
    for (const Ref<UEEntityActionData>& action : ActionList) {
        // Assignment replaces an earlier entry, so among actions of the same name the last one
        // with effects wins.
        if (List<std::string> effects = action->GetActionEffectRefLst(); !effects.empty())
            effectsByAction[action->ActName().empty() ? "null" : action->ActName()] = std::move(effects);
    }
    return effectsByAction;
}

List<std::string> UEActionManData::GetActionNameList() const {
    List<std::string> names;
    for (const Ref<UEEntityActionData>& action : ActionList)
        names.Add(action->ActName());
    return names;
}

List<std::string> UEActionManData::GetTheSameNameLst() const {
    List<std::string> repeats;
    for (const Ref<UEEntityActionData>& action : ActionList) {
        // Compares identity, not names: the lookup answers the first holder of the name, so any
        // other record is a repeat. Names a, b, a, a give a, a.
        if (GetActionByName(action->ActName()) != action)
            repeats.Add(action->ActName());
    }
    return repeats;
}

Ref<UEEntityActionData> UEActionManData::AddAction(const Ref<UELogicActionBar>& bar) {
    const Ref<UEEntityActionData> record = TakeRecord();
    record->InitClass(bar);
    ActionList.Add(record);
    return record;
}

int UEActionManData::RemoveAction(int index) {
    if (ActionList.HasIndex(index))
        ActionList.RemoveAt(index);
    // The same index now points to the next record, or to the new last one if the end was removed.
    // Removing index 2 of three gives 1, and removing the only record gives -1.
    return std::min(index, ActionList.Count() - 1);
}

bool UEActionManData::CloneData(const Ref<UEActionManData>& other) {
    if (!other)
        return false;
    // Iterates over a copy because `other` may be this very list, which grows inside the loop.
    for (const Ref<UEEntityActionData>& source : List(other->ActionList))
        AddAction(nullptr)->CloneData(*source);
    return true;
}

Ref<UEEntityActionData> UEActionManData::CloneData(int index) {
    const Ref<UEEntityActionData> source = GetActionInListByIndex(index);
    if (!source)
        return nullptr;
    const Ref<UEEntityActionData> copy = AddAction(nullptr);
    copy->CloneData(*source);
    return copy;
}

int UEActionManData::IncSortAction(const Ref<UEEntityActionData>& left, const Ref<UEEntityActionData>& right) {
    const std::vector<int> leftKeys = SortKeys(left);
    const std::vector<int> rightKeys = SortKeys(right);
    if (leftKeys == rightKeys)
        return 0;
    // Plain vector order would put an empty list first, so this case is settled before the
    // comparison below.
    if (leftKeys.empty() || rightKeys.empty())
        return leftKeys.empty() ? 1 : -1;
    return leftKeys < rightKeys ? -1 : 1;
}

int UEActionManData::DecSortAction(const Ref<UEEntityActionData>& left, const Ref<UEEntityActionData>& right) {
    // Negation reverses the whole order, so unnamed and missing actions come first here.
    return -IncSortAction(left, right);
}

int UEActionManData::GetSpellByOneChar(char16_t c) {
    // Lower case moves down by 32 onto upper case: 'a', 97, becomes 65. The range starts at '_',
    // which drops from 95 to 63 and so sorts before the letters instead of after the capitals.
    if (c < 0x80)
        return c >= '_' && c <= 'z' ? c - ('a' - 'A') : c;
    const Bytes encoded = Encoding::Named("GB2312").Encode(Text::ToUtf8(std::u16string_view(&c, 1)));
    if (encoded.Count() < 2)
        return encoded.empty() ? 0 : encoded[0];
    // The lead byte is the high one, to match the bounds: 0xB0 0xA1 gives 176 * 256 + 161 = 45217,
    // the first code of A.
    const int code = encoded[0] * 256 + encoded[1];
    // Finds the first bound above the code, so the initial is the entry before it. Where bounds
    // repeat, the last of them wins: 48119 stands at indexes 8 and 9, the search stops at 10, and
    // the key is 209, for J and not I.
    const auto above = std::upper_bound(std::begin(kInitialBounds), std::end(kInitialBounds), code);
    // Codes below the first bound or from the last one on have no initial in the table. Their key
    // 0 sorts before the letters.
    if (above == std::begin(kInitialBounds) || above == std::end(kInitialBounds))
        return 0;
    return kFirstInitialKey + static_cast<int>(above - kInitialBounds) - 1;
}

} // namespace RUDavado
