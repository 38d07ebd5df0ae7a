/*
 * Stores how a clip is placed on a layer, and fills play requests from that. The load and save
 * methods all end in one `Transfer`, where the file version decides how a value is encoded. Clips
 * are looked up through the parent state, so `InitClipData` has to run before `GetAnimClip` can
 * find one.
 */
#include "model/data/UEAnimationClipData.h"

#include "core/UEMathUtil.h"
#include "files/KeyedTransfer.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Strings.h"
#include "model/animation/UEAnimationParam.h"
#include "model/data/UEAnimationStateData.h"

namespace RUDavado {
namespace {

/// Before it, the clip name is stored as a path.
constexpr uint32_t kBareClipNameVersion = 4;
/// Before it, binary files store enumerations by name. It alone stores fractions as ten-thousandths.
constexpr uint32_t kNumbersVersion = 11;

// A binary file of version 10 holds the member's name, which is parsed here, while version 11
// holds the value itself. Text files take the first branch whatever their version.
template <class Enum>
void TransferEnum(KeyedTransfer& io, const std::string& key, Enum& value) {
    if (io.IsText() || io.Since(kNumbersVersion)) {
        io(key, value);
        return;
    }
    std::string name;
    io(key, name);
    value = ParseEnum<Enum>(name);
}

// Binary version 11 alone takes the integer branch, where a stored 3000 becomes 0.3. Versions 10
// and 12 hold the float directly.
void TransferFraction(KeyedTransfer& io, const std::string& key, float& value) {
    if (io.IsText() || !io.Since(kNumbersVersion) || io.Since(kNumbersVersion + 1)) {
        io(key, value);
        return;
    }
    int32_t tenThousandths = 0;
    io(key, tenThousandths);
    value = UEMathUtil::ConvertToFloat(tenThousandths);
}

} // namespace

std::string UEAnimationClipData::Layer() const {
    return EnumName(mLayer);
}

void UEAnimationClipData::Layer(const std::string& name) {
    mLayer = ParseEnum<UEAnimatorLayer>(name);
}

std::string UEAnimationClipData::MixType() const {
    return EnumName(mMixType);
}

void UEAnimationClipData::MixType(const std::string& name) {
    mMixType = ParseEnum<UEActionMixType>(name);
}

void UEAnimationClipData::SetWeight(float weight) {
    // NaN fails both comparisons, so it is ignored too.
    if (weight >= 0 && weight <= 1)
        mWeight = weight;
}

bool UEAnimationClipData::GetAnimClip(UEAnimationParam& request) const {
    request.Layer = mLayer;
    request.MixType = mMixType;
    // Zero is the caller's way to ask for no fade and is kept. Any other value just asks for a
    // fade: a request with 1 leaves with 0.3 when this record has the default time.
    if (request.FadeLength != 0)
        request.FadeLength = mFadeTime;
    // Without a parent the clip becomes null and the request keeps its former `ClipName`. The
    // answer is true even so, and callers have to look at `Clip` itself.
    request.Clip = GetClipFromSkeleton(mAnimClipName);
    if (mParent)
        request.ClipName = mParent->GetMixAnimName(mMixType);
    return true;
}

Ref<AnimationClip> UEAnimationClipData::GetClipFromSkeleton(const std::string& name) const {
    return mParent ? mParent->GetAnimClip(name) : nullptr;
}

void UEAnimationClipData::InitClipData(const Ref<UEAnimationStateData>& parent) {
    mParent = parent;
}

bool UEAnimationClipData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEAnimationClipData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEAnimationClipData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEAnimationClipData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEAnimationClipData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    io("ClipName", mAnimClipName);
    if (!io.Since(kBareClipNameVersion)) {
        // The last piece that is not empty is the name: "a&b&run&" gives "run", and a text of
        // separators alone gives an empty name.
        const auto pieces = Text::Split(mAnimClipName, '&', Text::EmptyPieces::Drop);
        mAnimClipName = pieces.empty() ? "" : pieces.back();
    }
    TransferEnum(io, "mLayer", mLayer);
    // The weight passes through a local so that `SetWeight` can check it. A value out of range in
    // the file leaves the former weight in place.
    float weight = mWeight;
    TransferFraction(io, "Weight", weight);
    SetWeight(weight);
    TransferFraction(io, "FadeTime", mFadeTime);
    TransferEnum(io, "mMixType", mMixType);
    return true;
}

// The parent is not copied, so the record stays with its own state and looks up the copied clip
// name there.
bool UEAnimationClipData::Clone(const UEAnimationClipData& other) {
    mAnimClipName = other.mAnimClipName;
    mLayer = other.mLayer;
    SetWeight(other.mWeight);
    mFadeTime = other.mFadeTime;
    mMixType = other.mMixType;
    return true;
}

// This also drops the parent, unlike `Clone`, so `InitClipData` is needed again before clips can
// be found.
void UEAnimationClipData::OnResetClass() {
    *this = {};
}

void UEAnimationClipData::Clear() {}

} // namespace RUDavado
