/*
 * Builds templates and levels from JSON and checks the objects, the references between them and
 * the errors for bad files. Pointer components carry the references, so each test can follow where
 * one leads. Spawn gives a copy in the scene, MakeTemplate gives the template itself, and levels
 * go through LevelLoader, which reports through the Loaded and Failed events in a later frame.
 */
#include "Pointer.h"
#include "host/asset/LevelLoader.h"
#include "host/asset/MissingComponent.h"
#include "support/Content.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using TemplateTest = HostTest;

Handle<Pointer> PointerAt(const Handle<SceneObject>& root, const char* path) {
    // An empty path means the root itself. The path has to exist, as the result of Find is used
    // straight away.
    return root->GetTransform()->Find(path)->GetComponent<Pointer>();
}

TEST_F(TemplateTest, BuildsATreeWhoseReferencesLeadIntoEachCopy) {
    // "Knob" is found by name at any depth, "Leaf:1" is Leaf's second Pointer, counted from 0, "/"
    // is the root and ".." the parent. "rig:Hips" is an object whose own name has a colon, so a
    // colon does not always introduce a component.
    const auto door = MakeTemplate(R"({
        // Comments are allowed.
        "name": "Door", "layer": 9, "tag": "Prop", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [{"class": "Pointer", "type": "oak", "object": "Knob", "other": "Leaf:1",
                        "components": [":Transform", "Leaf/Knob:Pointer", "rig:Hips"]}],
        "children": [{
            "name": "Leaf", "position": [0, 0, 1],
            "components": [{"class": "Pointer", "object": "/"}, {"class": "Pointer", "number": 2, "enabled": false}],
            "children": [{"name": "Knob", "active": false, "components": [{"class": "Pointer", "other": ".."}]}]
        }, {"name": "rig:Hips"}]})");
    // A template's objects are not part of the scene until it is copied.
    EXPECT_FALSE(SceneObject::Find("Door"));

    const auto copy = door->Instantiate();
    const auto leaf = copy->GetTransform()->Find("Leaf");
    const auto knob = leaf->Find("Knob")->GetSceneObject();
    // Leaf's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by (1, 2, 3), which gives (3, 2, 3).
    EXPECT_THAT(leaf->Position(), IsAt(3, 2, 3));
    EXPECT_EQ(copy->Tag(), "Prop");
    // Knob names no layer of its own and takes the root's.
    EXPECT_EQ(knob->Layer(), 9);
    EXPECT_FALSE(knob->ActiveSelf());

    const auto top = PointerAt(copy, "");
    EXPECT_EQ(top->type, "oak");
    EXPECT_EQ(top->number, 1);
    EXPECT_EQ(top->object, knob);
    // References must be filled in before Awake runs, or the name would be empty here.
    EXPECT_EQ(top->objectAtAwake, "Knob");
    EXPECT_EQ(top->other->number, 2);
    EXPECT_FALSE(top->other->Enabled());
    EXPECT_THAT(top->components, ElementsAre(copy->GetTransform(), knob->GetComponent<Pointer>(),
                                             copy->GetTransform()->Find("rig:Hips")));
    // Leads to the root of this copy and not to the template's.
    EXPECT_EQ(PointerAt(copy, "Leaf")->object, copy);
    EXPECT_EQ(knob->GetComponent<Pointer>()->other, PointerAt(copy, "Leaf"));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(TemplateTest, NestsOtherTemplatesAndChangesThem) {
    const TestContent content({{"Props/note.txt", "hello"}, {"Props/Lamp.template", R"({
        "components": [{"class": "Pointer", "number": 5, "object": "Bulb", "text": "note.txt"}],
        "children": [{"name": "Bulb"}]})"}});
    // The same template is named in three ways: as an asset with "&" for "/", through the Pointer
    // on its root, and through the object "Bulb" inside it.
    const auto street = Spawn(R"({
        "components": [{"class": "Pointer", "spawned": "Assets&Resources&Props&Lamp.template",
                        "other": "Props/Lamp.template", "object": "Props/Lamp.template#Bulb"}],
        "children": [
            {"from": "Props/Lamp.template"},
            {"from": "Props/Lamp.template", "name": "Tall", "components": [{"class": "Pointer", "type": "tall"}],
             "changes": {"Bulb": {"position": [0, 4, 0], "children": [{"name": "Moth"}]}}}]})");

    const auto lamp = BuiltInStore::Load<Template>("Props/Lamp");
    EXPECT_EQ(PointerAt(street, "")->spawned, lamp);
    EXPECT_EQ(PointerAt(street, "")->other, PointerAt(lamp->Root(), ""));
    // A reference into another template leads to that template's own object, which is dormant, and
    // makes no copy of it.
    EXPECT_TRUE(PointerAt(street, "")->object->IsDormant());
    // The changes made to "Tall" must not leak into the other lamp or the template.
    EXPECT_EQ(PointerAt(street, "Lamp")->type, "");

    const auto tall = PointerAt(street, "Tall");
    // Naming a class that the nested template already has changes that component and adds no
    // second one, so the number and the text from Lamp remain.
    EXPECT_EQ(tall->GetSceneObject()->GetComponents<Pointer>().Count(), 1);
    EXPECT_EQ(tall->type, "tall");
    EXPECT_EQ(tall->number, 5);
    EXPECT_EQ(tall->text->Text(), "hello");
    // Moth has no position of its own, so it sits where the moved Bulb is.
    EXPECT_THAT(tall->object->GetTransform()->Find("Moth")->Position(), IsAt(0, 4, 0));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(TemplateTest, ABadFileGivesNullAndAnErrorThatSaysWhere) {
    // Each file is paired with pieces of text that its error must contain. An unknown field such
    // as "postion" is an error and is not skipped.
    const std::pair<std::string, std::vector<const char*>> cases[] = {
        {R"({"name": "A", )", {"line 1"}},
        {R"([])", {"JSON object"}},
        {R"({"children": [{"name": "Kid", "postion": [0, 0, 0]}]})", {"Kid", "postion"}},
        {R"({"position": [1, 2]})", {"position", "[x, y, z]"}},
        {R"({"layer": 32})", {"layer"}},
        {R"({"name": "A", "components": [{"class": "Pointer", "number": "x"}]})", {"A:Pointer", "number"}},
        {R"({"components": [{"class": "TextAsset"}]})", {"not a component"}},
        {R"({"children": [{"from": "Gone.template"}]})", {"from", "Gone.template"}},
        {R"({"children": [{"from": "Bad.template"}]})", {"refers back to itself"}},
        {std::string(100000, '[') + std::string(100000, ']'), {"too deeply"}},
    };
    for (const auto& [json, hints] : cases) {
        // Shortened because the last case is 200000 characters long.
        SCOPED_TRACE(json.substr(0, 80));
        log.Clear();
        // Every case is stored as Bad.template, which is how the one that names Bad.template comes
        // to refer to itself.
        const TestContent content({{"Bad.template", json}});
        EXPECT_FALSE(BuiltInStore::Load("Bad"));
        EXPECT_EQ(log.Count("Assets/Resources/Bad.template"), 1);
        for (const char* hint : hints)
            EXPECT_THAT(log.Errors(), HasSubstr(hint));
    }
}

TEST_F(TemplateTest, AMissingClassLeavesTheRestUsable) {
    // An unknown class costs only its own component, which a MissingComponent with its name
    // replaces. This differs from a class that exists but is not a component, which fails the
    // whole file.
    const auto object = Spawn(R"({"name": "Box", "components": [
        {"class": "Retired", "speed": 3}, {"class": "Pointer", "number": 7}]})");
    EXPECT_EQ(object->GetComponent<MissingComponent>()->className, "Retired");
    EXPECT_EQ(object->GetComponent<Pointer>()->number, 7);
    EXPECT_TRUE(log.Contains("Test.template: object \"Box\": there is no class \"Retired\""));
}

TEST_F(TemplateTest, AReferenceThatLeadsNowhereFailsTheTemplateNamingTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("text": "gone.txt")", R"(field 'text': there is no asset "gone.txt")"},
        {R"("object": "Nobody")", R"(field 'object': there is no object "Nobody")"},
        {R"("spawned": "../../../etc/passwd")", "field 'spawned': there is no asset"},
    };
    for (const auto& [field, error] : cases) {
        SCOPED_TRACE(field);
        log.Clear();
        // MakeTemplate throws where a load by path would give null, and the reason is in the log.
        EXPECT_THROW(
            MakeTemplate(fmt::format(R"({{"name": "Box", "components": [{{"class": "Pointer", {}}}]}})", field)),
            Error);
        EXPECT_TRUE(
            log.Contains(std::string("Cannot load Assets/Resources/Test.template: object 'Box:Pointer': ") + error))
            << log.Errors();
    }
}

class LevelTest : public HostTest {
protected:
    // The handlers refer to local variables of the tests, so they must be gone before the next
    // test loads a level.
    ~LevelTest() override { Level::Loaded.Clear(); }

    // Town points to Gate under another top object, so references in a level reach across all its
    // objects. "sign.txt" is looked up in the level's own folder.
    const std::string kTown = R"({"objects": [
        {"name": "Town", "components": [{"class": "Pointer", "object": "Far/Gate", "text": "sign.txt"}]},
        {"name": "Far", "children": [{"name": "Gate"}]}]})";
};

TEST_F(LevelTest, ReplacesWhatIsNotKeptAndReportsInALaterFrame) {
    const auto bundle = MakeBundle({{"MapRes/town/town.kelvo3d", kTown}, {"MapRes/town/sign.txt", "Welcome"}});
    const auto old = SceneObject::Create("Old");
    const auto kept = SceneObject::Create("Kept");
    kept->KeepAcrossLevels();
    int reports = 0;
    Level::Loaded.Add([&](const Ref<Level>& level, LevelLoadMode) {
        ++reports;
        EXPECT_EQ(level->Name(), "town");
        // By the time of the report the level's objects are complete, so closing the bundle here
        // must not take their text away.
        bundle->Close(false);
    });

    const auto request = LevelLoader::LoadAsync("town");
    EXPECT_FALSE(request->IsDone());
    // The request alone changes nothing. The old objects stay until a later frame replaces them.
    EXPECT_TRUE(old);
    RunFrames(3);

    EXPECT_EQ(reports, 1);
    EXPECT_EQ(request->Result(), Level::Active());
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    const auto town = SceneObject::Find("Town")->GetComponent<Pointer>();
    EXPECT_EQ(town->objectAtAwake, "Gate");
    EXPECT_EQ(town->text->Text(), "Welcome");
    // The level came from the bundle that is now closed, so it can no longer be loaded.
    EXPECT_FALSE(LevelLoader::CanLoad("town"));
}

TEST_F(LevelTest, LoadsRunInOrderAndABadOneChangesNothing) {
    const TestContent content({{"A.kelvo3d", R"({"objects": [{"name": "InA"}]})"},
                               {"Assets/Levels/B.kelvo3d", "{}"},
                               {"Bad.kelvo3d", R"({"objects": [{"name": "Half"}, {"scale": "big"}]})"}});
    std::vector<std::string> entered;
    // Asks for another load from within the report, while the loader is still busy with B.
    Level::Loaded.Add([&](const Ref<Level>& level, LevelLoadMode) {
        entered.push_back(level->Name());
        if (level->Name() == "B")
            LevelLoader::Load("A");
    });
    LevelLoader::LoadAsync("A");
    LevelLoader::Load("Levels/B.kelvo3d");
    // One frame completes both requests, in the order they were made.
    RunFrames();
    EXPECT_THAT(entered, ElementsAre("A", "B"));
    // The load that was requested during B's report waits for the next frame and does not run
    // inside the report.
    RunFrames();
    EXPECT_THAT(entered, ElementsAre("A", "B", "A"));

    // A name that cannot be found gives no request at all, whereas a level that is found but bad
    // gives a request that ends without a result.
    EXPECT_FALSE(LevelLoader::Load("Nowhere"));
    std::vector<std::pair<std::string, std::string>> failures;
    LevelLoader::Failed.Add(
        [&](const std::string& path, const std::string& error) { failures.emplace_back(path, error); });
    const auto bad = LevelLoader::Load("Bad");
    RunFrames();
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->Result());
    // "Half" is valid and comes before the bad object, yet neither it nor any clearing of the
    // scene may show: the file is checked as a whole before the level is replaced.
    EXPECT_TRUE(SceneObject::Find("InA"));
    EXPECT_FALSE(SceneObject::Find("Half"));
    EXPECT_EQ(log.Count("Nowhere") + log.Count("Bad.kelvo3d"), 2);
    EXPECT_THAT(bad->Error(),
                testing::StartsWith("Assets/Resources/Bad.kelvo3d: object without a name, field \"scale\""));
    EXPECT_THAT(failures, ElementsAre(std::pair("Assets/Resources/Bad.kelvo3d", bad->Error())));
    // The handler refers to the local list, and the fixture clears only Loaded.
    LevelLoader::Failed.Clear();
}

} // namespace
