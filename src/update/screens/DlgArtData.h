#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UE::Update {

struct UE_RECORD ArtDataInfo {
    struct UE_RECORD DataContent {
        Handle<SceneObject> uIEffectNode;
        int tweenID = 0;
    };

    Handle<SceneObject> artPanelRoot;
    int contentLength = 0;
    List<DataContent> content;
};

/// Notes that artists may leave in a template. The client does not read them.
class DlgArtData : public Behaviour {
public:
    UE_SAVED ArtDataInfo ArtData;
    UE_SAVED float tweenSpeed = 1;
};

} // namespace UE::Update
