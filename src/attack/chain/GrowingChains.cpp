/*
 * Draws lines whose head moves from start to end over a set time. Begin takes the renderer on
 * first use and collapses the line to its start; each later UpdateInfo moves the clock on, places
 * the head and hands both ends to the subclass's SetLine. Once the time is up, the line follows
 * the end position it is given. The subclasses differ in how they turn the two ends into points
 * and in how often they redraw.
 */
#include "attack/chain/GrowingChains.h"

#include "host/object/Scene.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"

namespace RUDavado {
namespace {

constexpr int kMostIronLinks = 1'000'000;
constexpr char kMainTexture[] = "_MainTex";

} // namespace

void GrowingChain::Init() {
    TakeLine(Color::White(), Color::White());
    mLineRender->useWorldSpace = true;
    SetWidths(Param.StartWidth, Param.EndWidth);
}

void GrowingChain::Begin(const UEChainParam& param) {
    Param = param;
    if (!mLineRender)
        Init();
    SetWidths(Param.StartWidth, Param.EndWidth);
    _CurTime = 0;
    // For a time of 0 or less, 1 avoids a division by zero; the first update then ends the travel.
    _PerTime = Param.MoveTime > 0 ? 1 / Param.MoveTime : 1;
    SetLine(Param.StartPos, Param.StartPos);
    _Enable = true;
}

void GrowingChain::UpdateInfo(const UEChainParam& param) {
    Param = param;
    SetWidths(Param.StartWidth, Param.EndWidth);
    Vector3 head = Param.EndPos;
    if (_Enable) {
        _CurTime += Time::Delta();
        _Enable = _CurTime < Param.MoveTime;
        // Nothing is drawn on the update that ends the travel; the next one reaches for the end
        // itself.
        if (!_Enable)
            return;
        // With a time of 0.4, the head is a quarter of the way along after 0.1 seconds.
        head = Vector3::LerpUnclamped(Param.StartPos, Param.EndPos, _CurTime * _PerTime);
    }
    if (IsRedrawDue())
        SetLine(Param.StartPos, head);
}

int GrowingChain::CountLinks(float length, int most) const {
    const float whole = Param.SetpLength > 0 ? std::floor(length / Param.SetpLength) : 0;
    // A length of 2.5 with links of 1 gives 3, and a link length of 0 gives 1. The limit comes
    // before the cast, as converting a float too big for an int is undefined.
    return whole > 0 ? static_cast<int>(std::min(whole + 1, static_cast<float>(most))) : 1;
}

void UEIronChain::SetLine(const Vector3& start, const Vector3& end) {
    nPointNum = CountLinks(Vector3::Distance(start, end), kMostIronLinks);
    if (!mLineRender)
        return;
    mLineRender->positions = {start, end};
    const Vector2 repeats(static_cast<float>(nPointNum), 1);
    const Ref<Material> material = mLineRender->SharedMaterial();
    if (material && material->GetTextureScale(kMainTexture) != repeats)
        material->SetTextureScale(kMainTexture, repeats);
}

void UEIronChain::Reset() {
    if (mLineRender)
        mLineRender->PositionCount(0);
}

void UELightningChain::Init() {
    GrowingChain::Init();
    mLineRender->startColor = c1;
    mLineRender->endColor = c2;
    // A full interval on the clock makes the first update redraw at once.
    time = oneframetime;
}

bool UELightningChain::IsRedrawDue() {
    time += Time::Delta();
    if (time < oneframetime)
        return false;
    time = 0;
    return true;
}

void UELightningChain::SetLine(const Vector3& start, const Vector3& end) {
    const float length = Vector3::Distance(start, end);
    nPointNum = CountLinks(length, MAX_POINT);
    if (!mLineRender)
        return;
    // `CountLinks` gives at least 1, so this never divides by zero. A length of 2.5 in 3 links
    // puts the points about 0.83 apart.
    const float space = length / static_cast<float>(nPointNum);
    const Vector3 direction = (end - start).Normalized();
    mLineRender->PositionCount(nPointNum + 1);
    for (int i = 0; i < nPointNum; ++i) {
        const float along = space * static_cast<float>(i);
        const float wave = amplitude * static_cast<float>(std::sin(along * frequency + flow * Time::GameSeconds()));
        mLineRender->SetPosition(i, start + direction * along + Vector3(0, wave, wave));
    }
    // The last point gets no wave, so the line meets its end exactly.
    mLineRender->SetPosition(nPointNum, end);
}

} // namespace RUDavado
