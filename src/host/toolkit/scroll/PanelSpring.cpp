/*
 * Eases an object towards a target by a fraction of the remaining way per tick. Begin sets it up,
 * and Update moves the object, through its panel if there is one so that the clip region stands
 * still, then refreshes the scroll bars.
 */
#include "host/toolkit/scroll/PanelSpring.h"

#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollMath.h"
#include "host/toolkit/scroll/ScrollView.h"

namespace Host {
namespace {

constexpr float kArrivalDistance = 0.1f;

} // namespace

Handle<PanelSpring> PanelSpring::Begin(const Handle<SceneObject>& object, const Vector3& position, float strength) {
    const Handle<PanelSpring> spring = object->GetOrAddComponent<PanelSpring>();
    spring->target = position;
    spring->strength = strength;
    // A spring already running is redirected, and must not report the new arrival to the old
    // callback.
    spring->onFinished = nullptr;
    spring->Enabled(true);
    if (const Handle<ScrollView> view = object->GetComponent<ScrollView>())
        view->Momentum({});
    return spring;
}

void PanelSpring::Cancel(const Handle<SceneObject>& object) {
    if (const Handle<PanelSpring> spring = object ? object->GetComponent<PanelSpring>() : nullptr)
        spring->Enabled(false);
}

void PanelSpring::Update() {
    const Vector3 from = OwnTransform().LocalPosition();
    Vector3 next = Vector3::Lerp(from, target, ScrollMath::SpringFraction(strength, Time::UnscaledDelta()));
    // Negated so that a NaN distance counts as arrival and ends the spring.
    const bool arrived = !(Vector3::Distance(next, target) > kArrivalDistance);
    if (arrived) {
        next = target;
        // Before the move, so that a spring begun by a callback is not switched off afterwards.
        Enabled(false);
    }
    // A callback of the move may begin another spring, and replace the callback.
    const Delegate<void()> finished = onFinished;
    if (const Handle<Panel> panel = GetComponent<Panel>())
        panel->ScrollTo(next);
    else
        OwnTransform().LocalPosition(next);
    if (const Handle<ScrollView> view = GetComponent<ScrollView>())
        view->UpdateScrollBars(false);
    if (arrived)
        finished();
}

} // namespace Host
