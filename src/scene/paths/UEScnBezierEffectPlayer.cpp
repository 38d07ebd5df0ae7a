/*
 * Spreads copies of an effect template along a path. LoadEffect asks for the template; its
 * callback turns the path into points, makes up to OBJECT_LIMIT copies and puts them on the first
 * points. Tick sorts the points by distance, and PlaceCopies pairs copies and points by index, so
 * the order of the point list decides which places are filled. The record must stay set while a
 * request is pending, because the callback reads it.
 */
#include "scene/paths/UEScnBezierEffectPlayer.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "scenedata/bezier/UEScnDataBezierEffect.h"

#include <algorithm>

namespace RUDavado {
namespace {

/// Keeps a tiny interval from filling the memory.
constexpr float kMostPoints = 100'000;

/// How many points follow the first.
int FurtherPoints(const List<Ref<UEBezierSeg>>& segments, float interval) {
    // A length of 10 at interval 4 gives 2.5, cut to 2. The limit applies before the cast, so the
    // value fits an int; a negative interval gives 0.
    float length = 0;
    for (const Ref<UEBezierSeg>& segment : segments)
        length += segment->Length;
    const float count = length / (interval == 0 ? 1 : interval);
    return count >= 1 ? static_cast<int>(std::min(count, kMostPoints)) : 0;
}

List<Vector3> PolylineOf(const List<Ref<UEBezierSeg>>& segments) {
    List<Vector3> corners;
    for (const Ref<UEBezierSeg>& segment : segments) {
        if (segment->LstSamples.Count() < 2)
            continue;
        for (const Ref<UEBezierSample>& sample : segment->LstSamples)
            corners.Add(sample->Pos);
    }
    return corners;
}

/// Walks `distance` along a polyline, from a position in the step that ends at corner `next`, which moves along.
/// Nothing when the line ends first.
std::optional<Vector3> Walk(const List<Vector3>& corners, int& next, Vector3 from, float distance) {
    // With corners at 0, 3 and 10 and a distance of 4 from 0, the first step reaches 3 and the
    // second 10, which is 6 too far, so the result lies 6 back from 10, at 4. `next` stays on the
    // corner at 10, where the following call goes on.
    for (float walked = 0; next < corners.Count(); from = corners[next++]) {
        walked += Vector3::Distance(from, corners[next]);
        if (walked >= distance)
            return Vector3::MoveTowards(corners[next], from, walked - distance);
    }
    return std::nullopt;
}

} // namespace

void UEScnBezierEffectPlayer::ResetEffectData(const Ref<UEScnDataBezierEffect>& effectdata) {
    mEffectData = effectdata;
}

void UEScnBezierEffectPlayer::LoadEffect() {
    const std::string path = mEffectData->EffectPath;
    if (!RUDavadoRoot::ResMgr()->GetAsset(path, {this, &UEScnBezierEffectPlayer::OnLoadEffectPrefab},
                                          LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC))
        UELogMan::LogError("UEScnBezierEffectPlayer LoadEffect error! effect path: " + path);
}

void UEScnBezierEffectPlayer::OnLoadEffectPrefab(const std::string& name, const Ref<Object>& obj) {
    if (!obj) {
        UELogMan::LogError("UEScnBezierEffectPlayer OnLoadEffectPrefab Error!! " + name);
        return;
    }
    const Ref<UEScnDataBezier> path =
        As<UEScnDataBezier>(RUDavadoRoot::Scene()->GetScnData(ScnDataType::SDT_BEZIER, mEffectData->BezierID));
    if (!path)
        return;

    mEffectDataList = CalculateEffectData(path->GetSegments(), mEffectData->EffectInterval);
    const Handle<SceneObject> parent = SceneObject::Find("SceneObj");
    for (int i = 0; i < OBJECT_LIMIT; ++i) {
        const Handle<SceneObject> copy = As<SceneObject>(UEGameObjectUtil::Instantiate(As<HostObject>(obj)));
        if (!copy)
            break;
        mEffectObjectList.Add(copy);
        if (parent)
            copy->GetTransform()->SetParent(parent->GetTransform());
    }
    PlaceCopies();
}

List<UEScnBezierEffectPoint> UEScnBezierEffectPlayer::CalculateEffectData(const List<Ref<UEBezierSeg>>& segs,
                                                                          float interval) {
    // PolylineOf drops segments with fewer than two samples; this check on the first one
    // guarantees the two corners read below.
    if (segs.empty() || segs[0]->LstSamples.Count() < 2)
        return {};

    const List<Vector3> corners = PolylineOf(segs);
    List<UEScnBezierEffectPoint> points{{corners[0], corners[1]}};
    int next = 1;
    for (int left = FurtherPoints(segs, interval); left > 0; --left) {
        // The count comes from the stored lengths, so the walk over the samples may end sooner.
        const std::optional<Vector3> position = Walk(corners, next, points.back().pos, interval);
        if (!position)
            break;
        points.Add({*position, corners[next]});
    }
    return points;
}

// Reaches only the copies that exist now; those made when a template arrives later are not
// affected.
void UEScnBezierEffectPlayer::Show(bool isShow) {
    for (int i = 0; i < mEffectObjectList.Count(); ++i) {
        if (const Handle<SceneObject> copy = mEffectObjectList[i])
            copy->SetActive(isShow);
    }
}

void UEScnBezierEffectPlayer::Tick(const Vector3& hostPos) {
    // Stable, so that points at equal distance keep their order and copies do not swap places
    // without need.
    std::ranges::stable_sort(mEffectDataList, {},
                             [&](const UEScnBezierEffectPoint& point) { return (point.pos - hostPos).SqrMagnitude(); });
    PlaceCopies();
}

void UEScnBezierEffectPlayer::PlaceCopies() {
    // With 5 copies and 3 points, the last two copies are left where they are.
    for (int i = 0; i < std::min(mEffectObjectList.Count(), mEffectDataList.Count()); ++i) {
        if (const Handle<SceneObject> copy = mEffectObjectList[i]) {
            copy->OwnTransform().Position(mEffectDataList[i].pos);
            copy->OwnTransform().LookAt(mEffectDataList[i].dir);
        }
    }
}

void UEScnBezierEffectPlayer::UnLoad() {
    // The request is found by the record's path, so Reset may clear the record only after this.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr(); resources && mEffectData)
        resources->ReleaseAssetCallback(mEffectData->EffectPath, {this, &UEScnBezierEffectPlayer::OnLoadEffectPrefab});
    for (const Handle<SceneObject>& copy : std::exchange(mEffectObjectList, {}))
        UEGameObjectUtil::Destroy(copy);
    mEffectDataList.Clear();
}

void UEScnBezierEffectPlayer::Reset() {
    UnLoad();
    mEffectData = nullptr;
}

} // namespace RUDavado
