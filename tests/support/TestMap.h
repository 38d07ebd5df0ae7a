#pragma once

#include "scenedata/UEScnData.h"
#include "support/Content.h"

namespace Testing {

/// The files of a small map: flat ground of 32 x 32 metres around the origin, and on it a box of 2 metres at x = 8
/// that has the collision id 1. There are no data files until some are set.
struct TestMap {
    /// `children` is the JSON of the objects below the level's root, and `others` that of further roots.
    explicit TestMap(std::string name, float groundHeight = 0, const std::string& children = "",
                     const std::string& others = "");

    /// What `LoadScene` takes.
    std::string Path() const;

    /// `file` is "heightmap", "region" and so on.
    void Set(const std::string& file, const Host::Bytes& bytes);
    void Remove(const std::string& file);
    /// Bakes a navigation mesh over the ground, around the box.
    void AddNavigation();
    /// A data file of records of one type; in the creature file, one more block.
    void AddRecords(const std::string& file, const Host::List<Host::Ref<RUDavado::UEScnData>>& records);

    std::string name;
    float groundHeight;
    ContentFiles files;

private:
    std::string PathOf(const std::string& file) const;
};

} // namespace Testing
