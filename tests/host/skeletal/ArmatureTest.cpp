/*
 * Plays a small JSON skeleton through the frame loop and checks bone positions, picture bounds,
 * the completion event and the errors for bad files.
 */
#include "host/skeletal/Armature.h"
#include "host/asset/TextAsset.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;

namespace {

struct ArmatureTest : HostTest {
    static Handle<Armature> Make(std::string_view json) {
        const auto armature = SceneObject::Create("figure")->AddComponent<Armature>();
        armature->file = New<TextAsset>(Bytes(json.begin(), json.end()));
        // The bad-file test counts this name in the log.
        armature->file->Name("figure.json");
        return armature;
    }
};

TEST_F(ArmatureTest, AClipMovesChildBonesAndTheirPicturesAndReportsItsEnd) {
    const auto armature = Make(R"({
        "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "position": [10, 0]}],
        "slots": [{"name": "glove", "bone": "hand", "size": [4, 2]}],
        "clips": {"wave": {"duration": 1, "bones": {"arm": [{"time": 1, "turn": 180}, {"time": 0}]}}}})");
    // The keys of "arm" are listed with the later time first, yet the turn must run from 0 to 180
    // degrees.
    int completions = 0;
    armature->Player()->Completed += [&](const std::string&) { ++completions; };
    EXPECT_FALSE(armature->Player()->Play("missing"));
    ASSERT_TRUE(armature->Player()->Play("wave", 2));

    // Halfway through the second of two plays the arm stands at 90 degrees: the hand moves from
    // (10, 0) to (0, 10), and the 4 by 2 picture measures 2 by 4.
    RunSeconds(1.5);
    EXPECT_THAT(armature->BonePosition("hand"), IsAt(0, 10, 0));
    EXPECT_THAT(armature->WorldBounds().Size(), IsAt(2, 4, 0));
    Armature::ClearSharedCache();
    RunSeconds(2);
    // Both plays ended after 2 seconds; the arm keeps its last turn of 180 degrees, and Completed
    // has fired once, not once per play.
    EXPECT_THAT(armature->BonePosition("hand"), IsAt(-10, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(ArmatureTest, ABadFileGivesOneErrorThatNamesIt) {
    for (const char* json :
         {"{", R"({"bones": [{"name": "a", "parent": "a"}]})", R"({"clips": {"a": {"duration": 0}}})"}) {
        // Clearing makes the count below belong to this file alone.
        log.Clear();
        const auto armature = Make(json);
        RunFrames(3);
        EXPECT_FALSE(armature->Player()->Play("a"));
        EXPECT_EQ(log.Count("figure.json"), 1) << json;
    }
}

} // namespace
