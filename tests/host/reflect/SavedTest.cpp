#include "host/object/Scene.h"
#include "host/reflect/SavedJson.h"
#include "host/reflect/Specimens.h"
#include "support/HostTest.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

namespace Specimens {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SavedTest : public Testing::HostTest {
protected:
    void Load(const char* text) { LoadSavedFields(*patrol, Json::parse(text), context); }

    const Handle<SceneObject> guard = SceneObject::Create("guard");
    const Handle<SceneObject> post = SceneObject::Create("post", guard->GetTransform());
    const Handle<SceneObject> gate = SceneObject::Create("gate");
    const Handle<Patrol> patrol = guard->AddComponent<Patrol>();
    const JsonContext context{
        .file = "guard.json",
        .object = "guard",
        .resolve = [](const Json& name, const Type*) -> Ref<Object> {
            return SceneObject::Find(name.get<std::string>())->GetTransform();
        },
        .describe = [](Object& object) { return Json(static_cast<HostObject&>(object).Name()); },
    };
};

constexpr char kPatrol[] = R"({
    "loops": true, "laps": 255, "seed": -9007199254740993, "home": [0.1, "-Infinity", 3], "corners": [4, 5],
    "steps": [{"label": "in", "mood": "Angry", "target": "post"}, {"label": "out", "mood": 7, "target": "gate"}],
    "names": [[9, "nine"], [2, "two"]], "note": "", "palette": null, "leader": null, "kind": "Specimens::Rule",
    "rule": {"$type": "Specimens::TimedRule", "seconds": 2.5, "subject": "post", "next": {"subject": null, "next": null}},
    "mSecret": 42, "Speed": 4
})";

TEST_F(SavedTest, LoadsEveryKindOfFieldAndSavesItBack) {
    Load(kPatrol);
    EXPECT_EQ(patrol->seed, -9007199254740993);
    EXPECT_EQ(patrol->home.x, 0.1f);
    EXPECT_EQ(patrol->steps[0].mood, Mood::Angry);
    EXPECT_EQ(patrol->steps[1].target, gate->GetTransform());
    EXPECT_EQ(patrol->names.Keys(), (List<int>{9, 2}));
    EXPECT_EQ(patrol->note, "");
    EXPECT_EQ(As<TimedRule>(patrol->rule)->seconds, 2.5f);
    EXPECT_EQ(patrol->kind, TypeOf<Rule>());
    EXPECT_EQ(patrol->Secret(), 42);
    EXPECT_EQ(SaveFields(*patrol, context), Json::parse(kPatrol));
}

TEST_F(SavedTest, WhatIsLeftOutKeepsItsDefault) {
    Load(R"({"steps": [{}], "home": {"y": 2}, "names": {"3": "three"}, "Speed": 99})");
    EXPECT_EQ(patrol->laps, 1);
    EXPECT_EQ(patrol->steps[0].label, "none");
    EXPECT_EQ(patrol->home, Vector3(0, 2, 0));
    EXPECT_EQ(patrol->names.At(3), "three");
    EXPECT_EQ(patrol->Speed(), 10);
}

TEST_F(SavedTest, ErrorsNameTheFileTheObjectAndTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"notSaved": 1})", "notSaved"},
        {R"({"loops": 1})", "loops"},
        {R"({"laps": 256})", "laps"},
        {R"({"laps": 1.5})", "laps"},
        {R"({"home": [1, "2", 3]})", "home.y"},
        {R"({"home": [1, 2, 3, 4]})", "home"},
        {R"({"corners": [1]})", "corners"},
        {R"({"steps": [{}, {"mood": "Sad"}]})", "steps[1].mood"},
        {R"({"steps": [{"target": "nobody"}]})", "steps[0].target"},
        {R"({"leader": "post"})", "leader"},
        {R"({"names": {"x": "y"}})", "names.x"},
        {R"({"rule": {"$type": "Patrol"}})", "rule"},
        {R"({"rule": {"$type": "Unheard"}})", "rule"},
    };
    for (const auto& bad : cases) {
        const std::string place = fmt::format("guard.json: object 'guard': field '{}': ", bad.second);
        EXPECT_THAT([&] { Load(bad.first); }, ThrowsMessage<Error>(HasSubstr(place)));
    }

    patrol->rule = New<Rule>();
    patrol->rule->next = patrol->rule;
    EXPECT_THAT([&] { SaveFields(*patrol, context); }, ThrowsMessage<Error>(HasSubstr("too deeply")));
    patrol->rule->next = nullptr;
}

TEST_F(SavedTest, ACloneLeadsInnerReferencesIntoItselfAndSharesTheOthers) {
    Load(kPatrol);
    patrol->palette = New<Palette>();
    patrol->leader = post->AddComponent<Patrol>();
    patrol->leader->Enabled(false);
    patrol->notSaved = 5;

    const Handle<Patrol> twin = guard->Instantiate()->GetComponent<Patrol>();
    const Handle<Transform> twinPost = twin->GetTransform()->Find("post");
    EXPECT_EQ(twin->steps[0].target, twinPost);
    EXPECT_EQ(twin->steps[1].target, gate->GetTransform());
    EXPECT_EQ(twin->leader, twinPost->GetComponent<Patrol>());
    EXPECT_FALSE(twin->leader->Enabled());
    EXPECT_EQ(twin->palette, patrol->palette);
    EXPECT_NE(twin->rule, patrol->rule);
    EXPECT_EQ(twin->rule->subject, twinPost);
    EXPECT_EQ(twin->notSaved, 0);
    EXPECT_EQ(SaveFields(*twin, context), SaveFields(*patrol, context));
}

TEST_F(SavedTest, AnAssetClonesAsItsOwnClass) {
    const auto palette = New<Palette>();
    palette->shades = {1, 2};
    const Ref<Palette> copy = As<Palette>(Objects::Clone(palette));
    EXPECT_NE(copy, palette);
    EXPECT_EQ(copy->shades, palette->shades);
}

TEST_F(SavedTest, ComponentsAreAddedAndFoundByName) {
    Testing::LogCapture log;
    const Handle<Component> added = gate->AddComponent("Specimens.Patrol");
    EXPECT_TRUE(As<Patrol>(added));
    EXPECT_EQ(gate->GetComponent("Behaviour"), added);
    EXPECT_FALSE(gate->GetComponent("Unheard"));
    for (const char* refused : {"Transform", "Counter", "Unheard"})
        EXPECT_FALSE(gate->AddComponent(refused)) << refused;
}

TEST_F(SavedTest, MessagesReachPrivateHandlersAndFailuresAreLogged) {
    Testing::LogCapture log;
    EXPECT_TRUE(guard->SendMessage("OnText", "a"));
    EXPECT_TRUE(guard->SendMessage("OnNumber", "41"));
    EXPECT_TRUE(guard->SendMessage("OnPing", "ignored"));
    EXPECT_FALSE(guard->SendMessage("Secret"));
    guard->SendMessage("OnNumber", "many");
    guard->SendMessage("OnPanic");
    EXPECT_EQ(patrol->heard, "a42ping");
    EXPECT_TRUE(log.Contains("Patrol.OnNumber on 'guard': 'many' is no int32"));
    EXPECT_TRUE(log.Contains("Patrol.OnPanic on 'guard': panic"));
}

} // namespace
} // namespace Specimens
