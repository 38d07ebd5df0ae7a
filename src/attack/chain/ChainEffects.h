#pragma once

// The effects whose template draws a line. Each passes its values on to the behaviour on the template's root, and
// repeats a begin that came before the template did.

#include "attack/chain/ChainParams.h"
#include "attack/effect/UEEffect.h"

namespace RUDavado {

class UEIronChainEffect : public UEEffect {
public:
    void BeginIronChain(const UEChainParam& param);
    void UpdateIronChain(const UEChainParam& param);

    bool OnLoadRes(const std::string& name) override;
    void Reset(const Handle<Host::Transform>& parent) override;
    void OnDestroy() override;

private:
    /// That of the last begin.
    std::optional<UEChainParam> mParam;
};

/// The wavy line along an iron chain.
class UEOriginLightningEffect : public UEEffect {
public:
    void BeginOriginLightningChain(const UEChainParam& param);
    void UpdateOriginLightningChain(const UEChainParam& param);

    bool OnLoadRes(const std::string& name) override;
    void OnDestroy() override;

private:
    std::optional<UEChainParam> mParam;
};

/// A jagged bolt.
class UELightningEffect : public UEEffect {
public:
    void BeginLightning(const UELightningParam& param);
    void UpdateLightning(const UELightningParam& param);

    bool OnLoadRes(const std::string& name) override;
    void OnDestroy() override;

private:
    std::optional<UELightningParam> mParam;
};

} // namespace RUDavado
