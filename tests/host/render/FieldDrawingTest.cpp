#include "host/object/Objects.h"
#include "host/render/Graphics.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderHooks.h"
#include "host/render/Texture.h"
#include "support/RenderTest.h"

#include <functional>

using namespace Host;
using namespace Testing;

namespace {

struct Listener : Component, WillRenderListener {
    std::function<void()> action;
    void OnWillRender(Camera&) override {
        if (action)
            std::exchange(action, nullptr)();
    }
};

/// The surface shaders' colour, of a shader and program of its own.
Ref<Shader> PlainSurface() {
    static const Ref<Shader> shader = Shader::FromText(R"(shader "Plain surface"
        texture _MainTex = white
        color _Color = 1 1 1 1
        pass {
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = texture(_MainTex, vec2(0.5)) * _Color; } }
        })",
                                                       "PlainSurface.shader");
    return shader;
}

/// A field of small shapes of a few materials, in the cells of an 8 by 8 grid, as games draw many objects of few
/// materials: long runs of draws of one material, each with only its pose of its own. Each material shows a colour of
/// its own, some through their colour and others through their texture; most share one program, and the last three
/// have two others: the same shader with a keyword, and another shader.
class FieldDrawing : public RenderTest {
protected:
    static constexpr int kCells = 8;
    static constexpr int kMaterials = 10;

    struct Cell {
        Handle<MeshRenderer> shape;
        int material = -1;
        std::optional<Color> block;
    };

    FieldDrawing() {
        camera = AddCamera();
        for (int i = 0; i < kMaterials; ++i) {
            const Color own(static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3 % 3) * 0.5f,
                            i < 5 ? 1.0f : 0.0f);
            mainColors[i] = i % 2 ? Color::White() : own;
            textureColors[i] = i % 2 ? own : Color::White();
            textures[i] = New<Texture>(Picture(4, 4, Color32(textureColors[i])));
            materials[i] = MakeMaterial(mainColors[i]);
            materials[i]->MainTexture(textures[i]);
        }
        materials[7]->EnableKeyword("CUTOUT");
        for (const int i : {8, 9})
            materials[i]->CurrentShader(PlainSurface());
        // Every cell but those of the last column, a few of which the changes fill.
        for (int cell = 0; cell < kCells * kCells; ++cell) {
            if (cell % kCells != kCells - 1)
                Fill(cell, cell * 7 % kMaterials, cell % 3 == 0 ? Mesh::Cube() : Mesh::Quad());
        }
    }

    static Vector3 CentreOf(int cell) {
        const float size = 2.0f / kCells;
        return {-1 + size * (static_cast<float>(cell % kCells) + 0.5f),
                -1 + size * (static_cast<float>(cell / kCells) + 0.5f), static_cast<float>(cell % 5) * 0.1f};
    }

    void Fill(int cell, int material, const Ref<Mesh>& mesh = Mesh::Quad()) {
        cells[cell] = {AddShape(mesh, materials[material], CentreOf(cell), 0.15f), material, std::nullopt};
    }

    void Empty(int cell) {
        Objects::DestroyNow(cells[cell].shape->GetSceneObject());
        cells[cell] = {};
    }

    Color Expected(int cell) const {
        const Cell& at = cells[cell];
        if (at.material < 0)
            return Color::Black();
        return (at.block ? *at.block : mainColors[at.material]) * textureColors[at.material];
    }

    /// How many cells show other than they should, and what the first few show; `upsideDown` where the view is
    /// mirrored top to bottom.
    std::string Wrong(const Picture& picture, bool upsideDown = false) const {
        constexpr int kFirstFew = 4;
        std::string wrong;
        int count = 0;
        const int size = picture.width / kCells;
        for (int cell = 0; cell < kCells * kCells; ++cell) {
            const int row = upsideDown ? kCells - 1 - cell / kCells : cell / kCells;
            const Color32 shown = picture.At(size * (cell % kCells) + size / 2, size * row + size / 2);
            if (testing::Matches(Shows(Expected(cell)))(shown))
                continue;
            if (++count <= kFirstFew)
                wrong += fmt::format(" cell {} shows {} for {};", cell, shown.ToString(),
                                     Color32(Expected(cell)).ToString());
        }
        return count == 0 ? wrong : fmt::format("{} cells:{}", count, wrong);
    }

    Handle<Camera> camera;
    /// The material's colour and its texture's, which multiply.
    std::array<Color, kMaterials> mainColors;
    std::array<Color, kMaterials> textureColors;
    std::array<Ref<Texture>, kMaterials> textures;
    std::array<Ref<Material>, kMaterials> materials;
    std::array<Cell, kCells * kCells> cells;
};

// Each frame is drawn twice after each change, and every cell must show its own shape's material, or nothing.
TEST_F(FieldDrawing, EachShapeShowsItsOwnMaterialFrameAfterFrameWhileMaterialsAndShapesChange) {
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Magenta());
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"a colour of a material that shows its colour",
         [&] {
             mainColors[4] = Color(1, 0.5f, 0);
             materials[4]->MainColor(mainColors[4]);
         }},
        {"the pixels of a texture that a material shows",
         [&] {
             textureColors[3] = Color::White();
             textures[3]->SetPicture(Picture(4, 4, Color32(textureColors[3])));
         }},
        {"a shape given another material",
         [&] {
             cells[9].shape->SharedMaterial(materials[0]);
             cells[9].material = 0;
         }},
        {"shapes of one material given others in turn",
         [&] {
             for (int cell = 0; cell < kCells * kCells; ++cell) {
                 if (cells[cell].material == 5) {
                     const int other = (cell / kCells) % 2 ? 6 : 8;
                     cells[cell].shape->SharedMaterial(materials[other]);
                     cells[cell].material = other;
                 }
             }
         }},
        {"a shape mirrored",
         [&] {
             cells[10].shape->GetTransform()->LocalScale({-0.15f, 0.15f, 0.15f});
         }},
        {"a shape moved into an empty cell",
         [&] {
             cells[15] = std::exchange(cells[12], {});
             cells[15].shape->GetTransform()->Position(CentreOf(15));
         }},
        {"a shape's own block, and another's",
         [&] {
             cells[20].shape->SetPropertyBlock(block);
             cells[20].block = Color::Magenta();
             cells[21].shape->SetPropertyBlock(block);
             cells[21].block = Color::Magenta();
         }},
        {"a block taken off",
         [&] {
             cells[20].shape->SetPropertyBlock(nullptr);
             cells[20].block.reset();
         }},
        {"shapes destroyed, and others made in other cells",
         [&] {
             Empty(30);
             Empty(29);
             Fill(23, 2);
             Fill(31, 7, Mesh::Cube());
         }},
        {"a shape switched off, and another's object",
         [&] {
             cells[33].shape->Enabled(false);
             cells[33].material = -1;
             cells[34].shape->GetSceneObject()->SetActive(false);
             cells[34].material = -1;
         }},
        {"both on again",
         [&] {
             cells[33].shape->Enabled(true);
             cells[33].material = 33 * 7 % kMaterials;
             cells[34].shape->GetSceneObject()->SetActive(true);
             cells[34].material = 34 * 7 % kMaterials;
         }},
        {"a material given the other shader, and another the keyword",
         [&] {
             materials[2]->CurrentShader(PlainSurface());
             materials[3]->EnableKeyword("CUTOUT");
         }},
        {"both back",
         [&] {
             materials[2]->CurrentShader(Shader::Find(Shader::kUnlit));
             materials[3]->DisableKeyword("CUTOUT");
         }},
        {"a material destroyed, and another in its place for its shapes",
         [&] {
             Objects::DestroyNow(materials[1]);
             mainColors[1] = Color(0.5f, 0, 0.5f);
             textureColors[1] = textureColors[0];
             materials[1] = MakeMaterial(mainColors[1]);
             materials[1]->MainTexture(textures[0]);
             for (Cell& cell : cells) {
                 if (cell.material == 1)
                     cell.shape->SharedMaterial(materials[1]);
             }
         }},
        {"a shape made and one destroyed by a listener during the frame before",
         [&] {
             const auto listener = cells[0].shape->GetSceneObject()->AddComponent<Listener>();
             listener->action = [&] {
                 Empty(40);
                 Fill(39, 9);
             };
             Draw();
             Objects::DestroyNow(listener);
         }},
    };
    EXPECT_EQ(Wrong(Draw()), "") << "at first";
    for (const Change& change : changes) {
        change.make();
        for (int frame = 0; frame < 2; ++frame)
            EXPECT_EQ(Wrong(Draw()), "") << change.what << ", frame " << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

// A mirror's camera sees the world turned over and culls the other faces. Mirrored shapes among the draws of one
// material turn the device's facing, each against the turned one.
TEST_F(FieldDrawing, AMirrorsViewShowsEveryShapeMirroredOrNotAmongTheDrawsOfOneMaterial) {
    for (int cell = 0; cell < kCells * kCells; ++cell) {
        if (cells[cell].shape && (cell % 3 == 0 || cell % 7 == 0))
            cells[cell].shape->GetTransform()->LocalScale({-0.15f, 0.15f, 0.15f});
    }
    EXPECT_EQ(Wrong(Draw()), "") << "through the camera itself";
    camera->ViewMatrix(camera->ViewMatrix() * Matrix4x4::Scale({1, -1, 1}));
    Graphics::InvertCulling(true);
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(Wrong(Draw(), true), "") << "through the mirror, frame " << frame;
    Graphics::InvertCulling(false);
    camera->ResetViewMatrix();
    EXPECT_EQ(Wrong(Draw()), "") << "through the camera again";
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
