#pragma once

#include "files/UEXmlConfigBase.h"

namespace pugi {
class xml_node;
}

namespace UEDialog {

class UEDlgChild;

/// A pair's rule, or the record of a dialog that is kept hidden.
struct UIRejectInfo : Object {
    /// "Panel" or "Panel/SubDialog".
    std::string rejectedDlgName;
    /// Whether it comes back, instead of being closed, when what hides it goes.
    bool needRecover = true;
    Ref<UEDlgChild> rejectedDlg;
    /// The dialog that hid it, or now blocks it.
    Ref<UEDlgChild> fromDlg;
    /// A recovery pass has dealt with it.
    bool toDelete = false;
};

/// The rules by which dialogs hide one another, as read from "UIRejectConf.xml"; see docs/ui.md. They never change
/// after the parse. Keys and entries are rule names. Main thread only.
class UIRejectConf : public UEXmlConfigBase {
public:
    /// A pattern for `Text::Format`.
    using Message = std::optional<std::string>;

    bool ShowDebug = false;
    Message DebugMsgAddReject;
    Message DebugMsgCannotRecover;
    Message DebugMsgForceRecover;
    Message DebugMsgSucceedToRecover;
    Message DebugRemoveRecoverMsg;
    Message DebugRejectBeginMsg;
    Message DebugRecoverBeginMsg;
    Message DebugRecoverHideDlgMsg;
    Message DebugRecoverCloseDlgMsg;

    /// For each full-screen dialog, those that it leaves alone.
    OrderedMap<std::string, List<std::string>> ExceptRejectDic;
    /// For each full-screen dialog, whether those that it hides come back.
    OrderedMap<std::string, bool> ExceptRecoverDic;
    /// These come back in any case.
    List<std::string> MustRecoverDlgs;
    /// For each dialog, those that it hides.
    OrderedMap<std::string, List<UIRejectInfo>> RejectDic;
    /// For each dialog, those that hide it.
    OrderedMap<std::string, List<std::string>> RejectReverseDic;

    /// Throws for a malformed entry.
    void ParseData(const pugi::xml_document& document) override;
    /// Whether that full-screen dialog waits its turn like any other.
    bool NotShowIfOccupied(const std::string& panelName) const;

private:
    using Element = pugi::xml_node;
    using Groups = OrderedMap<std::string, List<std::string>>;

    static std::string ParseDlgName(const Element& element);
    static void CheckDlgName(const std::string& name);
    static List<std::string> ParseDlgNames(const List<Element>& elements);
    static Groups ParseGroups(const Element& root);
    void ParseDebug(const Element& debug);
    void ParseFullScreenDialog(const Element& entry, const List<std::string>& constants, const Groups& groups);
    void ParsePairs(const Element& entry);

    List<std::string> mFullScreenPanelNotShowIfOccupiedList;
};

} // namespace UEDialog
