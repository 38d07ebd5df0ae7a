/*
 * Makes and recycles the scene objects that a laid-out rich text consists of. `MakeTemplates` has
 * to run first: it readies a label template, a sprite template, the parent of the pieces and, with
 * `UseResPool`, a pool for each template. `CreateLabel` then takes pieces from the pool or copies
 * the template, and `ReleaseRes` gives them back or destroys them.
 */
#include "ui/text/rich/RichTextProcessing.h"

#include "core/TransformExtensions.h"
#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Typewriter.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/effect/UIResPool.h"

namespace UEDialog {

namespace {

void StripToLabels(const SceneObject& object) {
    for (const Handle<Component>& component : object.GetComponentsInChildren<Component>(true)) {
        // A copy of this object also carries its `RichTextProcessing` and other scripts, which
        // must not run in a template. `Typewriter` stays, for the reveal.
        if (component && !As<Label>(component) && !As<Typewriter>(component) && !As<Transform>(component))
            UEMonoTools::Destroy(component, true);
    }
}

} // namespace

void RichTextProcessing::MakeTemplates() {
    if (!mSourceLabelObj) {
        mSourceLabelObj = CreateTemplate("_SourceLabel", GetSceneObject());
        StripToLabels(*mSourceLabelObj);
        mSourceLabel = mSourceLabelObj->GetComponent<Label>();
        if (mSourceLabel) {
            mSourceLabel->Enabled(true);
            // The layout alone places the pieces.
            mSourceLabel->SetAnchor(nullptr);
        }
        // A pool made for an earlier template would hand out copies of the wrong one, so it is
        // made anew below.
        mResPoolLabel = nullptr;
    }
    if (!mSourceSpriteObj) {
        mSourceSpriteObj = CreateTemplate("_SourceSprite", nullptr);
        mSourceSpriteObj->GetOrAddComponent<AtlasSprite>()->Enabled(true);
        mResPoolSprite = nullptr;
    }
    if (!mContentParent) {
        const Handle<Transform> supplied = OwnTransform().Find("Content");
        mContentParent = supplied ? supplied->GetSceneObject() : SceneObject::Create("Content", GetTransform());
    }
    // Comes last, as the pools need the finished templates.
    if (UseResPool && !mResPoolLabel)
        mResPoolLabel = CreatePool("ResPoolLabel", mSourceLabelObj);
    if (UseResPool && !mResPoolSprite)
        mResPoolSprite = CreatePool("ResPoolSprite", mSourceSpriteObj);
}

Handle<SceneObject> RichTextProcessing::CreateTemplate(const std::string& name, const Handle<SceneObject>& source) {
    // A child of this name that is already there takes precedence over a copy.
    if (const Handle<Transform> supplied = OwnTransform().Find(name))
        return supplied->GetSceneObject();
    // Made inactive before it enters the scene, so that the copied settings never wake.
    const Handle<SceneObject> made = source ? source->CopyDormant() : SceneObject::CreateDormant(name);
    made->Name(name);
    made->SetActive(false);
    made->Wake(GetTransform());
    return made;
}

Ref<UIResPool> RichTextProcessing::CreatePool(const std::string& holderName, const Handle<SceneObject>& source) {
    const Handle<SceneObject> holder = SceneObject::Create(holderName, GetTransform());
    // Whatever sits under an inactive holder stays hidden.
    holder->SetActive(false);
    return New<UIResPool>(holder, source);
}

Handle<SceneObject> RichTextProcessing::TakePiece(const Ref<UIResPool>& pool, const Handle<SceneObject>& source) {
    const Handle<SceneObject> piece =
        UseResPool ? pool->GetRes() : UEMonoTools::CreateChild(mContentParent, source, true);
    if (piece)
        UEMonoTools::SetChildIdentity(mContentParent, piece, true);
    return piece;
}

Handle<Label> RichTextProcessing::CreateLabel(int fontSize) {
    const Handle<SceneObject> piece = mSourceLabel ? TakePiece(mResPoolLabel, mSourceLabelObj) : nullptr;
    if (!piece)
        return nullptr;
    // An enabled one would type its piece out at once, instead of in its turn of a reveal.
    if (const Handle<Typewriter> typewriter = piece->GetComponent<Typewriter>())
        typewriter->Enabled(false);
    const Handle<Label> label = piece->GetComponent<Label>();
    label->Enabled(true);
    label->Depth(mDepth);
    if (!mResizeFreely)
        label->OverflowMethod(Label::Overflow::ResizeHeight);
    label->Pivot(WidgetPivot::TopLeft);
    label->MaxLines(1);
    // A plain run has size 0 and takes the template's size; a positive one is capped at
    // `kLargestFontSize`.
    label->FontSize(fontSize > 0 ? Math::Min(fontSize, kLargestFontSize) : mSourceLabel->FontSize());
    // Shown last, when its settings are complete.
    piece->SetActive(true);
    return label;
}

void RichTextProcessing::ReleaseRes(const Handle<Widget>& widget) {
    const Handle<SceneObject> piece = widget->GetSceneObject();
    piece->SetActive(false);
    const Handle<Label> label = As<Label>(widget);
    // `CreateLabel` sets just some of the properties, so the text and dimensions of the last use
    // would otherwise survive in the pool.
    if (label && mSourceLabel)
        ResetToTemplate(*label);
    // The cast gives null for a sprite, which so picks the other pool.
    const Ref<UIResPool> pool = label ? mResPoolLabel : mResPoolSprite;
    // A piece that the present pool does not know, as when the pool was replaced since, is
    // destroyed instead.
    if (UseResPool && pool && pool->Contains(piece))
        pool->ReleaseRes(piece, true);
    else
        UEMonoTools::Destroy(piece);
}

void RichTextProcessing::ResetToTemplate(Label& label) const {
    // The piece's own overflow would size its height to the text again.
    label.OverflowMethod(mSourceLabel->OverflowMethod());
    label.MaxLines(mSourceLabel->MaxLines());
    label.Text(mSourceLabel->Text());
    label.FontSize(mSourceLabel->FontSize());
    // Comes after the text and font size, so that the template's dimensions are what remains.
    label.SetDimensions(mSourceLabel->Width(), mSourceLabel->Height());
    TransformExtensions::SetPosition(label.GetTransform(), mSourceLabelObj->OwnTransform().Position());
}

} // namespace UEDialog
