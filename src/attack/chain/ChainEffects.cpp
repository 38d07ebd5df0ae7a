/*
 * Connects effects to the line behaviours of their templates. A begin stores its values and starts
 * the line if the component is there; loading runs the same start again from the stored values, so
 * begin and load may come in either order. Updates go straight to the line and are ignored until a
 * begin has come. Destroying forgets the stored values.
 */
#include "attack/chain/ChainEffects.h"

#include "attack/chain/GrowingChains.h"
#include "attack/chain/JaggedLines.h"

namespace RUDavado {
namespace {

template <class Line, class Param>
void BeginLine(const UEEffect& effect, const std::optional<Param>& param) {
    if (const Handle<Line> line = effect.GetKelvoComponent<Line>(); line && param)
        line->Begin(*param);
}

template <class Line, class Param>
void UpdateLine(const UEEffect& effect, const Param& param) {
    if (const Handle<Line> line = effect.GetKelvoComponent<Line>())
        line->UpdateInfo(param);
}

} // namespace

void UEIronChainEffect::BeginIronChain(const UEChainParam& param) {
    mParam = param;
    BeginLine<UEIronChain>(*this, mParam);
}

void UEIronChainEffect::UpdateIronChain(const UEChainParam& param) {
    // The new values are not stored: a template that loads later begins with those of the last
    // begin and takes the current ones from the next update.
    if (mParam)
        UpdateLine<UEIronChain>(*this, param);
}

bool UEIronChainEffect::OnLoadRes(const std::string& name) {
    // The base goes first, since the line can only be found once the template is there.
    // `BeginLine` looks for it itself, so the result is merely passed on.
    const bool loaded = UEEffect::OnLoadRes(name);
    BeginLine<UEIronChain>(*this, mParam);
    return loaded;
}

void UEIronChainEffect::Reset(const Handle<Host::Transform>& parent) {
    UEEffect::Reset(parent);
    if (const Handle<UEIronChain> line = GetKelvoComponent<UEIronChain>())
        line->Reset();
}

void UEIronChainEffect::OnDestroy() {
    UEEffect::OnDestroy();
    mParam.reset();
}

void UEOriginLightningEffect::BeginOriginLightningChain(const UEChainParam& param) {
    mParam = param;
    BeginLine<UELightningChain>(*this, mParam);
}

void UEOriginLightningEffect::UpdateOriginLightningChain(const UEChainParam& param) {
    if (mParam)
        UpdateLine<UELightningChain>(*this, param);
}

bool UEOriginLightningEffect::OnLoadRes(const std::string& name) {
    const bool loaded = UEEffect::OnLoadRes(name);
    BeginLine<UELightningChain>(*this, mParam);
    return loaded;
}

void UEOriginLightningEffect::OnDestroy() {
    UEEffect::OnDestroy();
    mParam.reset();
}

void UELightningEffect::BeginLightning(const UELightningParam& param) {
    mParam = param;
    BeginLine<UELightningChainByMidPoint>(*this, mParam);
}

void UELightningEffect::UpdateLightning(const UELightningParam& param) {
    if (mParam)
        UpdateLine<UELightningChainByMidPoint>(*this, param);
}

bool UELightningEffect::OnLoadRes(const std::string& name) {
    const bool loaded = UEEffect::OnLoadRes(name);
    BeginLine<UELightningChainByMidPoint>(*this, mParam);
    return loaded;
}

void UELightningEffect::OnDestroy() {
    UEEffect::OnDestroy();
    // From here on updates do nothing until another begin.
    mParam.reset();
}

} // namespace RUDavado
