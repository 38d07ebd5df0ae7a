#pragma once

#include "entity/UEEntityMessageParam.h"
#include "host/object/LargePages.h"

namespace Host {
class Asset;
class Renderer;
} // namespace Host

namespace RUDavado {

class FashionDyeingInfo;
class UEEntity;
class UEEntityModel;
class UEModelCompData;
class UESkinCombineData;

enum class MODEL_PART_LOAD_STATE : int32_t {
    INIT = 0,
    LOADING_DATA = 1,
    /// A request is outstanding.
    LOADING_COMPONENT = 2,
    LOADING_DATA_FAILED = 3,
    LOADING_FAILED = 4,
    BEFORE_LOADING_ATTACH_FOR_ELEMENT = 5,
    /// A skin is bound, and waits to be merged.
    LOADING_SKIN_SUCCED = 6,
    LOADING_SUCCED = 7,
};

/// Base of the parts of a model. It requests the part's asset, instantiates it, and reports to its listeners through
/// the entity; each kind replaces single steps of that. The model owns its parts, and recycles them. Main thread only.
class UEModelImplement : public Object {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    explicit UEModelImplement(UEMODEL_TYPE type);
    ~UEModelImplement() override;

    /// Null for a type that has no parts.
    static Ref<UEModelImplement> CreateModelImplement(UEMODEL_TYPE type);

    Weak<UEEntityModel> UEModel;
    MODEL_PART_LOAD_STATE State = MODEL_PART_LOAD_STATE::INIT;
    /// They hear the next result only.
    EntityLoadEvent OnResLoaded;
    /// Requests go by the entity's priority, not by this.
    LOADPRIORITY LoadPriority = LOADPRIORITY::NORMAL;
    /// The real time of the last request, in seconds.
    float LoadTime = 0;

    UEMODEL_TYPE ModelType() const { return mType; }
    const std::string& PathName() const { return mPathName; }
    void PathName(const std::string& path) { mPathName = path; }
    virtual std::string GetLoadPathName() const;
    Handle<SceneObject> CompObject() const { return mCompObj; }
    Handle<Transform> GetTransform() const;
    Handle<Transform> GetModelTransformByName(const std::string& name) const;
    /// Only skins have it.
    const Ref<UESkinCombineData>& SkinCombineData() const { return mSkinCombineData; }
    /// The record, when it is a `T`.
    template <class T>
    Ref<T> GetData() const {
        return As<T>(mData);
    }

    // Loading

    virtual void InitClass(const Ref<UEEntityModel>& model);
    /// Parts that are added at run time have no record.
    virtual void SetData(const Ref<UEModelCompData>& record);
    /// The base only cancels an outstanding request and takes the listener.
    virtual bool LoadModelPart(const EntityLoadListener& listener);
    void AddLoadedAction(const EntityLoadListener& listener);
    /// The answer may arrive before this returns.
    virtual bool Load();
    void OnLoaded(const std::string& name, const Ref<Object>& object);
    /// Takes over the reference that came with `asset`.
    virtual bool OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset);
    virtual void SendLoadType(UEMODEL_TYPE type, const std::string& hangerName);
    virtual void ClearCallBack();
    virtual bool IsLoaded() const;
    bool NeedCombine() const { return State == MODEL_PART_LOAD_STATE::LOADING_SKIN_SUCCED; }

    virtual bool IsCompMatchSkeleton() const;
    virtual bool BindToSkeleton();
    virtual void RemoveFromSkeleton();

    // What the model passes on to every part. The base does nothing with these.

    virtual void Update();
    virtual void LateUpdate();
    virtual void OnBegin();
    virtual void OnReset();
    virtual void OnLoadGameObject();
    virtual void ResetInfo();
    virtual void SetName();
    virtual void SetVisible(bool visible);
    virtual void SetRenderLayer(int layer, const std::string& excepthang);
    virtual void GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const;
    virtual bool Dyeing(const Ref<FashionDyeingInfo>& info);

    /// Destroys the instance, and gives its asset back.
    virtual void DestoryObject();
    /// Readies the part for the cache.
    virtual void OnResetClass();

protected:
    Ref<UEEntity> Entity() const;
    /// The model's `GetModelPath`, or empty.
    std::string ModelPath() const;
    /// Those of the entity, or empty: for log lines.
    std::string EntityPath() const;
    std::string EntityObjectName() const;
    uint32_t EntityId() const;

    /// Delivers a load result of this part.
    void Report(UEMODEL_TYPE type, const std::string& hangerName, SkinModelType skinType);
    /// Gives back the reference to `mLastPathName`, if one is held.
    void ReleaseHeldAsset();

    Ref<UEModelCompData> mData;
    Handle<SceneObject> mCompObj;
    Ref<UESkinCombineData> mSkinCombineData;
    std::string mPathName;
    /// The asset of which the part holds one reference; empty for none.
    std::string mLastPathName;
    bool mVisible = true;

private:
    UEMODEL_TYPE mType;
};

} // namespace RUDavado
