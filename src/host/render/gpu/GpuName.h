#pragma once

#include <cstdint>

namespace Host {

/// Owns one OpenGL object. Made on the main thread; it may be dropped on any, because deleting waits for `Collect`.
class GpuName {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    GpuName() = default;
    explicit GpuName(Kind kind);
    GpuName(GpuName&& other) noexcept;
    GpuName& operator=(GpuName other) noexcept;
    ~GpuName();

    /// 0 when empty.
    operator uint32_t() const { return mName; }

    /// Deletes what has been dropped. Main thread, and never in the middle of drawing.
    static void Collect();

private:
    Kind mKind = Kind::Texture;
    uint32_t mName = 0;
};

} // namespace Host
