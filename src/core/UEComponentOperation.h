#pragma once

#include "core/UEBaseComponent.h"
#include "core/UEMonoHelperUtil.h"
#include "core/containers/WalkHold.h"
#include "host/object/LargePages.h"

namespace RUDavado {

/// A component that owns an ordered list of components and drives them. The list may change during any pass: a
/// component appended meanwhile is reached in the same pass.
class UE_SCRIPT UEComponentOperation : public UEBaseComponent {
public:
    UEComponentOperation() = default;

    /// Ticks the enabled components, also those whose life is over.
    void Update(float deltime) override;
    /// Late-ticks the enabled components whose life is not over.
    void LateUpdate() override;
    void Start() override;
    /// Sorts the list, destroys or recycles every component, and empties it.
    void OnDestroy() override;
    /// Sorts the list and resets every component.
    void OnReset() override;

    void AddComponent(const Ref<UEBaseComponent>& comp);
    template <class T>
    Ref<T> AddComponent() {
        const Ref<T> comp = New<T>();
        AddComponent(comp);
        return comp;
    }
    /// Adds a recycled entity component of that kind, or a new `T`.
    template <class T>
    Ref<T> AddEntityComp(ENTITY_COMP_TYPE type) {
        const Ref<T> comp = UEMonoHelperUtil::GetEntityCompClass<T>(type);
        AddComponent(comp);
        return comp;
    }

    /// The first component that is a `T`, or null.
    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<UEBaseComponent>& comp : mListComponent) {
            if (Ref<T> found = As<T>(comp))
                return found;
        }
        return nullptr;
    }
    template <class T>
    List<Ref<T>> GetComponents() const {
        List<Ref<T>> all;
        for (const Ref<UEBaseComponent>& comp : mListComponent) {
            if (Ref<T> found = As<T>(comp))
                all.Add(found);
        }
        return all;
    }
    /// Null for an index out of range.
    Ref<UEBaseComponent> GetComponentByIndex(int i) const;
    int GetComponentCount() const;

    /// Removing does nothing to the component itself: its owner stays set.
    void DelComponentByIndex(int i);
    void DelComponent(const Ref<UEBaseComponent>& com);

protected:
    /// Never holds null. Every frame reads it for every entity, so it lies beside the entities (see LargePages).
    LargePageList<Ref<UEBaseComponent>> mListComponent;

    /// For a per-frame pass of a subclass's own over components that it keeps apart from the list: what goes from the
    /// list meanwhile, and what the subclass lets go of with `LetGoDuringPass`, lives until the pass ends.
    WalkHold<UEBaseComponent>::Walk HoldDuringPass() { return WalkHold<UEBaseComponent>::Walk(mComponentsHeld); }
    void LetGoDuringPass(const Ref<UEBaseComponent>& comp) { mComponentsHeld.Removed(comp); }

    template <class Visit>
    void ForEachComponent(Visit visit) {
        for (int i = 0; i < mListComponent.Count(); ++i) {
            const Ref<UEBaseComponent> comp = mListComponent[i];
            visit(comp);
        }
    }

private:
    /// The per-frame passes. They take no reference to each component, as one that goes meanwhile is held until the
    /// pass ends: every character's components are ticked twice a frame.
    template <class Visit>
    void TickEachComponent(Visit visit) {
        const WalkHold<UEBaseComponent>::Walk walk(mComponentsHeld);
        for (int i = 0; i < mListComponent.Count(); ++i)
            visit(*mListComponent[i]);
    }

    void SortComponents();

    WalkHold<UEBaseComponent> mComponentsHeld;
};

} // namespace RUDavado
