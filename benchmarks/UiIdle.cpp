// The toolkit's tick over many unchanged widgets, against the same tick with all of them changed.

#include "benchmarks/Ratio.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/toolkit/ToolkitTicker.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/AtlasSprite.h"

using namespace Host;

namespace {

// Each cell registers four widgets, so an interface has 10 * 50 * 4 = 2000.
constexpr int kPanels = 10;
/// Each cell is a frame with two icons and a label.
constexpr int kCellsPerPanel = 50;

struct Interface {
    List<Handle<Widget>> widgets;
    Handle<Atlas> atlas;

    Interface() {
        const Handle<SceneObject> root = SceneObject::Create("Root");
        root->AddComponent<RootScaler>();
        // The atlas must be stored and filled before the first `AddCell`, since each sprite takes
        // it from the member.
        atlas = root->AddComponent<Atlas>();
        atlas->MainTexture(New<Texture>(64, 64));
        atlas->Sprites({{"frame", 0, 0, 32, 32, 8, 8, 8, 8}, {"icon", 32, 0, 32, 32}});
        for (int i = 0; i < kPanels; ++i) {
            const auto panel = SceneObject::Create("Panel", root->GetTransform())->AddComponent<Panel>();
            // Counting from 0, cell 3 of panel 2 has its frame at (60, 100).
            for (int cell = 0; cell < kCellsPerPanel; ++cell)
                AddCell(panel->GetTransform(), Vector3(cell * 20, i * 50));
        }
        // One tick here keeps the first handling of the new widgets out of the timed loops.
        Tick();
    }

    ~Interface() { FrameLoop::Shutdown(); }

    Handle<AtlasSprite> AddSprite(const Handle<Transform>& parent, const std::string& name) {
        const auto sprite = SceneObject::Create(name, parent)->AddComponent<AtlasSprite>();
        sprite->CurrentAtlas(atlas);
        sprite->SpriteName(name);
        // `AllChanged` marks just what is in this list, so a widget left out would not be marked
        // there.
        widgets.Add(sprite);
        return sprite;
    }

    // The icons and the label are children of the frame, so only the frame is given a position.
    void AddCell(const Handle<Transform>& parent, const Vector3& position) {
        const Handle<AtlasSprite> frame = AddSprite(parent, "frame");
        frame->type(UIBasicSprite::Type::Sliced);
        frame->OwnTransform().LocalPosition(position);
        AddSprite(frame->GetTransform(), "icon");
        AddSprite(frame->GetTransform(), "icon");
        const auto label = SceneObject::Create("Name", frame->GetTransform())->AddComponent<Label>();
        label->Text("Crystal x12");
        widgets.Add(label);
    }

    static void Tick() {
        ToolkitTicker::Tick();
        ToolkitTicker::LateTick();
    }
};

void Idle(benchmark::State& state) {
    // The loop does not use it by name: it is here for the scene that its constructor builds and
    // for the shutdown in its destructor.
    const Interface interface;
    for (auto _ : state)
        Interface::Tick();
}

void AllChanged(benchmark::State& state) {
    const Interface interface;
    for (auto _ : state) {
        // Marking is timed together with the tick, so the figure includes a walk over the 2000
        // handles.
        for (const Handle<Widget>& widget : interface.widgets)
            widget->MarkAsChanged();
        Interface::Tick();
    }
}

const Bench::Ratio ratio("ui-idle", Idle, AllChanged);

} // namespace
