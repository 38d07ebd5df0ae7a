#pragma once

#include "scenedata/GroundShape.h"

namespace RUDavado {

class FieldTransfer;
class UEBinaryFile;

struct UE_SCRIPT AREA_TYPE {
    static constexpr int TYPE_SHADOW = 0;
    static constexpr int TYPE_WATER = 1;
    static constexpr int TYPE_AUDIO = 2;
    static constexpr int TYPE_NULL = 3;
};

/// The shape and the settings of one area. Its record makes a new one at every load; query results and the scene's
/// sounds share it, and tell areas apart by its identity. Main thread only.
class UE_SCRIPT UEScnAreaEvent : public Object {
public:
    /// The footstep sound inside the area; 0 is the usual one.
    int32_t ActSpecialSoundId = 0;

    /// Empty for a value that is no `AREA_TYPE`.
    static Ref<UEScnAreaEvent> CreateEvent(int type);

    // See `GroundShape`. Setting the shape or the position leaves the box where it was; the others rebuild it.
    UE_PROPERTY REGION_SHAPE RegionShape() const { return mShape.kind; }
    UE_PROPERTY void RegionShape(REGION_SHAPE shape) { mShape.kind = shape; }
    /// Also the height of a water surface, and the place of a sound.
    UE_PROPERTY Vector3 Position() const { return mShape.position; }
    UE_PROPERTY void Position(const Vector3& position) { mShape.position = position; }
    /// Also how far a sound is heard.
    UE_PROPERTY float Radius() const { return mShape.radius; }
    UE_PROPERTY void Radius(float radius) { mShape.Change(&GroundShape::radius, radius); }
    UE_PROPERTY float Length() const { return mShape.length; }
    UE_PROPERTY void Length(float length) { mShape.Change(&GroundShape::length, length); }
    UE_PROPERTY float Width() const { return mShape.width; }
    UE_PROPERTY void Width(float width) { mShape.Change(&GroundShape::width, width); }
    UE_PROPERTY float MinHeight() const { return mShape.minHeight; }
    UE_PROPERTY void MinHeight(float height) { mShape.Change(&GroundShape::minHeight, height); }
    UE_PROPERTY float MaxHeight() const { return mShape.maxHeight; }
    UE_PROPERTY void MaxHeight(float height) { mShape.Change(&GroundShape::maxHeight, height); }
    UE_PROPERTY List<Vector2>& LstPoints() { return mShape.points; }
    UE_PROPERTY void LstPoints(const List<Vector2>& points) { mShape.Change(&GroundShape::points, points); }
    UE_PROPERTY Bounds AABB() const { return mShape.box; }

    void BuildBound();
    bool Is2DRegion() const;
    bool IsPointIn(const Vector3& pos) const;
    void SetScaleValue(const Vector3& scale);

    virtual void Reset();
    /// The footstep sound is not copied.
    virtual void CloneData(const Ref<UEScnAreaEvent>& other);
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool Save(const Ref<UEBinaryFile>& file);
    UE_HIDDEN virtual void Transfer(FieldTransfer& io);

private:
    GroundShape mShape{.radius = 2};
};

/// An area in which a character counts as being in shadow.
class UE_SCRIPT UESAEShadow : public UEScnAreaEvent {
public:
    void Reset() override;
};

/// A water surface, and the effect that scripts play on those who wade in it.
class UE_SCRIPT UESAEWater : public UESAEShadow {
public:
    std::optional<std::string> EffectPath;
    bool PlayOnStand = false;
    /// Seconds between two effects.
    float CoolOnStand = kCoolOnStand;
    float CoolOnMove = kCoolOnMove;
    bool UsePersonHeight = true;

    void Reset() override;
    void CloneData(const Ref<UEScnAreaEvent>& other) override;
    UE_HIDDEN void Transfer(FieldTransfer& io) override;

private:
    static constexpr float kCoolOnStand = 0.6f;
    static constexpr float kCoolOnMove = 0.3f;
};

/// An ambient sound.
class UE_SCRIPT UESAEAudio : public UEScnAreaEvent {
public:
    std::optional<std::string> AudioPath;
    float Volume = 1;
    bool Loop = false;
    /// Seconds from one start of a looping sound to the next; 0 is one unbroken loop.
    float LoopInterval = 0;
    bool Is3DLevel = true;

    /// The sound data sets in which it plays, as numbers separated by "|". A piece that is no number counts as 0.
    UE_PROPERTY const std::string& DataSet() const { return mDataSet; }
    UE_PROPERTY void DataSet(const std::string& dataSet);
    List<int> GetDataIDs() const { return mDataIDs; }
    bool ContainsDataID(int id) const;

    void Reset() override;
    void CloneData(const Ref<UEScnAreaEvent>& other) override;
    UE_HIDDEN void Transfer(FieldTransfer& io) override;

private:
    void ParseDataIDs();

    std::string mDataSet = "0";
    List<int> mDataIDs = {0};
};

} // namespace RUDavado
