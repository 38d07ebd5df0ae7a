/*
 * The setters only append typed records to one list; `Execute` replays it through a `Runner`,
 * whose overload for each record `std::visit` picks. Records hold references and handles to
 * meshes, materials and renderers, so a replay draws these as they are at that moment. Target,
 * matrices and viewpoint live in the `Runner`, so each execution starts afresh, and what a draw
 * shows depends on the commands before it.
 */
#include "host/render/CommandBuffer.h"

#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/gpu/GpuBatch.h"

namespace Host {

/// Carries out the commands of one execution.
class CommandBuffer::Runner {
public:
    // Goes through the same path as a recorded target, so that a buffer that sets none still has
    // one, with `mTargetLost` worked out for it.
    Runner() { (*this)(TargetCommand{Graphics::ActiveTarget()}); }

    void operator()(const TargetCommand& command) {
        // A target that has been destroyed since must not turn into the screen.
        mTargetLost = command.target.GetStored() && !command.target;
        mBatch.SetTarget(command.target.Get(), PixelArea::Of(command.target.Get()));
        mViewChanged = true;
    }

    void operator()(const MatrixCommand& command) {
        (command.isView ? mView : mProjection) = command.matrix;
        mViewChanged = true;
    }

    void operator()(const ClearCommand& command) {
        if (!mTargetLost)
            mBatch.Clear(command.color, command.depth);
    }

    void operator()(const DrawCommand& command) {
        if (mTargetLost || !command.material)
            return;
        // The uniforms are made here and not in the matrix commands, so that a view and a
        // projection set one after the other cost one `SetView`, and matrices that no draw follows
        // cost none.
        if (std::exchange(mViewChanged, false)) {
            const ViewUniforms view(mView, mProjection);
            mViewpoint = Viewpoint::FromView(mView, view.cameraPosition.w != 0);
            mBatch.SetView(view);
        }
        Renderer* renderer = command.renderer.Get();
        // A renderer that is gone gives null here, and the draw then carries the null mesh that
        // `DrawRenderer` recorded.
        mBatch.Draw({.geometry = renderer ? renderer->PrepareGeometry(mViewpoint)
                                          : Geometry{command.mesh.Get(), command.toWorld},
                     .material = *command.material,
                     .subMesh = command.subMesh,
                     .pass = command.pass,
                     .overrides = renderer ? renderer->Overrides() : nullptr,
                     .lightMap = GpuBatch::LightMapOf(renderer),
                     .lightMapScaleOffset = renderer ? renderer->lightMapScaleOffset : Vector4()});
    }

private:
    GpuBatch mBatch;
    Matrix4x4 mView;
    Matrix4x4 mProjection;
    Viewpoint mViewpoint;
    bool mViewChanged = true;
    bool mTargetLost = false;
};

void CommandBuffer::SetRenderTarget(const Ref<RenderTexture>& target) {
    mCommands.push_back(TargetCommand{target});
}

void CommandBuffer::SetViewMatrix(const Matrix4x4& view) {
    mCommands.push_back(MatrixCommand{true, view});
}

void CommandBuffer::SetProjectionMatrix(const Matrix4x4& projection) {
    mCommands.push_back(MatrixCommand{false, projection});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    // The flag is folded into the optional: without `clearColor`, the given `color` is dropped.
    mCommands.push_back(ClearCommand{clearDepth, clearColor ? std::optional(color) : std::nullopt});
}

void CommandBuffer::DrawRenderer(const Handle<Renderer>& renderer, const Ref<Material>& material, int subMesh,
                                 int pass) {
    mCommands.push_back(DrawCommand{renderer, nullptr, {}, material, subMesh, pass});
}

void CommandBuffer::DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& toWorld, const Ref<Material>& material,
                             int subMesh, int pass) {
    mCommands.push_back(DrawCommand{nullptr, mesh, toWorld, material, subMesh, pass});
}

void CommandBuffer::Execute() const {
    // Asked before the `Runner` is made, since its constructor already sets a target on the batch.
    if (!Graphics::HasDevice())
        return;
    Runner runner;
    for (const auto& command : mCommands)
        std::visit(runner, command);
}

} // namespace Host
