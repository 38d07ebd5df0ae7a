/*
 * Lets a test describe actions in memory and then drive an actor that has them. `Define` and `Add`
 * fill a table; `Spawn` has `Publish` write it as bytes into a model file and loads the actor from
 * that, so later changes to the table do not reach the actor. `Play`, `Bar`, `Current` and
 * `Motion` go through `actor`, and so they need `Spawn` first.
 */
#pragma once

#include "action/UEActionManData.h"
#include "action/UELogicActionBarMan.h"
#include "action/items/UEAnimationAction.h"
#include "client/RUDavadoUtil.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"
#include "support/ActorTest.h"
#include "support/LaidBytes.h"

namespace Testing {

using namespace RUDavado;

/// The hero, with the actions that a test defines before it calls `Spawn`.
class ActionTest : public ActorTest {
protected:
    /// `animation` is one of the hero's, or empty.
    Ref<UEEntityActionData> Define(const std::string& name, const std::string& layer, float life,
                                   const std::string& animation = "", bool loop = false) {
        const Ref<UEEntityActionData> action = actions->AddAction(nullptr);
        action->ActName(name);
        action->Layer(layer);
        action->LiftTime = action->LiftTimeOnMove = life;
        action->IsLoop = loop;
        if (!animation.empty())
            Add<UEActionAnimationData>(action)->Animation(animation);
        return action;
    }
    template <class Item>
    static Ref<Item> Add(const Ref<UEEntityActionData>& action, float triggerTime = 0) {
        const auto item = New<Item>();
        item->TriggerTime = triggerTime;
        // Fields set on the returned item count only until `Publish` writes the bytes.
        action->AddActionData(item);
        return item;
    }
    /// Stores the actions defined so far in a model file, and forgets them.
    std::string Publish(const std::string& name, ModelFile file = Hero::File()) {
        const Bytes bytes = LaidBytes::WrittenBy([&](const auto& out) { actions->Save(out); }).Contents();
        // A fresh table keeps these actions out of the next model published.
        actions = New<UEActionManData>();
        file.actions.assign(bytes.begin(), bytes.end());
        return AddModel(name, file);
    }
    void Spawn() { actor = LoadActor(Publish("Acting"), {0, 0, 1}); }

    static uint32_t Hash(const std::string& name) { return RUDavadoUtil::GetStringHashCode(name); }
    static UEActionParam Ask(const std::string& name) {
        UEActionParam request(name);
        // The hash is set here with the same function that `Bar` looks up with, so both name the
        // same action.
        request.actNameHashCode = Hash(name);
        return request;
    }
    bool Play(const std::string& name) { return actor->PlayAction(Ask(name)); }
    Ref<UELogicActionBar> Bar(const std::string& name) const { return actor->ActionMan()->GetAction(Hash(name)); }
    std::string Current() const {
        const Ref<UELogicActionBar> bar = actor->ActionMan()->CurActiveAct;
        // With no active action the answer is an empty name, not a failure.
        return bar ? bar->ActionData()->ActName() : "";
    }
    Ref<UEAnimatorMotion> Motion(UEAnimatorLayer layer) const { return actor->AnimatorComp->GetMotion(layer); }

    Ref<UEActionManData> actions = New<UEActionManData>();
    Ref<UEActorEntity> actor;
};

} // namespace Testing
