#pragma once

#include "action/UELogicActionBarChannel.h"
#include "entity/UEEntityMessageParam.h"
#include "host/object/LargePages.h"

#include <array>
#include <bit>

namespace RUDavado {

class UEActionManData;

/// The action player of one model, which owns and ticks it. It plays each named action on the channel of its layer,
/// and lets the current one, that of the highest layer, place the attachments and keep its animation running.
/// Main thread only.
class UELogicActionBarMan : public Object {
public:
    // Every frame reads its channels, for every character: it lies beside their other objects (see LargePages).
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }

    /// One for each member of `UEACTIONLAYER`.
    static constexpr int kSlotCount = 14;
    using ChannelSlots = std::array<Ref<UELogicActionBarChannel>, kSlotCount>;

    Weak<UEEntityModel> Parent;
    /// It belongs to the model data.
    Ref<UEActionManData> ActionManData;
    Ref<UELogicActionBar> CurActiveAct;
    /// An action has ended in this tick.
    bool ActionChanged = false;
    bool Pause = false;

    // For the model

    void SetEntityModel(const Ref<UEEntityModel>& model) { Parent = model; }
    bool SetData(const Ref<UEActionManData>& man);
    /// `deltime` is in seconds.
    void Update(float deltime);
    /// For the model's `PrefetchTick`, with its own fields: the lines that a tick may read, up to the last slot.
    UE_NO_HOOK static void PrefetchFields(const UELogicActionBarMan* player);
    /// For the model's `PrefetchTick`, one step behind it: (step 0) the channels, then their playing bars and the bars'
    /// items, as `UELogicActionBar::PrefetchTick` takes them.
    UE_NO_HOOK void PrefetchTick(int step) const;
    /// Starts the requests that waited for the entity.
    void OnEntityLoaded(UEEntityMessageParam param);
    void StartCacheAction();
    /// Stops everything. The action list and the idle bars stay.
    void OnReset();
    /// Lets go of the action list and of all bars. The channels stay.
    void Destroy();
    void OnResetClass();
    bool IsMoveActionRun() const;
    void DoChangeHanger();
    void CheckAnimation();

    // For the actor

    bool PlayAction(const UEActionParam& param);
    /// Needs the plain hash, also for a special variant.
    bool QueueAction(const UEActionParam& param);
    /// The active bar of that action.
    Ref<UELogicActionBar> GetAction(uint32_t actnamehashcode) const;
    /// An active bar of that action has not run out.
    bool IsActionPlaying(uint32_t actnamehashcode) const;
    /// Always answers true.
    bool StopActionByName(uint32_t actnamehashcode);
    void StopChannelAction(UEACTIONLAYER layer, bool onlyStopLoopAction = false);
    void StopAllChannelAction();
    void StopChannelExceptDeath();
    /// Plays, at their end, the actions with an animation that is marked `isOpenAtEnd`.
    void PlayActionOnLoad();
    bool PreLoadData(const std::string& actionname, LOAD_ASYNC loadtype);
    /// Loads nothing, and answers true.
    bool PreLoadByBranch(int branch, LOADPRIORITY priority, ASSET_STAY_TYPE staytype);
    /// The seconds left in the run clip, while an action of the move layer plays.
    float MoveLeftTime() const;
    /// The clip time of a looping action that is no death; otherwise 0.
    float LoopActionClipTime(const std::string& actName) const;
    /// A slot is empty until its layer is first asked for.
    const ChannelSlots& GetActionChannelMap() const { return mActionChannelArray; }
    void PauseAction(bool bpause) { Pause = bpause; }

    // For channels and bars

    /// Finds the current action again.
    void OnActionChanged();
    bool IsEntityLoaded() const;
    Ref<UELogicActionBar> GetCurActiveChannelAction() const;
    /// Of the current action, within its cycle.
    float GetActionLocalTime() const;
    // The first two log an error without an action list.
    Ref<UEEntityActionData> GetActionInListByHashCode(uint32_t hashcode) const;
    Ref<UEEntityActionData> GetActionByName(const std::string& name) const;
    Ref<UEEntityActionData> GetActionInListByIndex(int index) const;
    bool PlayChannelAction(const Ref<UELogicActionBarChannel>& channel, const Ref<UELogicActionBar>& bar, bool restart);
    bool QueueChannelAction(const Ref<UELogicActionBarChannel>& channel, const Ref<UELogicActionBar>& bar);

    // For editing tools. The previews work in editor mode only.

    bool PlayActionForEditor(const std::string& actionname, const Ref<UEEntity>& target);
    bool PlayActionForEditor(int index, const Ref<UEEntity>& target);
    bool QueueActionForEditor(const std::string& actionname, const Ref<UEEntity>& target);
    bool QueueActionForEditor(int index, const Ref<UEEntity>& target);
    bool StopActionForEditor(const std::string& actionname);
    bool StopActionForEditor(int index);

    /// What is typed. It filters only after `DoSearch`.
    void SetSearchText(const std::string& text) { mCurSearchText = text; }
    const std::string& GetSearchText() const { return mCurSearchText; }
    void DoSearch();
    List<std::string> GetActionNameListByFilter();
    /// From a position in the last filtered list to one in the action list; -1 when there is none.
    int GetSearchIndexToRealIndex(int index) const;

    /// Appends "(重复)" for as long as another action has the name.
    void SetUniName(const Ref<UEEntityActionData>& action, const std::string& name);
    /// Appends a copy under a name of its own.
    Ref<UEEntityActionData> CloneData(int index);
    Ref<UEEntityActionData> AddAction();
    /// Answers the index to select next.
    int RemoveAction(int index);
    void Sort(bool ascending);

private:
    /// A script may give the model back meanwhile; the player and its channels outlast the walk.
    /// A channel that a visit opens in a later slot is visited too.
    template <class Visit>
    void ForEachChannel(Visit visit) {
        const Ref<UELogicActionBarMan> held = this;
        for (int slot = NextOpenSlot(0); slot < kSlotCount; slot = NextOpenSlot(slot + 1)) {
            if (const Ref<UELogicActionBarChannel>& channel = mActionChannelArray[slot])
                visit(*channel);
        }
    }
    /// The first slot from `first` on that holds a channel, or `kSlotCount`.
    int NextOpenSlot(int first) const {
        const uint32_t open = first < kSlotCount ? mOpenSlots >> first : 0;
        return open ? first + std::countr_zero(open) : kSlotCount;
    }

    /// `GetAction` without a reference: scripts ask about every character in every frame.
    UELogicActionBar* ActiveBar(uint32_t actnamehashcode) const;
    /// The special variant, or else the plain action.
    Ref<UEEntityActionData> ResolveAction(const UEActionParam& param) const;
    Ref<UELogicActionBarChannel> FindChannel(UEACTIONLAYER layer) const;
    /// Null for a layer that does not play.
    Ref<UELogicActionBarChannel> RequireChannel(UEACTIONLAYER layer);
    Ref<UELogicActionBar> PrepareBar(UELogicActionBarChannel& channel, const UEActionParam& param,
                                     const Ref<UEEntityActionData>& action);
    std::string ModelPath() const;
    void BindEditorBar(const Ref<UEEntityActionData>& action);
    std::string ActionNameAt(int index) const;

    /// A bit for each slot that holds a channel, in the first line with the flags: the tick of a player whose layers
    /// never played reads nothing more, and others read only their channels' slots. A channel, once made, stays.
    uint16_t mOpenSlots = 0;
    ChannelSlots mActionChannelArray;
    Ref<UELogicActionBarChannel> mMoveChannel;

    /// One for each action, in editor mode.
    List<Ref<UELogicActionBar>> mEditorBars;
    std::string mCurSearchText;
    std::string mSearchText;
    List<int> searchIndexToRealIndex;
};

} // namespace RUDavado
