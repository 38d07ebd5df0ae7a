#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "support/EngineTest.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class EventTest : public EngineTest {
protected:
    EventTest() {
        AddContent("KSequencerData/Warp.template", R"({
            "components": [{"class": "KSSequencer", "duration": 1}],
            "children": [
                {"name": "Prop"},
                {"name": "Mark", "position": [4, 0, 0]},
                {"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
                 "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
                    {"name": "Warp", "components": [
                        {"class": "KSWarpToObject", "firetime": 0.4, "objectToWarpTo": "Mark"}]}]}]}]})");
    }
    ~EventTest() override { player->ReleaseKSequencerMan(); }

    void Play(const Delegate<void()>& onFinished) {
        player->PlaySequencer("Assets&Resources&KSequencerData&Warp.template", 0, true, false, onFinished, false,
                              nullptr);
    }
    float PropX() const { return player->GetCurSequencer()->FindBelow("Prop")->Position().x; }

    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    int ends = 0;
};

TEST_F(EventTest, EventsFireOnTimeAndTheFinishedCallbackCanStartTheNext) {
    Play([&] {
        ++ends;
        Play([&] { ends += 10; });
    });
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    RunSeconds(0.2);
    EXPECT_EQ(PropX(), 0);
    RunSeconds(0.4);
    EXPECT_EQ(PropX(), 4);

    RunSeconds(0.7);
    EXPECT_EQ(ends, 1);
    RunSeconds(2);
    EXPECT_EQ(ends, 11);
    EXPECT_FALSE(player->GetCurSequencer());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EventTest, StoppingUndoesFiredEventsAndStoppingDuringTheLoadMakesNothing) {
    Play([&] { ++ends; });
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && PropX() == 4; }));
    const Handle<Transform> prop = player->GetCurSequencer()->FindBelow("Prop");
    player->StopCurSequencer();
    EXPECT_EQ(prop->Position().x, 0);
    EXPECT_EQ(ends, 1);

    RunSeconds(0.2);
    Play([&] { ++ends; });
    player->StopCurSequencer();
    RunSeconds(0.5);
    EXPECT_FALSE(player->GetCurSequencer());
}

} // namespace
