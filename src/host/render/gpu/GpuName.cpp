/*
 * Creates OpenGL objects and puts off deleting them. The destructor only adds the name to a list
 * behind a mutex, and Collect later makes the matching glDelete calls and empties the list.
 * Constructing with a kind and collecting need a current context; moving and destroying make no
 * OpenGL call.
 */
#include "host/render/gpu/GpuName.h"

#include "host/render/gpu/GpuState.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

struct Dropped {
    std::mutex mutex;
    std::vector<std::pair<GpuName::Kind, GLuint>> names;
};

/// Never freed, since assets in other statics drop their names while the process ends.
Dropped& DroppedNames() {
    static auto* const dropped = new Dropped;
    return *dropped;
}

} // namespace

GpuName::GpuName(Kind kind) : mKind(kind) {
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &mName); break;
    case Kind::Buffer: glGenBuffers(1, &mName); break;
    case Kind::VertexArray: glGenVertexArrays(1, &mName); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &mName); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &mName); break;
    case Kind::Program: mName = glCreateProgram(); break;
    }
}

// The source is left with 0, so its destructor does not list the name a second time.
GpuName::GpuName(GpuName&& other) noexcept : mKind(other.mKind), mName(std::exchange(other.mName, 0)) {}

// The parameter leaves with the old name after the swap, and its destructor drops it.
GpuName& GpuName::operator=(GpuName other) noexcept {
    std::swap(mKind, other.mKind);
    std::swap(mName, other.mName);
    return *this;
}

GpuName::~GpuName() {
    if (mName == 0)
        return;
    std::lock_guard lock(DroppedNames().mutex);
    DroppedNames().names.emplace_back(mKind, mName);
}

void GpuName::Collect() {
    std::lock_guard lock(DroppedNames().mutex);
    for (const auto& [kind, name] : DroppedNames().names) {
        // OpenGL may give a deleted name to a new object, whose first bind would be skipped if the
        // record still held the old one.
        GpuState::Forget(kind, name);
        switch (kind) {
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Buffer: glDeleteBuffers(1, &name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case Kind::Program: glDeleteProgram(name); break;
        }
    }
    DroppedNames().names.clear();
}

} // namespace Host
