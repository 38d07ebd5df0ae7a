#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "render/ElementTypes.h"

#include <memory>

namespace Host {
class Material;
}

namespace RUDavado {

class UEEntity;
class UEMaterialProperty;

/// The kinds of material effect. Of those that run on one entity, the highest number is shown.
enum class UEMaterialType {
    None = 0,
    Gray = 1,
    Ambient = 2,
    ChangeProperty = 3,
    HighLight = 4,
    ModelRim = 5,
    Fade = 6,
    TransparentBlink = 7,
    GoldSilverRank = 8,
    Shield = 9,
    CHILL = 10,
    ReflectDamage = 11,
    ScreenDarkening = 12,
    Immune = 13,
    BlendTex = 14,
    NoMaterialFade = 15,
    Invincible = 16,
    Transparent = 17,
    Dissolve = 18,
    ModelDissolve = 19,
    MAX = 20,
};

enum class DISSOLVE_TYPE { RANDOM = 0, TOP_2_BOTTOM = 1, BOTTOM_2_TOP = 2, COUNT = 3 };

struct UE_SCRIPT FadeParam {
    bool IsFadeIn = false;
    /// Hides the target when the effect is switched off.
    bool Hide = false;
    /// A `UEMaterialFade` also deactivates the target's object at once.
    bool HideWhenEnd = false;

    FadeParam() = default;
    explicit FadeParam(bool isfadein) : IsFadeIn(isfadein) {}

    bool CanHideEntity() const { return Hide; }
};

struct UE_SCRIPT HighLightParam {
    static inline const std::string BingTexPath = "Assets&Resources&Texture&Flash&Bing.tga";
    static inline const std::string DianTexPath = "Assets&Resources&Texture&Flash&Dian.tga";
    static inline const std::string DuTexPath = "Assets&Resources&Texture&Flash&Du.tga";
    static inline const std::string HuoTexPath = "Assets&Resources&Texture&Flash&Huo.tga";
    static inline const std::string BaiTexPath = "Assets&Resources&Texture&Flash&NONE.tga";
    static inline const std::string FlashKeyword = "FLASH";

    HIT_ELEMENT_TYPE highLightType = HIT_ELEMENT_TYPE::NONE;
    float intensity = 0;

    /// No element, at full intensity.
    void Reset();
};

struct UE_SCRIPT ModelDissolveParam {
    static inline const std::string DissolveTexture = "Assets&Resources&Model&TexForReflect&dissolvePatternUniform.png";

    /// Seconds.
    float RandTotalTime = 0;
    Color TintColor;
    Color DissolveColor;
    float BeginRange = 0;
    float BlackSize = 0;
    float Illuminate = 0;
    DISSOLVE_TYPE DissolveType = DISSOLVE_TYPE::RANDOM;
    bool Hide = false;
    bool Revert = false;
    float StartFactor = 0;
    float DownFactor = 0;
    Color BlendColor;

    /// All zero.
    ModelDissolveParam() = default;
    /// The usual settings, in the element's colours.
    explicit ModelDissolveParam(MODEL_ELEMENT_TYPE type);

    /// Sets the two edge colours; an unknown element leaves them.
    void SetInfoByType(MODEL_ELEMENT_TYPE type);
    void Reset();
};

struct UE_SCRIPT SceneDissolveParam {
    std::string DissolveMaterialPath;
    std::string DissolveEndTexturePath;

    void Reset();
};

using MaterialPropertyList = List<Ref<UEMaterialProperty>>;

struct ChangePropertyParam {
    /// Shared with whoever made the request: the effect reads it on every step. May be null.
    std::shared_ptr<MaterialPropertyList> propertys;

    ChangePropertyParam() = default;
    explicit ChangePropertyParam(MaterialPropertyList settings)
        : propertys(std::make_shared<MaterialPropertyList>(std::move(settings))) {}
};

struct UE_SCRIPT TranparentBlinkParam {
    float BlinkASpeed = 0;
    float BlinkAStart = 0;
    float BlinkARange = 0;

    TranparentBlinkParam() = default;
    TranparentBlinkParam(float speed, float start, float range)
        : BlinkASpeed(speed), BlinkAStart(start), BlinkARange(range) {}
};

struct UE_SCRIPT BlendTexParam {
    /// The texture's asset path.
    std::string BlendTex;
    float BlendTexValue = 0;
    float BlendTexAlpha = 0;
    /// Seconds.
    float TransTime = 0;

    /// All zero.
    BlendTexParam() = default;
    /// The usual settings, which are the same for every element.
    explicit BlendTexParam(MODEL_ELEMENT_TYPE type) : BlendTexValue(2), BlendTexAlpha(0.6f), TransTime(0.5f) {}
};

/// How an effect darkens the screen around itself.
struct UE_SCRIPT ScreenDarkParam {
    bool IsUseEffect = false;
    /// For the scripts that fill the record.
    std::string EffectPathName;
    /// Chooses the size curve.
    int EffectType = 0;
    float BiggestSize = 0;
    float SmallestSize = 0;
    /// Seconds.
    float TimeOfChange = 0;
    Color TextureColor;
    float BiggestAlpha = 0;
    float SmallestAlpha = 0;

    /// Clears the switch and the type, and keeps the rest.
    void Reset();
    void SetInUse(bool inuse) { IsUseEffect = inuse; }
};

struct BuildMatParam {
    Handle<SceneObject> Obj;
    Ref<Material> Mat;
};

/// The request for one material effect on a model. A value: the manager and the effect keep their own copies.
struct UE_SCRIPT MaterialParam {
    UEMaterialType MatType = UEMaterialType::None;
    /// Replaces a running effect of the same type instead of being refused.
    bool ReStart = false;
    /// Runs until it is stopped.
    bool Continued = false;
    /// Seconds: the effect's life, and the length of its animation.
    float TotalTime = 0;
    /// Without it the effect switches itself off. Its renderers change when there is no entity.
    Handle<SceneObject> MatObj;
    /// Shows the look as soon as the effect is switched on. The manager clears it and shows by priority instead.
    bool CanPlay = true;
    Weak<UEEntity> Entity;
    /// Includes the renderers of the model's attachments.
    bool ContainsAttach = true;
    /// For `GoldSilverRank`.
    bool IsSilver = false;
    /// For `Ambient`.
    float globalDark = 1;
    RUDavado::FadeParam FadeParam;
    RUDavado::HighLightParam HighLightParam;
    ModelDissolveParam ModelDissParam;
    SceneDissolveParam SceneDissParam;
    ChangePropertyParam ChangePropParam;
    TranparentBlinkParam TransparentBlinkParam;
    RUDavado::BlendTexParam BlendTexParam;
    ScreenDarkParam ScreenParam;

    MaterialParam() = default;
    /// Aims at the entity and its scene object. The entity may be null.
    explicit MaterialParam(const Ref<UEEntity>& entity);

    /// Keeps `globalDark` and the settings of the kinds.
    void Reset();
    bool CanHideEntity() const { return FadeParam.CanHideEntity(); }
    /// When the fade settings ask for it, hides the entity on its next update, or else deactivates the object.
    void HideEntity() const;
};

} // namespace RUDavado
