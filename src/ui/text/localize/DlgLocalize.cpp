/*
 * Fills the listed labels from the dialog manager's text table, then applies the style set for the
 * current region on top. `GetCurRegion` is fixed to one region, so settings for another stay
 * without effect.
 */
#include "ui/text/localize/DlgLocalize.h"

#include "host/text/Strings.h"
#include "ui/dialog/UIManager.h"
#include "ui/text/localize/DlgLocalizeMan.h"

namespace UEDialog {

void DlgLocalize::Translate(bool reload) {
    const Ref<DlgLocalizeMan> table = UIManager::Instance()->GetLocalizeMan();
    // Without a table the region styles are skipped as well.
    if (!table)
        return;
    if (reload)
        table->Init();
    for (const LableLocalize& entry : StaticLabels) {
        // Entries with a blank key keep the text they have.
        if (entry.label && !Text::IsBlank(entry.key))
            entry.label->Text(table->GetString(Text::Trim(entry.key)).value_or(""));
    }
    for (const LabelSettingLocalize& entry : LabelSettings) {
        if (const LabelSetting* setting = entry.GetCustomSetting(GetCurRegion()))
            setting->ApplySetting(entry.label);
    }
}

const DlgLocalize::LabelSetting* DlgLocalize::LabelSettingLocalize::GetCustomSetting(Region region) const {
    for (const RegionSetting& setting : regionSettings) {
        if (setting.region == region)
            return &setting.labelSetting;
    }
    return nullptr;
}

bool DlgLocalize::LabelSetting::ApplySetting(const Handle<Label>& label) const {
    if (!label)
        return false;
    if (applyColor)
        label->Tint(labelColor);
    if (applySize)
        label->FontSize(fontSize);
    if (applyEffect) {
        label->EffectStyle(effectStyle);
        label->EffectColor(effectColor);
        label->EffectDistance(effectDistance);
    }
    if (applySpacing) {
        // The casts cut towards zero, so a spacing of 2.7 becomes 2 and -2.7 becomes -2.
        label->SpacingX(static_cast<int>(spacing.x));
        label->SpacingY(static_cast<int>(spacing.y));
    }
    if (applyfontStyle) {
        // Both flags are written whatever the style, so `Normal` also clears a bold or italic set
        // before.
        label->Bold(fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic);
        label->Italic(fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic);
    }
    return true;
}

} // namespace UEDialog
