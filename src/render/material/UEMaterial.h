#pragma once

#include "render/material/MaterialParam.h"
#include "render/material/RenderMatinfo.h"

#include <functional>

namespace Host {
class Shader;
}

namespace RUDavado {

/// Base of the effects that change how one model is drawn for a while, and then put it back. As it stands it replaces
/// each material by a copy of one made from `mShaderName`. An entity's `UEMaterialMan` takes effects from the free
/// lists; whoever holds one directly ends it with `OnDestroy`. Main thread only.
///
/// A running effect is either shown or waiting. One that cannot be shown stops running without restoring or hiding
/// anything, and its owner collects it.
class UEMaterial : public Object {
public:
    /// A new effect, or null for a type that has no class. Scene dissolves are made by their owners.
    static Ref<UEMaterial> CreateMat(UEMaterialType type);

    UEMaterialType MaterialType() const { return mMaterialType; }
    bool Enable() const { return mEnable; }
    void Enable(bool enable) { SetEnable(enable); }
    /// Switching off restores the renderers, and hides the target when the request asked for it.
    void SetEnable(bool enable);
    /// It runs until it is stopped.
    bool Continued() const { return mLasting; }
    /// It is shown.
    bool MaterialSeted() const { return mMatSeted; }

    /// Whether switching on shows the look at once.
    bool CanPlay = true;
    /// Called after every restore.
    Delegate<void(MaterialParam)> OnRecoverCallBack;

    virtual bool Begin(const MaterialParam& param);
    /// Counts down, shown or not, and ends once the time is below 0.
    virtual void Update(float deltime);
    virtual void Play();
    virtual void Pause();
    /// Applies the look again after the model's renderers have changed.
    virtual bool ResetMaterial();
    /// Restores the renderers and prepares for reuse. The shader and the template stay.
    virtual void OnResetClass();
    virtual void OnDestroy();

protected:
    using RendererRecords = OrderedMap<Handle<Renderer>, RenderMatinfo>;

    explicit UEMaterial(UEMaterialType type, std::string shaderName = {});

    /// Shows the look.
    virtual void SetMaterial(const std::string& shaderName);
    /// Makes the template, once.
    virtual bool CreateMaterial(const std::string& shaderName);
    /// Takes the look away.
    virtual void RecoverMaterial();
    virtual void OnSetMaterialFinished();
    virtual void OnSetMaterialRecoverFinished();
    /// The substitute for one of the model's materials.
    virtual Ref<Material> InstantiateMaterial(const Ref<Material>& original);
    virtual void OnEnabled();
    virtual void OnDisabled();
    virtual List<Handle<Renderer>> GetActiveRender() const;

    /// Saves the renderers' states and puts substitutes on them.
    void ChangeMaterial();
    /// Forgets the saved states and destroys the substitutes.
    void ClearMaterial();
    static bool IsTheSameMaterial(const List<Ref<Material>>& first, const List<Ref<Material>>& second);

    /// The `SetMaterial` of kinds that keep the model's materials: notes the renderers and counts as shown.
    /// Without a target it stops the effect and answers false.
    bool RegisterRenderers();
    /// Their `RecoverMaterial`, after they have written their last values.
    void UnregisterRenderers();

    /// Lets `write` change the property block of each renderer that still exists. Other values in it stay.
    static void WriteBlocks(const RendererRecords& records, const std::function<void(const RenderMatinfo&)>& write);
    static void WriteFloat(const RendererRecords& records, int id, float value);
    static void WriteTexture(const RendererRecords& records, int id, const Ref<Texture>& texture);

    bool mEnable = false;
    Ref<Shader> mShader;
    /// The template of the substitutes.
    Ref<Material> mMaterial;
    /// Seconds left.
    float mTime = 0;
    const std::string mShaderName;
    bool mLasting = true;
    bool mMatSeted = false;
    const UEMaterialType mMaterialType;
    MaterialParam mParam;
    /// What the renderers had. These materials are the model's, and are never destroyed.
    RendererRecords mOldMatDic;
    /// The substitutes, which are the effect's.
    RendererRecords mNewMatDic;
};

} // namespace RUDavado
