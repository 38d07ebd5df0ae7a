#pragma once

#include "core/UELogMan.h"
#include "host/text/Format.h"
#include "ui/dialog/reject/UIRejectConf.h"

namespace UEDialog {

class UEDlgPanel;
class UIManager;

/// Applies the exclusion rules to the open dialogs: refuses shows, hides what a new dialog excludes, and brings that
/// back at the late tick after the dialog has gone. Without rules it does none of this. `UIManager` owns it.
/// Main thread only.
class UIRejectMan : public Object {
public:
    static constexpr char DLG_SEPARATOR = '/';

    explicit UIRejectMan(const Weak<UIManager>& manager) : mManager(manager) {}
    void InitData(const Ref<UIRejectConf>& rejectConf);

    /// On a refusal `rejectInfo` is the record to keep for the dialog, if one can be made.
    bool CanShow(bool isRecover, const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo);
    /// Merges it with a pending record of the same name.
    void AddRejectInfo(const Ref<UIRejectInfo>& rejectInfo);
    /// For a dialog that has just been shown.
    void Reject(const Ref<UEDlgChild>& dlgBase);
    /// For a dialog that has just been hidden.
    void Recover(const Ref<UEDlgChild>& dlgBase);
    void LateUpdate();

private:
    using Records = List<Ref<UIRejectInfo>>;
    /// For each panel that a full-screen dialog spares in part, the sub-dialogs that stay.
    using KeptChildren = OrderedMap<Ref<UEDlgPanel>, List<Ref<UEDlgChild>>>;

    struct ParseDlgResult {
        bool isPanel = true;
        std::string panelName;
        std::string baseDlgName;
    };

    /// Empty for a sub-dialog without a panel.
    static std::string GetRejectDlgName(const Ref<UEDlgChild>& dlgBase);
    static ParseDlgResult ParseDlgName(const std::string& dlgName);
    Ref<UEDlgChild> GetShowDlg(const std::string& dlgName) const;
    void Debug(LoggerType level, const UIRejectConf::Message& pattern,
               const std::vector<Text::FormatArgument>& arguments) const;

    // May it show?
    bool IsActivedOpenCanShow(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName);
    bool IsRecoverOpenCanShow(const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo,
                              const std::string& dlgName);
    /// No answer when the full-screen dialogs leave it to the pairs.
    std::optional<bool> CheckShownExceptRejectPanels(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName,
                                                     Out<Ref<UIRejectInfo>> rejectInfo) const;
    bool HandleRejectCanShow(const Ref<UEDlgChild>& dlgBase, Out<Ref<UIRejectInfo>> rejectInfo,
                             const std::string& dlgName) const;
    void IsRecoverOpenChildCanShow(const Ref<UEDlgChild>& dlgBase);
    Ref<UIRejectInfo> GetExceptRejectInfo(const Ref<UEDlgChild>& fromDlg, const Ref<UEDlgChild>& rejectedDlg) const;
    Ref<UIRejectInfo> GetRejectInfo(const std::string& mainDlgName, const Ref<UEDlgChild>& rejectedDlg) const;
    Ref<UIRejectInfo> RemoveFromToRecoverDlgs(const std::string& dlgName);

    // What does it hide?
    void HandleExceptRejectDic(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName);
    void HandleRejectDic(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName);
    static bool CheckCanReject(const Ref<UEDlgChild>& dlgBase, const Ref<UEDlgPanel>& shownPanel,
                               const List<std::string>& exceptDlgs);
    /// Answers whether the list names any sub-dialog of the panel, shown or not.
    bool FindExceptChildInExceptDlgs(KeptChildren& exceptChildDic, const Ref<UEDlgPanel>& shownPanel,
                                     const List<std::string>& exceptDlgs) const;
    void TryRejectChild(const Ref<UEDlgChild>& dlgBase, const KeptChildren& exceptChildDic);
    void RejectForFullScreen(const Ref<UEDlgChild>& fromDlg, const Ref<UEDlgChild>& rejectedDlg);

    // What comes back?
    void RecoverDialogs();
    void RealRecover(const Ref<UEDlgChild>& dlgBase);
    void FindToRecoverExceptRejectDlgs(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName,
                                       const Records& toRecoverDlgs);
    void FindToRecoverRejectDlgs(const Ref<UEDlgChild>& dlgBase, const std::string& dlgName,
                                 const Records& toRecoverDlgs);
    void Settle(const Ref<UEDlgChild>& fromDlg, UIRejectInfo& rejectInfo);
    bool CanRecover(const Ref<UEDlgChild>& fromDlg, UIRejectInfo& rejectInfo);
    void RecoverDlg(const Ref<UEDlgChild>& fromDlg, const UIRejectInfo& rejectInfo);

    Weak<UIManager> mManager;
    Ref<UIRejectConf> mRejectConf;
    /// One for each dialog that is kept hidden, the newest first.
    Records mToRecoverDlgInfos;
    /// Hidden since the last late tick, in that order.
    List<Ref<UEDlgChild>> mToRecoverDialogs;
};

} // namespace UEDialog
