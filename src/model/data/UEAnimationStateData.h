#pragma once

#include "model/data/UEAnimationClipData.h"

namespace RUDavado {

class UEAnimationData;

/// One animation of a model: a clip asset, the short name by which actions ask for it, and one clip entry, or two
/// when it is split into the upper and the lower body. The animation record owns it. Main thread only.
class UEAnimationStateData : public Object {
public:
    /// The clip's asset path.
    const std::string& AnimName() const { return mAnimName; }
    void AnimName(const std::string& path) { SetPathName(path); }
    const std::string& GetAnimNamePath() const { return mAnimName; }
    /// Both halves play the same asset.
    const std::string& GetMixAnimName(UEActionMixType mixtype) const { return mAnimName; }
    const std::string& AnimDataClipName() const { return mAnimDataClipName; }
    /// Of `AnimDataClipName`.
    uint32_t ClipNameHashCode() const { return mClipNameHash; }
    /// Changing it replaces the entries.
    bool IsSplitAnim() const { return mIsSplitAnim; }
    void IsSplitAnim(bool split);
    /// Seconds. Known in the editor only.
    float AnimLength() const { return mAnimLength; }
    Ref<UEAnimationData> Parent() const { return mParent; }
    const List<Ref<UEAnimationClipData>>& AnimList() const { return mAnimList; }

    /// That of the upper half of a split state, and otherwise the highest.
    UEAnimatorLayer GetAnimLayer() const;
    /// From the skeleton's clip configuration.
    Ref<AnimationClip> GetAnimClip(const std::string& name) const;
    bool IsClipNameValid(const std::string& name) const;

    void InitStateData(const Ref<UEAnimationData>& parent);
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    /// Writers derive the clip name from the path again.
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    /// False when the file is not open in that direction.
    bool Transfer(KeyedTransfer io);
    bool Clone(const UEAnimationStateData& other);
    /// Forgets the entries, without recycling them.
    void Clear();
    void OnResetClass();
    /// A recycled entry, or a new one.
    static Ref<UEAnimationClipData> GetClipData();

    // For editing tools

    /// Takes the path, and its file name as the clip name.
    void SetAnimClipName(const std::string& path);
    /// The same, and renames the entries. An empty path is ignored.
    void SetPathName(const std::string& path);
    void CreateClipData(bool split);
    void SetAnimLayer(UEAnimatorLayer layer);
    void SetClipLength();
    void PlayAnim();
    void SearchName(const std::string& text);
    bool isShow() const { return mSearchDisplay; }
    std::string GetDisplayNameInEditor() const;
    bool NeedRelativeName(const std::string& path) const;

private:
    Ref<UEAnimationClipData> AppendEntry();

    std::string mAnimName;
    std::string mAnimDataClipName;
    uint32_t mClipNameHash = 0;
    bool mIsSplitAnim = false;
    float mAnimLength = 0;
    bool mSearchDisplay = false;
    Weak<UEAnimationData> mParent;
    List<Ref<UEAnimationClipData>> mAnimList;
};

} // namespace RUDavado
