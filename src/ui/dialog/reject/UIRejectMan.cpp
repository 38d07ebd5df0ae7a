/*
 * Decides whether a dialog may show, hides what a newly shown one excludes, and settles the hidden
 * ones once it has gone. Two kinds of rule apply: a full-screen entry hides what its exception
 * list doesn't spare, while a pair names the dialog to hide. Hiding leaves a record in
 * mToRecoverDlgInfos. Recover merely queues the dialog that went, and LateUpdate drains the queue,
 * reopening, closing or keeping back the recorded dialogs. CanShow is more than a query: it can
 * drop a record and hide sub-dialogs. InitData must supply the rules first.
 */
#include "ui/dialog/reject/UIRejectMan.h"

#include "host/text/Numbers.h"
#include "ui/dialog/UIManager.h"

#include <fmt/format.h>

namespace UEDialog {

using enum LoggerType;

namespace {

// Null gives an empty name, so a record without a fromDlg can still be logged.
std::string NameOf(const Ref<UEDlgChild>& dialog) {
    return dialog ? dialog->name() : "";
}

// Anything but a panel yields an empty list, which ends the recursion of RealRecover and
// IsRecoverOpenChildCanShow at the sub-dialogs.
List<Ref<UEDlgChild>> SubDialogsOf(const Ref<UEDlgChild>& dialog) {
    return dialog->IsPanel() ? dialog->ParentPanel()->SubDialogs() : List<Ref<UEDlgChild>>();
}

/// The rules' own records stay as they were read.
Ref<UIRejectInfo> RecordOf(const UIRejectInfo& pair, const Ref<UEDlgChild>& fromDlg,
                           const Ref<UEDlgChild>& rejectedDlg) {
    // A copy, because needRecover, fromDlg and toDelete are overwritten while the record is
    // pending.
    const Ref<UIRejectInfo> record = New<UIRejectInfo>(pair);
    record->fromDlg = fromDlg;
    record->rejectedDlg = rejectedDlg;
    return record;
}

} // namespace

void UIRejectMan::InitData(const Ref<UIRejectConf>& rejectConf) {
    mRejectConf = rejectConf;
}

// Builds the key used by the rule tables and the records: panel "A" gives "A", and its sub-dialog
// "B" gives "A/B".
std::string UIRejectMan::GetRejectDlgName(const Ref<UEDlgChild>& dlgBase) {
    if (!dlgBase || !dlgBase->ParentPanel())
        return "";
    return dlgBase->IsPanel() ? dlgBase->name() : dlgBase->ParentPanel()->name() + DLG_SEPARATOR + dlgBase->name();
}

// Keeps the first and the last part, so "A/B/C" gives panel "A" and sub-dialog "C"; a name without
// a separator is a panel.
UIRejectMan::ParseDlgResult UIRejectMan::ParseDlgName(const std::string& dlgName) {
    const size_t first = dlgName.find(DLG_SEPARATOR);
    if (first == std::string::npos)
        return {true, dlgName, ""};
    return {false, dlgName.substr(0, first), dlgName.substr(dlgName.rfind(DLG_SEPARATOR) + 1)};
}

// For a sub-dialog the panel must exist, but only the sub-dialog's own IsShow is asked.
Ref<UEDlgChild> UIRejectMan::GetShowDlg(const std::string& dlgName) const {
    const ParseDlgResult parts = ParseDlgName(dlgName);
    const Ref<UEDlgPanel> panel = mManager->GetDlgPanel(parts.panelName);
    if (!panel || parts.isPanel)
        return panel && panel->IsShow() ? panel : nullptr;
    for (const Ref<UEDlgChild>& dialog : panel->SubDialogs()) {
        if (dialog->IsShow() && dialog->name() == parts.baseDlgName)
            return dialog;
    }
    return nullptr;
}

// Needs mRejectConf, which the callers check first. A pattern that can't be formatted is logged as
// it stands, so the message isn't lost.
void UIRejectMan::Debug(LoggerType level, const UIRejectConf::Message& pattern,
                        const std::vector<Text::FormatArgument>& arguments) const {
    if (!mRejectConf->ShowDebug || !pattern)
        return;
    const std::string line = Text::TryFormat(*pattern, arguments).value_or(*pattern);
    if (level == LT_WARNING)
        UELogMan::LogWarning(line);
    else
        UELogMan::LogError(line);
}

// May it show?

bool UIRejectMan::CanShow(bool isRecover, const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo) {
    // Cleared first, so a refusal for which no record can be made hands back null, which
    // AddRejectInfo ignores.
    rejectInfo = nullptr;
    if (!dlgBase)
        return false;
    const std::string dlgName = GetRejectDlgName(dlgBase);
    if (!mRejectConf || dlgName.empty())
        return true;
    // An active open tries the full-screen shortcut first and, if it succeeds, skips the blocking
    // checks. A recovery goes straight to those checks, so it can't push its way back past a
    // dialog that excludes it.
    return (!isRecover && IsActivedOpenCanShow(dlgBase, dlgName)) || IsRecoverOpenCanShow(dlgBase, rejectInfo, dlgName);
}

// Tests the owning panel's name, so a sub-dialog of a full-screen panel passes too. Panels that
// wait their turn answer false here and go through the ordinary checks.
bool UIRejectMan::IsActivedOpenCanShow(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName) {
    const std::string panelName = dlgBase->ParentPanel()->name();
    if (mRejectConf->NotShowIfOccupied(panelName) || !mRejectConf->ExceptRejectDic.Contains(panelName))
        return false;
    // The dialog is opening on its own account; a record left pending would let a later pass
    // reopen or close it again.
    if (const Ref<UIRejectInfo> dropped = RemoveFromToRecoverDlgs(dlgName); dropped && dropped->fromDlg)
        Debug(LT_ERROR, mRejectConf->DebugRemoveRecoverMsg, {dlgName, NameOf(dropped->fromDlg)});
    return true;
}

// A verdict from the full-screen dialogs is final: even a yes skips the pairs and the pass over
// sub-dialogs. The pairs decide only when there is none.
bool UIRejectMan::IsRecoverOpenCanShow(const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo,
                                       const std::string& dlgName) {
    if (const std::optional<bool> verdict = CheckShownExceptRejectPanels(dlgBase, dlgName, rejectInfo))
        return *verdict;
    if (!HandleRejectCanShow(dlgBase, rejectInfo, dlgName))
        return false;
    IsRecoverOpenChildCanShow(dlgBase);
    return true;
}

// The first shown full-screen panel other than the dialog's own settles it. If "A" is shown and
// spares "B", then panel "B" gets true, "B/C" gets no answer and is left to the pairs, and panel
// "D" gets false with a record.
std::optional<bool> UIRejectMan::CheckShownExceptRejectPanels(const Ref<UEDlgChild>& dlgBase,
                                                              const std::string& dlgName,
                                                              Out<Ref<UIRejectInfo>> rejectInfo) const {
    const Ref<UEDlgPanel> ownPanel = dlgBase->ParentPanel();
    for (const Ref<UEDlgPanel>& shown : mManager->GetAllShownPanels()) {
        const List<std::string>* spared = mRejectConf->ExceptRejectDic.Find(shown->name());
        if (!spared || shown->name() == dlgName || shown == ownPanel)
            continue;
        // Only the oldest full-screen dialog has a say.
        if (spared->Contains(ownPanel->name()))
            return dlgBase->IsPanel() ? std::optional(true) : std::nullopt;
        rejectInfo = GetExceptRejectInfo(shown, dlgBase);
        return false;
    }
    return std::nullopt;
}

// Uses the reverse table to find a shown dialog that hides this one. The record may be null if the
// forward table has no matching pair; the refusal stands all the same.
bool UIRejectMan::HandleRejectCanShow(const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo,
                                      const std::string& dlgName) const {
    for (const std::string& rejecter : mRejectConf->RejectReverseDic.ValueOr(dlgName)) {
        if (GetShowDlg(rejecter)) {
            rejectInfo = GetRejectInfo(rejecter, dlgBase);
            return false;
        }
    }
    return true;
}

// A panel that may show can still hold sub-dialogs that may not. Each is tested as an active open
// of its own, and a refused one is hidden and recorded, to be settled later.
void UIRejectMan::IsRecoverOpenChildCanShow(const Ref<UEDlgChild>& dlgBase) {
    for (const Ref<UEDlgChild>& child : SubDialogsOf(dlgBase)) {
        Ref<UIRejectInfo> record;
        if (!CanShow(false, child, record)) {
            child->Reject();
            AddRejectInfo(record);
        }
    }
}

// The pending records

Ref<UIRejectInfo> UIRejectMan::GetExceptRejectInfo(const Ref<UEDlgChild>& fromDlg,
                                                   const Ref<UEDlgChild>& rejectedDlg) const {
    UIRejectInfo rule;
    rule.rejectedDlgName = GetRejectDlgName(rejectedDlg);
    // MustRecoverDlgs wins over the full-screen dialog's own setting, and a dialog without a
    // setting counts as true. With false set for "A", a dialog it hides comes back only if it is
    // listed in MustRecoverDlgs.
    rule.needRecover = mRejectConf->MustRecoverDlgs.Contains(rule.rejectedDlgName) ||
                       mRejectConf->ExceptRecoverDic.ValueOr(fromDlg->name(), true);
    return RecordOf(rule, fromDlg, rejectedDlg);
}

// The pair supplies needRecover; the first one that matches the name is taken, and null means that
// there is none.
Ref<UIRejectInfo> UIRejectMan::GetRejectInfo(const std::string& mainDlgName, const Ref<UEDlgChild>& rejectedDlg) const {
    const std::string ruleName = GetRejectDlgName(rejectedDlg);
    for (const UIRejectInfo& pair : mRejectConf->RejectDic.ValueOr(mainDlgName)) {
        if (pair.rejectedDlgName == ruleName)
            return RecordOf(pair, GetShowDlg(mainDlgName), rejectedDlg);
    }
    return nullptr;
}

void UIRejectMan::AddRejectInfo(const Ref<UIRejectInfo>& rejectInfo) {
    if (!mRejectConf || !rejectInfo || !rejectInfo->rejectedDlg)
        return;
    Debug(LT_ERROR, mRejectConf->DebugMsgAddReject,
          {NameOf(rejectInfo->fromDlg), rejectInfo->rejectedDlgName, rejectInfo->needRecover});
    for (const Ref<UIRejectInfo>& pending : mToRecoverDlgInfos) {
        // A record already marked toDelete is about to be swept out, so merging into it would lose
        // the new request. Otherwise the older record keeps its place and its fromDlg, and only
        // needRecover and the dialog are renewed.
        if (!pending->toDelete && pending->rejectedDlgName == rejectInfo->rejectedDlgName) {
            pending->needRecover = rejectInfo->needRecover;
            pending->rejectedDlg = rejectInfo->rejectedDlg;
            return;
        }
    }
    rejectInfo->toDelete = false;
    mToRecoverDlgInfos.Insert(0, rejectInfo);
}

Ref<UIRejectInfo> UIRejectMan::RemoveFromToRecoverDlgs(const std::string& dlgName) {
    // Filtering a copy leaves the list itself free to be changed in the loop below.
    Records dropped = mToRecoverDlgInfos;
    dropped.RemoveAll([&](const Ref<UIRejectInfo>& record) { return record->rejectedDlgName != dlgName; });
    if (dropped.Count() >= 2)
        UELogMan::LogError("Find two same rejectInfo, dlgName == " + dlgName);
    for (const Ref<UIRejectInfo>& record : dropped) {
        // A recovery pass under way may still hold this record in its snapshot; the null dialog
        // keeps it from closing or reopening anything. The fromDlg stays, as IsActivedOpenCanShow
        // logs it.
        record->rejectedDlg = nullptr;
        mToRecoverDlgInfos.Remove(record);
    }
    return dropped.empty() ? nullptr : dropped[0];
}

// What does it hide?

void UIRejectMan::Reject(const Ref<UEDlgChild>& dlgBase) {
    const std::string dlgName = GetRejectDlgName(dlgBase);
    if (!mRejectConf || dlgName.empty())
        return;
    Debug(LT_WARNING, mRejectConf->DebugRejectBeginMsg, {dlgName});
    // The pair pass looks up shown dialogs afresh, after the full-screen pass has hidden its
    // share.
    HandleExceptRejectDic(dlgBase, dlgName);
    HandleRejectDic(dlgBase, dlgName);
}

void UIRejectMan::HandleExceptRejectDic(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName) {
    if (!mRejectConf->ExceptRejectDic.Contains(dlgName))
        return;
    const List<std::string> exceptDlgs = mRejectConf->ExceptRejectDic.At(dlgName);
    // Panels are collected first and hidden afterwards, since hiding them can change what is
    // shown. If the list is "B" and "C/D", panel "B" is untouched, "C" stays but loses its shown
    // sub-dialogs other than "D", and panel "E" is hidden whole.
    List<Ref<UEDlgPanel>> rejectPanels;
    KeptChildren exceptChildDic;
    for (const Ref<UEDlgPanel>& panel : mManager->GetAllShownPanels()) {
        if (CheckCanReject(dlgBase, panel, exceptDlgs) &&
            !FindExceptChildInExceptDlgs(exceptChildDic, panel, exceptDlgs))
            rejectPanels.Add(panel);
    }
    for (const Ref<UEDlgPanel>& panel : rejectPanels)
        RejectForFullScreen(dlgBase, panel);
    TryRejectChild(dlgBase, exceptChildDic);
}

// Matches whole panel names only; an entry such as "C/D" is left to FindExceptChildInExceptDlgs.
bool UIRejectMan::CheckCanReject(const Ref<UEDlgChild>& dlgBase, const Ref<UEDlgPanel>& shownPanel,
                                 const List<std::string>& exceptDlgs) {
    return shownPanel != dlgBase && shownPanel->AllowUIReject() && !exceptDlgs.Contains(shownPanel->name());
}

bool UIRejectMan::FindExceptChildInExceptDlgs(KeptChildren& exceptChildDic, const Ref<UEDlgPanel>& shownPanel,
                                              const List<std::string>& exceptDlgs) const {
    bool isNamed = false;
    for (const std::string& entry : exceptDlgs) {
        const ParseDlgResult parts = ParseDlgName(entry);
        if (parts.isPanel || parts.panelName != shownPanel->name())
            continue;
        // Set before the lookup, so a panel isn't hidden whole even when the sub-dialog named for
        // it isn't shown.
        isNamed = true;
        if (const Ref<UEDlgChild> child = GetShowDlg(entry))
            exceptChildDic[shownPanel].Add(child);
    }
    return isNamed;
}

void UIRejectMan::TryRejectChild(const Ref<UEDlgChild>& dlgBase, const KeptChildren& exceptChildDic) {
    for (const auto& [panel, kept] : exceptChildDic) {
        for (const Ref<UEDlgChild>& child : panel->GetShownDialogs().value_or(List<Ref<UEDlgChild>>())) {
            if (!kept.Contains(child))
                RejectForFullScreen(dlgBase, child);
        }
    }
}

void UIRejectMan::RejectForFullScreen(const Ref<UEDlgChild>& fromDlg, const Ref<UEDlgChild>& rejectedDlg) {
    // The script of one that was hidden just before may have closed it.
    if (rejectedDlg->IsClosed())
        return;
    // The record goes in before the dialog is hidden, so code that runs during the hiding already
    // finds it pending.
    AddRejectInfo(GetExceptRejectInfo(fromDlg, rejectedDlg));
    rejectedDlg->Reject();
}

void UIRejectMan::HandleRejectDic(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName) {
    for (const UIRejectInfo& pair : mRejectConf->RejectDic.ValueOr(dlgName)) {
        // A dialog that isn't shown gets no record; otherwise a later recovery would open
        // something that this one never hid.
        if (const Ref<UEDlgChild> shown = GetShowDlg(pair.rejectedDlgName)) {
            shown->Reject();
            AddRejectInfo(RecordOf(pair, dlgBase, shown));
        }
    }
}

// What comes back?

void UIRejectMan::Recover(const Ref<UEDlgChild>& dlgBase) {
    // Only queued: by the late tick other dialogs may have opened or closed, and the checks then
    // run against that state.
    mToRecoverDialogs.Add(dlgBase);
}

void UIRejectMan::LateUpdate() {
    RecoverDialogs();
}

// Takes from the front one at a time, so a dialog queued by a pass is handled in the same tick,
// after those ahead of it.
void UIRejectMan::RecoverDialogs() {
    // The passes may hide further dialogs.
    while (!mToRecoverDialogs.empty())
        RealRecover(mToRecoverDialogs.TakeAt(0));
}

void UIRejectMan::RealRecover(const Ref<UEDlgChild>& dlgBase) {
    const std::string dlgName = GetRejectDlgName(dlgBase);
    if (!mRejectConf || dlgName.empty())
        return;
    Debug(LT_WARNING, mRejectConf->DebugRecoverBeginMsg, {dlgName});

    // Reopening and closing can change the list, so the passes walk a copy. It shares the records
    // themselves: one already swept out by a sub-dialog's pass is met again here, but with a null
    // dialog, and is merely marked once more.
    const Records snapshot = mToRecoverDlgInfos;
    if (dlgBase->IsPanel()) {
        // Sub-dialogs go first, since what they hid must also be settled when their panel goes.
        for (const Ref<UEDlgChild>& child : SubDialogsOf(dlgBase))
            RealRecover(child);
        FindToRecoverExceptRejectDlgs(dlgBase, dlgName, snapshot);
    }
    FindToRecoverRejectDlgs(dlgBase, dlgName, snapshot);

    // Swept only after both passes, and over a copy because Remove changes the list.
    for (const Ref<UIRejectInfo>& record : Records(mToRecoverDlgInfos)) {
        if (record->toDelete) {
            record->rejectedDlg = record->fromDlg = nullptr;
            mToRecoverDlgInfos.Remove(record);
        }
    }
}

void UIRejectMan::FindToRecoverExceptRejectDlgs(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName,
                                                const Records& toRecoverDlgs) {
    if (!mRejectConf->ExceptRejectDic.Contains(dlgName))
        return;
    // Every record is tried, whoever hid its dialog; CanRecover then tests those that are to come
    // back against what is shown now.
    for (const Ref<UIRejectInfo>& record : toRecoverDlgs)
        Settle(dlgBase, *record);
}

void UIRejectMan::FindToRecoverRejectDlgs(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName,
                                          const Records& toRecoverDlgs) {
    const List<UIRejectInfo> pairs = mRejectConf->RejectDic.ValueOr(dlgName);
    for (const Ref<UIRejectInfo>& record : toRecoverDlgs) {
        // Matched by rule name, not by fromDlg, so a record left by another dialog is tried as
        // well.
        if (std::ranges::count(pairs, record->rejectedDlgName, &UIRejectInfo::rejectedDlgName) > 0)
            Settle(dlgBase, *record);
    }
}

// Has three outcomes: closed and dropped, brought back and dropped, or left pending for a later
// pass.
void UIRejectMan::Settle(const Ref<UEDlgChild>& fromDlg, UIRejectInfo& rejectInfo) {
    if (!rejectInfo.needRecover) {
        if (const Ref<UEDlgChild> dialog = rejectInfo.rejectedDlg)
            dialog->Close();
        rejectInfo.toDelete = true;
    } else if (CanRecover(fromDlg, rejectInfo)) {
        // Marked before reopening, so that if the dialog is hidden again meanwhile, AddRejectInfo
        // makes a fresh record instead of merging into this one.
        rejectInfo.toDelete = true;
        RecoverDlg(fromDlg, rejectInfo);
    }
}

// True means that the record is finished with, not that the dialog will show: a missing or closed
// dialog also gives true, and RecoverDlg then reopens nothing.
bool UIRejectMan::CanRecover(const Ref<UEDlgChild>& fromDlg, UIRejectInfo& rejectInfo) {
    const Ref<UEDlgChild> dialog = rejectInfo.rejectedDlg;
    if (!dialog || dialog->IsClosed()) {
        Debug(LT_ERROR, mRejectConf->DebugMsgForceRecover, {fromDlg->name(), rejectInfo.rejectedDlgName});
        return true;
    }
    // A dialog that has just gone must not be brought back by its own going; its record stays
    // pending.
    if (dialog == fromDlg)
        return false;

    Ref<UIRejectInfo> blocking;
    if (CanShow(true, dialog, blocking)) {
        Debug(LT_ERROR, mRejectConf->DebugMsgSucceedToRecover, {fromDlg->name(), rejectInfo.rejectedDlgName});
        return true;
    }
    if (blocking) {
        // The record passes to whoever blocks it now. If "A" hid "X" and goes while "B" also
        // excludes "X", fromDlg becomes "B" and B's rule decides needRecover, unless X's panel is
        // in MustRecoverDlgs.
        rejectInfo.fromDlg = blocking->fromDlg;
        rejectInfo.needRecover =
            blocking->needRecover || mRejectConf->MustRecoverDlgs.Contains(NameOf(dialog->ParentPanel()));
        Debug(LT_ERROR, mRejectConf->DebugMsgCannotRecover,
              {fromDlg->name(), rejectInfo.rejectedDlgName, NameOf(rejectInfo.fromDlg), rejectInfo.needRecover});
    }
    return false;
}

void UIRejectMan::RecoverDlg(const Ref<UEDlgChild>& fromDlg, const UIRejectInfo& rejectInfo) {
    const Ref<UEDlgChild> dialog = rejectInfo.rejectedDlg;
    if (!dialog)
        return;
    // Neither a closed dialog nor one that reports IsActiveHide is reopened, though Settle has
    // already marked its record for removal.
    if (dialog->IsClosed()) {
        Debug(LT_WARNING, mRejectConf->DebugRecoverCloseDlgMsg, {rejectInfo.rejectedDlgName});
    } else if (dialog->IsActiveHide()) {
        Debug(LT_WARNING, mRejectConf->DebugRecoverHideDlgMsg, {rejectInfo.rejectedDlgName});
    } else if (rejectInfo.needRecover) {
        dialog->Recover();
    } else {
        // Settle tests needRecover before it calls this, so the branch is a fallback for a flag
        // that has changed since.
        dialog->Close();
        UELogMan::LogError(fmt::format("RecoverDlg error ! fromDlg == {}, toRecoverDlg == {}, needRecover == {}",
                                       fromDlg->name(), rejectInfo.rejectedDlgName,
                                       Text::ToString(rejectInfo.needRecover)));
    }
}

} // namespace UEDialog
