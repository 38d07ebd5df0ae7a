#pragma once

#include "host/toolkit/text/Label.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace Host {
class Atlas;
class AtlasSprite;
} // namespace Host

namespace UEDialog {

class UIResPool;

/// A one-line name with a row of small sprites growing outward from each of its sides. The label must have a centred
/// pivot, and share its parent's space with the sprites.
class UE_SCRIPT DlgNameSpLabel : public DlgViewBaseSetting {
public:
    UE_SAVED Handle<Label> _nameLabel;
    /// The hidden patterns of the two rows' sprites. A side without one takes no sprites.
    UE_SAVED Handle<AtlasSprite> _UISpriteLeft;
    UE_SAVED Handle<AtlasSprite> _UISpriteRight;
    UE_SAVED Handle<AtlasSprite> UIBgSprite;
    /// The gap before each sprite.
    UE_SAVED float _space = 0;

    void SetName(const std::optional<std::string>& name);
    void SetEffect(Label::Effect effect);
    void SetNameLabelColor(const Color& color);
    void ShowBg(bool isShow);
    void SetBgVisual(bool isShow);
    void InitNameLabel();

    /// Without an atlas, the pattern's.
    Handle<AtlasSprite> AddLeftSp(const std::string& spName, const Handle<Atlas>& atlas = nullptr);
    Handle<AtlasSprite> AddRightSp(const std::string& spName, const Handle<Atlas>& atlas = nullptr);
    void RemoveSp(const Handle<AtlasSprite>& sp);
    void Clear();

    void RestLeftPostion();
    void RestRightPostion();
    /// The outer edge of that sprite of the row, or else of the label.
    Vector3 GetSpEndPos(bool isLeft, int index) const;
    Handle<AtlasSprite> CreateSp(const std::string& spName, bool isLeft, const Handle<Atlas>& atlas);
    void DeleteSp(const Handle<AtlasSprite>& sp, bool isLeft);

protected:
    void Awake() override;
    void OnRelease() override;

private:
    struct Row {
        /// Innermost first.
        List<Handle<AtlasSprite>> sprites;
        Ref<UIResPool> pool;
    };

    Row& RowOf(bool isLeft) { return isLeft ? mLeft : mRight; }
    Handle<AtlasSprite> AddSp(const std::string& spName, bool isLeft, const Handle<Atlas>& atlas);
    void LayOut(bool isLeft);

    Row mLeft;
    Row mRight;
};

} // namespace UEDialog
