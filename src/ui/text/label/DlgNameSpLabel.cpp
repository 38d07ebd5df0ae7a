/*
 * Lays out a name label with a row of sprites on either side. Each sprite is placed from the outer
 * edge of its inner neighbour, and the first from the label's edge, so a new name or a removed
 * sprite means laying out the row again. Sprites are clones of their side's pattern, taken from
 * that side's pool and handed back to it when removed.
 */
#include "ui/text/label/DlgNameSpLabel.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/effect/UIResPool.h"

namespace UEDialog {

namespace {

float Outward(bool isLeft) {
    return isLeft ? -1 : 1;
}

float HalfWidth(const Widget& widget) {
    return static_cast<float>(widget.Width()) / 2;
}

} // namespace

void DlgNameSpLabel::Awake() {
    DlgViewBaseSetting::Awake();
    // The patterns only serve as models for cloning; CreateSp switches each clone on.
    for (const Handle<AtlasSprite>& pattern : {_UISpriteLeft, _UISpriteRight}) {
        if (pattern)
            pattern->OwnObject().SetActive(false);
    }
    InitNameLabel();
}

void DlgNameSpLabel::OnRelease() {
    DlgViewBaseSetting::OnRelease();
    for (Row* row : {&mLeft, &mRight}) {
        if (row->pool)
            row->pool->ReleasePool();
        *row = {};
    }
}

void DlgNameSpLabel::InitNameLabel() {
    if (_nameLabel)
        _nameLabel->MaxLines(1);
}

// No value leaves the label as it is, whereas an empty string is set like any other name.
void DlgNameSpLabel::SetName(const std::optional<std::string>& name) {
    if (!_nameLabel || !name || *name == _nameLabel->Text())
        return;
    _nameLabel->Text(*name);
    _nameLabel->MakePixelPerfect();
    // The rows start at the label's edges, so they are laid out only after its text and size have
    // been settled.
    RestLeftPostion();
    RestRightPostion();
}

void DlgNameSpLabel::SetEffect(Label::Effect effect) {
    if (_nameLabel)
        _nameLabel->EffectStyle(effect);
}

void DlgNameSpLabel::SetNameLabelColor(const Color& color) {
    if (_nameLabel)
        _nameLabel->Tint(color);
}

void DlgNameSpLabel::ShowBg(bool isShow) {
    if (UIBgSprite)
        UIBgSprite->OwnObject().SetActive(isShow);
}

void DlgNameSpLabel::SetBgVisual(bool isShow) {
    ShowBg(isShow);
}

Handle<AtlasSprite> DlgNameSpLabel::AddLeftSp(const std::string& spName, const Handle<Atlas>& atlas) {
    return AddSp(spName, true, atlas);
}

Handle<AtlasSprite> DlgNameSpLabel::AddRightSp(const std::string& spName, const Handle<Atlas>& atlas) {
    return AddSp(spName, false, atlas);
}

Handle<AtlasSprite> DlgNameSpLabel::AddSp(const std::string& spName, bool isLeft, const Handle<Atlas>& atlas) {
    const Handle<AtlasSprite> sprite = CreateSp(spName, isLeft, atlas);
    if (!sprite)
        return nullptr;
    List<Handle<AtlasSprite>>& sprites = RowOf(isLeft).sprites;
    // Sprites destroyed elsewhere leave empty handles behind. They go first, so that the index
    // below means the nearest living neighbour.
    sprites.RemoveAll([](const Handle<AtlasSprite>& gone) { return !gone; });
    sprites.Add(sprite);
    // The new sprite is at Count() - 1 and its inner neighbour one before. For the first sprite
    // this gives -1, which GetSpEndPos answers with the label's edge.
    Vector3 place = GetSpEndPos(isLeft, sprites.Count() - 2);
    // Goes from the edge to the sprite's centre: an edge at 50, a space of 4 and a width of 20
    // give 64 on the right, and an edge at -50 gives -64 on the left.
    place.x += Outward(isLeft) * (_space + HalfWidth(*sprite));
    TransformExtensions::SetLocalPosition(sprite->GetTransform(), place);
    return sprite;
}

// The caller doesn't name the side, so both rows are searched. The sprite has left the list before
// LayOut runs, which closes the gap, and it goes back to the pool of the row that held it.
void DlgNameSpLabel::RemoveSp(const Handle<AtlasSprite>& sp) {
    for (const bool isLeft : {true, false}) {
        if (sp && RowOf(isLeft).sprites.Remove(sp)) {
            LayOut(isLeft);
            DeleteSp(sp, isLeft);
        }
    }
}

// Needs no new layout, since nothing is left in either row. The pools stay for the next sprites.
void DlgNameSpLabel::Clear() {
    for (const bool isLeft : {true, false}) {
        while (!RowOf(isLeft).sprites.empty())
            DeleteSp(RowOf(isLeft).sprites.TakeLast(), isLeft);
    }
}

void DlgNameSpLabel::RestLeftPostion() {
    LayOut(true);
}

void DlgNameSpLabel::RestRightPostion() {
    LayOut(false);
}

void DlgNameSpLabel::LayOut(bool isLeft) {
    List<Handle<AtlasSprite>>& sprites = RowOf(isLeft).sprites;
    sprites.RemoveAll([](const Handle<AtlasSprite>& sprite) { return !sprite; });
    if (!_nameLabel)
        return;
    // Has to run from the inside outward, because each place is computed from the position just
    // given to the sprite before it.
    for (int i = 0; i < sprites.Count(); ++i) {
        Vector3 place = GetSpEndPos(isLeft, i - 1);
        place.x += Outward(isLeft) * (_space + HalfWidth(*sprites[i]));
        TransformExtensions::SetLocalPosition(sprites[i]->GetTransform(), place);
    }
}

// Height and depth come from the label in both cases, which keeps a row level with the name. Only
// x depends on the index, and an index outside the row means the label's own edge.
Vector3 DlgNameSpLabel::GetSpEndPos(bool isLeft, int index) const {
    if (!_nameLabel)
        return {};
    const List<Handle<AtlasSprite>>& sprites = (isLeft ? mLeft : mRight).sprites;
    Vector3 end = _nameLabel->OwnTransform().LocalPosition();
    if (sprites.HasIndex(index))
        end.x = sprites[index]->OwnTransform().LocalPosition().x + Outward(isLeft) * HalfWidth(*sprites[index]);
    else
        end.x += Outward(isLeft) * HalfWidth(*_nameLabel) * _nameLabel->OwnTransform().LocalScale().x;
    return end;
}

Handle<AtlasSprite> DlgNameSpLabel::CreateSp(const std::string& spName, bool isLeft, const Handle<Atlas>& atlas) {
    const Handle<AtlasSprite> pattern = isLeft ? _UISpriteLeft : _UISpriteRight;
    if (!pattern)
        return nullptr;
    // Made on demand, because a cached dialog is released and then used again.
    Ref<UIResPool>& pool = RowOf(isLeft).pool;
    if (!pool)
        pool = New<UIResPool>(GetSceneObject(), pattern->GetSceneObject());
    const Handle<SceneObject> clone = pool->GetRes();
    // Scale, visibility, atlas and name are set each time, as the pool may hand out a clone that
    // has been used before.
    TransformExtensions::SetLocalScale(clone->GetTransform(), pattern->OwnTransform().LocalScale());
    clone->SetActive(true);
    const Handle<AtlasSprite> sprite = clone->GetComponent<AtlasSprite>();
    sprite->CurrentAtlas(atlas ? atlas : pattern->CurrentAtlas());
    sprite->SpriteName(spName);
    return sprite;
}

// Leaves the row's list alone, so callers take the sprite out themselves. The side must be the one
// it was created for, because each side has its own pool.
void DlgNameSpLabel::DeleteSp(const Handle<AtlasSprite>& sp, bool isLeft) {
    if (sp && RowOf(isLeft).pool)
        RowOf(isLeft).pool->ReleaseRes(sp->GetSceneObject(), true);
}

} // namespace UEDialog
