/*
 * Plays small cut-scenes, written as JSON templates, through the sequencer manager and checks what
 * their timed events do to objects, cameras, sound and screen. A test adds a template as content,
 * plays it by its path with `&` in place of the slashes, runs frames until the running time has
 * passed a chosen moment, and compares state. Loading takes frames, so the current sequencer is
 * used once `IsPlaying` holds. A table of event kinds drives one parameterised test that looks
 * before, during and after; the tests around it cover what needs its own timing, such as pauses,
 * fades, layers and natural ends.
 */
#include "LevelReceiver.h"
#include "attack/shake/MonoCameraShakeComponent.h"
#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/cutscene/events/PlaybackEvents.h"
#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioChannel.h"
#include "audio/sound/UEAudioClip.h"
#include "audio/sound/UEAudioMan.h"
#include "host/animation/Animator.h"
#include "host/animation/ClipPlayer.h"
#include "host/audio/AudioSource.h"
#include "host/object/Time.h"
#include "host/particle/ParticleSystem.h"
#include "host/physics/RigidBody.h"
#include "host/render/Environment.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "render/camera/UECamera.h"
#include "render/camera/UECameraCullBlend.h"
#include "render/post/ImageEffectBase.h"
#include "render/post/UEImageEffect.h"
#include "render/shadow/UEShadowManager.h"
#include "scene/SceneTest.h"
#include "support/CutSceneTemplate.h"
#include "support/EngineTest.h"
#include "support/MixListener.h"
#include "support/RenderTest.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

using namespace RUDavado;
using namespace Testing;
using Morrow::KSSequencer;

// Fixture for tests that write their own cut-scenes. It also supplies one ready-made cut-scene,
// Warp, in which "Prop" jumps from x = 0 to "Mark" at x = 4 after 0.4 s, so a single coordinate
// tells whether the event has fired or been undone.
class EventTest : public EngineTest {
protected:
    EventTest() {
        AddContent("KSequencerData/Warp.template", CutSceneTemplate(1, R"({"name": "Warp", "components": [
                       {"class": "KSWarpToObject", "firetime": 0.4, "objectToWarpTo": "Mark"}]})",
                                                                    R"({"name": "Mark", "position": [4, 0, 0]},)"));
    }
    // The manager is a shared instance that outlives the fixture, so what this test played has to
    // be released here or the next test would start with it.
    ~EventTest() override { player->ReleaseKSequencerMan(); }

    void Play(const Delegate<void()>& onFinished) {
        player->PlaySequencer("Assets&Resources&KSequencerData&Warp.template", 0, true, false, onFinished, false,
                              nullptr);
    }
    // Needs a current sequencer, as the result of `GetCurSequencer` is dereferenced unchecked.
    // Call it after `IsPlaying` has been seen true; the wait in the stopping test relies on `&&`
    // to keep that order.
    float PropX() const { return player->GetCurSequencer()->FindBelow("Prop")->Position().x; }

    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    // Counts finished callbacks. Callbacks that add different amounts make the sum tell which of
    // them ran: 1 for the outer and 10 for the inner gives 11 when both ran once.
    int ends = 0;
};

TEST_F(EventTest, EventsFireOnTimeAndTheFinishedCallbackCanStartTheNext) {
    // The callback starts the same cut-scene again from inside the ending of the first, so the
    // manager has to be ready for a new one before it calls back.
    Play([&] {
        ++ends;
        Play([&] { ends += 10; });
    });
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
    // The event is due at 0.4 s: 0.2 s after the start it has not fired, and at 0.2 + 0.4 = 0.6 s
    // it has.
    RunSeconds(0.2);
    EXPECT_EQ(PropX(), 0);
    RunSeconds(0.4);
    EXPECT_EQ(PropX(), 4);

    // This brings the total to about 1.3 s, past the end of the first run but too early for the
    // end of the second, so only the outer callback has counted.
    RunSeconds(0.7);
    EXPECT_EQ(ends, 1);
    RunSeconds(2);
    EXPECT_EQ(ends, 11);
    // The second run's callback starts nothing, so the manager is left without a current
    // sequencer.
    EXPECT_FALSE(player->GetCurSequencer());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EventTest, StoppingUndoesFiredEventsAndStoppingDuringTheLoadMakesNothing) {
    Play([&] { ++ends; });
    // Waits for the warp itself and not for a time, so the stop below surely has a fired event to
    // undo.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && PropX() == 4; }));
    // The handle is taken before the stop because the manager may no longer give out this
    // sequencer afterwards.
    const Handle<Transform> prop = player->GetCurSequencer()->FindBelow("Prop");
    player->StopCurSequencer();
    // No frame runs between the stop and these checks, so both the undo and the finished callback
    // must have happened inside `StopCurSequencer`. A stop counts as an end for the callback.
    EXPECT_EQ(prop->Position().x, 0);
    EXPECT_EQ(ends, 1);

    RunSeconds(0.2);
    Play([&] { ++ends; });
    // Stopped without a frame since the call to play, while the template is still loading. The
    // half second after it gives a load that was not dropped the time to show up as a current
    // sequencer.
    player->StopCurSequencer();
    RunSeconds(0.5);
    EXPECT_FALSE(player->GetCurSequencer());
}

/// One event kind on "Prop", between `Mark` at (4, 0, 0) and the root "Case". It fires at 0.2 s, is looked at
/// before, at 0.7 s, and right after the cut-scene is stopped; a null `undone` is not looked at.
struct EventKind {
    // Class name of the event. It goes into the template as the component's class, and into the
    // test's name and printed parameter.
    const char* name;
    /// Further fields of the event, and the components of "Prop".
    const char* fields;
    // Contents of the component list of "Prop", without the brackets, so an empty text means no
    // components.
    const char* prop;
    // Turns the state that the event changes into text. It runs up to three times on the same
    // "Prop", so a probe that sets something up, as the material ones do, must do so only when it
    // is missing.
    std::function<std::string(Transform& prop)> probe;
    const char* before;
    const char* fired;
    // Where this equals `fired`, the row states that a stop leaves the change in place, as with
    // the 0.4 of `KSAudioVolumeEvent`.
    const char* undone;
};

// Rounds to tenths so that expectations need not depend on exact frame times: 1.28 becomes 12.8,
// then 13, then "1.3". Adding 0.0f turns a negative zero into a plain one; without it -0.04 would
// print as "-0" and fail against "0".
std::string Rounded(float value) {
    return fmt::format("{:g}", std::round(value * 10) / 10 + 0.0f);
}
std::string Rounded(const Vector3& value) {
    return Rounded(value.x) + "," + Rounded(value.y) + "," + Rounded(value.z);
}
// Looks on the object of "Prop" itself. Without such a component the handle is empty and converts
// to false, which probes use to tell "none" from a component's state.
template <class T>
Handle<T> Of(Transform& prop) {
    return prop.OwnObject().GetComponent<T>();
}
// Lets the probes, which sit in a table at namespace scope, read the log of the running test. The
// constructor of `EventKindTest` points it at that test's own log, so it is of use only while such
// a fixture lives.
const LogCapture* gLog = nullptr;

Ref<UEAudioMan> Sounds() {
    return RUDavadoRoot::SoundMan();
}

/// One vector of each effect in use, in the order made.
std::string OfEachEffect(Vector3 (Transform::*vector)() const) {
    std::string seen;
    // Goes through the transforms of the whole scene and not just those below the sequencer,
    // because effects need not be placed inside the cut-scene. Inactive ones are passed over, so
    // an effect that was destroyed and one that was merely switched off both give an empty text.
    // Each entry ends in a space, which the expected texts carry too, as in "0,5,0 ".
    for (const Handle<Transform>& glow : Objects::FindComponents<Transform>()) {
        if (glow->Name() == "Glow" && glow->OwnObject().ActiveInHierarchy())
            seen += Rounded(((*glow).*vector)()) + " ";
    }
    return seen;
}

/// Where the effects in use stand, in the order made.
std::string Effects() {
    return OfEachEffect(&Transform::Position);
}

/// Which way the effects in use face, in the order made.
std::string EffectFacings() {
    return OfEachEffect(&Transform::Forward);
}

/// The far-plane blend's type, and the range that shaders see.
std::string CullBlend() {
    // Read from the shader globals, so the text shows what drawing would use and not just what the
    // blend object holds. For example "2 660 700" is type 2 with a range from 660 to 700.
    const Vector4 range = Shader::Globals()->GetVector("_cullBlendRange");
    return fmt::format("{} {} {}", static_cast<int>(UECameraCullBlend::GetInstance()->BlendType()),
                       std::lround(range.x), std::lround(range.y));
}

std::string AnimationState(Transform& prop) {
    // Four answers, tested in this order: no animator, marked stopped, moving, still. The "Stop"
    // flag comes before the position because the spine may remain displaced after a stop and would
    // then read as moving. Push.anim takes "Spine" towards z = 2, so more than 0.1 means the clip
    // has begun. "Prop" must have a child "Spine".
    const auto animator = Of<Animator>(prop);
    if (!animator)
        return "none";
    if (animator->GetBool("Stop"))
        return "stopped";
    return prop.Find("Spine")->LocalPosition().z > 0.1f ? "moving" : "still";
}

// Columns: class, event fields, components of "Prop", probe, and the texts expected before, when
// fired and when undone. Events fire at 0.2 s and are looked at from 0.7 s, so timed ones are
// about half a second in: a turn of 90 degrees a second has made 45, giving a forward x of 0.71,
// above the 0.5 asked; a shadow curve from 2 to 4 over one second gives 3; a volume from 0.2 to
// 0.6 gives 0.4. The replay delta is the start time less the fire time, 1.5 - 0.2 = 1.3.
const EventKind kEventKinds[] = {
    {"KSEnableObjectEvent", "", "", [](Transform& prop) { return fmt::to_string(prop.OwnObject().ActiveSelf()); },
     "true", "false", "true"},
    {"KSAttachToParentEvent", R"("parentObject": "Mark")", "",
     [](Transform& prop) { return prop.Parent()->Name() + " " + Rounded(prop.Position()); }, "Case 0,0,0", "Mark 0,0,0",
     "Case 0,0,0"},
    {"KSParentAndResetObjectEvent", R"("parentObject": "Mark")", "",
     [](Transform& prop) { return prop.Parent()->Name() + " " + Rounded(prop.Position()); }, "Case 0,0,0", "Mark 4,0,0",
     "Case 0,0,0"},
    {"KSLookAtObjectEvent", R"("objectToLookAt": "Mark", "duration": 1)", "",
     [](Transform& prop) { return Rounded(prop.Forward()); }, "0,0,1", "1,0,0", "0,0,1"},
    {"KSMatchObjectEvent", R"("objectToMatch": "Mark", "duration": 1)", "",
     [](Transform& prop) { return Rounded(prop.Position()) + " " + Rounded(prop.Forward()); }, "0,0,0 0,0,1",
     "4,0,0 1,0,0", "0,0,0 0,0,1"},
    {"KSRotateObjectEvent", R"("duration": 1, "rotateSpeedPerSecond": 90)", "",
     [](Transform& prop) { return fmt::to_string(prop.Forward().x > 0.5f); }, "false", "true", "false"},
    {"KSEnableComponentEvent", R"("componentName": "MeshRenderer")", R"({"class": "MeshRenderer"})",
     [](Transform& prop) { return fmt::to_string(Of<MeshRenderer>(prop)->Enabled()); }, "true", "false", "true"},
    {"KSMeshRenderDisable", "", R"({"class": "MeshRenderer"})",
     [](Transform& prop) { return fmt::to_string(Of<MeshRenderer>(prop)->Enabled()); }, "true", "false", "true"},
    {"KSChangeColor", R"("newColor": [1, 0, 0, 1])", R"({"class": "MeshRenderer"})",
     [](Transform& prop) {
         const auto renderer = Of<MeshRenderer>(prop);
         // The template gives the renderer no material, so the look before the event makes one.
         // The event then has a material to change, and the later looks find one there. The line
         // below would otherwise dereference an empty reference.
         if (!renderer->SharedMaterial())
             renderer->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
         return renderer->SharedMaterial()->MainColor().ToString();
     },
     "RGBA(1.000, 1.000, 1.000, 1.000)", "RGBA(1.000, 0.000, 0.000, 1.000)", "RGBA(1.000, 1.000, 1.000, 1.000)"},
    {"KSSetAmbientLightEvent", R"("lightColor": [0, 0, 1, 1])", "",
     [](Transform&) { return Environment::current.ambientLight.ToString(); }, "RGBA(0.200, 0.200, 0.200, 1.000)",
     "RGBA(0.000, 0.000, 1.000, 1.000)", "RGBA(0.200, 0.200, 0.200, 1.000)"},
    {"KSCameraSetCullingMask", R"("newLayerMask": 5)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(Of<Camera>(prop)->cullingMask); }, "-1", "5", "-1"},
    {"KSCameraCullEvent", R"("duration": 1, "ResetWhenEnd": true)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(std::lround(Of<Camera>(prop)->farClip / 50) * 50); }, "1000", "100",
     "1000"},
    // A curve below the near plane and the speed is held at them.
    {"KSCameraCullEvent", R"("duration": 1, "cullCurve": {"keys": [[0, 0]]}, "speed": 0.5)",
     R"({"class": "Camera", "nearClip": 1})", [](Transform& prop) { return Rounded(Of<Camera>(prop)->farClip); },
     "1000", "1.5", nullptr},
    // By default the far plane stays a tenth beyond the near one.
    {"KSCameraCullEvent", R"("duration": 1, "cullCurve": {"keys": [[0, 0]]})", R"({"class": "Camera", "nearClip": 1})",
     [](Transform& prop) { return Rounded(Of<Camera>(prop)->farClip); }, "1000", "1.1", nullptr},
    {"KSTimeScaleEvent", R"("duration": 1, "scaleCurve": {"keys": [[0, 0.5]]})", "",
     [](Transform&) { return Rounded(Time::Scale()); }, "1", "0.5", "1"},
    {"KSShadowDistanceEvent", R"("duration": 1, "distanceCurve": {"keys": [[0, 2], [1, 4]]})", "",
     [](Transform&) { return fmt::to_string(std::lround(UEShadowManager::ShowShadowRadius())); }, "15", "3", "15"},
    {"KSShadowDistanceEvent", R"("duration": 1)", "",
     [](Transform&) { return fmt::to_string(std::lround(UEShadowManager::ShowShadowRadius())); }, "15", "5", "15"},
    {"KSAudioDistanceEvent", R"("minDistance": 2, "maxDistance": 8)", "",
     [](Transform&) {
         // The flag is read together with the distances because a stop has to switch it off as
         // well as bring back 10 and 30.
         return fmt::format("{} {} {}", Sounds()->ForSequncer, Sounds()->MinDistance, Sounds()->MaxDistance);
     },
     "false 10 30", "true 2 8", "false 10 30"},
    {"KSAudioVolumeEvent", R"("duration": 1, "volume": {"keys": [[0, 0.2], [1, 0.6]]})", "",
     [](Transform&) { return Rounded(Sounds()->GetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND)); }, "1", "0.4", "0.4"},
    {"KSPlayBackGroundMusicEvent", R"("musicPath": "Assets&Resources&Audio&Tune.ogg", "fadeIn": 0)", "",
     [](Transform&) { return fmt::to_string(Sounds()->GetPlayingChannelIndex()); }, "-1", "2", "-1"},
    {"KSFadeAudioEvent", R"("duration": 1)", R"({"class": "AudioSource"})",
     [](Transform& prop) { return Rounded(Of<AudioSource>(prop)->volume); }, "1", "0.5", nullptr},
    {"KSStopAudioEvent", "", R"({"class": "AudioSource", "loop": true, "clip": "Assets/Resources/Audio/Tune.ogg"})",
     [](Transform& prop) { return fmt::to_string(Of<AudioSource>(prop)->IsPlaying()); }, "true", "false", nullptr},
    {"KSPauseResumeAudioEvent", "",
     R"({"class": "AudioSource", "loop": true, "clip": "Assets/Resources/Audio/Tune.ogg"})",
     [](Transform& prop) { return fmt::to_string(Of<AudioSource>(prop)->IsPlaying()); }, "true", "false", nullptr},
    {"KSApplyForceEvent", R"("direction": [0, 0, 1], "strength": 2, "type": "VelocityChange")",
     R"({"class": "RigidBody", "useGravity": false})",
     [](Transform& prop) { return Rounded(Of<RigidBody>(prop)->Velocity()); }, "0,0,0", "0,0,2", nullptr},
    {"KSSleepRigidBody", "", R"({"class": "RigidBody"})",
     [](Transform& prop) { return fmt::to_string(Of<RigidBody>(prop)->IsSleeping()); }, "false", "true", nullptr},
    {"KSParticleEmitterStopEvent", "", R"({"class": "ParticleSystem"})",
     [](Transform& prop) { return fmt::to_string(Of<ParticleSystem>(prop)->IsEmitting()); }, "true", "false", nullptr},
    {"KSSetPlaybackRateEvent", R"("playbackRate": 2)", "",
     [](Transform& prop) { return Rounded(prop.GetComponentInParent<KSSequencer>()->PlaybackRate()); }, "1", "2",
     nullptr},
    {"KSPauseSequenceEvent", "", "",
     [](Transform& prop) { return fmt::to_string(prop.GetComponentInParent<KSSequencer>()->IsPlaying()); }, "true",
     "false", nullptr},
    {"KSReplayCustomSequenceEvent", R"("duration": 1, "startTime": 1.5)", "",
     [](Transform& prop) { return Rounded(prop.GetComponentInParent<KSSequencer>()->replayTimeDelta); }, "0", "1.3",
     nullptr},
    {"KSParticleEmitterStartEvent", "", R"({"class": "ParticleSystem", "playOnEnable": false})",
     [](Transform& prop) { return fmt::to_string(Of<ParticleSystem>(prop)->IsEmitting()); }, "false", "true", nullptr},
    {"KSSendMessageBoolEvent", R"("action": "Stop", "valueToSend": true)", R"({"class": "ParticleSystem"})",
     [](Transform& prop) { return fmt::to_string(Of<ParticleSystem>(prop)->IsEmitting()); }, "true", "false", nullptr},
    {"KSSendMessageFloatEvent", R"("action": "SetLevel", "valueToSend": 0.5)", R"({"class": "LevelReceiver"})",
     [](Transform& prop) { return Rounded(Of<AudioTests::LevelReceiver>(prop)->level); }, "0", "0.5", nullptr},
    {"KSSendMessageIntEvent", R"("action": "Emit", "valueToSend": 5)",
     R"({"class": "ParticleSystem", "playOnEnable": false})",
     [](Transform& prop) { return fmt::to_string(Of<ParticleSystem>(prop)->ParticleCount()); }, "0", "5", nullptr},
    {"KSCameraShakeEvent", R"("duration": 1, "period": 0.1, "amplitude": 0.5)", R"({"class": "Camera"})",
     [](Transform& prop) {
         // The component is not there until the event adds it, and a stop disables it without
         // removing it. That is why the undone text is "false" and not "none".
         const auto shake = Of<MonoCameraShakeComponent>(prop);
         return shake ? fmt::to_string(shake->Enable) : "none";
     },
     "none", "true", "false"},
    {"KSBloomEvent", R"("duration": 1)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(static_cast<bool>(Of<UEImageEffect>(prop))); }, "false", "true",
     "false"},
    {"KSBloomEvent", R"("duration": 1, "bloomIntensity": 0.3, "bloomThreshhold": 0.8)", R"({"class": "Camera"})",
     [](Transform& prop) {
         // Unlike the shake component, the bloom is gone after a stop, so the text returns to
         // "none". The two settings are read back to show that the event's fields reach the
         // effect.
         const auto bloom = Of<UEImageEffect>(prop);
         return bloom ? Rounded(bloom->bloomIntensity) + " " + Rounded(bloom->bloomThreshhold) : "none";
     },
     "none", "0.3 0.8", "none"},
    {"KSChangeMaterialProperty", R"("propertyName": "_Glow", "valueCurve": {"keys": [[0, 0.4]]}, "duration": 1)",
     R"({"class": "MeshRenderer"})",
     [](Transform& prop) {
         // Makes the material on the first look, as for the colour. The curve has a single key, so
         // its value is 0.4 at whatever moment of the event the probe runs.
         const auto renderer = Of<MeshRenderer>(prop);
         if (!renderer->SharedMaterial())
             renderer->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
         return Rounded(renderer->SharedMaterial()->GetFloat("_Glow"));
     },
     "0", "0.4", "0"},
    {"KSStopSequenceEvent", "", "",
     [](Transform& prop) {
         // The time is read along with the playing flag because a stop also rewinds: playback
         // halts at about 0.2 s but the expected time is 0.
         const auto sequencer = prop.GetComponentInParent<KSSequencer>();
         return fmt::format("{} {}", sequencer->IsPlaying(), Rounded(sequencer->RunningTime()));
     },
     "true 0", "false 0", nullptr},
    {"KSSkipSequenceEvent", R"("skipToEnd": false, "skipToTime": 1.5)", "",
     [](Transform& prop) { return fmt::to_string(prop.GetComponentInParent<KSSequencer>()->RunningTime() >= 1.5f); },
     "false", "true", nullptr},
    {"KSStopAndSkipToTimeSequenceEvent", R"("timeToSkipTo": 1.2)", "",
     [](Transform& prop) {
         // Here the time stays at the one skipped to, 1.2, although playback has ended; this is
         // what sets it apart from the plain stop with its 0.
         const auto sequencer = prop.GetComponentInParent<KSSequencer>();
         return fmt::format("{} {}", sequencer->IsPlaying(), Rounded(sequencer->RunningTime()));
     },
     "true 0", "false 1.2", nullptr},
    {"KSFadeScreenEvent", R"("duration": 1, "fadeColour": [1, 0, 0, 1], "fadeCurve": {"keys": [[0, 1]]})", "",
     [](Transform&) { return fmt::to_string(testing::Matches(Shows(Color::Red()))(TestScreen::Draw().At(32, 32))); },
     "false", "true", "false"},
    {"KSStartRecordingEvent", R"("duration": 1)", "",
     [](Transform&) {
         // With an error code `is_empty` returns false for a missing folder instead of throwing.
         // The negation is then true, and the test for the first frame, 00000.png, decides, giving
         // "false" before the event.
         std::error_code ignored;
         return fmt::to_string(!std::filesystem::is_empty(RUDavadoRoot::PersistentDataPath() + "/Recording", ignored) &&
                               std::filesystem::exists(RUDavadoRoot::PersistentDataPath() + "/Recording/00000.png"));
     },
     "false", "true", nullptr},
    {"KSPlayAnimationEvent", R"("AnimPath": "Assets&Resources&Model&Clips&Push.anim", "duration": 1)", "",
     AnimationState, "none", "moving", "stopped"},
    // An animator that is there, switched off, is switched on.
    {"KSPlayAnimationEvent", R"("AnimPath": "Assets&Resources&Model&Clips&Push.anim", "duration": 1)",
     R"({"class": "Animator", "enabled": false})", AnimationState, "still", "moving", "stopped"},
    {"KSSepiaToneEvent", R"("duration": 1)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(static_cast<bool>(Of<SepiaTone>(prop))); }, "false", "true", "false"},
    {"KSMotionBlurEvent", R"("duration": 1)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(static_cast<bool>(Of<MotionBlur>(prop))); }, "false", "true", "false"},
    {"KSHeatDistortionEvent", R"("duration": 1)", R"({"class": "Camera"})",
     [](Transform& prop) { return fmt::to_string(static_cast<bool>(Of<HeatDistortion>(prop))); }, "false", "true",
     "false"},
    {"KSSceneEffectEvent", R"("EffectPath": "Assets&Resources&Effect&Glow.template", "EffectPosition": [0, 5, 0])", "",
     [](Transform&) { return Effects(); }, "", "0,5,0 ", ""},
    {"KSSceneEffectEvent",
     R"("EffectPath": "Assets&Resources&Effect&Glow.template", "EffectRotation": [0, 0.7071068, 0, 0.7071068])", "",
     [](Transform&) { return EffectFacings(); }, "", "1,0,0 ", ""},
    {"KSCameraEffectEvent", R"("EffectPath": "Assets&Resources&Effect&Glow.template", "duration": 1)",
     R"({"class": "Camera"})", [](Transform&) { return Effects(); }, "", "0,0,0 ", ""},
    {"KSCameraShadeEvent", R"("EffectPath": "Assets&Resources&Effect&Glow.template", "duration": 1)",
     R"({"class": "Camera", "fieldOfView": 90, "nearClip": 1})", [](Transform&) { return Effects(); }, "", "0,0,1 ",
     ""},
    // It hangs across the whole view.
    {"KSCameraShadeEvent", R"("EffectPath": "Assets&Resources&Effect&Glow.template", "duration": 1)",
     R"({"class": "Camera", "fieldOfView": 90, "nearClip": 1})",
     [](Transform&) {
         // No "Glow" gives an empty text, which is what is expected both before the event and
         // after the stop. The scale is on the parent of "Glow", the root of the effect template.
         // At 90 degrees the view is 2 high at distance 1, and the slight distance beyond the near
         // plane disappears in the rounding.
         const Handle<SceneObject> glow = SceneObject::Find("Glow");
         return glow ? Rounded(glow->OwnTransform().Parent()->LocalScale()) : "";
     },
     "", "2,2,1", ""},
    {"KSChangeTexture", R"("newTexture": "Assets/Resources/Texture/Red.png")", R"({"class": "MeshRenderer"})",
     [](Transform& prop) {
         // The new material starts without a texture, so "none" before the event and after the
         // stop can only turn into "texture" through the event.
         const auto renderer = Of<MeshRenderer>(prop);
         if (!renderer->SharedMaterial())
             renderer->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
         return std::string(renderer->SharedMaterial()->MainTexture() ? "texture" : "none");
     },
     "none", "texture", "none"},
    {"KSDisplayImageEvent",
     R"("duration": 1, "displayImage": "Assets/Resources/Texture/Red.png", "fadeCurve": {"keys": [[0, 1]]})", "",
     [](Transform&) { return fmt::to_string(testing::Matches(Shows(Color::Red()))(TestScreen::Draw().At(32, 32))); },
     "false", "true", "false"},
    {"KSMatchAttachOfModEvent", R"("objectToMatch": "Mark", "MatchPos": true, "Offset": [0, 1, 0], "duration": 1)", "",
     [](Transform& prop) { return Rounded(prop.Position()) + " " + Rounded(prop.Forward()); }, "0,0,0 0,0,1",
     "4,1,0 0,0,1", "0,0,0 0,0,1"},
    // Its end undoes it.
    {"KSMatchAttachOfModEvent", R"("objectToMatch": "Mark", "MatchPos": true, "duration": 0.3)", "",
     [](Transform& prop) { return Rounded(prop.Position()); }, "0,0,0", "0,0,0", "0,0,0"},
    {"KSMatchAttachOfModEvent", R"("ModPath": "Nowhere", "AttachPath": "Hand", "MatchPos": true, "duration": 1)", "",
     [](Transform&) {
         // "ModPath" names nothing that exists, so the event has to report it. The first message
         // must appear exactly once, although the event lasts many frames, while the second may
         // appear more often. The texts must match the logged ones letter by letter, spelling
         // included.
         return fmt::format("{} {}", gLog->Count("The KSMatchObjectEvent event does not provice a object to match"),
                            gLog->Count("The KSMatchObjectEvent event does not provice a object to look at") > 0);
     },
     "0 false", "1 true", nullptr},
    {"KSMatchAttachOfModEvent",
     R"("ModPath": "Rig", "AttachPath": "Hand", "MatchPos": true, "MatchRot": true, "duration": 1)", "",
     [](Transform& prop) { return Rounded(prop.Position()) + " " + Rounded(prop.Forward()); }, "0,0,0 0,0,1",
     "0,2,0 1,0,0", "0,0,0 0,0,1"},
    {"KSSendMessageEvent", R"("action": "Play")",
     R"({"class": "ClipPlayer", "playAutomatically": false, "clip": "Assets/Resources/Model/Clips/Push.anim"})",
     [](Transform& prop) { return fmt::to_string(Of<ClipPlayer>(prop)->IsPlaying()); }, "false", "true", nullptr},
    {"KSSendMessageStringEvent", R"("action": "Play", "valueToSend": "Push")",
     R"({"class": "ClipPlayer", "playAutomatically": false, "clips": ["Assets/Resources/Model/Clips/Push.anim"]})",
     [](Transform& prop) { return fmt::to_string(Of<ClipPlayer>(prop)->IsPlaying("Push")); }, "false", "true", nullptr},
    {"KSMessageEvent", R"("message": "the curtain rises")", "",
     [](Transform&) { return fmt::to_string(gLog->Contains("the curtain rises")); }, "false", "true", nullptr},
    {"KSSkeletal2DAnimationEvent", R"("AnimationPath": "Assets&Resources&Effect&Spark.template")", "",
     [](Transform& prop) {
         // The child count shows that the animation was made and the layer that its root stays in
         // layer 16. The root belongs to the sequencer and exists before the event fires, hence "0
         // 16" at the start.
         const auto root = prop.GetComponentInParent<KSSequencer>()->Skeletal2DRoot();
         return fmt::format("{} {}", root->ChildCount(), root->OwnObject().Layer());
     },
     "0 16", "1 16", nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `EventKind`. Without it a failing case would be described by the raw bytes of the struct.
void PrintTo(const EventKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Runs one row of the table per test. The constructor builds the cut-scene from the row, and the
// test body plays it and applies the row's probe.
class EventKindTest : public EngineTest, public testing::WithParamInterface<EventKind> {
protected:
    EventKindTest() {
        // Has to be set before a probe runs, and anew for each test, since each fixture object has
        // its own log.
        gLog = &log;
        // The assets are added for every row, whether it uses them or not, so a new row can name
        // any of them without a change here.
        AddContent("Audio/Tune.ogg", MixListener::ToneFile(20));
        AddContent("Effect/Spark.template", R"({"name": "Spark"})");
        const Bytes red = Picture(4, 4, Color32(255, 0, 0)).EncodePng();
        AddContent("Texture/Red.png", std::string(red.begin(), red.end()));
        AddContent("Effect/Glow.template", R"({"children": [{"name": "Glow"}],
                                               "components": [{"class": "UEEffectSetting", "LifeTime": 5}]})");
        // Each key is a time followed by a position, so the spine goes from the origin to z = 2 in
        // two seconds. `AnimationState` relies on the movement being along z.
        AddContent("Model/Clips/Push.anim",
                   R"({"tracks": [{"path": "Spine", "position": [[0, 0, 0, 0], [2, 0, 0, 2]]}]})");
        // The template has three gaps: the components of "Prop", the event's class and its further
        // fields. Other braces are doubled because `fmt::format` reads single ones as gaps. The
        // comma before the fields is added only if there are some, as JSON allows none before a
        // closing brace. "Mark" and "Hand" are turned 90 degrees about y, so whatever copies their
        // rotation faces 1,0,0. "Hand" is reached through "Rig" and "Model", for the rows that
        // match an attachment point.
        const EventKind& kind = GetParam();
        AddContent("KSequencerData/Case.template",
                   fmt::format(R"({{"name": "Case", "components": [{{"class": "KSSequencer", "duration": 2}}],
            "children": [
              {{"name": "Prop", "components": [{}], "children": [{{"name": "Spine"}}]}},
              {{"name": "Mark", "position": [4, 0, 0], "rotation": [0, 90, 0]}},
              {{"name": "Rig", "children": [{{"name": "Model", "children": [
                {{"name": "Hand", "position": [0, 2, 0], "rotation": [0, 90, 0]}}]}}]}},
              {{"name": "C", "components": [{{"class": "KSTimelineContainer", "affectedObject": "Prop"}}],
               "children": [{{"name": "Events", "components": [{{"class": "KSTimelineEvent"}}], "children": [
                 {{"name": "E", "components": [{{"class": "{}", "firetime": 0.2{}}}]}}]}}]}}]}})",
                               kind.prop, kind.name, *kind.fields ? std::string(", ") + kind.fields : ""));
    }
    ~EventKindTest() override { player->ReleaseKSequencerMan(); }

    // Not used by name in the test; the rows for screen overlays read the picture through the
    // static `TestScreen::Draw`.
    TestScreen screen;
    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
};

TEST_P(EventKindTest, ActsWhenFiredAndIsUndoneByAStop) {
    const EventKind& kind = GetParam();
    player->PlaySequencer("Assets&Resources&KSequencerData&Case.template", 0, false, false, nullptr, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }, 20));
    const Handle<KSSequencer> sequencer = player->GetCurSequencer();
    Transform& prop = *sequencer->FindBelow("Prop");
    // Comes as soon as the sequence plays, well before the event at 0.2 s. This call is also the
    // one in which the material probes do their setting up, so it must not be dropped or moved
    // behind the wait.
    EXPECT_EQ(kind.probe(prop), kind.before);
    // The second condition is for events that halt the sequence: after a pause or a plain stop the
    // running time never reaches 0.7, and waiting for the time alone would fail.
    ASSERT_TRUE(RunUntil([&] { return sequencer->RunningTime() >= 0.7f || !sequencer->IsPlaying(); }, 100));
    RunFrames();
    EXPECT_EQ(kind.probe(prop), kind.fired);
    // The probe below has to follow directly, without a frame in between: `prop` is a plain
    // reference into the cut-scene being stopped, which need not outlast it.
    player->StopCurSequencer();
    if (kind.undone)
        EXPECT_EQ(kind.probe(prop), kind.undone);
    // Runs on after the stop so that errors raised while things are being taken down also count.
    RunFrames();
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EventTest, ASpawnedTemplateStandsAtItsPlaceUntilTheEndWhenAsked) {
    AddContent("Effect/Spark.template", R"({"name": "Spark"})");
    // Two events spawn the same template. "Kept" names no place and does not ask for removal, so
    // its spark stands at the origin and stays; "Gone" puts its spark at "Mark" and has it
    // destroyed at the end.
    AddContent("KSequencerData/Spawn.template", CutSceneTemplate(0.5, R"(
                {"name": "Kept", "components": [{"class": "KSSpawnTemplateEvent", "firetime": 0.1,
                 "spawnTemplate": "Assets/Resources/Effect/Spark.template"}]},
                {"name": "Gone", "components": [{"class": "KSSpawnTemplateEvent", "firetime": 0.2,
                 "spawnTemplate": "Assets/Resources/Effect/Spark.template", "spawnTransform": "Mark",
                 "destroyAtEnd": true}]})",
                                                                 R"({"name": "Mark", "position": [4, 0, 0]},)"));
    // Finds the sparks by the name an instance gets, the template's name with "(Clone)" added,
    // anywhere in the scene. One text therefore shows both how many there are and where they
    // stand.
    const auto sparks = [] {
        std::string places;
        for (const Handle<Transform>& spark : Objects::FindComponents<Transform>()) {
            if (spark->Name() == "Spark(Clone)")
                places += spark->Position().ToString() + " ";
        }
        return places;
    };
    player->PlaySequencer("Assets&Resources&KSequencerData&Spawn.template", 0, false, false, nullptr, false, nullptr);
    // 0.3 s lies after both events, at 0.1 and 0.2, and before the end at 0.5.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() > 0.3f; }));
    EXPECT_EQ(sparks(), "(0.0, 0.0, 0.0) (4.0, 0.0, 0.0) ");
    // The cut-scene runs out by itself here instead of being stopped, as "destroyAtEnd" is about
    // its end.
    ASSERT_TRUE(RunUntil([&] { return !player->GetCurSequencer(); }));
    RunFrames();
    EXPECT_EQ(sparks(), "(0.0, 0.0, 0.0) ");
}

TEST_F(EventTest, ACullStillRunningAtTheEndPutsTheFarPlaneBack) {
    // The cull begins at 0.1 s and would last 2 s, but the sequence is over at 0.5, so the event
    // never reaches its own end and the far plane has to be put back by the end of the sequence.
    AddContent("KSequencerData/Far.template", R"({"components": [{"class": "KSSequencer", "duration": 0.5}],
        "children": [{"name": "Prop", "components": [{"class": "Camera", "farClip": 700}]},
          {"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
           "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
             {"name": "Cull", "components": [{"class": "KSCameraCullEvent", "firetime": 0.1, "duration": 2}]}]}]}]})");
    // Declared before the play call because the callback holds these by reference. The handle is
    // filled in once the sequence is running, well before the callback reads it.
    Handle<Camera> camera;
    float atTheEnd = 0;
    std::string blendAtTheEnd;
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Far.template", 0, false, false,
        [&] {
            // Measured inside the callback, so the far plane must be back before the end is
            // announced. A camera already gone gives -1, which differs from the initial 0: the
            // wait below still finishes, and the comparison with 700 fails visibly.
            atTheEnd = camera ? camera->farClip : -1;
            blendAtTheEnd = CullBlend();
        },
        false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() > 0.3f; }));
    camera = player->GetCurSequencer()->FindBelow("Prop")->GetComponent<Camera>();
    EXPECT_LT(camera->farClip, 700);
    // Geometry fades out with noise over the last 40 m before the far plane.
    EXPECT_EQ(CullBlend(), fmt::format("2 {} {}", std::lround(camera->farClip - 40), std::lround(camera->farClip)));
    ASSERT_TRUE(RunUntil([&] { return atTheEnd != 0; }, 100));
    EXPECT_FLOAT_EQ(atTheEnd, 700);
    // The blend follows the restored far plane: 700 - 40 = 660 to 700, still of type 2.
    EXPECT_EQ(blendAtTheEnd, "2 660 700");
}

TEST_F(EventTest, AnAnimationHoldsWhileItsCutScenePausesAndStartsAfreshWhenPlayedAgain) {
    AddContent("Model/Clips/Push.anim", R"({"tracks": [{"path": "Spine", "position": [[0, 0, 0, 0], [2, 0, 0, 2]]}]})");
    AddContent("KSequencerData/Push.template", CutSceneTemplate(2, R"(
                {"name": "Push", "components": [{"class": "KSPlayAnimationEvent", "firetime": 0.1, "duration": 1,
                 "AnimPath": "Assets&Resources&Model&Clips&Push.anim"}]})"));
    player->PlaySequencer("Assets&Resources&KSequencerData&Push.template", 0, false, false, nullptr, false, nullptr);
    // At 0.2 s the event, due at 0.1, has fired and added the animator to "Prop", which has none
    // in the template.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() > 0.2f; }));
    const Handle<KSSequencer> sequencer = player->GetCurSequencer();
    const Handle<Animator> animator = sequencer->FindBelow("Prop")->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // Checked without running a frame, so pausing and resuming must reach the animator within the
    // calls themselves.
    sequencer->Pause();
    EXPECT_FALSE(animator->Enabled());
    sequencer->Play();
    EXPECT_TRUE(animator->Enabled());
    // A stop marks it stopped; played again, it runs.
    sequencer->Stop();
    EXPECT_TRUE(animator->GetBool("Stop"));
    sequencer->Play();
    // Steps the sequencer by hand. The stop has rewound it to 0, so this step of 0.2 s passes the
    // fire time of 0.1 again, and the event has to clear the flag that the stop left.
    sequencer->UpdateSequencer(0.2f);
    EXPECT_FALSE(animator->GetBool("Stop"));
}

// The index keeps the test names unique, since several classes, such as `KSCameraCullEvent`, have
// more than one row. It is the row's position, counted from 0, so inserting a row renames the
// tests of those after it.
INSTANTIATE_TEST_SUITE_P(Kinds, EventKindTest, testing::ValuesIn(kEventKinds),
                         [](const testing::TestParamInfo<EventKind>& info) {
                             return std::string(info.param.name) + std::to_string(info.index);
                         });

TEST_F(EventTest, ByDefaultACullOpensTheFarPlaneTo3000InTwoSeconds) {
    // No curve or speed is given, so the defaults are what is tested. The event lasts 2.5 s,
    // longer than the opening takes, so it is still under way when looked at.
    AddContent("KSequencerData/Open.template", R"({"components": [{"class": "KSSequencer", "duration": 3}],
        "children": [{"name": "Prop", "components": [{"class": "Camera"}]},
          {"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
           "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
             {"name": "Cull", "components": [{"class": "KSCameraCullEvent", "firetime": 0.1, "duration": 2.5}]}]}]}]})");
    player->PlaySequencer("Assets&Resources&KSequencerData&Open.template", 0, false, false, nullptr, false, nullptr);
    // The cull starts at 0.1 s, so at 2.2 s it has run for 2.1, just over the two seconds it
    // needs. The larger limit allows for this longer wait.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 2.2f; }, 500));
    EXPECT_FLOAT_EQ(player->GetCurSequencer()->FindBelow("Prop")->GetComponent<Camera>()->farClip, 3000);
}

TEST_F(EventTest, ACutScenesMusicFadesInOverItsFadeInWhileTheSceneMusicFadesOutOverItsFadeOut) {
    AddContent("Audio/Scene.ogg", MixListener::ToneFile(20));
    AddContent("Audio/Tune.ogg", MixListener::ToneFile(20));
    // Volume scale of the named track in the background music, or -1 if it is not playing there.
    // The old and the new track can both be among the clips during a cross-fade, so the search
    // goes by path and skips clips whose source is silent. With no background music at all an
    // empty list is searched.
    const auto level = [](const std::string& name) {
        const Ref<UEAudio> music = Sounds()->BackGroundSound();
        for (const Ref<UEAudioClip>& clip : music ? music->Clips() : List<Ref<UEAudioClip>>()) {
            if (clip->Param.ResPathName == "Assets&Resources&Audio&" + name && clip->IsAudioSourcePlaying())
                return clip->Param.VolumeScale();
        }
        return -1.0f;
    };
    // Two seconds each unless authored.
    int round = 0;
    // Each round authors one of the two fades as 1 s and leaves the other at its default of 2 s,
    // so a mix-up of the two would show in either round.
    for (const auto& [fields, in, out] :
         {std::tuple{R"(, "fadeOut": 1)", 2.0f, 1.0f}, {R"(, "fadeIn": 1)", 1.0f, 2.0f}}) {
        SCOPED_TRACE(fields);
        Sounds()->PlayChannelBackGroundMusic("Assets&Resources&Audio&Scene.ogg", UE_SOUND_CHANNEL_TYPE::BACKGROUND, 0,
                                             0, 0);
        ASSERT_TRUE(RunUntil([&] { return level("Scene.ogg") > 0; }));
        // The level of the scene's music before the cut-scene serves as the measure, so the checks
        // compare ratios and do not depend on the absolute volume.
        const float full = level("Scene.ogg");
        const std::string name = "Tune" + std::to_string(round++);
        AddContent("KSequencerData/" + name + ".template",
                   CutSceneTemplate(2, fmt::format(R"({{"name": "Music", "components": [
                       {{"class": "KSPlayBackGroundMusicEvent", "firetime": 0.2,
                         "musicPath": "Assets&Resources&Audio&Tune.ogg"{}}}]}})",
                                                   fields)));
        player->PlaySequencer("Assets&Resources&KSequencerData&" + name + ".template", 0, false, false, nullptr, false,
                              nullptr);
        ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 0.7f; }));
        // Uses the actual running time, as the wait may overshoot 0.7 s by a frame. With exactly
        // 0.5 s since the event, the first round expects 0.5 / 2 = 0.25 for the new track and 1 -
        // 0.5 / 1 = 0.5 for the old; the second expects 0.5 and 0.75.
        const float since = player->GetCurSequencer()->RunningTime() - 0.2f;
        EXPECT_NEAR(level("Tune.ogg") / full, since / in, 0.05f);
        EXPECT_NEAR(level("Scene.ogg") / full, 1 - since / out, 0.05f);
        player->StopCurSequencer();
        // Silences what is left so that the next round's `level` does not pick up a track from
        // this one.
        Sounds()->StopAllMusic(0);
        RunFrames();
    }
}

TEST_F(EventTest, AMusicEventsSourceHoldsWithTheCutSceneAndGoesOnFromItsOwnTimeOnlyOnceUnderWay) {
    AddContent("Audio/Tune.ogg", MixListener::ToneFile(20));
    // Inserted as an argument, so its braces are single: `fmt::format` does not scan inserted text
    // again. The source loops and plays from the start by itself, which is why "Late" can be heard
    // before its event is due.
    const char* playing = R"({"class": "AudioSource", "loop": true, "clip": "Assets/Resources/Audio/Tune.ogg"})";
    AddContent(
        "KSequencerData/Held.template",
        fmt::format(R"({{"components": [{{"class": "KSSequencer", "duration": 3}}], "children": [
                   {{"name": "Early", "components": [{0}]}}, {{"name": "Late", "components": [{0}]}},
                   {{"name": "Quiet", "components": [{0}]}},
                   {1}]}})",
                    playing, [] {
                        std::string containers;
                        // One container per object, each with a music event that names no path and
                        // so concerns the object's own source. "Early" and "Quiet" are due at 0.2
                        // s and "Late" at 2.0, after the pause made below.
                        for (const auto& [object, fire] : {std::pair{"Early", 0.2}, {"Late", 2.0}, {"Quiet", 0.2}})
                            containers += fmt::format(
                                R"({{"name": "{0}Events", "components": [{{"class": "KSTimelineContainer",
                                            "affectedObject": "{0}"}}], "children": [{{"name": "Events",
                                            "components": [{{"class": "KSTimelineEvent"}}], "children": [
                                            {{"name": "Music", "components": [{{"class": "KSPlayBackGroundMusicEvent",
                                              "firetime": {1}, "duration": 2}}]}}]}}]}}, )",
                                object, fire);
                        // Cuts off the ", " behind the last container, since JSON allows no
                        // trailing comma in a list.
                        return containers.substr(0, containers.size() - 2);
                    }()));
    player->PlaySequencer("Assets&Resources&KSequencerData&Held.template", 0, false, false, nullptr, false, nullptr);
    // At 1 s the events of "Early" and "Quiet" are under way, until 2.2, and that of "Late" is
    // still to come.
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 1; }));
    const Handle<KSSequencer> sequencer = player->GetCurSequencer();
    const auto source = [&](const char* name) { return sequencer->FindBelow(name)->GetComponent<AudioSource>(); };
    // Paused already when the cut-scene pauses.
    source("Quiet")->Pause();
    sequencer->Pause();
    // "Late" must fall silent too although its event has not fired: the pause covers the sources
    // of events yet to come.
    EXPECT_FALSE(source("Early")->IsPlaying() || source("Late")->IsPlaying());
    sequencer->Play();
    // The one under way goes on from its own time; the one yet to come, and the one that was not playing, stay still.
    EXPECT_TRUE(source("Early")->IsPlaying());
    // The source continues at the time since its event fired, about 1 - 0.2 = 0.8 s, and not at
    // the sequence's time.
    EXPECT_NEAR(source("Early")->PlayTime(), sequencer->RunningTime() - 0.2f, 0.05f);
    EXPECT_FALSE(source("Late")->IsPlaying());
    // "Quiet" is as far into its event as "Early", so the one thing keeping it still is that it
    // was not playing when the pause came.
    EXPECT_FALSE(source("Quiet")->IsPlaying());
}

// A pause event that does not pause resumes what an earlier one paused.
TEST_F(EventTest, APauseEventHoldsItsSourceAndOneThatDoesNotPauseLetsItGoOn) {
    AddContent("Audio/Tune.ogg", MixListener::ToneFile(20));
    // The first event leaves "pause" at its default and the second sets it to false, on the same
    // source.
    AddContent("KSequencerData/Hold.template",
               R"({"components": [{"class": "KSSequencer", "duration": 1}], "children": [
        {"name": "Prop", "components": [{"class": "AudioSource", "loop": true,
                                         "clip": "Assets/Resources/Audio/Tune.ogg"}]},
        {"name": "C", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}], "children": [
          {"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
            {"name": "Hold", "components": [{"class": "KSPauseResumeAudioEvent", "firetime": 0.2}]},
            {"name": "Go", "components": [{"class": "KSPauseResumeAudioEvent", "firetime": 0.4, "pause": false}]}]}]}]})");
    player->PlaySequencer("Assets&Resources&KSequencerData&Hold.template", 0, false, false, nullptr, false, nullptr);
    const auto runTo = [&](float seconds) {
        return RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= seconds; });
    };
    // 0.3 s lies between the two events, at 0.2 and 0.4, and the 0.5 used below lies after both.
    ASSERT_TRUE(runTo(0.3f));
    const Handle<AudioSource> source = player->GetCurSequencer()->FindBelow("Prop")->GetComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_TRUE(runTo(0.5f));
    EXPECT_TRUE(source->IsPlaying());
}

// Overlays are drawn from the back layer to the front one, whatever their order in the cut-scene.
TEST_F(EventTest, AFrontOverlayCoversABackOne) {
    TestScreen screen;
    // "Front" is deliberately listed first. If the order in the cut-scene decided, the red "Back"
    // overlay would be drawn last and cover the green one. Both curves hold a single key of 1, so
    // each overlay is opaque throughout.
    AddContent("KSequencerData/Layers.template", CutSceneTemplate(1, R"(
        {"name": "Front", "components": [{"class": "KSFadeScreenEvent", "firetime": 0.1, "duration": 1,
          "uiLayer": "Front", "fadeColour": [0, 1, 0, 1], "fadeCurve": {"keys": [[0, 1]]}}]},
        {"name": "Back", "components": [{"class": "KSFadeScreenEvent", "firetime": 0.1, "duration": 1,
          "uiLayer": "Back", "fadeColour": [1, 0, 0, 1], "fadeCurve": {"keys": [[0, 1]]}}]})"));
    player->PlaySequencer("Assets&Resources&KSequencerData&Layers.template", 0, false, false, nullptr, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 0.3f; }));
    // Reads a single pixel, which is enough because a fade covers the whole screen.
    EXPECT_THAT(TestScreen::Draw().At(32, 32), Shows(Color::Green()));
}

// A 2D animation draws in its root's layer and goes when its event ends, unless it is to stay.
TEST_F(EventTest, A2DAnimationDrawsInItsRootsLayerAndGoesWhenItEndsUnlessItStays) {
    AddContent("Effect/Spark.template", R"({"name": "Spark"})");
    // The last value is the number of children expected under the 2D root after the event's end.
    // Removal is the default, so just the round that keeps the animation sets a field.
    for (const auto& [name, fields, left] :
         {std::tuple{"Gone", "", 0}, std::tuple{"Kept", R"(, "DestroyWhenStop": false)", 1}}) {
        SCOPED_TRACE(name);
        AddContent(fmt::format("KSequencerData/{}.template", name),
                   CutSceneTemplate(2, fmt::format(R"({{"name": "Spark", "components": [
                       {{"class": "KSSkeletal2DAnimationEvent", "firetime": 0.1, "duration": 0.2,
                         "AnimationPath": "Assets&Resources&Effect&Spark.template"{}}}]}})",
                                                   fields)));
        player->PlaySequencer(fmt::format("Assets&Resources&KSequencerData&{}.template", name), 0, false, false,
                              nullptr, false, nullptr);
        const auto runTo = [&](float seconds) {
            return RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= seconds; });
        };
        // The event runs from 0.1 to 0.3 s: 0.2 is during it and 0.5, below, after it.
        ASSERT_TRUE(runTo(0.2f));
        const Handle<Transform> root = player->GetCurSequencer()->Skeletal2DRoot();
        // Has to be an assertion that ends the test, since the next line takes the first child.
        ASSERT_EQ(root->ChildCount(), 1);
        EXPECT_EQ(root->GetChild(0)->OwnObject().Layer(), root->OwnObject().Layer());
        ASSERT_TRUE(runTo(0.5f));
        EXPECT_EQ(root->ChildCount(), left);
        player->StopCurSequencer();
        RunFrames();
    }
}

TEST_F(EventTest, AShakeStepsOncePerPeriodAlongItsAxisAndWeakensEachStep) {
    struct Case {
        const char* fields;
        const char* steps;
    };
    // The size falls by "weakvalue" at each step while the sign alternates: with the default
    // amplitude of 1 and 0.2 the steps are 1, -0.8, 0.6, -0.4. From 0.5 and 0.1 they are 0.5,
    // -0.4, 0.3, -0.2.
    const Case cases[] = {
        {R"("weakvalue": 0.2)", "1 -0.8 0.6 -0.4"},
        {R"("amplitude": 0.5, "weakvalue": 0.1)", "0.5 -0.4 0.3 -0.2"},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(test.fields);
        const std::string name = "Shake" + std::to_string(i);
        AddContent("KSequencerData/" + name + ".template",
                   CutSceneTemplate(2, fmt::format(R"({{"name": "Shake", "components": [
                       {{"class": "KSCameraShakeEvent", "firetime": 0.1, "duration": 1.5, "period": 0.25,
                         "mode": "UpAndDown", {}}}]}})",
                                                   test.fields)));
        player->PlaySequencer("Assets&Resources&KSequencerData&" + name + ".template", 0, false, false, nullptr, false,
                              nullptr);
        ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }));
        const Handle<Transform> prop = player->GetCurSequencer()->FindBelow("Prop");
        // A second of it: a step at its start, and one after each quarter of a second.
        std::string steps;
        // Starts at the height at rest, so frames before the event add nothing to the list.
        float last = 0;
        bool upright = true;
        // The condition is run again and again by the wait and so doubles as the recorder. It
        // notes the height only when it changes, which makes one entry per step however many
        // frames a period of 0.25 s takes. `upright` stays false once a single frame shows a shift
        // along x or z, which "UpAndDown" must not make.
        ASSERT_TRUE(RunUntil([&] {
            const Vector3 place = prop->LocalPosition();
            upright = upright && place.x == 0 && place.z == 0;
            if (place.y != last)
                steps += (steps.empty() ? "" : " ") + Rounded(last = place.y);
            return player->GetCurSequencer()->RunningTime() >= 1.1f;
        }));
        EXPECT_EQ(steps, test.steps);
        EXPECT_TRUE(upright);
        player->StopCurSequencer();
        RunFrames();
    }
}

TEST_F(EventTest, ACameraEffectThatLingersFinishesUnderTheMainCameraAndOthersGoBackAtTheirEventsEnd) {
    // The effect "Long" ends by itself after its lifetime, whereas "Kept" is set not to. The three
    // events, all from 0.1 to 0.6 s, combine these with "HasAfterStop" so that just "Lingers" has
    // both what ends by itself and the request to stay.
    AddContent("Effect/Long.template", R"({"children": [{"name": "Long"}],
                                           "components": [{"class": "UEEffectSetting", "LifeTime": 5}]})");
    AddContent("Effect/Kept.template", R"({"children": [{"name": "Kept"}],
                                           "components": [{"class": "UEEffectSetting", "AutoDestory": false}]})");
    AddContent("KSequencerData/Lens.template", CutSceneTemplate(2, R"(
        {"name": "Lingers", "components": [{"class": "KSCameraEffectEvent", "firetime": 0.1, "duration": 0.5,
          "EffectPath": "Assets&Resources&Effect&Long.template", "HasAfterStop": true}]},
        {"name": "Goes", "components": [{"class": "KSCameraEffectEvent", "firetime": 0.1, "duration": 0.5,
          "EffectPath": "Assets&Resources&Effect&Long.template"}]},
        {"name": "Waits", "components": [{"class": "KSCameraEffectEvent", "firetime": 0.1, "duration": 0.5,
          "EffectPath": "Assets&Resources&Effect&Kept.template", "HasAfterStop": true}]})"));
    // The main camera is moved and turned away from the pose of "Prop", which is at the origin
    // facing 0,0,1. The place and facing found later then show that the effect really follows the
    // main camera.
    const Handle<Transform> main = RUDavadoRoot::UECamera()->GetCameraMainTransform();
    main->Position({0, 3, -5});
    main->Rotation(Quaternion::Euler(0, 90, 0));
    player->PlaySequencer("Assets&Resources&KSequencerData&Lens.template", 0, false, false, nullptr, false, nullptr);
    // Lists place and facing of the parts with this name below a root, so an effect that has moved
    // to another parent disappears from one list and appears in the other.
    const auto under = [](const Handle<Transform>& root, const std::string& name) {
        std::string places;
        for (const Handle<Transform>& part : root->GetComponentsInChildren<Transform>()) {
            if (part->Name() == name)
                places += Rounded(part->Position()) + " " + Rounded(part->Forward()) + " ";
        }
        return places;
    };
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 0.4f; }));
    const Handle<Transform> prop = player->GetCurSequencer()->FindBelow("Prop");
    // Two entries, because both "Lingers" and "Goes" show the same effect.
    EXPECT_EQ(under(prop, "Long"), "0,0,0 0,0,1 0,0,0 0,0,1 ");
    EXPECT_EQ(under(prop, "Kept"), "0,0,0 0,0,1 ");
    // Only the one whose setting ends it by itself, and whose event asks, is left to finish, where the view is.
    ASSERT_TRUE(RunUntil([&] { return player->GetCurSequencer()->RunningTime() >= 0.7f; }));
    EXPECT_EQ(under(prop, "Long") + under(prop, "Kept"), "");
    EXPECT_EQ(under(main, "Long"), "0,3,-5 1,0,0 ");
    // "Waits" asks to stay as well, but its effect would never end by itself, so it is taken back
    // with the event.
    EXPECT_EQ(under(main, "Kept"), "");
}

TEST_F(EventTest, AShadeCoversTheWholeOfAWideView) {
    // Twice as wide as high, so that a shade sized by the height alone would leave the sides open.
    // The square case is covered by the table.
    const TestScreen screen{64, 32};
    AddContent("Effect/Glow.template", R"({"children": [{"name": "Glow"}],
                                           "components": [{"class": "UEEffectSetting", "LifeTime": 5}]})");
    AddContent("KSequencerData/Shade.template", R"({"components": [{"class": "KSSequencer", "duration": 1}],
        "children": [{"name": "Prop", "components": [{"class": "Camera", "fieldOfView": 90, "nearClip": 1}]},
          {"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
           "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
             {"name": "Shade", "components": [{"class": "KSCameraShadeEvent", "firetime": 0.1, "duration": 0.5,
              "EffectPath": "Assets&Resources&Effect&Glow.template"}]}]}]}]})");
    player->PlaySequencer("Assets&Resources&KSequencerData&Shade.template", 0, false, false, nullptr, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 0.2f; }));
    const Handle<SceneObject> glow = SceneObject::Find("Glow");
    ASSERT_TRUE(glow);
    // A hundredth behind the near plane, as high as the view at 90 degrees there, and twice as wide.
    const Transform& shade = *glow->OwnTransform().Parent();
    EXPECT_THAT(shade.LocalPosition(), IsNear(Vector3(0, 0, 1.01f), 0.0001f));
    // At 90 degrees the view is 2 * tan(45°) * 1.01 = 2.02 high at that distance, and 2.02 * 64 /
    // 32 = 4.04 wide.
    EXPECT_THAT(shade.LocalScale(), IsNear(Vector3(4.04f, 2.02f, 1), 0.001f));
}

TEST_F(EventTest, AReplayShiftsTheTimeWhileTheSequencerTimeLiesWithinItsSpan) {
    // Spawned directly and not played through the manager, so that the replay can be stepped by
    // hand at exact times.
    const Handle<SceneObject> root = Testing::Spawn(R"({"name": "Again", "components": [
        {"class": "KSSequencer", "duration": 3}], "children": [{"name": "Replay", "components": [
        {"class": "KSReplayCustomSequenceEvent", "firetime": 1, "duration": 0.5, "startTime": 0.5}]}]})");
    const auto sequencer = root->GetComponent<KSSequencer>();
    const auto replay = root->GetTransform()->Find("Replay")->GetComponent<Morrow::KSReplayCustomSequenceEvent>();
    // Each step is given the time that the timelines see: the sequencer's own, shifted by the delta in force.
    std::string deltas;
    // The span runs from 1 to 1.5 with both ends included, and inside it the delta is 0.5 - 1 =
    // -0.5. The event must take the delta off again to know the sequencer's own time: at 1.51 it
    // is given 1.51 - 0.5 = 1.01, which would wrongly seem to lie within the span. The last step
    // goes back in, so the shift has to work more than once.
    for (const float sequencerTime : {0.99f, 1.0f, 1.5f, 1.51f, 1.25f}) {
        replay->ProcessReplay(sequencerTime + sequencer->replayTimeDelta);
        deltas += Rounded(sequencer->replayTimeDelta) + " ";
    }
    EXPECT_EQ(deltas, "0 -0.5 -0.5 0 -0.5 ");
}

TEST_F(EventTest, OnALowMemoryDeviceOnlyBloomOfTheImageEffectsIsShown) {
    const MEMORY_LEVEL level = RUDavadoRoot::MemoryLevel();
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_LOW);
    // All four effects are on the same camera from 0.1 to 0.6 s, so the look at 0.2 finds each of
    // them due.
    AddContent("KSequencerData/Looks.template", R"({"components": [{"class": "KSSequencer", "duration": 1}],
        "children": [{"name": "Prop", "components": [{"class": "Camera"}]},
          {"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
           "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [
             {"name": "Bloom", "components": [{"class": "KSBloomEvent", "firetime": 0.1, "duration": 0.5}]},
             {"name": "Sepia", "components": [{"class": "KSSepiaToneEvent", "firetime": 0.1, "duration": 0.5}]},
             {"name": "Blur", "components": [{"class": "KSMotionBlurEvent", "firetime": 0.1, "duration": 0.5}]},
             {"name": "Heat", "components": [{"class": "KSHeatDistortionEvent", "firetime": 0.1, "duration": 0.5}]}
           ]}]}]})");
    player->PlaySequencer("Assets&Resources&KSequencerData&Looks.template", 0, false, false, nullptr, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying() && player->GetCurSequencer()->RunningTime() >= 0.2f; }));
    Transform& prop = *player->GetCurSequencer()->FindBelow("Prop");
    // `UEImageEffect` is the component that `KSBloomEvent` adds, as the table's bloom rows show.
    EXPECT_TRUE(Of<UEImageEffect>(prop));
    EXPECT_FALSE(Of<SepiaTone>(prop) || Of<MotionBlur>(prop) || Of<HeatDistortion>(prop));
    RUDavadoRoot::SetCacheLevelByMemory(level);
}

/// Over an entered map with a sky of its own.
class SkyEventTest : public SceneTest {};

TEST_F(SkyEventTest, AnotherSkyShowsUntilTheCutSceneEnds) {
    // Both skies use the same shader, so they are told apart by name and by identity.
    AddContent("Effect/Day.mat", R"({"shader": "Host/Sky"})");
    AddContent("Effect/Dusk.mat", R"({"shader": "Host/Sky"})");
    ASSERT_TRUE(Enter(Testing::TestMap("Vale", 0, "", R"({"name": "Air", "components": [{"class": "LevelEnvironment",
        "environment": {"sky": "Assets/Resources/Effect/Day.mat"}}]})")));
    // `fmt` writes a bool as "true" or "false", which serves both as valid JSON for the field and
    // as the end of the file name: Dusktrue and Duskfalse.
    for (const bool revert : {true, false}) {
        AddContent(fmt::format("KSequencerData/Dusk{}.template", revert),
                   CutSceneTemplate(1, fmt::format(R"({{"name": "Sky", "components": [{{"class": "KSChangeSkyMaterial",
                     "firetime": 0.2, "SkyMaterialPath": "Assets&Resources&Effect&Dusk.mat", "RevertWhenEnd": {}}}]}})",
                                                   revert)));
    }
    // Held as a reference so that the check after the first cut-scene can ask for the very same
    // material, and not just one with the same name.
    const Ref<Material> own = Environment::current.sky;
    ASSERT_TRUE(own);
    const Ref<UEKSequencerMan> player = UEKSequencerMan::Instance();
    int ends = 0;
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Dusktrue.template", 0, false, false, [&] { ++ends; }, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Environment::current.sky != own; }, 100));
    EXPECT_EQ(Environment::current.sky->Name(), "Dusk");
    ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 100));
    EXPECT_EQ(Environment::current.sky, own);

    // Without the revert the other sky stays.
    player->PlaySequencer(
        "Assets&Resources&KSequencerData&Duskfalse.template", 0, false, false, [&] { ++ends; }, false, nullptr);
    // The count goes on from the first cut-scene, so 2 marks the end of the second.
    ASSERT_TRUE(RunUntil([&] { return ends == 2; }, 100));
    EXPECT_EQ(Environment::current.sky->Name(), "Dusk");
    player->ReleaseKSequencerMan();
}

} // namespace
