/*
 * Samples curves at the cut-scene's time and writes the values into component fields or
 * properties, which are found by name through reflection. StartTimeline applies time 0 by way of
 * Process, which looks up the component of each track and hands it to Drive. Drive finds the
 * member and lets WriteSample shape the curves to its type. A track that fails is logged and
 * dropped from propertyList, so it is not tried again on the next tick.
 */
#include "audio/cutscene/timelines/KSTimelineProperty.h"

#include "core/UELogMan.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector2.h"
#include "host/object/Scene.h"
#include "host/object/Watched.h"
#include "host/reflect/Invoke.h"
#include "host/reflect/Type.h"

#include <cmath>
#include <fmt/format.h>

namespace Morrow {
namespace {

/// False for a type that curves cannot drive.
bool WriteSample(const Type* type, void* address, const List<Curve>& curves, float time) {
    // A missing curve counts as 0, so a Color with three curves gets alpha 0. Types without a
    // branch below are parsed from text, as a decimal, then a rounded integer, then a truth value:
    // 2.6 is tried as 2.6, 3 and true.
    const auto part = [&](int index) { return index < curves.Count() ? curves[index].Evaluate(time) : 0; };
    if (type == TypeOf<Vector2>())
        *static_cast<Vector2*>(address) = {part(0), part(1)};
    else if (type == TypeOf<Vector3>())
        *static_cast<Vector3*>(address) = {part(0), part(1), part(2)};
    else if (type == TypeOf<Vector4>())
        *static_cast<Vector4*>(address) = {part(0), part(1), part(2), part(3)};
    else if (type == TypeOf<Color>())
        *static_cast<Color*>(address) = {part(0), part(1), part(2), part(3)};
    else if (type == TypeOf<Quaternion>())
        *static_cast<Quaternion*>(address) = Quaternion::Euler(Vector3(part(0), part(1), part(2)));
    else
        return ParseValue(type, address, fmt::to_string(part(0))) ||
               ParseValue(type, address, std::to_string(std::lround(part(0)))) ||
               ParseValue(type, address, part(0) >= 0.5f ? "true" : "false");
    return true;
}

bool Drive(Component& component, const KSPropertyInfo& track, float time) {
    const Type& type = component.GetType();
    const Type* owner = nullptr;
    // The cast to void yields the start of the whole object, from which the owner's offset counts.
    // A lookup must have set owner first.
    const auto self = [&] {
        return static_cast<char*>(dynamic_cast<void*>(&component)) + type.OffsetOf(owner).value();
    };
    if (const Field* field = type.FindField(track.propertyName, &owner)) {
        if (field->readOnly || !WriteSample(field->type, field->Address(self()), track.curves, time))
            return false;
        if (field->watched)
            FieldChanges::Note();
        return true;
    }
    const Property* property = type.FindProperty(track.propertyName, &owner);
    if (!property || !property->setter)
        return false;
    const Value value(property->type);
    if (!WriteSample(value.GetType(), value.Address(), track.curves, time))
        return false;
    SetProperty(*property, self(), value.Address());
    return true;
}

} // namespace

void KSTimelineProperty::StartTimeline() {
    Process(0, 1);
}

void KSTimelineProperty::Process(float sequencerTime, float playbackRate) {
    for (int i = 0; i < propertyList.Count() && AffectedObject(); ++i) {
        const KSPropertyInfo& track = propertyList[i];
        const Handle<Component> component = AffectedObject()->OwnObject().GetComponent(track.componentType);
        if (component && Drive(*component, track, sequencerTime))
            continue;
        UELogMan::LogError("The cut-scene cannot drive " + track.componentType + "." + track.propertyName + " of " +
                           AffectedObject()->Name());
        // Stepping back keeps the track that slides into this slot from being skipped.
        propertyList.RemoveAt(i--);
    }
}

} // namespace Morrow
