/*
 * Holds an area's shape and settings, with one class for each kind of area. The base hands all
 * geometry to GroundShape, while water and sound add fields of their own. Load and Save both run
 * the virtual Transfer, where a derived class calls its base first, so the order of the calls is
 * the layout in the file. Fields that came with a later version are guarded by Since, and an event
 * read from an older file keeps the values it had.
 */
#include "scenedata/areas/UEScnAreaEvent.h"

#include "files/FieldTransfer.h"
#include "host/text/Text.h"

namespace RUDavado {

Ref<UEScnAreaEvent> UEScnAreaEvent::CreateEvent(int type) {
    switch (type) {
    case AREA_TYPE::TYPE_SHADOW: return New<UESAEShadow>();
    case AREA_TYPE::TYPE_WATER: return New<UESAEWater>();
    case AREA_TYPE::TYPE_AUDIO: return New<UESAEAudio>();
    default: return nullptr;
    }
}

void UEScnAreaEvent::BuildBound() {
    mShape.BuildBound();
}

bool UEScnAreaEvent::Is2DRegion() const {
    return mShape.IsFlat();
}

bool UEScnAreaEvent::IsPointIn(const Vector3& pos) const {
    return mShape.Contains(pos);
}

void UEScnAreaEvent::SetScaleValue(const Vector3& scale) {
    mShape.SetScale(scale);
}

void UEScnAreaEvent::Reset() {
    mShape.Clear();
    ActSpecialSoundId = 0;
}

void UEScnAreaEvent::CloneData(const Ref<UEScnAreaEvent>& other) {
    if (!other)
        return;
    mShape = other->mShape;
    // The other event's box may be out of date, since setting its position or shape does not
    // rebuild it.
    BuildBound();
}

bool UEScnAreaEvent::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    FieldTransfer io = FieldTransfer::Reading(file, version);
    if (!io)
        return false;
    Transfer(io);
    return true;
}

bool UEScnAreaEvent::Save(const Ref<UEBinaryFile>& file) {
    FieldTransfer io = FieldTransfer::Writing(file);
    if (!io)
        return false;
    Transfer(io);
    return true;
}

void UEScnAreaEvent::Transfer(FieldTransfer& io) {
    io(mShape.kind, mShape.position, mShape.radius, mShape.length, mShape.width, mShape.minHeight, mShape.maxHeight);
    // This number sits between the sizes and the corners. A file before version 13 goes straight
    // on to the corners, and reading a number there would shift everything after it.
    if (io.Since(13))
        io(ActSpecialSoundId);
    io(mShape.points);
    // Reading fills the fields directly, past the setters that would rebuild the box.
    if (io.IsReading())
        BuildBound();
}

void UESAEShadow::Reset() {
    UEScnAreaEvent::Reset();
    // Clearing the shape left a radius of 0; this restores the 2 of a new event. The setter also
    // rebuilds the box, which is empty now that both heights are 0.
    Radius(2);
}

void UESAEWater::Reset() {
    UESAEShadow::Reset();
    EffectPath = "";
    PlayOnStand = false;
    CoolOnStand = kCoolOnStand;
    CoolOnMove = kCoolOnMove;
    UsePersonHeight = true;
}

void UESAEWater::CloneData(const Ref<UEScnAreaEvent>& other) {
    UESAEShadow::CloneData(other);
    if (const Ref<UESAEWater> water = As<UESAEWater>(other)) {
        EffectPath = water->EffectPath;
        PlayOnStand = water->PlayOnStand;
        CoolOnStand = water->CoolOnStand;
        CoolOnMove = water->CoolOnMove;
        UsePersonHeight = water->UsePersonHeight;
    }
}

void UESAEWater::Transfer(FieldTransfer& io) {
    UESAEShadow::Transfer(io);
    // Before version 12 a water area has no fields of its own, and reading on would take bytes of
    // what follows.
    if (!io.Since(12))
        return;
    io.PackedString(EffectPath);
    io.ByteBool(PlayOnStand);
    io(CoolOnStand, CoolOnMove);
    io.ByteBool(UsePersonHeight);
}

void UESAEAudio::DataSet(const std::string& dataSet) {
    mDataSet = dataSet;
    ParseDataIDs();
}

bool UESAEAudio::ContainsDataID(int id) const {
    return mDataIDs.Contains(id);
}

void UESAEAudio::Reset() {
    UEScnAreaEvent::Reset();
    AudioPath = "";
    Volume = 1;
    Loop = false;
    LoopInterval = 0;
    Is3DLevel = true;
    DataSet("0");
}

void UESAEAudio::CloneData(const Ref<UEScnAreaEvent>& other) {
    UEScnAreaEvent::CloneData(other);
    if (const Ref<UESAEAudio> audio = As<UESAEAudio>(other)) {
        AudioPath = audio->AudioPath;
        Volume = audio->Volume;
        Loop = audio->Loop;
        LoopInterval = audio->LoopInterval;
        Is3DLevel = audio->Is3DLevel;
        // Goes through the setter so that the parsed numbers follow the text.
        DataSet(audio->mDataSet);
    }
}

void UESAEAudio::Transfer(FieldTransfer& io) {
    UEScnAreaEvent::Transfer(io);
    io.PackedString(AudioPath);
    io(Volume);
    io.ByteBool(Loop);
    io.ByteBool(Is3DLevel);
    if (io.Since(11))
        io(LoopInterval);
    if (io.Since(14)) {
        io.PackedString(mDataSet);
        // The transfer fills only the text, so the numbers must be parsed again. Before version 14
        // both stay as they were.
        ParseDataIDs();
    }
}

// Rebuilds the numbers from the text, keeping order and duplicates: "2|5|x" gives 2, 5 and 0. Call
// it after each change to mDataSet, because ContainsDataID looks only at the numbers.
void UESAEAudio::ParseDataIDs() {
    mDataIDs.Clear();
    for (const std::string& piece : Text::Split(mDataSet, '|'))
        mDataIDs.Add(Text::ParseInt(piece).value_or(0));
}

} // namespace RUDavado
