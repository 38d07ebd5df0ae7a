#pragma once

#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Basics.h"

#include <variant>

namespace Host {

class Material;
class Mesh;
class Renderer;
class RenderTexture;

/// A recorded list of drawing commands. It starts on the active target with identity matrices. Main thread only.
class UE_SCRIPT CommandBuffer : public Object {
public:
    std::string name;

    explicit CommandBuffer(const std::string& name = "") : name(name) {}

    /// Null is the screen.
    void SetRenderTarget(const Ref<RenderTexture>& target);
    void SetViewMatrix(const Matrix4x4& view);
    void SetProjectionMatrix(const Matrix4x4& projection);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    /// Pass -1 is all that are not manual. The renderer is drawn as it is when the buffer runs, with its property
    /// block and its bones, and is skipped if it is gone by then.
    void DrawRenderer(const Handle<Renderer>& renderer, const Ref<Material>& material, int subMesh = 0, int pass = -1);
    void DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& toWorld, const Ref<Material>& material, int subMesh = 0,
                  int pass = -1);

    /// Runs the commands now, and keeps them.
    void Execute() const;
    void Clear() { mCommands.clear(); }

private:
    struct TargetCommand {
        Ref<RenderTexture> target;
    };
    struct MatrixCommand {
        bool isView;
        Matrix4x4 matrix;
    };
    struct ClearCommand {
        bool depth;
        std::optional<Color> color;
    };
    struct DrawCommand {
        Handle<Renderer> renderer;
        Ref<Mesh> mesh;
        Matrix4x4 toWorld;
        Ref<Material> material;
        int subMesh;
        int pass;
    };
    class Runner;

    std::vector<std::variant<TargetCommand, MatrixCommand, ClearCommand, DrawCommand>> mCommands;
};

} // namespace Host
