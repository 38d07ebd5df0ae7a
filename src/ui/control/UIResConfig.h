#pragma once

#include "core/Prelude.h"
#include "host/object/Component.h"

namespace Host {
class AtlasSprite;
class Label;
class PopupList;
class TextureWidget;
} // namespace Host

namespace RUDavado {
class UEResourceMan;
}

namespace UEDialog {

class DlgRichLabel;

/// The references that one load of a template took. They are given back when its last holder lets go.
class UIResLease : public Object {
public:
    UIResLease();
    ~UIResLease() override;

    /// Loads at once. Null when it cannot.
    Ref<HostObject> Take(const std::string& path);

private:
    Weak<UEResourceMan> mResources;
    List<std::string> mPaths;
};

/// What one component of a template was stripped of, and where that is found.
struct UE_RECORD UIResRef {
    enum class RefType : int32_t { DynamicFontLabel, BMFontLabel, Sprite, Texture, PopupList, RichLabel };

    RefType refType = RefType::DynamicFontLabel;
    Handle<Label> label;
    Handle<AtlasSprite> sprite;
    Handle<TextureWidget> texture;
    Handle<Host::PopupList> popList;
    Handle<DlgRichLabel> richLabel;
    std::string fontPath;
    std::string altlasPath;
    std::string materialPath;

    /// Attaches the current language's variants.
    UE_HIDDEN void Load(UIResLease& lease) const;
    /// Takes them off the component again.
    UE_HIDDEN void ReleaseAsset() const;

private:
    void Load_UILabel(UIResLease& lease, const std::string& finalFontPath) const;
    void Load_UISprite(UIResLease& lease, const std::string& finalAltlasPath,
                       const std::string& finalMaterialPath) const;
    void Load_UIPopupList(UIResLease& lease, const std::string& finalAltlasPath,
                          const std::string& finalFontPath) const;
    void Load_DlgRichLabel(UIResLease& lease, const std::string& finalAltlasPath) const;
};

/// On the root of a UI template that is stored without its atlases and fonts, so that those are shared, counted and
/// chosen by language. They stay loaded for as long as a copy of the loaded template lives. Main thread only.
class UE_SCRIPT UIResConfig : public Component {
public:
    static constexpr char ALTAS_NAME_PATH[] = "Assets&Resources&Interface&Atlas&{0}&{0}.template";
    static constexpr char FONT_NAME_PATH[] = "Assets&Resources&Interface&Dependency&Fonts&{0}.ttf";

    UE_HIDDEN UE_SAVED List<UIResRef> RefArray;

    /// Puts back what was stripped.
    void Load();

    /// Strips the template, and records what it took in a `UIResConfig` on it.
    static void RemoveUIPrefabAtlasAndFont(const Handle<SceneObject>& ui);
    static std::string GetAtlasPath(const std::string& atlasname);
    static std::string GetFontPath(const std::string& fontName);

protected:
    void OnCloned(const Component& original) override;
    void OnDestroy() override;

private:
    static void RemoveUIPrefab_UISprite(const SceneObject& ui, List<UIResRef>& refList);
    static void RemoveUIPrefab_PopupList(const SceneObject& ui, List<UIResRef>& refList);
    static void RemoveUIPrefab_DlgRichLabel(const SceneObject& ui, List<UIResRef>& refList);
    static void RemoveUIPrefab_UILabel(const SceneObject& ui, List<UIResRef>& refList);

    /// A template holds it only until its first copy, which outlives it, takes over.
    mutable Ref<UIResLease> mHeldLease;
    /// The lease behind what is attached now, which further copies share.
    Weak<UIResLease> mLease;
    bool mIsLoadedTemplate = false;
};

} // namespace UEDialog
