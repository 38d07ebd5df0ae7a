/*
 * Starts and stops named actions on the container's actor as time crosses the edges of their
 * clips. Process remembers the time of the last step and asks Crossed twice, first for the clips
 * entered and then for those left. PlayClip then works out where in the action to begin and hands
 * the request to the entity. When the container has no entity, nothing is played or stopped.
 */
#include "audio/cutscene/timelines/KSTimelineModAnimation.h"

#include "action/UEActionParam.h"
#include "audio/cutscene/KSSequencer.h"
#include "audio/cutscene/PreLoadMod.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "host/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace Morrow {
namespace {

// The first step must leave previousTime above 0, or clips that begin at 0 would be entered a
// second time by the next step.
constexpr float kFirstInstant = 0.0001f;

} // namespace

void KSTimelineModAnimation::PreLoad() {
    const Handle<KSTimelineContainer> container = TimelineContainer();
    for (const AnimationModelTrack& track : animationsTracks) {
        for (const AnimationModelActionData& clip : track.trackClipList) {
            if (const Ref<UEActorEntity> entity = container->Entity())
                entity->PreLoadAction(clip.stateName, LOAD_ASYNC::SYNC);
            else if (const Handle<PreLoadMod> actor = container->PreloadMod())
                UELogMan::LogError("TimelineContainer entity is null path: " + actor->ModPath);
        }
    }
}

void KSTimelineModAnimation::StartTimeline() {
    Process(kFirstInstant, 1);
}

void KSTimelineModAnimation::StopTimeline() {
    // Back at 0, the next run enters clips that begin at 0 again.
    previousTime = 0;
    if (const Ref<UEActorEntity> entity = TimelineContainer()->Entity())
        entity->StopAllChannelAction();
}

void KSTimelineModAnimation::Process(float sequencerTime, float playbackRate) {
    if (animator)
        animator->Enabled(true);
    const float previous = std::exchange(previousTime, sequencerTime);
    for (AnimationModelActionData* clip : Crossed(previous, sequencerTime, true))
        PlayClip(*clip);
    for (const AnimationModelActionData* clip : Crossed(previous, sequencerTime, false)) {
        if (const Ref<UEActorEntity> entity = TimelineContainer()->Entity())
            entity->StopActionByName(clip->stateName);
    }
}

// The pointers lead into animationsTracks and hold only while its lists stay unchanged.
std::vector<AnimationModelActionData*> KSTimelineModAnimation::Crossed(float previous, float now, bool entered) {
    const bool forward = now >= previous;
    const auto edge = [&](const AnimationModelActionData* clip) {
        // Going back, a clip is entered through its end and left through its start, so the two
        // edges swap roles.
        return forward == entered ? clip->startTime : clip->EndTime();
    };
    std::vector<AnimationModelActionData*> crossed;
    for (AnimationModelTrack& track : animationsTracks) {
        for (AnimationModelActionData& clip : track.trackClipList) {
            const float time = edge(&clip);
            // A step from 1 to 2 takes an edge at 2 but not one at 1, which the step before
            // already took. Going back from 2 to 1 it is the other way round. A previous time of 0
            // also lets in an edge at 0.
            if (forward ? (previous < time || previous <= 0) && time <= now : time < previous && now <= time) {
                clip.RunningLayer = track.layer;
                crossed.push_back(&clip);
            }
        }
    }
    std::ranges::stable_sort(crossed, {}, edge);
    return crossed;
}

void KSTimelineModAnimation::PlayClip(AnimationModelActionData& clip) {
    const Ref<UEActorEntity> entity = TimelineContainer()->Entity();
    if (!entity)
        return;
    const float length = entity->LoopActionClipTime(clip.stateName);
    const bool goesOn = length > 0 && Sequence()->IsLooping();
    // With a total length of 10 and an action of 4 seconds, the cut-scene spans 2.5 rounds, so 0
    // becomes 0.5, and the next call turns 0.5 into 0. The check for a positive length also guards
    // the division.
    clip.NormalizedTime = goesOn ? std::fmod(Sequence()->TotalLength() / length + clip.NormalizedTime, 1.0f) : 0;
    TimelineContainer()->PreloadMod()->ResetTransform();

    UEActionParam request(clip.stateName);
    request.actNameHashCode = RUDavadoUtil::GetStringHashCode(clip.stateName);
    request.cliptimeInNormalize = clip.NormalizedTime;
    entity->PlayAction(request);
}

} // namespace Morrow
