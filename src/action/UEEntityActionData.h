#pragma once

#include "action/UEActionData.h"
#include "model/ModelTypes.h"

namespace Host {
class AnimationClip;
} // namespace Host

namespace RUDavado {

class UEActorEntity;
class UEAnimationStateData;
class UEEntityModel;
class UELogicActionBar;

/// One named action of a model: a layer, a life time and a list of timed items. The action list owns it. All the
/// models of one file share it, so it is only read while actions play. Main thread only.
class UEEntityActionData : public Object {
public:
    static constexpr int kEveryBranch = -1;

    /// Kept for the file's sake. The layout goes by the version of the model data file.
    int Version = 0;
    /// The seconds of one cycle.
    float LiftTime = 3;
    /// While the owner moves, an action that does not loop ends after these seconds at the latest.
    float LiftTimeOnMove = 3;
    bool IsLoop = false;
    List<Ref<UEActionData>> LstData;
    /// A description for editing tools. It is not stored.
    std::string Explain;
    /// Set in the editor only.
    Weak<UELogicActionBar> ActionBar;

    const std::string& ActName() const { return mActName; }
    /// Also sets the hash.
    void ActName(const std::string& name);
    uint32_t ActionNameHashCode() const { return mNameHashCode; }
    bool IsActionName(uint32_t hash) const { return mNameHashCode == hash; }

    UEACTIONLAYER ActionLayer() const { return mLayer; }
    /// By the member's name. Any other text is ignored.
    std::string Layer() const;
    void Layer(const std::string& name);
    /// In decimal. Setting any other text throws.
    std::string Branch() const;
    void Branch(const std::string& number);
    bool IsBranch(int branch) const;
    LOADPRIORITY GetPriority() const { return mPriority; }
    /// By the member's name or number. Setting any other text throws.
    std::string Priority() const;
    void Priority(const std::string& text);

    void InitClass(const Ref<UELogicActionBar>& bar) { ActionBar = bar; }
    void SetModel(const Ref<UEEntityModel>& model) { mModel = model; }
    /// Gives the items back to their caches. The description stays.
    void OnResetClass();

    int GetDataCount() const { return LstData.Count(); }
    Ref<UEActionData> GetActionData(int index) const { return LstData[index]; }
    /// The first item of that class.
    template <class T>
    Ref<T> GetActionData() const {
        for (const Ref<UEActionData>& item : LstData) {
            if (Ref<T> match = As<T>(item))
                return match;
        }
        return nullptr;
    }
    void AddActionData(const Ref<UEActionData>& item);
    void DelData(int index);

    // These answer false when the file is not open in that direction, and for an item of an unknown type, which
    // cannot be stepped over. Readers throw for data that ends early. Writers take the hash from the name again.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    bool Transfer(KeyedTransfer io);
    /// Copies all but the description, the model and the bar.
    bool CloneData(const UEEntityActionData& source);

    /// Asks every item, and answers whether all agreed.
    bool PreLoadData(LOAD_ASYNC loadtype);
    List<std::string> GetActionEffectRefLst() const;
    /// Of the animations that the items play on that actor.
    UEAnimatorLayer GetHighestLayer(const Ref<UEActorEntity>& actor) const;

    // For editing tools. Clips are found in the editor only.

    void SetDirty();
    std::string GetModName() const;
    float GetAnimTimeByAnimName(const std::string& name) const;
    bool IsAnimLoopOfAnimName(const std::string& name) const;
    /// One for each animation item whose state exists.
    List<UEAnimatorLayer> GetAnimLayers() const;
    /// Takes a list like that of `GetAnimLayers`.
    void SetAnimLayers(const List<UEAnimatorLayer>& layers);
    /// The clip of the model's animation state of that name.
    static Ref<AnimationClip> FindClip(const Ref<UEEntityModel>& model, const std::string& name);

private:
    void TransferHead(KeyedTransfer& io);
    bool ReadItem(KeyedTransfer& io);
    /// From the cache, and bound to this record.
    Ref<UEActionData> TakeItem(UEActionDataType type);
    List<std::string> AnimationNames() const;
    /// That of the bar, or else the record's own.
    Ref<UEEntityModel> EditedModel() const;
    List<Ref<UEAnimationStateData>> AnimationStates() const;

    std::string mActName;
    uint32_t mNameHashCode = 0;
    UEACTIONLAYER mLayer = UEACTIONLAYER::NONE;
    LOADPRIORITY mPriority = LOADPRIORITY::NORMAL;
    int mBranch = 0;
    Weak<UEEntityModel> mModel;
};

} // namespace RUDavado
