#pragma once

#include "core/Prelude.h"
#include "host/toolkit/text/Label.h"

namespace UEDialog {

/// On the root of a dialog template: lists the labels whose text comes from the static-label table, and those that are
/// styled by region. A new dialog translates itself once and then drops this component. Main thread only.
class UE_SCRIPT DlgLocalize : public Component {
public:
    enum class Region : int32_t { EUROPE_AND_AMERICA, MAINLAND };
    enum class FontStyle : int32_t { Normal, Bold, Italic, BoldAndItalic };

    struct UE_SCRIPT UE_RECORD LableLocalize {
        /// The label's text when the entry was made or read.
        std::string content;
        Handle<Label> label;
        /// The names from the template's root down to the label, each followed by a backslash.
        std::string key;
        // Set by `RunExamine`.
        bool DuplicatePath = false;
        bool EmptyContent = false;
        bool WrongFormat = false;

        UE_PROPERTY bool Modified() const;
        void AddModifyMark();
        /// Its line of the table.
        std::string GetOutString() const;
    };

    /// Each group applies only under its flag.
    struct UE_SCRIPT UE_RECORD LabelSetting {
        bool applyColor = false;
        Color labelColor;
        bool applySize = false;
        int fontSize = 0;
        bool applyEffect = false;
        Label::Effect effectStyle = Label::Effect::None;
        Color effectColor;
        Vector2 effectDistance;
        bool applySpacing = false;
        Vector2 spacing;
        bool applyfontStyle = false;
        FontStyle fontStyle = FontStyle::Normal;

        /// False without a label.
        bool ApplySetting(const Handle<Label>& label) const;
    };

    struct UE_SCRIPT UE_RECORD RegionSetting {
        Region region = Region::EUROPE_AND_AMERICA;
        LabelSetting labelSetting;
    };

    struct UE_SCRIPT UE_RECORD LabelSettingLocalize {
        Handle<Label> label;
        List<RegionSetting> regionSettings;

        bool UseLanguageSetting() const { return !regionSettings.empty(); }
        /// The first one for that region, or null.
        UE_HIDDEN const LabelSetting* GetCustomSetting(Region region) const;
    };

    static constexpr char LINE_ENDING_MARK[] = "\r\n";
    static constexpr char MODIFY_MARK[] = "##Modify##";

    UE_SAVED List<LableLocalize> StaticLabels;
    UE_SAVED List<LabelSettingLocalize> LabelSettings;

    /// A key that the table lacks empties its label.
    void Translate(bool reload);
    static Region GetCurRegion() { return Region::EUROPE_AND_AMERICA; }

    // The rest is for those who author templates; the client uses none of it.

    /// The authors' copy of the table. When empty, `CalcFinalPath` fills it.
    UE_SAVED std::string finalPath;
    int duplicateCount = 0;
    int emptyCount = 0;
    int formatErrorCount = 0;

    static std::string GenPathForObj(const Handle<Transform>& ancestor, const Handle<Transform>& target);
    /// Lists every label on and below its object.
    void GenList();
    /// Marks and counts repeated keys, empty texts, and texts with spaces or line feeds.
    void RunExamine();
    void InsertLabel(const Handle<Label>& label);
    void DeleteAtIndex(int index);
    void RemoveEmptyLabelFromList();
    void ApplyAllTextToDialog();
    void ApplyTextToDialog(int index, bool needCheck);
    /// Empties every label that has a key.
    void Clear();

    // A dialog's group is the lines of the table that start with its mark.
    std::string GetDlgMark() const;
    void CalcFinalPath();
    UE_HIDDEN bool FinalLoad(bool updateList);
    UE_HIDDEN bool FinalWrite();
    void SetFromString(const std::string& text);
    /// The label of that key, now with that text.
    static Handle<Label> SetLabelByPath(const Handle<Transform>& root, const std::string& path,
                                        const std::string& text);
    std::string GetNewCode() const;

private:
    LableLocalize EntryFor(const Handle<Label>& label) const;
    std::optional<LableLocalize> ReadEntry(const std::string& line) const;

    // As `FinalLoad` last found them.
    std::string fileContent;
    std::string oldRelatedCode;
};

} // namespace UEDialog
