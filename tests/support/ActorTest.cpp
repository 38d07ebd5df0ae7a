/*
 * Sets up an engine root that already holds the hero's files, and loads actors from it. Each
 * request made here appends its load messages to the shared `messages`, which CountMessages later
 * filters by type and outcome. The counts therefore add up over all loads of a test until the list
 * is cleared.
 */
#include "support/ActorTest.h"

#include "action/items/UEAnimationAction.h"
#include "host/render/Camera.h"
#include "support/RenderTest.h"

namespace Testing {

using namespace RUDavado;

ActorTest::ActorTest() {
    for (const auto& [path, contents] : Hero::Content())
        AddContent(path, contents);
}

UEEntityParam ActorTest::Request(const std::string& path, LOAD_ASYNC async) {
    UEEntityParam request(path);
    request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    request.AsyncType = async;
    request.OnLoadResource.Add([this](const UEEntityMessageParam& message) { messages.Add(message); });
    return request;
}

Ref<UEActorEntity> ActorTest::LoadActor(const std::string& path, const Vector3& position) {
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(path));
    // A load that does not finish within the limit marks the test as failed and shows the logged
    // errors, but the function goes on and still returns the actor.
    EXPECT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200)) << log.Errors();
    actor->Position(position);
    RunFrames();
    return actor;
}

std::string ActorTest::AddModel(const std::string& name, const ModelFile& file) const {
    AddContent("Model/Hero/" + name + ".mod.bytes", file.Bytes());
    return Hero::Asset(name + ".mod.bytes");
}

int ActorTest::CountMessages(UEMODEL_TYPE type, bool success) const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const UEEntityMessageParam& message) {
        return message.LoadType == type && message.LoadSuccess == success;
    }));
}

void ActorTest::AddHeroCamera() {
    // Other cameras could draw into the same picture, so they are switched off before the new one
    // is made; made first, it would be switched off too.
    for (const Handle<Camera>& other : Objects::FindComponents<Camera>())
        other->Enabled(false);
    AddBlackOrthographicCamera("HeroCamera", {0, 1, -10}, 1);
}

Ref<UEEntityActionData> AddOneClipAction(UEActionManData& actions, const std::string& name, const std::string& layer,
                                         float lifeTime, const std::string& animation) {
    const Ref<UEEntityActionData> action = actions.AddAction(nullptr);
    action->ActName(name);
    action->Layer(layer);
    action->LiftTime = action->LiftTimeOnMove = lifeTime;
    const auto clip = New<UEActionAnimationData>();
    clip->Animation(animation);
    action->AddActionData(clip);
    return action;
}

} // namespace Testing
