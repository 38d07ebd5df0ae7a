/*
 * Enabled trails share one list, which a frame hook walks to expire old marks and add new ones;
 * GatherPoints then yields them newest first.
 */
#include "host/render/TrailRenderer.h"

#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"

namespace Host {

namespace {

List<TrailRenderer*> trails;

const FrameHook advance(FramePhase::AfterLateUpdate, &TrailRenderer::AdvanceAll);

} // namespace

void TrailRenderer::AdvanceAll() {
    for (TrailRenderer* trail : trails)
        trail->Advance();
}

void TrailRenderer::Advance() {
    const double now = Time::GameSeconds();
    // With `time` at 5, a mark made at 10 s goes once game time passes 15.
    mMarks.RemoveAll([&](const Mark& mark) { return now - mark.gameSeconds > time; });
    const Vector3 position = OwnTransform().Position();
    // Testing for empty first keeps `back()` off an empty list.
    if (mMarks.empty() || Vector3::Distance(mMarks.back().position, position) > minVertexDistance)
        mMarks.Add({position, now});
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    trails.Add(this);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    trails.Remove(this);
    Clear();
}

void TrailRenderer::GatherPoints(List<Vector3>& points) const {
    // The newest mark can lag behind the object by up to `minVertexDistance`.
    points.Add(OwnTransform().Position());
    for (auto mark = mMarks.rbegin(); mark != mMarks.rend(); ++mark)
        points.Add(mark->position);
}

} // namespace Host
