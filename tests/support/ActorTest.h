#pragma once

#include "action/UEActionManData.h"
#include "action/UEEntityActionData.h"
#include "core/UEEntityPool.h"
#include "entity/UEActorEntity.h"
#include "support/EngineTest.h"
#include "support/Hero.h"

namespace Testing {

/// Adds to `actions` an action `name` on `layer` that plays the animation state `animation` and lives `lifeTime`
/// seconds, moving or not.
Host::Ref<RUDavado::UEEntityActionData> AddOneClipAction(RUDavado::UEActionManData& actions, const std::string& name,
                                                         const std::string& layer, float lifeTime,
                                                         const std::string& animation);

/// An engine root with the content of `Hero`.
class ActorTest : public EngineTest {
protected:
    ActorTest();

    static Host::Ref<RUDavado::UEEntityPool> Pool() { return RUDavado::RUDavadoRoot::EntityPool(); }

    /// A request that starts at once, and whose load messages go into `messages`.
    RUDavado::UEEntityParam Request(const std::string& path, RUDavado::LOAD_ASYNC async = RUDavado::LOAD_ASYNC::ASYNC);
    /// Runs frames until the actor has loaded and its messages are delivered. It stands at `position`.
    Host::Ref<RUDavado::UEActorEntity> LoadActor(const std::string& path = Hero::kModel,
                                                 const Host::Vector3& position = {});
    /// Adds "Model/Hero/`name`.mod.bytes", and answers its asset name.
    std::string AddModel(const std::string& name, const ModelFile& file) const;

    /// How many of `messages` are of that type and outcome.
    int CountMessages(RUDavado::UEMODEL_TYPE type, bool success = true) const;

    /// A main camera for a `TestScreen`, that sees x from -1 to 1 and y from 0 to 2 against black.
    static void AddHeroCamera();

    Host::List<RUDavado::UEEntityMessageParam> messages;
};

} // namespace Testing
