#pragma once

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "host/object/Scene.h"
#include "scene/UEScene.h"
#include "scenedata/areas/UEScnAreaEvent.h"
#include "scenedata/areas/UEScnDataArea.h"
#include "support/MapFiles.h"
#include "support/StageTest.h"
#include "support/TestMap.h"

#include <filesystem>

namespace RUDavado {

template <class Record>
Ref<Record> MakeRecord(uint32_t id, const List<uint32_t>& dataSets = {0}) {
    const auto record = New<Record>();
    record->ID = id;
    record->DatSet = dataSets;
    return record;
}

/// A circle of two metres, from two metres below height 0 to two above.
inline Ref<UEScnDataArea> MakeArea(uint32_t id, int type, const Vector3& center, const List<uint32_t>& dataSets = {0}) {
    const auto area = MakeRecord<UEScnDataArea>(id, dataSets);
    area->RegionType = type;
    area->CurEvent = UEScnAreaEvent::CreateEvent(type);
    area->CurEvent->Position(center);
    area->CurEvent->Radius(2);
    area->CurEvent->MinHeight(-2);
    area->CurEvent->MaxHeight(2);
    return area;
}

/// A collision file being edited for the map, which has the map's box moved to x = -8, and the working folder at the
/// app folder while it lives, as the client's is: that is where an edited file is looked for.
class EditedCollisionFile {
public:
    EditedCollisionFile(const Testing::TestContent& content, const Testing::TestMap& map)
        : mFormer(std::filesystem::current_path()) {
        const Bytes file = Testing::ConvexFile({Testing::BoxCollide(1, {-8, map.groundHeight + 1, 0}, Vector3::One())});
        content.Add("MapRes/" + map.name + "/convexdata/convexdata.bytes", std::string(file.begin(), file.end()));
        std::filesystem::current_path(content.Folder());
    }
    ~EditedCollisionFile() { std::filesystem::current_path(mFormer); }

private:
    std::filesystem::path mFormer;
};

inline int CountObjects(std::string_view namePrefix) {
    return static_cast<int>(std::ranges::count_if(Objects::FindComponents<Transform>(true), [&](const auto& found) {
        return found->Name().starts_with(namePrefix);
    }));
}

class SceneTest : public Testing::StageTest {
protected:
    void Install(const Testing::TestMap& map) const {
        for (const auto& [path, contents] : map.files)
            AddContent(path, contents);
    }

    /// Runs until the load has ended, one way or the other, and answers whether the map was entered.
    bool Enter(const Testing::TestMap& map, uint32_t dataSet = 0) {
        Install(map);
        scene->OnEnterSceneCallBack.Set([this] { ++entered; });
        const int before = entered;
        RUDavadoUtil::LoadScene(map.Path(), dataSet, false, false);
        EXPECT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
        return entered > before;
    }

    void SwitchTo(uint32_t dataSet) {
        scene->OnEnterSceneCallBack.Set([this] { ++entered; });
        RUDavadoUtil::LoadScene("", dataSet, true, false);
    }

    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    int entered = 0;
};

} // namespace RUDavado
