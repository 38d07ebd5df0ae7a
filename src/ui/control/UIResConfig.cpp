/*
 * Strips atlases and fonts from a UI template and later puts them back in the current language's
 * variants. Stripping leaves one UIResRef per component, holding the component and the path of
 * what it wore. Load goes through these records and takes each asset through a single UIResLease,
 * which notes the paths. The template hands that lease to its first copy and later copies share
 * it, so the assets are released together once the last holder is gone.
 */
#include "ui/control/UIResConfig.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/UELanguage.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/object/Template.h"
#include "host/render/Material.h"
#include "host/toolkit/control/PopupList.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "resource/UEResourceMan.h"
#include "ui/dialog/UEUITools.h"
#include "ui/text/rich/DlgRichLabel.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

std::string PathOf(const Component& component) {
    return UEUITools::GetHierarchy(component.GetSceneObject(), true);
}

template <class T>
Handle<T> RootComponent(const Ref<HostObject>& asset) {
    // Null also for an asset that is no template, which is how AttachFont tells a bitmap font from
    // a plain font asset.
    const Ref<Template> loaded = As<Template>(asset);
    return loaded ? loaded->Root()->GetComponent<T>() : nullptr;
}

/// Gives a label or a popup list the loaded font.
template <class Wearer>
void AttachFont(Wearer& wearer, const Ref<HostObject>& asset, UIResRef::RefType refType) {
    // A bitmap font is attached whatever the record's type. Another asset is attached only for
    // DynamicFontLabel; with any other type the wearer keeps the font it has.
    if (const Handle<BitmapFont> bitmapFont = RootComponent<BitmapFont>(asset))
        wearer.AnyFont(bitmapFont);
    else if (refType == UIResRef::RefType::DynamicFontLabel)
        wearer.AnyFont(asset);
}

void LogNothingToStrip(const char* kind, const Component& component, const SceneObject& ui) {
    // Only a message, since this is also where a component ends up that an earlier run stripped
    // and nothing has refilled.
    UELogMan::LogMsg(fmt::format("atlas is null in {}: {} prefab: {}", kind, PathOf(component), ui.Name()));
}

/// What does not lie where its name says stays attached, since it would be lost.
bool CanBeLoadedAgain(const std::string& path) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // Without a resource manager there is nothing to ask, so the path is taken to be good and the
    // asset gets stripped.
    return !resources || resources->HasAsset(path);
}

} // namespace

UIResLease::UIResLease() : mResources(RUDavadoRoot::ResMgrImp()) {}

UIResLease::~UIResLease() {
    for (const std::string& path : mPaths) {
        // The manager is held weakly and may be gone before the last lease is; then there is
        // nothing to give back to.
        if (mResources)
            mResources->ReleaseAsset(path);
    }
}

Ref<HostObject> UIResLease::Take(const std::string& path) {
    if (!mResources || path.empty())
        return nullptr;
    const Ref<Object> asset = mResources->GetAsset(path, ASSET_STAY_TYPE::USE_LIFE);
    // Noted once per successful take, repeats included, so that releases match takes: two sprites
    // on one atlas list its path twice and release it twice. An asset of the wrong type is noted
    // too, although the caller gets null.
    if (asset)
        mPaths.Add(path);
    return As<HostObject>(asset);
}

void UIResRef::Load(UIResLease& lease) const {
    const std::string finalAltlasPath = UELanguage::GetPathByCurLanguage(altlasPath);
    const std::string finalFontPath = UELanguage::GetPathByCurLanguage(fontPath, ENUM_LANGUAGE_RES::LANGUAGE_RES_FONT);
    // The handles that are set decide what is loaded; refType matters only to AttachFont.
    if (label)
        Load_UILabel(lease, finalFontPath);
    if (sprite)
        Load_UISprite(lease, finalAltlasPath, UELanguage::GetPathByCurLanguage(materialPath));
    if (popList)
        Load_UIPopupList(lease, finalAltlasPath, finalFontPath);
    if (richLabel)
        Load_DlgRichLabel(lease, finalAltlasPath);
}

void UIResRef::Load_UILabel(UIResLease& lease, const std::string& finalFontPath) const {
    const Ref<HostObject> font = lease.Take(finalFontPath);
    if (!font)
        UELogMan::LogError("load font error : fontpath: " + finalFontPath + ", label : " + PathOf(*label));
    AttachFont(*label, font, refType);
}

void UIResRef::Load_UISprite(UIResLease& lease, const std::string& finalAltlasPath,
                             const std::string& finalMaterialPath) const {
    const Handle<Atlas> atlas = RootComponent<Atlas>(lease.Take(finalAltlasPath));
    // Without its atlas the sprite is left as it was, and the material is not even taken.
    if (!atlas) {
        UELogMan::LogError("load sprite error load atlas is null: altlasPath: " + finalAltlasPath +
                           ", gameobj:" + PathOf(*sprite));
        return;
    }
    sprite->CurrentAtlas(atlas);
    // A sprite need not have a material of its own, so an empty path is no error.
    if (finalMaterialPath.empty())
        return;
    if (const Ref<Material> material = As<Material>(lease.Take(finalMaterialPath)))
        sprite->CurrentMaterial(material);
    else
        UELogMan::LogError("load sprite error load mat is null: altlasPath: " + finalAltlasPath +
                           ", gameobj:" + PathOf(*sprite) + " matpath: " + finalMaterialPath);
}

void UIResRef::Load_UIPopupList(UIResLease& lease, const std::string& finalAltlasPath,
                                const std::string& finalFontPath) const {
    // The font is optional here, as stripping a popup list records just its atlas.
    if (!finalFontPath.empty()) {
        const Ref<HostObject> font = lease.Take(finalFontPath);
        if (!font)
            UELogMan::LogError("load poplist error : fontpath: " + finalFontPath + " gameobj:" + PathOf(*popList));
        AttachFont(*popList, font, refType);
    }
    if (const Handle<Atlas> atlas = RootComponent<Atlas>(lease.Take(finalAltlasPath)))
        popList->atlas = atlas;
    else
        UELogMan::LogError("load sprite error load atlas is null: altlasPath: " + finalAltlasPath +
                           " gameobj:" + PathOf(*popList));
}

void UIResRef::Load_DlgRichLabel(UIResLease& lease, const std::string& finalAltlasPath) const {
    if (const Handle<Atlas> atlas = RootComponent<Atlas>(lease.Take(finalAltlasPath)))
        richLabel->atlas = atlas;
    else
        UELogMan::LogError("load richLabel error : altlasPath: " + finalAltlasPath + " gameobj:" + PathOf(*richLabel));
}

// Only detaches. The references themselves are given back by the lease, when its last holder lets
// go.
void UIResRef::ReleaseAsset() const {
    if (label)
        label->AnyFont(nullptr);
    if (sprite) {
        sprite->CurrentAtlas(nullptr);
        sprite->CurrentMaterial(nullptr);
    }
    if (popList) {
        popList->AnyFont(nullptr);
        popList->atlas = nullptr;
    }
    if (richLabel)
        richLabel->atlas = nullptr;
}

void UIResConfig::Load() {
    // The new lease is filled before it replaces the old one. On a repeated Load, assets that both
    // use are therefore never without a reference in between.
    const Ref<UIResLease> lease = New<UIResLease>();
    for (const UIResRef& record : RefArray)
        record.Load(*lease);
    mHeldLease = lease;
    mLease = lease;
    mIsLoadedTemplate = true;
}

void UIResConfig::OnCloned(const Component& original) {
    const auto& source = static_cast<const UIResConfig&>(original);
    // Locked before the source lets go below, since the source may be the only holder. After Load
    // the template holds the lease; copy A takes it over, and copy B gets the same one through the
    // template's weak mLease while A lives. Once all holders are gone the lock yields null, so the
    // template needs another Load before it is copied again.
    mHeldLease = source.mLease.Lock();
    mLease = mHeldLease;
    // A source that never ran Load itself is an ordinary copy and keeps its own hold.
    if (source.mIsLoadedTemplate)
        source.mHeldLease = nullptr;
}

void UIResConfig::OnDestroy() {
    for (const UIResRef& record : RefArray)
        record.ReleaseAsset();
    RefArray.Clear();
    // Comes after the components have been cleared, because this may be the last hold on the
    // assets they were wearing.
    mHeldLease = nullptr;
}

void UIResConfig::RemoveUIPrefabAtlasAndFont(const Handle<SceneObject>& ui) {
    if (!ui) {
        Log::Error("RemoveUIPrefabAtlasAndFont load obj error: ");
        return;
    }
    const Handle<UIResConfig> config = ui->GetOrAddComponent<UIResConfig>();
    List<UIResRef> records;
    RemoveUIPrefab_UISprite(*ui, records);
    RemoveUIPrefab_PopupList(*ui, records);
    RemoveUIPrefab_DlgRichLabel(*ui, records);
    RemoveUIPrefab_UILabel(*ui, records);
    // Earlier records stay unless they are made anew: what they took is noted nowhere else.
    for (const UIResRef& record : records) {
        // The component handles identify a record. A sprite stripped of one atlas, given another
        // and stripped again ends up with just the newer record, while one that was still bare
        // produces no new record and keeps its old one.
        config->RefArray.RemoveAll([&](const UIResRef& earlier) {
            return earlier.label == record.label && earlier.sprite == record.sprite &&
                   earlier.popList == record.popList && earlier.richLabel == record.richLabel;
        });
    }
    config->RefArray.AddRange(records);
}

void UIResConfig::RemoveUIPrefab_UISprite(const SceneObject& ui, List<UIResRef>& refList) {
    for (const Handle<AtlasSprite>& sprite : ui.GetComponentsInChildren<AtlasSprite>(true)) {
        const Handle<Atlas> atlas = sprite->CurrentAtlas();
        if (!atlas) {
            LogNothingToStrip("sprite", *sprite, ui);
        } else if (CanBeLoadedAgain(GetAtlasPath(atlas->Name()))) {
            refList.Add(
                {.refType = UIResRef::RefType::Sprite, .sprite = sprite, .altlasPath = GetAtlasPath(atlas->Name())});
            sprite->CurrentAtlas(nullptr);
        }
    }
}

void UIResConfig::RemoveUIPrefab_PopupList(const SceneObject& ui, List<UIResRef>& refList) {
    for (const Handle<PopupList>& list : ui.GetComponentsInChildren<PopupList>(true)) {
        // A list without an atlas is passed over without a message, unlike the other kinds.
        if (list->atlas && CanBeLoadedAgain(GetAtlasPath(list->atlas->Name()))) {
            refList.Add({.refType = UIResRef::RefType::PopupList,
                         .popList = list,
                         .altlasPath = GetAtlasPath(list->atlas->Name())});
            // Has to follow the record, whose path is built from the name of the atlas still
            // attached.
            list->atlas = nullptr;
        }
    }
}

void UIResConfig::RemoveUIPrefab_DlgRichLabel(const SceneObject& ui, List<UIResRef>& refList) {
    for (const Handle<DlgRichLabel>& label : ui.GetComponentsInChildren<DlgRichLabel>(true)) {
        if (!label->atlas) {
            LogNothingToStrip("richLabel", *label, ui);
        } else if (CanBeLoadedAgain(GetAtlasPath(label->atlas->Name()))) {
            refList.Add({.refType = UIResRef::RefType::RichLabel,
                         .richLabel = label,
                         .altlasPath = GetAtlasPath(label->atlas->Name())});
            label->atlas = nullptr;
        }
    }
}

void UIResConfig::RemoveUIPrefab_UILabel(const SceneObject& ui, List<UIResRef>& refList) {
    for (const Handle<Label>& label : ui.GetComponentsInChildren<Label>(true)) {
        const Ref<HostObject> font = label->AnyFont();
        if (!font) {
            LogNothingToStrip("label", *label, ui);
        } else if (CanBeLoadedAgain(GetFontPath(font->Name()))) {
            // The type stays at its default, DynamicFontLabel, so Load can attach either a bitmap
            // font or a plain one.
            refList.Add({.label = label, .fontPath = GetFontPath(font->Name())});
            label->AnyFont(nullptr);
        }
    }
}

std::string UIResConfig::GetAtlasPath(const std::string& atlasname) {
    // The name fills both places: "Common" gives
    // "Assets&Resources&Interface&Atlas&Common&Common.template". An atlas stored under any other
    // path fails the HasAsset check and stays attached.
    return fmt::format(ALTAS_NAME_PATH, atlasname);
}

std::string UIResConfig::GetFontPath(const std::string& fontName) {
    return fmt::format(FONT_NAME_PATH, fontName);
}

} // namespace UEDialog
