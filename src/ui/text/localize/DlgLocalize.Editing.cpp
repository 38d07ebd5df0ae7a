/*
 * Builds the list of localized labels of a dialog template, checks it, and exchanges it with the
 * dialog's lines in a shared table file. Entries come either from the live labels or from the
 * table, and reading the table writes its texts into the labels at once. Writing rereads the file
 * first and swaps out just this dialog's lines. The flags and counters are as of the last
 * `RunExamine`; `SetFromString` leaves that call to its caller.
 */
#include "ui/text/localize/DlgLocalize.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/system/FileIo.h"
#include "host/text/Strings.h"
#include "host/text/Unicode.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

constexpr std::string_view kAssignment = " = ";

/// Each with its ending, so that joining them gives the text again. A byte order mark counts as a line.
List<std::string_view> WholeLines(std::string_view text) {
    List<std::string_view> lines;
    while (!text.empty()) {
        // Without a line feed `find` gives the largest value, so the minimum takes the whole rest:
        // `ab\ncd` gives a line of 3 characters, then one of 2. Splitting off the byte order mark
        // lets a key on the first line still match by its start.
        const size_t length = text.starts_with(Text::Utf8ByteOrderMark)
                                  ? Text::Utf8ByteOrderMark.size()
                                  : std::min(text.find('\n'), text.size() - 1) + 1;
        lines.Add(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

/// Puts `group` where the first line with the mark was, and drops all such lines.
std::string ReplaceGroup(std::string_view table, const std::string& mark, std::string group) {
    std::string result;
    for (const std::string_view line : WholeLines(table)) {
        // The group goes in at the first marked line and is empty afterwards, so further marked
        // lines just vanish. With no marked line it would be lost, which is why `FinalWrite`
        // appends a new group itself.
        if (line.starts_with(mark))
            result += std::exchange(group, "");
        else
            result += line;
    }
    return result;
}

} // namespace

bool DlgLocalize::LableLocalize::Modified() const {
    return !label || label->Text() != content;
}

void DlgLocalize::LableLocalize::AddModifyMark() {
    if (!content.ends_with(MODIFY_MARK))
        content += MODIFY_MARK;
}

std::string DlgLocalize::LableLocalize::GetOutString() const {
    // The label's present text wins over the stored one. Line feeds become a backslash and an `n`,
    // since the table holds one entry a line; `ReadEntry` turns them back.
    const std::string text = Text::Replace(label ? label->Text() : content, "\n", "\\n");
    return key + std::string(kAssignment) + text + LINE_ENDING_MARK;
}

std::string DlgLocalize::GenPathForObj(const Handle<Transform>& ancestor, const Handle<Transform>& target) {
    std::string path;
    // Walks up from the target and puts each name in front, the ancestor's included: `Title` in
    // `Panel` in `Shop` gives `Shop\Panel\Title\`. If the ancestor is not above the target, the
    // path runs up to the top of the hierarchy.
    for (Handle<Transform> node = target; node; node = node->Parent()) {
        path.insert(0, node->Name() + '\\');
        if (node == ancestor)
            break;
    }
    return path;
}

DlgLocalize::LableLocalize DlgLocalize::EntryFor(const Handle<Label>& label) const {
    return {.content = label->Text(), .label = label, .key = GenPathForObj(GetTransform(), label->GetTransform())};
}

void DlgLocalize::GenList() {
    StaticLabels.Clear();
    for (const Handle<Label>& label : GetComponentsInChildren<Label>(true))
        StaticLabels.Add(EntryFor(label));
    RunExamine();
}

void DlgLocalize::RunExamine() {
    duplicateCount = emptyCount = formatErrorCount = 0;
    // Keys are counted in a pass of their own, since the first of two equal keys must be flagged
    // too. Three entries with one key add 3 to `duplicateCount`.
    OrderedMap<std::string, int> uses;
    for (const LableLocalize& entry : StaticLabels)
        ++uses[entry.key];
    for (LableLocalize& entry : StaticLabels) {
        entry.DuplicatePath = uses[entry.key] > 1;
        entry.EmptyContent = entry.content.empty();
        entry.WrongFormat = entry.content.find_first_of(" \n") != std::string::npos;
        duplicateCount += entry.DuplicatePath;
        emptyCount += entry.EmptyContent;
        formatErrorCount += entry.WrongFormat;
    }
}

void DlgLocalize::InsertLabel(const Handle<Label>& label) {
    StaticLabels.Insert(0, EntryFor(label));
    RunExamine();
}

void DlgLocalize::DeleteAtIndex(int index) {
    StaticLabels.RemoveAt(index);
    RunExamine();
}

void DlgLocalize::RemoveEmptyLabelFromList() {
    StaticLabels.RemoveAll([](const LableLocalize& entry) { return entry.content.empty(); });
    RunExamine();
}

void DlgLocalize::ApplyAllTextToDialog() {
    for (int i = 0; i < StaticLabels.Count(); ++i)
        ApplyTextToDialog(i, false);
    RunExamine();
}

void DlgLocalize::ApplyTextToDialog(int index, bool needCheck) {
    if (StaticLabels.HasIndex(index) && StaticLabels[index].label)
        StaticLabels[index].label->Text(StaticLabels[index].content);
    if (needCheck)
        RunExamine();
}

void DlgLocalize::Clear() {
    for (const LableLocalize& entry : StaticLabels) {
        if (entry.label && !Text::IsBlank(entry.key))
            entry.label->Text("");
    }
}

std::string DlgLocalize::GetDlgMark() const {
    // The closing backslash keeps similar names apart: the mark of `Shop` fits `Shop\Title\` but
    // not `ShopItem\Title\`.
    return Name() + '\\';
}

void DlgLocalize::CalcFinalPath() {
    finalPath = Application::AppFolder() + "/Assets/Resources/Config/Language/static_label.txt";
}

bool DlgLocalize::FinalLoad(bool updateList) {
    if (finalPath.empty())
        CalcFinalPath();
    // When this fails, `fileContent` and `oldRelatedCode` keep what an earlier load left.
    const std::optional<Bytes> file = ReadWholeFile(finalPath);
    if (!file) {
        Log::Error("FinalLoad Error :no such file:" + finalPath);
        return false;
    }
    fileContent.assign(file->begin(), file->end());
    oldRelatedCode.clear();
    for (const std::string_view line : WholeLines(fileContent)) {
        if (line.starts_with(GetDlgMark()))
            oldRelatedCode += line;
    }
    if (updateList) {
        SetFromString(oldRelatedCode);
        RunExamine();
    }
    return true;
}

bool DlgLocalize::FinalWrite() {
    // Reading again keeps changes made to other groups since the last load; `false` keeps the
    // table from overwriting the list that is about to be written.
    if (!FinalLoad(false))
        return false;
    if (oldRelatedCode.empty()) {
        Log::Message("Creating New Group");
        fileContent += LINE_ENDING_MARK + GetNewCode();
    } else {
        fileContent = ReplaceGroup(fileContent, GetDlgMark(), GetNewCode());
    }
    if (!ReplaceFile(finalPath, fileContent + '\n')) {
        Log::Error("FinalWrite cannot write " + finalPath);
        return false;
    }
    Log::Message("Output Success");
    RunExamine();
    return true;
}

void DlgLocalize::SetFromString(const std::string& text) {
    List<LableLocalize> entries;
    int comments = 0;
    for (const std::string& line : Text::SplitAny(text, LINE_ENDING_MARK, Text::EmptyPieces::Drop)) {
        if (line.starts_with("//")) {
            // The second one heads the next group.
            if (++comments > 1)
                break;
        } else if (const std::optional<LableLocalize> entry = ReadEntry(line)) {
            entries.Add(*entry);
        }
    }
    StaticLabels = std::move(entries);
}

std::optional<DlgLocalize::LableLocalize> DlgLocalize::ReadEntry(const std::string& line) const {
    const size_t assignment = line.find(kAssignment);
    if (assignment == 0 || assignment == std::string::npos) {
        Log::Error(fmt::format("Can't find '=' : '{0}'", line));
        return std::nullopt;
    }
    LableLocalize entry{.content = Text::Replace(line.substr(assignment + kAssignment.size()), "\\n", "\n"),
                        .key = line.substr(0, assignment)};
    if (!entry.key.starts_with(Name())) {
        Log::Error(fmt::format("path.StartsWith({0}), can't resolve line: '{1}'", Name(), line));
        return std::nullopt;
    }
    if (entry.content.empty())
        Log::Warning("Empty text:" + entry.key);
    // An entry whose label is not found is kept with a null label, so its text is still written
    // back.
    entry.label = SetLabelByPath(GetTransform(), entry.key, entry.content);
    return entry;
}

Handle<Label> DlgLocalize::SetLabelByPath(const Handle<Transform>& root, const std::string& path,
                                          const std::string& text) {
    const List<std::string> names = Text::Split(path, '\\', Text::EmptyPieces::Drop);
    Handle<Transform> node = root;
    std::string walked;
    for (int i = 0; i < names.Count(); ++i) {
        walked += '\\' + names[i];
        // The first name stands for the root itself, so the search below it starts with the
        // second.
        if (i > 0)
            node = node->Find(names[i]);
        if (!node) {
            Log::Error("Can't find " + walked);
            return nullptr;
        }
    }
    const Handle<Label> label = node->GetComponent<Label>();
    if (label)
        label->Text(text);
    else
        Log::Error("No label on " + path);
    return label;
}

std::string DlgLocalize::GetNewCode() const {
    std::string code;
    for (const LableLocalize& entry : StaticLabels)
        code += entry.GetOutString();
    return code;
}

} // namespace UEDialog
