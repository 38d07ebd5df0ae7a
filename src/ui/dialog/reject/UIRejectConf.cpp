/*
 * Reads the exclusion rules for dialogs from an XML document into lookup tables. ParseData first
 * gathers the names and groups that several rules share, then reads two kinds of rule: dialogs
 * that reject everything except a list of spared names, and dialogs that reject particular others.
 * A missing Root, a stray node in a section or a missing required attribute throws and ends the
 * parsing, while a repeated key is only logged and the first entry stands.
 */
#include "ui/dialog/reject/UIRejectConf.h"

#include "core/UELogMan.h"
#include "files/UEXmlTools.h"

#include <pugixml.hpp>

namespace UEDialog {

namespace {

/// The elements of that tag at any depth, in document order.
List<pugi::xml_node> Below(const pugi::xml_node& element, const std::string& tag) {
    pugi::xpath_node_set found = element.select_nodes(("descendant::" + tag).c_str());
    // XPath results come in no guaranteed order, and Section relies on the first element being the
    // first in the document.
    found.sort();
    List<pugi::xml_node> elements;
    for (const pugi::xpath_node& node : found)
        elements.Add(node.node());
    return elements;
}

// Without such a section it returns an empty node, which has no children, so Entries gives an
// empty list and the section is in effect optional.
pugi::xml_node Section(const pugi::xml_node& root, const std::string& tag) {
    const List<pugi::xml_node> sections = Below(root, tag);
    return sections.empty() ? pugi::xml_node() : sections[0];
}

List<pugi::xml_node> Entries(const pugi::xml_node& root, const std::string& sectionTag) {
    List<pugi::xml_node> entries;
    for (const pugi::xml_node& child : Section(root, sectionTag).children()) {
        // Checks direct children only. Stray text between entries throws, while deeper levels are
        // searched by tag and ignore whatever else they hold.
        if (child.type() != pugi::node_element)
            throw Error(sectionTag + " may only hold elements.");
        entries.Add(child);
    }
    return entries;
}

std::string RequiredAttribute(const pugi::xml_node& element, const std::string& key) {
    const std::optional<std::string> value = UEXmlTools::GetStr(element, key, true);
    if (!value)
        throw Error(std::string(element.name()) + " has no " + key + ".");
    return *value;
}

} // namespace

void UIRejectConf::ParseData(const pugi::xml_document& document) {
    const Element root = document.child("Root");
    if (!root)
        throw Error("The document has no Root.");
    // Without a Debug section the debug settings keep the values they had.
    if (const Element debug = Section(root, "Debug"))
        ParseDebug(debug);
    // The constants and the groups must be complete before ExceptRejectList is read, because each
    // of its entries copies them into its own list.
    const List<std::string> constants = ParseDlgNames(Entries(root, "ConstDlgList"));
    MustRecoverDlgs = ParseDlgNames(Entries(root, "MustRecoverDlgList"));
    const Groups groups = ParseGroups(root);
    for (const Element& entry : Entries(root, "ExceptRejectList"))
        ParseFullScreenDialog(entry, constants, groups);
    for (const Element& entry : Entries(root, "RejectList"))
        ParsePairs(entry);
}

bool UIRejectConf::NotShowIfOccupied(const std::string& panelName) const {
    return mFullScreenPanelNotShowIfOccupiedList.Contains(panelName);
}

std::string UIRejectConf::ParseDlgName(const Element& element) {
    const std::string name = RequiredAttribute(element, "dlgName");
    CheckDlgName(name);
    return name;
}

void UIRejectConf::CheckDlgName(const std::string& name) {
    // "bag" and "bag/list" pass, while "ui/bag/list" has two slashes and is reported.
    if (std::ranges::count(name, '/') >= 2) {
        UELogMan::LogException(
            "UIRejectConf.xml Error, dlgName must be panelName or panelName/childName, not full path : " + name);
    }
}

List<std::string> UIRejectConf::ParseDlgNames(const List<Element>& elements) {
    List<std::string> names;
    for (const Element& element : elements)
        names.Add(ParseDlgName(element));
    return names;
}

void UIRejectConf::ParseDebug(const Element& debug) {
    ShowDebug = UEXmlTools::GetBool(debug, "ShowDebug");
    DebugMsgAddReject = UEXmlTools::GetStr(debug, "AddRejectMsg");
    DebugMsgCannotRecover = UEXmlTools::GetStr(debug, "CannotRecoverMsg");
    DebugMsgForceRecover = UEXmlTools::GetStr(debug, "ForceRecoverMsg");
    DebugMsgSucceedToRecover = UEXmlTools::GetStr(debug, "SucceedToRecoverMsg");
    DebugRemoveRecoverMsg = UEXmlTools::GetStr(debug, "RemoveRecoverMsg");
    DebugRejectBeginMsg = UEXmlTools::GetStr(debug, "RejectBeginMsg");
    DebugRecoverBeginMsg = UEXmlTools::GetStr(debug, "RecoverBeginMsg");
    DebugRecoverHideDlgMsg = UEXmlTools::GetStr(debug, "RecoverHideDlgMsg");
    DebugRecoverCloseDlgMsg = UEXmlTools::GetStr(debug, "RecoverCloseDlgMsg");
}

UIRejectConf::Groups UIRejectConf::ParseGroups(const Element& root) {
    Groups groups;
    for (const Element& entry : Entries(root, "CustomGroupList")) {
        const std::string name = RequiredAttribute(entry, "groupName");
        // Of two groups with the same name the first is kept, and the second is logged and
        // dropped.
        if (!groups.TryAdd(name, ParseDlgNames(Below(entry, "ExceptRejectInfo"))))
            UELogMan::LogError("CustomGroupList already contains key : " + name);
    }
    return groups;
}

void UIRejectConf::ParseFullScreenDialog(const Element& entry, const List<std::string>& constants,
                                         const Groups& groups) {
    const std::string name = ParseDlgName(entry);
    const bool needRecoverAll = UEXmlTools::GetBoolWithDefault(entry, "needRecoverAll", true);
    if (UEXmlTools::GetBoolWithDefault(entry, "notShowIfOccupied", false))
        mFullScreenPanelNotShowIfOccupiedList.Add(name);

    // The spared names are the entry's own, then the constants, then those of each group it refers
    // to. With own name A, constant B and a group of C and D, the list is A, B, C, D. Duplicates
    // are not removed.
    List<std::string> spared = ParseDlgNames(Below(entry, "ExceptRejectInfo"));
    spared.AddRange(constants);
    for (const Element& group : Below(entry, "CustomGroupInfo")) {
        // A reference without a name is skipped, and one to an unknown group adds nothing.
        if (const std::string groupName = UEXmlTools::GetStr(group, "groupName").value_or(""); !groupName.empty())
            spared.AddRange(groups.ValueOr(groupName));
    }

    // The recover flag is stored only together with its list, so both tables keep the same keys
    // and a repeated entry changes neither.
    if (ExceptRejectDic.TryAdd(name, std::move(spared)))
        ExceptRecoverDic[name] = needRecoverAll;
    else
        UELogMan::LogError("UIRejectConf.xml Error, ExceptRejectDic already contains key : " + name);
}

// Fills two tables that mirror each other. An entry A that lists B puts B among A's pairs in
// RejectDic, and A under B in RejectReverseDic, so the rules can be looked up from either side.
void UIRejectConf::ParsePairs(const Element& entry) {
    const std::string name = ParseDlgName(entry);
    List<UIRejectInfo> pairs;
    for (const Element& element : Below(entry, "RejectInfo")) {
        UIRejectInfo& pair = pairs.emplace_back();
        pair.rejectedDlgName = ParseDlgName(element);
        // Unless the element says otherwise, a rejected dialog is marked for recovery.
        pair.needRecover = UEXmlTools::GetBoolWithDefault(element, "needRecover", true);
        RejectReverseDic[pair.rejectedDlgName].Add(name);
    }
    if (!RejectDic.TryAdd(name, std::move(pairs)))
        UELogMan::LogError("UIRejectConf.xml Error, RejectDic already contains key : " + name);
}

} // namespace UEDialog
